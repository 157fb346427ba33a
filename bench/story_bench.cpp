// The story benchmark: plays the story run's pad scripts (tests/story, in the story
// run's order, with its seed) through the game headless, from boot to the end of the
// story, then its own tail (story_tail.pad: the pause menu, the shop and the puzzle,
// which the story never opens), and reports what a player meets:
//
// - the CPU time of every frame (the game thread's CPU clock, from one flip to the
//   next) as median and 99th percentile for each kind of frame;
// - the slow frames by cause: every frame over 8 ms with what happened in it (an area
//   change, a scene's or a battle's start, a file's load), under the boot, the loading
//   screen, the new game's first frame, the area change after the loading screen, or
//   play: a slow frame in play is a hitch, and their count is given on its own;
// - the heap allocations (malloc, calloc, realloc and with them operator new) of the
//   game's thread per steady frame of each kind: a frame in which nothing of that list
//   happened and no file was loaded;
// - the current and peak resident memory at each of the story run's checkpoints;
// - with --hashes FILE, a hash of every 60th frame's back buffer, so that two builds
//   can be shown to draw the same frames.
//
// usage: story_bench [--runs N] [--hashes FILE] [--frames FILE] [--sites FILE] [--data DIR]
//   --runs N     plays the story N times, each in a fresh process, and prints the
//                median of each figure (with every run's value)
//   --frames F   writes every frame (kind, milliseconds, allocations, cause, start on the
//                monotonic clock, events) as CSV: `perf record -k CLOCK_MONOTONIC` samples
//                can be matched to the slow frames by their times
//   --sites F    writes the call stacks of the steady frames' allocations, the most
//                frequent first (a build with -g names them best)
//   --data DIR   the game folder (default: the generated one); it is played from a
//                temporary copy, so that its saves stay as they are
//
// The game is told nothing: the kinds of frame come from its records (a battle under
// way, the story-trigger log) and from a few of its entry points, which this program
// alone wraps at link time (see CMakeLists.txt): the pause menu, the shop counters,
// the puzzle corner, play's start, the loading screen, the screen capture of a
// scene's zoom and the loads of files.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "flow/game_main.h"
#include "flow/start_play.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "story/story_legs.h"
#include "story/story_scene_names.h"
#include "story_frames.h"

// ---- counting heap allocations ----------------------------------------------------------
// malloc, calloc and realloc are replaced for the whole process (the libraries' calls
// and operator new's too) and counted while `g_counting` is set. Under the sanitizers,
// which replace them themselves, nothing is counted.

namespace {
std::atomic<long> g_allocations{0};
bool g_counting = false;
// Only the game's thread is counted, as only its CPU time is: what a helper thread
// allocates (pictures decoded ahead of an area change) is the load's.
thread_local bool t_gameThread = false;

// With --sites, every counted allocation's call stack is kept (in a table reserved
// before play, so that keeping it allocates nothing) with its frame, to tell where the
// allocations of steady frames come from.
constexpr int kSiteDepth = 24;
struct Site {
  int frame;
  int depth;
  void* stack[kSiteDepth];
};
Site* g_sites = nullptr;
size_t g_siteCount = 0, g_siteCapacity = 0;
int g_siteFrame = 0;
thread_local bool g_inSite = false;

// Unused under the sanitizers, which count nothing.
[[maybe_unused]] void NoteSite() {
  if (!g_sites || g_inSite || g_siteCount >= g_siteCapacity) return;
  g_inSite = true;
  Site& site = g_sites[g_siteCount++];
  site.frame = g_siteFrame;
  site.depth = backtrace(site.stack, kSiteDepth);
  g_inSite = false;
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);

void* malloc(size_t size) {
  if (g_counting && t_gameThread) g_allocations.fetch_add(1, std::memory_order_relaxed), NoteSite();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  if (g_counting && t_gameThread) g_allocations.fetch_add(1, std::memory_order_relaxed), NoteSite();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  if (g_counting && t_gameThread) g_allocations.fetch_add(1, std::memory_order_relaxed), NoteSite();
  return __libc_realloc(p, size);
}
}
#endif

// ---- the game's entry points, wrapped at link time --------------------------------------

namespace {
int g_inPauseMenu = 0, g_inShop = 0, g_inPuzzle = 0;
bool g_playStarted = false;
int g_captures = 0;  // screen captures since the last flip
bool g_loadingScreen = false;  // the loading screen is being shown
int g_filesRead = 0;  // files the game has loaded (pictures, sounds, data lists, fonts)
int g_picturesReadied = 0;  // pictures the game asked to have made ready ahead
}  // namespace

