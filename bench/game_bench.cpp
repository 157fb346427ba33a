// What the player waits for, measured on the stand-in game folder in a headless kit:
// boot to the title, a new game's load, area changes into and out of the largest
// area in a cold process, field frames (a busy area,
// and 0, 32, 128 and 255 enemies, so that the curve shows how the cost grows) and a
// battle frame with the command panel and the hand.
//
// Peak memory in the field and in a battle: bench/peak_memory.sh; the whole story
// frame by frame: bench/story_bench.cpp.
//
// Besides the time, each benchmark reports the page faults (first touches of fresh
// memory, the main cost of a load) and the allocations per iteration: both are
// counts, steady where the wall time of a shared machine is not.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/command_panel.h"
#include "battle/scene_drawing.h"
#include "core/enemy_pictures.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/travel_frames.h"
#include "flow/connect_layers.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

// ---- counting allocations ----------------------------------------------------------

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Kept out of line, so that the compiler does not pair the malloc and the free itself.
[[gnu::noinline]] void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

long PageFaults() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Counts what happens between Start and Report, per iteration.
struct Counts {
  long faults = PageFaults(), allocations = g_allocations.load();
  void Report(benchmark::State& state) const {
    auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["faults"] = benchmark::Counter(double(PageFaults() - faults), perIteration);
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocations.load() - allocations), perIteration);
  }
};

// A fresh headless kit over the game folder, with fresh records and no frame limit.
// Which place the kit holds now, so that a benchmark loads its own only once.
enum class Place { kNone, kSecondArea, kTown };
Place g_place = Place::kNone;

void FreshGame(int frameLimit = -1);

// Keeps the heroine out of battles and alive, so that the frames stay field frames.
void KeepHeroineSafe() {
  fieldState.graceTimer = 1000;
  playerState.hp = 999;
}

void FreshGame(int frameLimit) {
  kit::HostOptions host;
  host.headless = true;
  host.dataDir = MIRTE_GAME_DIR;
  host.seeded = true;
  host.seed = 1;
  host.frameLimit = frameLimit;
  kit::Configure(host);
  ConnectLayers();
  ResetGameRecords();
  ResetSpriteBank();
  ResetFieldFrameStatics();
  g_place = Place::kNone;
}

// A new game's first area with every picture loaded, as after the title.
void NewGameInField() {
  FreshGame();
  KitInit();
  LoadSoundBank();
  fieldState.continueGame = 0;
  fieldState.saveSlot = 1;
  StartGameState();
  LoadAllGraphics();
}

// ---- loads ---------------------------------------------------------------------------

