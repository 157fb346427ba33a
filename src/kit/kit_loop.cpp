// The window and the frame loop: start and end, messages, flips, time and input.
// The host's options (backend, frame limit, pad script, screenshots) apply here.
#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/backend.h"
#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/kit_loop.h"
#include "kit/pad_script.h"

namespace kit {
namespace {

struct LoopState {
  HostOptions options;
  WindowSettings window;
  std::unique_ptr<Backend> backend;
  PadScriptPlayer script;
  std::vector<int> providedPads;  // the pad provider's answers, one a frame
  int frameCount = 0;
  int failedScreenshots = 0;
  bool closed = false;
};

LoopState& State() {
  static LoopState state;
  return state;
}

bool CloseWhenScriptEnds() { return State().options.hasScript && State().options.frameLimit < 0; }

bool HasProvider() { return static_cast<bool>(State().options.padProvider); }

// Asks the pad provider for the pad of the next frame.
void ProvideNextPad() {
  LoopState& s = State();
  if (HasProvider()) s.providedPads.push_back(s.options.padProvider(static_cast<int>(s.providedPads.size())));
}

// The pad of the current frame: the provider's or the script's.
int CurrentPad() {
  const LoopState& s = State();
  if (HasProvider()) return s.providedPads.empty() ? 0 : s.providedPads.back();
  return s.script.Pad();
}

// One frame's worth of time: pacing, the pad script and, headless, the sounds.
void PassFrame() {
  LoopState& s = State();
  s.backend->WaitForNextFrame();
  if (s.backend->IsVirtual()) AudioAdvanceVirtual(1000.0 / 60.0);
  s.script.AdvanceFrame();
  if (s.script.Ended() && CloseWhenScriptEnds()) s.closed = true;
  ProvideNextPad();
}

}  // namespace

void Configure(const HostOptions& options) {
  KitEnd();
  RenderReset();
  TextReset();
  AudioReset();
  FilesReset();
  TraceReset();
  ResetHandleNumbers();
  LoopState& s = State();
  s = LoopState();
  s.options = options;
  s.script.Load(options.script);
  SetDataDir(options.dataDir);
  SeedRandom(options.seeded, options.seed);
}

void AdvanceVirtualClock(double ms) {
  if (IsRunning() && State().backend->IsVirtual()) State().backend->Sleep(ms);
}

int FrameCount() { return State().frameCount; }
int FailedScreenshots() { return State().failedScreenshots; }
const std::vector<int>& ProvidedPads() { return State().providedPads; }
void RequestClose() { State().closed = true; }
bool IsHeadless() { return State().options.headless; }
bool IsRunning() { return State().backend != nullptr; }
double NowMs() { return IsRunning() ? State().backend->NowMs() : 0.0; }

}  // namespace kit

using kit::State;

int ChangeWindowMode(int windowed) {
  State().window.windowed = windowed != 0;
  return 0;
}

// The kit writes no log file.
int KitSetLogEnabled(int) { return 0; }

int KitSetWindowTitle(const char* title) {
  if (!title) return -1;
  State().window.titleUtf8 = kit::ShiftJisToUtf8(title);
  if (kit::IsRunning()) State().backend->SetTitle(State().window.titleUtf8);
  return 0;
}

int KitInit() {
  kit::LoopState& s = State();
  if (s.backend) return 0;
  // The threads that load areas ahead allocate from the one heap the game uses: a
  // heap of their own would keep what they allocated (an area's grid) after the game
  // freed it.
  mallopt(M_ARENA_MAX, 1);
  auto backend = s.options.headless ? kit::MakeHeadlessBackend() : kit::MakeSdlBackend();
  if (!backend->Open(s.window)) return -1;
  s.backend = std::move(backend);
  s.frameCount = 0;
  s.closed = s.options.frameLimit == 0 || (s.script.Ended() && kit::CloseWhenScriptEnds());
  s.providedPads.clear();
  kit::ProvideNextPad();
  return 0;
}

// The screen is always 640 x 480; the window scales it.
int KitSetScreenMode(int, int, int, int) { return 0; }
// The game keeps running when the window is in the background anyway.
int KitSetAlwaysRun(int) { return 0; }
// Drawing always goes to the back buffer (-2).
int KitSetDrawTarget(int target) { return target == -2 ? 0 : -1; }

int KitProcessMessages() {
  kit::LoopState& s = State();
  if (!s.backend) return -1;
  if (!s.backend->PumpEvents()) s.closed = true;
  return s.closed ? -1 : 0;
}

int KitFlip() {
  kit::LoopState& s = State();
  if (!s.backend) return -1;
  s.backend->Present(kit::BackBuffer());
  ++s.frameCount;
  auto shot = s.options.screenshots.find(s.frameCount);
  if (shot != s.options.screenshots.end()) {
    errno = 0;
    if (!kit::SaveBackBufferPng(shot->second)) {
      ++s.failedScreenshots;
      std::fprintf(stderr, "mirte: cannot write the screenshot %s: %s\n", shot->second.c_str(),
                   errno != 0 ? std::strerror(errno) : "the picture could not be encoded");
    }
  }
  kit::PassFrame();
  kit::ImagesFrameEnd();
  if (kit::g_tracing) [[unlikely]] kit::TraceFrameEnd(s.frameCount);
  if (s.options.frameLimit >= 0 && s.frameCount >= s.options.frameLimit) s.closed = true;
  if (s.options.afterFlip) s.options.afterFlip(s.frameCount);
  return 0;
}

int KitGetFlipCount() { return State().frameCount; }

int KitEnd() {
  State().backend.reset();
  return 0;
}

int KitGetMilliseconds() { return static_cast<int>(kit::NowMs()); }

int KitWait(int milliseconds) {
  kit::LoopState& s = State();
  if (!s.backend) return -1;
  double end = s.backend->NowMs() + milliseconds;
  while (KitProcessMessages() == 0 && s.backend->NowMs() < end) {
    double step = std::min(end - s.backend->NowMs(), 10.0);
    s.backend->Sleep(step);
    if (s.backend->IsVirtual()) kit::AudioAdvanceVirtual(step);
  }
  return 0;
}

// Waits, a frame at a time, until nothing is held and then until something is
// pressed. When the script has ended nothing can press a key any more (headless), so
// the window closes instead of waiting forever.
int KitWaitForKey() {
  kit::LoopState& s = State();
  auto held = [&s] { return s.backend->AnyKeyHeld() || kit::CurrentPad() != 0; };
  for (bool released = false; KitProcessMessages() == 0; kit::PassFrame()) {
    if (!held()) released = true;
    else if (released) return 0;
    if (s.backend->IsVirtual() && s.script.Ended() && !kit::HasProvider() && !held()) kit::RequestClose();
  }
  return -1;
}

int KitGetPadInput(int) {
  kit::LoopState& s = State();
  return (s.backend ? s.backend->PadWord() : 0) | kit::CurrentPad();
}

int KitGetMouseButtons() {
  kit::LoopState& s = State();
  return (s.backend ? s.backend->Mouse().buttons : 0) | s.script.MouseButtons();
}

int KitGetMousePosition(int* x, int* y) {
  kit::LoopState& s = State();
  kit::MouseState mouse = s.backend ? s.backend->Mouse() : kit::MouseState{};
  if (s.script.HasMouse()) {
    mouse.x = s.script.MouseX();
    mouse.y = s.script.MouseY();
  }
  if (x) *x = mouse.x;
  if (y) *y = mouse.y;
  return 0;
}