extern "C" {
int32_t __real__Z12RunPauseMenuv();
void __real__Z14RunShopCounterv();
void __real__Z13RunStatusShopv();
void __real__Z15RunPuzzleCornerv();
void __real__Z9StartPlay9PlayStart(PlayStart from);
void __real__Z17ShowLoadingScreenv();
int __real__Z16KitCaptureScreeniiiiii(int x1, int y1, int x2, int y2, int image, int unused);
int __real__Z12KitLoadImagePKci(const char* path, int unused);
int __real__Z17KitLoadImageAlphaPKc(const char* path);
int __real__Z17KitLoadPixelImagePKc(const char* path);
int __real__Z14KitDecodeAheadPKciii(const char* path, int r, int g, int b);
int __real__Z15KitPrepareImageii(int image, int hold);
int __real__Z12KitLoadSoundPKcii(const char* path, int buffers, int unused);
FILE* __real__Z11KitOpenFilePKcS0_(const char* path, const char* mode);
int __real__Z11KitFileOpenPKc(const char* path);
int __real__Z18CreateFontToHandlePKciiiiiiii(const char* face, int size, int thickness, int type, int charSet,
                                            int edgeSize, int italic, int handle, int unused);

int32_t __wrap__Z12RunPauseMenuv() {
  ++g_inPauseMenu;
  const int32_t result = __real__Z12RunPauseMenuv();
  --g_inPauseMenu;
  return result;
}
void __wrap__Z14RunShopCounterv() {
  ++g_inShop;
  __real__Z14RunShopCounterv();
  --g_inShop;
}
void __wrap__Z13RunStatusShopv() {
  ++g_inShop;
  __real__Z13RunStatusShopv();
  --g_inShop;
}
void __wrap__Z15RunPuzzleCornerv() {
  ++g_inPuzzle;
  __real__Z15RunPuzzleCornerv();
  --g_inPuzzle;
}
void __wrap__Z9StartPlay9PlayStart(PlayStart from) {
  g_playStarted = true;
  __real__Z9StartPlay9PlayStart(from);
}
void __wrap__Z17ShowLoadingScreenv() {
  g_loadingScreen = true;
  __real__Z17ShowLoadingScreenv();
  g_loadingScreen = false;
}
int __wrap__Z16KitCaptureScreeniiiiii(int x1, int y1, int x2, int y2, int image, int unused) {
  ++g_captures;
  return __real__Z16KitCaptureScreeniiiiii(x1, y1, x2, y2, image, unused);
}
// A frame that reads a file (a picture, a sound, a data list, a font) is not steady:
// what it allocates is the load's.
int __wrap__Z12KitLoadImagePKci(const char* path, int unused) {
  ++g_filesRead;
  return __real__Z12KitLoadImagePKci(path, unused);
}
int __wrap__Z17KitLoadImageAlphaPKc(const char* path) {
  ++g_filesRead;
  return __real__Z17KitLoadImageAlphaPKc(path);
}
int __wrap__Z17KitLoadPixelImagePKc(const char* path) {
  ++g_filesRead;
  return __real__Z17KitLoadPixelImagePKc(path);
}
int __wrap__Z14KitDecodeAheadPKciii(const char* path, int r, int g, int b) {
  ++g_filesRead;
  return __real__Z14KitDecodeAheadPKciii(path, r, g, b);
}
// Asking for pictures to be made ready starts their decoding on a worker, as a decode
// ahead of a load does: what the asking allocates is the readying's, not a steady frame's.
int __wrap__Z15KitPrepareImageii(int image, int hold) {
  ++g_picturesReadied;
  return __real__Z15KitPrepareImageii(image, hold);
}
int __wrap__Z12KitLoadSoundPKcii(const char* path, int buffers, int unused) {
  ++g_filesRead;
  return __real__Z12KitLoadSoundPKcii(path, buffers, unused);
}
FILE* __wrap__Z11KitOpenFilePKcS0_(const char* path, const char* mode) {
  ++g_filesRead;
  return __real__Z11KitOpenFilePKcS0_(path, mode);
}
int __wrap__Z11KitFileOpenPKc(const char* path) {
  ++g_filesRead;
  return __real__Z11KitFileOpenPKc(path);
}
int __wrap__Z18CreateFontToHandlePKciiiiiiii(const char* face, int size, int thickness, int type, int charSet,
                                             int edgeSize, int italic, int handle, int unused) {
  ++g_filesRead;
  return __real__Z18CreateFontToHandlePKciiiiiiii(face, size, thickness, type, charSet, edgeSize, italic, handle,
                                                   unused);
}
}