// From a fresh kit to the first picture of the title (the window closes after it).
void BM_BootToTitle(benchmark::State& state) {
  Counts counts;
  for (auto _ : state) {
    FreshGame(1);
    RunGameMain();
  }
  counts.Report(state);
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

// The title's choice of a new game to the first field frame's pictures: the game's
// records and first area, then every picture of the field and the battles.
void BM_NewGameLoad(benchmark::State& state) {
  long faults = 0, allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshGame();
    KitInit();
    LoadSoundBank();
    fieldState.continueGame = 0;
    fieldState.saveSlot = 1;
    Counts counts;
    state.ResumeTiming();
    StartGameState();
    LoadAllGraphics();
    state.PauseTiming();
    faults += PageFaults() - counts.faults;
    allocations += g_allocations.load() - counts.allocations;
    state.ResumeTiming();
  }
  state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
  state.counters["allocs"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NewGameLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// An area change as play meets it: into the story's largest area (stage 2's area 4,
// whose stage picture is 3100 x 2920) from the area before it, and on from it to the
// next, with the first field frame that follows. Each change is made in a cold process: a child
// forked for it starts a new game, walks to the first area and changes to the second
// while the parent waits, so that the change meets fresh memory (its page faults) as
// in play, not the pages of the change before. The time is the child's CPU time.
struct ChangeResult {
  double seconds = 0;
  long faults = 0, allocations = 0;
};

double ThreadCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

ChangeResult ChangeAreaInChild(int fromStage, int fromArea, int toStage, int toArea) {
  int fds[2];
  ChangeResult result;
  if (pipe(fds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    NewGameInField();
    MoveToArea(fromStage, fromArea);
    KitFlip();
    Counts counts;
    const double start = ThreadCpuSeconds();
    MoveToArea(toStage, toArea);
    KeepHeroineSafe();
    RunFieldFrame();
    KitFlip();
    ChangeResult measured{ThreadCpuSeconds() - start, PageFaults() - counts.faults,
                          g_allocations.load() - counts.allocations};
    ssize_t written = write(fds[1], &measured, sizeof measured);
    _exit(written == sizeof measured ? 0 : 1);
  }
  close(fds[1]);
  if (child > 0) {
    if (read(fds[0], &result, sizeof result) != sizeof result) result = {};
    waitpid(child, nullptr, 0);
  }
  close(fds[0]);
  return result;
}

void BM_AreaChange(benchmark::State& state) {
  const int fromStage = state.range(0), fromArea = state.range(1);
  const int toStage = state.range(2), toArea = state.range(3);
  double faults = 0, allocations = 0;
  for (auto _ : state) {
    const ChangeResult change = ChangeAreaInChild(fromStage, fromArea, toStage, toArea);
    if (change.seconds <= 0) {
      state.SkipWithError("the child process did not report its area change");
      break;
    }
    state.SetIterationTime(change.seconds);
    faults += change.faults;
    allocations += change.allocations;
  }
  state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AreaChange)
    ->Args({2, 3, 2, 4})->Args({2, 4, 2, 5})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- field frames ---------------------------------------------------------------------

void EnterPlace(Place place) {
  if (g_place == place) return;
  NewGameInField();
  if (place == Place::kTown) MoveToArea(0, 8);
  if (place == Place::kSecondArea) MoveToArea(0, 1);
  g_place = place;
}

// Field frames of the place `setUp` makes, set up again every 256 frames (the enemies
// wander off), each time after 30 frames that load and settle.
void RunFieldFrames(benchmark::State& state, void (*setUp)()) {
  long faults = 0, allocations = 0;
  Counts since;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 256 == 0) {
      state.PauseTiming();
      faults += frame ? PageFaults() - since.faults : 0;
      allocations += frame ? g_allocations.load() - since.allocations : 0;
      setUp();
      for (int i = 0; i < 30; ++i) {
        KeepHeroineSafe();
        RunFieldFrame();
        KitFlip();
      }
      since = Counts();
      state.ResumeTiming();
    }
    ++frame;
    KeepHeroineSafe();
    RunFieldFrame();
    KitFlip();
  }
  faults += PageFaults() - since.faults;
  allocations += g_allocations.load() - since.allocations;
  state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
  state.counters["allocs"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

// The town: its doors, standing character, signs and the walking partner.
void SetUpBusyArea() {
  EnterPlace(Place::kTown);
  playerState.heroX = 1000;
  playerState.heroY = 300;
}

void BM_FieldFrameBusy(benchmark::State& state) { RunFieldFrames(state, SetUpBusyArea); }
BENCHMARK(BM_FieldFrameBusy)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The stage's second area (the first is too narrow: she would walk out of it) with
// `count` enemies of the stage's kinds around the heroine: facing both ways and part
// of them turning, so that they are drawn at several widths.
int g_enemyCount = 0;
void SetUpEnemies() {
  EnterPlace(Place::kSecondArea);
  FieldState& f = fieldState;
  playerState.heroX = 900;
  playerState.heroY = 300;
  std::vector<int> kinds = StageEnemyKinds(f.stage);
  if (kinds.empty()) kinds = {0};
  f.fieldEnemies.clear();
  f.fieldBullets.clear();
  for (int i = 0; i < g_enemyCount; ++i) {
    FieldEnemy e;
    e.kind = static_cast<int16_t>(kinds[i % kinds.size()]);
    e.state = 1;
    e.x = 600 + (i * 37) % 640;
    e.y = 150 + (i * 53) % 250;
    e.facing = static_cast<int8_t>(i % 2);
    e.turnCounter = static_cast<int8_t>(i % 3 == 0 ? 1 + i % 10 : 0);
    f.fieldEnemies.push_back(e);
  }
  f.fieldEnemyCount = static_cast<int16_t>(g_enemyCount);
}

void BM_FieldFrameEnemies(benchmark::State& state) {
  g_enemyCount = static_cast<int>(state.range(0));
  RunFieldFrames(state, SetUpEnemies);
}
BENCHMARK(BM_FieldFrameEnemies)
    ->Arg(0)->Arg(32)->Arg(128)->Arg(255)
    ->Unit(benchmark::kMicrosecond)->Iterations(1000);

// ---- a battle frame -------------------------------------------------------------------

// The battle against the first party of area 5 as the battle loop draws it while the
// heroine chooses: scene, characters, the HUD with the hand, and the command panel.
void BM_BattleFrame(benchmark::State& state) {
  FreshGame();
  KitInit();
  PlayerState& p = playerState;
  p.hp = 8, p.maxHp = 10, p.spirit = 3, p.maxSpirit = 5, p.expToNext = 12;
  p.partnerCount = 1, p.partnerIndex = 0;
  p.decks[0] = {1, 2, 3, 4, 5};
  fieldState.stage = 0;
  fieldState.area = 5;
  LoadAllGraphics();
  LoadEnemyParty(0);
  Counts counts;
  for (auto _ : state) {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    DrawCommandPanel(0);
    KitFlip();
  }
  counts.Report(state);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// ---- a story-scene frame ----------------------------------------------------------------
// Story scenes are not built yet; once they are, a frame of the prologue goes here
// (BM_StorySceneFrame), measured the same way as the battle frame.

}  // namespace

BENCHMARK_MAIN();
