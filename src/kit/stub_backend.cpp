// Placeholder backend: every operation does nothing until the module is written.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

int ChangeWindowMode(int windowed) { return 0; }
int KitSetLogEnabled(int enabled) { return 0; }
int KitSetWindowTitle(const char* title) { return 0; }
int KitInit() { return 0; }
int KitSetScreenMode(int width, int height, int depth, int refreshRate) { return 0; }
int KitSetAlwaysRun(int enabled) { return 0; }
int KitSetDrawTarget(int target) { return 0; }
int KitProcessMessages() { return 0; }
int KitFlip() { return 0; }
int KitEnd() { return 0; }
// The clock stays at 0, so any difference between two readings is 0.
int KitGetMilliseconds() { return 0; }
int KitWait(int milliseconds) { return 0; }
int KitWaitForKey() { return 0; }
// Returns 0 for any `n`.
int KitRandom(int n) { return 0; }
int KitGetPadInput(int source) { return 0; }
int KitGetMouseButtons() { return 0; }
// `x` and `y` are left unwritten, so callers must set them before reading.
int KitGetMousePosition(int* x, int* y) { return 0; }

namespace kit {
// Reports success but leaves both the step list and the error text as they were.
bool ParsePadScript(const std::string&, std::vector<PadStep>&, std::string&) { return true; }
// Of all the options, only the data directory is used; it goes to SetDataDir, which sets the base
// that ResolvePath joins paths to.
void Configure(const HostOptions& options) { SetDataDir(options.dataDir); }
int FrameCount() { return 0; }
void RequestClose() {}
// Reports headless, while IsRunning below reports false and FrameCount stays 0.
bool IsHeadless() { return true; }
double NowMs() { return 0; }
bool IsRunning() { return false; }
}  // namespace kit