namespace {

// ---- the story ------------------------------------------------------------------------------

// The story ends with its last leg's last checkpoint; the tail follows.
const std::string kLastScene = story_legs::kLegs[std::size(story_legs::kLegs) - 1].checkpoints.back().scene;
constexpr uint32_t kSeed = 1;
constexpr int kHashEvery = 60;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// A frame in play over this much of the game thread's CPU is a hitch.
constexpr double kHitchMs = 8.0;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- the game folder's copy ----------------------------------------------------------------

// A temporary copy of the game folder: its folders linked, its files (settings, saves)
// copied, so that the saves the story makes leave the folder as it was.
class FolderCopy {
 public:
  explicit FolderCopy(const std::string& dir) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/story_bench.XXXXXX";
    if (!mkdtemp(pattern)) return;
    path_ = pattern;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
      const fs::path to = path_ / entry.path().filename();
      if (entry.is_directory()) fs::create_directory_symlink(fs::absolute(entry.path()), to, error);
      else fs::copy_file(entry.path(), to, error);
    }
  }
  ~FolderCopy() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// ---- resident memory -----------------------------------------------------------------------

struct Resident {
  double currentMb = 0, peakMb = 0;
};

Resident ReadResident() {
  Resident resident;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) resident.currentMb = std::atof(line.c_str() + 6) / 1024;
    if (line.rfind("VmHWM:", 0) == 0) resident.peakMb = std::atof(line.c_str() + 6) / 1024;
  }
  return resident;
}

// ---- what is recorded while the story plays ------------------------------------------------

double ThreadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Frame {
  FrameKind kind = FrameKind::kTitle;
  double ms = 0;
  long allocations = 0;
  int stage = 0, area = 0;
  std::string events;  // "" for a steady frame
  SlowCause cause = SlowCause::kPlay;
  double startS = 0;  // the monotonic clock at the frame's start (perf record -k CLOCK_MONOTONIC)
};

struct Checkpoint {
  std::string scene;
  int frame = 0;
  Resident resident;
};

struct Recording {
  std::vector<Frame> frames;
  std::vector<Checkpoint> checkpoints;
  std::vector<std::pair<int, uint64_t>> hashes;
  bool hashing = false;
  // The measuring of the frame under way.
  double frameStartMs = 0, excludedMs = 0;
  double frameStartS = 0;  // on the monotonic clock
  long allocationsAtStart = 0;
  FrameMarks marks;
  LoadedArea lastLoad;
  int scenesEnded = 0;
  Resident lastResident;
};
Recording g_run;

FrameMarks CurrentMarks() {
  const FieldState& f = fieldState;
  return {g_playStarted, f.stage, f.area, f.room, static_cast<int>(storyTriggerLog.count), g_run.scenesEnded,
          battleState.underway != 0, false, g_filesRead, g_picturesReadied};
}

// The measuring stops for the recorder's own work and starts again after it.
struct Pause {
  double startMs = ThreadCpuMs();
  bool counting = g_counting;
  Pause() { g_counting = false; }
  ~Pause() {
    g_run.excludedMs += ThreadCpuMs() - startMs;
    g_counting = counting;
  }
};

void StartMeasuring() {
  g_siteFrame = static_cast<int>(g_run.frames.size());
  g_run.excludedMs = 0;
  g_captures = 0;
  g_run.allocationsAtStart = g_allocations.load(std::memory_order_relaxed);
  g_counting = true;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  g_run.frameStartS = now.tv_sec + now.tv_nsec / 1e9;
  g_run.frameStartMs = ThreadCpuMs();
}

void AfterFlip(int frame) {
  const double endMs = ThreadCpuMs();
  const long allocations = g_allocations.load(std::memory_order_relaxed) - g_run.allocationsAtStart;
  g_counting = false;
  FrameMarks marks = CurrentMarks();
  marks.loadingScreen = g_loadingScreen;
  const bool scene = marks.scenesBegun > marks.scenesEnded;
  const FrameMarks before = g_run.marks;
  // The load after a loading screen makes the kept capture pictures with a capture of
  // their own: that is no zoom.
  FrameFacts facts{.playStarted = marks.playStarted, .battle = marks.battle, .puzzle = g_inPuzzle > 0,
                   .shop = g_inShop > 0, .pauseMenu = g_inPauseMenu > 0, .scene = scene,
                   .screenCaptured = g_captures > 0 && !before.loadingScreen};
  const std::string sceneName = storyTriggerLog.last ? StorySceneName(*storyTriggerLog.last) : "";
  g_run.frames.push_back({ClassifyFrame(facts), endMs - g_run.frameStartMs - g_run.excludedMs, allocations,
                          marks.stage, marks.area, DescribeEvents(frame, before, marks, g_run.lastLoad, sceneName),
                          CauseOfFrame(frame, before, marks, g_run.lastLoad), g_run.frameStartS});
  g_run.marks = marks;
  if (before.loadingScreen) g_run.lastLoad = {true, marks.stage, marks.area};
  if (frame % kHashEvery == 0) {
    g_run.lastResident = ReadResident();  // the memory of the last frames, before the game's end frees it
    if (g_run.hashing)
      g_run.hashes.emplace_back(frame, HashFrame(kit::BackBuffer(), kit::kScreenWidth * kit::kScreenHeight));
  }
  StartMeasuring();
}

void AfterScene(const StoryTrigger& row) {
  Pause pause;
  ++g_run.scenesEnded;
  const std::string name = StorySceneName(row);
  g_run.checkpoints.push_back({name, kit::FrameCount(), ReadResident()});
}

// ---- the figures -----------------------------------------------------------------------------

// Named figures in the order they are printed; several runs are summed up by their
// medians.
using Figures = std::vector<std::pair<std::string, double>>;

Figures FiguresOf(const Recording& run, std::string& report) {
  Figures figures;
  char line[256];
  auto print = [&report, &line] { report += line; };
  figures.emplace_back("frames", run.frames.size());
  std::snprintf(line, sizeof line, "Frames: %zu\n\n", run.frames.size());
  print();

  std::snprintf(line, sizeof line, "%-13s %7s %9s %9s %9s %8s %13s %9s\n", "kind", "frames", "median ms",
                "p99 ms", "max ms", "steady", "allocs/steady", "allocating");
  print();
  for (int k = 0; k < kFrameKindCount; ++k) {
    const FrameKind kind = static_cast<FrameKind>(k);
    std::vector<double> times;
    long steady = 0, allocations = 0, allocating = 0;
    for (const Frame& frame : run.frames) {
      if (frame.kind != kind) continue;
      times.push_back(frame.ms);
      if (!frame.events.empty()) continue;
      ++steady;
      allocations += frame.allocations;
      allocating += frame.allocations > 0;
    }
    const Spread spread = SpreadOf(times);
    const double perSteady = steady ? double(allocations) / steady : 0;
    const std::string name = FrameKindName(kind);
    figures.emplace_back(name + " frames", times.size());
    figures.emplace_back(name + " median ms", spread.median);
    figures.emplace_back(name + " p99 ms", spread.p99);
    if (kCountsAllocations) figures.emplace_back(name + " allocs/steady frame", perSteady);
    if (kCountsAllocations)
      std::snprintf(line, sizeof line, "%-13s %7zu %9.3f %9.3f %9.2f %8ld %13.2f %9ld\n", name.c_str(), times.size(),
                    spread.median, spread.p99, spread.max, steady, perSteady, allocating);
    else
      std::snprintf(line, sizeof line, "%-13s %7zu %9.3f %9.3f %9.2f %8ld %13s %9s\n", name.c_str(), times.size(),
                    spread.median, spread.p99, spread.max, steady, "-", "-");
    print();
  }
  std::snprintf(line, sizeof line, "(steady: frames with no event below; allocating: steady frames with any)\n\n");
  print();

  long over = 0, overTwice = 0;
  std::vector<double> areaChanges;
  double newGame = 0, boot = 0;
  struct CauseCount {
    long overHitch = 0, overBudget = 0;
    double maxMs = 0;
    std::string list;
  };
  CauseCount causes[kSlowCauseCount];
  std::map<std::string, long> hitchEvents;  // the hitches by what happened in their frame
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& frame = run.frames[i];
    if (frame.events.find("area change") != std::string::npos) areaChanges.push_back(frame.ms);
    if (frame.events.find("new game") != std::string::npos) newGame = frame.ms;
    if (i == 0) boot = frame.ms;
    over += frame.ms > kFrameBudgetMs;
    overTwice += frame.ms > 2 * kFrameBudgetMs;
    if (frame.ms <= kHitchMs) continue;
    CauseCount& cause = causes[static_cast<int>(frame.cause)];
    ++cause.overHitch;
    cause.overBudget += frame.ms > kFrameBudgetMs;
    cause.maxMs = std::max(cause.maxMs, frame.ms);
    const std::string events = frame.events.empty() ? "(no event)" : frame.events;
    if (frame.cause == SlowCause::kPlay) ++hitchEvents[events];
    std::snprintf(line, sizeof line, "    frame %6zu %7.1f ms  %-12s %d-%d  %s\n", i + 1, frame.ms,
                  FrameKindName(frame.kind), frame.stage, frame.area, events.c_str());
    cause.list += line;
  }
  std::snprintf(line, sizeof line, "Frames over 16.7 ms: %ld (over 33.3 ms: %ld)\n\n", over, overTwice);
  print();
  std::snprintf(line, sizeof line, "Slow frames by cause (over %.0f ms of the game thread's CPU):\n", kHitchMs);
  print();
  std::snprintf(line, sizeof line, "  %-16s %9s %12s %9s\n", "cause", "over 8 ms", "over 16.7 ms", "max ms");
  print();
  for (int c = 0; c < kSlowCauseCount; ++c) {
    std::snprintf(line, sizeof line, "  %-16s %9ld %12ld %9.1f\n", SlowCauseName(static_cast<SlowCause>(c)),
                  causes[c].overHitch, causes[c].overBudget, causes[c].maxMs);
    print();
  }
  const CauseCount& hitches = causes[static_cast<int>(SlowCause::kPlay)];
  std::snprintf(line, sizeof line, "Hitches (frames in play over %.0f ms): %ld\n", kHitchMs, hitches.overHitch);
  print();
  std::vector<std::pair<long, std::string>> byEvents;
  for (const auto& [events, count] : hitchEvents) byEvents.emplace_back(count, events);
  std::sort(byEvents.begin(), byEvents.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [count, events] : byEvents) {
    std::snprintf(line, sizeof line, "  %5ld  %s\n", count, events.c_str());
    print();
  }
  for (int c = 0; c < kSlowCauseCount; ++c) {
    if (causes[c].list.empty()) continue;
    std::snprintf(line, sizeof line, "\n  %s:\n", SlowCauseName(static_cast<SlowCause>(c)));
    print();
    report += causes[c].list;
  }
  const Spread areaSpread = SpreadOf(areaChanges);
  std::snprintf(line, sizeof line, "\nArea changes: %zu, median %.1f ms, max %.1f ms\n", areaChanges.size(),
                areaSpread.median, areaSpread.max);
  print();
  std::snprintf(line, sizeof line, "Boot (to the first frame): %.1f ms; new game: %.1f ms\n\n", boot, newGame);
  print();
  figures.emplace_back("frames over 16.7 ms", over);
  figures.emplace_back("frames over 33.3 ms", overTwice);
  for (int c = 0; c < kSlowCauseCount; ++c)
    figures.emplace_back(std::string(SlowCauseName(static_cast<SlowCause>(c))) + " over 8 ms", causes[c].overHitch);
  figures.emplace_back("hitches over 16.7 ms", hitches.overBudget);
  figures.emplace_back("hitch max ms", hitches.maxMs);
  figures.emplace_back("area changes", areaChanges.size());
  figures.emplace_back("area change median ms", areaSpread.median);
  figures.emplace_back("area change max ms", areaSpread.max);
  figures.emplace_back("boot ms", boot);
  figures.emplace_back("new game ms", newGame);

  std::snprintf(line, sizeof line, "%-20s %7s %12s %9s\n", "checkpoint", "frame", "resident MB", "peak MB");
  print();
  for (const Checkpoint& c : run.checkpoints) {
    std::snprintf(line, sizeof line, "%-20s %7d %12.1f %9.1f\n", c.scene.c_str(), c.frame, c.resident.currentMb,
                  c.resident.peakMb);
    print();
    figures.emplace_back(c.scene + " resident MB", c.resident.currentMb);
    figures.emplace_back(c.scene + " peak MB", c.resident.peakMb);
  }
  const Resident end = run.lastResident;
  std::snprintf(line, sizeof line, "%-20s %7s %12.1f %9.1f\n", "end of the tail", "", end.currentMb, end.peakMb);
  print();
  std::snprintf(line, sizeof line, "Peak resident memory over the story: %.1f MB\n", end.peakMb);
  print();
  figures.emplace_back("end resident MB", end.currentMb);
  figures.emplace_back("peak resident MB", end.peakMb);
  return figures;
}

std::string FiguresText(const Figures& figures) {
  std::string text;
  for (const auto& [name, value] : figures) text += name + "\t" + std::to_string(value) + "\n";
  return text;
}

Figures ParseFigures(const std::string& text) {
  Figures figures;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) figures.emplace_back(line.substr(0, tab), std::atof(line.c_str() + tab + 1));
  }
  return figures;
}

// The call stacks of the steady frames' allocations, most frequent first: for each, how
// many allocations it made, in how many frames of which kinds, and its calls as
// "module+offset" (addr2line -f -C -i -e MODULE OFFSET names them).
void WriteSites(const Recording& run, const std::string& path) {
  struct Stack {
    long allocations = 0;
    std::map<std::string, std::vector<int>> frames;  // by kind
  };
  const size_t count = g_siteCount;
  const Site* sites = g_sites;
  g_sites = nullptr;  // what follows is not noted
  std::map<std::vector<void*>, Stack> stacks;
  for (size_t i = 0; i < count; ++i) {
    const Site& site = sites[i];
    if (site.frame < 0 || size_t(site.frame) >= run.frames.size()) continue;
    const Frame& frame = run.frames[site.frame];
    if (!frame.events.empty()) continue;
    // The first two calls are the note's own and the allocator's.
    Stack& stack = stacks[std::vector<void*>(site.stack + std::min(site.depth, 2), site.stack + site.depth)];
    ++stack.allocations;
    std::vector<int>& frames = stack.frames[FrameKindName(frame.kind)];
    if (frames.empty() || frames.back() != site.frame + 1) frames.push_back(site.frame + 1);
  }
  std::vector<std::pair<const std::vector<void*>*, const Stack*>> order;
  for (const auto& [calls, stack] : stacks) order.emplace_back(&calls, &stack);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.second->allocations > b.second->allocations; });
  std::ofstream out(path);
  for (const auto& [calls, stack] : order) {
    out << stack->allocations << " allocations in";
    for (const auto& [kind, frames] : stack->frames) {
      out << " " << kind << " " << frames.size() << " frames (first " << frames.front() << ")";
    }
    out << "\n";
    for (void* call : *calls) {
      Dl_info info;
      if (dladdr(call, &info) && info.dli_fname) {
        char offset[32];
        // The return address less one: the call itself.
        std::snprintf(offset, sizeof offset, "%#lx",
                      static_cast<unsigned long>(static_cast<char*>(call) - static_cast<char*>(info.dli_fbase) - 1));
        out << "  " << info.dli_fname << " " << offset << "\n";
      } else {
        out << "  ? " << call << "\n";
      }
    }
  }
}

void WriteFramesCsv(const Recording& run, const std::string& path) {
  std::ofstream out(path);
  out << "frame,kind,ms,allocations,stage,area,cause,start_s,events\n";
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& f = run.frames[i];
    out << i + 1 << "," << FrameKindName(f.kind) << "," << f.ms << "," << f.allocations << "," << f.stage << ","
        << f.area << "," << SlowCauseName(f.cause) << "," << std::to_string(f.startS) << ",\"" << f.events
        << "\"\n";
  }
}

// ---- one run and several ---------------------------------------------------------------------

struct Options {
  int runs = 1;
  std::string hashes, frames, figures, sites;
  std::string data = MIRTE_GAME_DIR;
};

int PlayStory(const Options& options) {
  std::string text;
  for (const story_legs::Leg& leg : story_legs::kLegs)
    text += ReadFile(std::string(MIRTE_SOURCE_DIR) + "/tests/story/" + leg.script);
  text += ReadFile(std::string(MIRTE_SOURCE_DIR) + "/bench/story_tail.pad");
  FolderCopy folder(options.data);
  kit::HostOptions host{.headless = true, .dataDir = folder.Path(), .hasScript = true, .seeded = true, .seed = kSeed};
  std::string error;
  if (!kit::ParsePadScript(text, host.script, error)) {
    std::fprintf(stderr, "story_bench: %s\n", error.c_str());
    return 2;
  }
  host.afterFlip = AfterFlip;
  storyTriggerLog.afterScene = AfterScene;
  g_run.hashing = !options.hashes.empty();
  t_gameThread = true;
  g_run.frames.reserve(120000);
  std::vector<Site> sites;
  if (!options.sites.empty()) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before anything is counted
    sites.resize(2'000'000);
    g_sites = sites.data();
    g_siteCapacity = sites.size();
  }
  kit::Configure(host);
  StartMeasuring();
  const int result = RunGameMain();
  g_counting = false;
  if (result != 0) {
    std::fprintf(stderr, "story_bench: the game did not start\n");
    return 1;
  }

  std::string report;
  const Figures figures = FiguresOf(g_run, report);
  std::fputs(report.c_str(), stdout);
  if (!kCountsAllocations) std::puts("(allocations are not counted under the sanitizers)");
  if (g_run.checkpoints.empty() || g_run.checkpoints.back().scene != kLastScene)
    std::printf("The story did not reach its end (%zu checkpoints)\n", g_run.checkpoints.size());
  if (!options.figures.empty()) std::ofstream(options.figures) << FiguresText(figures);
  if (!options.frames.empty()) WriteFramesCsv(g_run, options.frames);
  if (!options.sites.empty()) WriteSites(g_run, options.sites);
  if (!options.hashes.empty()) {
    const std::string comment = std::to_string(g_run.hashes.size()) + " frames hashed, every " +
                                std::to_string(kHashEvery) + "th of " + std::to_string(g_run.frames.size()) +
                                " (the story and the tail; FNV-1a of the 640x480 RGB565 back buffer)";
    std::ofstream(options.hashes) << FrameHashesText(g_run.hashes, comment);
  }
  return 0;
}

// Plays the story in `runs` fresh processes and prints each figure's median.
int PlayRuns(int argc, char** argv, const Options& options) {
  char pattern[] = "/tmp/story_bench_figures.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  std::vector<Figures> runs;
  for (int run = 0; run < options.runs; ++run) {
    std::vector<std::string> args = {"/proc/self/exe", "--figures", dir + "/" + std::to_string(run)};
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--runs" || arg == "--hashes" || arg == "--frames" || arg == "--sites") {
        // Only the first run writes the hashes, the frames and the allocations' sites.
        if (arg != "--runs" && run == 0) args.insert(args.end(), {arg, argv[i + 1]});
        ++i;
        continue;
      }
      args.push_back(arg);
    }
    std::vector<char*> argPointers;
    for (std::string& arg : args) argPointers.push_back(arg.data());
    argPointers.push_back(nullptr);
    std::printf("Run %d of %d\n", run + 1, options.runs);
    std::fflush(stdout);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child;
    int status = 0;
    if (posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argPointers.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "story_bench: run %d failed\n", run + 1);
      return 1;
    }
    posix_spawn_file_actions_destroy(&actions);
    runs.push_back(ParseFigures(ReadFile(dir + "/" + std::to_string(run))));
  }
  std::error_code error;
  std::filesystem::remove_all(dir, error);

  std::printf("\nMedians of %d runs (each run's value after it)\n", options.runs);
  for (size_t i = 0; i < runs[0].size(); ++i) {
    std::vector<double> values;
    for (const Figures& run : runs)
      if (i < run.size() && run[i].first == runs[0][i].first) values.push_back(run[i].second);
    std::string each;
    char value[32];
    for (double v : values) {
      std::snprintf(value, sizeof value, " %.3f", v);
      each += value;
    }
    std::printf("%-32s %10.3f  (%s )\n", runs[0][i].first.c_str(), SpreadOf(values).median, each.c_str() + 1);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) options.runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--hashes" && hasValue) options.hashes = argv[++i];
    else if (arg == "--frames" && hasValue) options.frames = argv[++i];
    else if (arg == "--figures" && hasValue) options.figures = argv[++i];
    else if (arg == "--data" && hasValue) options.data = argv[++i];
    else if (arg == "--sites" && hasValue) options.sites = argv[++i];
    else {
      std::fprintf(stderr, "usage: story_bench [--runs N] [--hashes FILE] [--frames FILE] [--sites FILE] [--data DIR]\n");
      return 2;
    }
  }
  return options.runs > 1 ? PlayRuns(argc, argv, options) : PlayStory(options);
}
