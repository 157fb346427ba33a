// The real window under a bare X server (Xvfb, no window manager): fullscreen on and
// off and a window resized behind the game's back, with the picture following the
// window's real size each time.
#include <gtest/gtest.h>
#include <sys/wait.h>

// After gtest: the X headers define macros (None, Bool) that gtest's names would meet.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;  // the Xvfb screen the test asks for

struct Size {
  int w = 0, h = 0;
  bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& size) {
  return out << size.w << "x" << size.h;
}

SDL_Window* GameWindow() {
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// The size the X server gives the window, whatever SDL believes.
Size RealSize(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
  return {attributes.width, attributes.height};
}

Size SdlSize(SDL_Window* window) {
  Size size;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &size.w, &size.h);
  return size;
}

// Lets the X server and SDL's events catch up, then presents a frame.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    KitProcessMessages();
    SDL_Delay(10);
  }
  KitFlip();
}

void PressF11(SDL_Window* window) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&event);
  Settle();
}

// Where the picture lands in the window's pixels: all of it shown, 4:3, centred.
void ExpectPictureFits(SDL_Window* window, Size real) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  SDL_Rect view;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetViewport(renderer, &view);
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  const double x = view.x * scaleX, y = view.y * scaleY;
  const double w = view.w * scaleX, h = view.h * scaleY;
  EXPECT_NEAR(w / h, 640.0 / 480.0, 0.01);
  EXPECT_LE(x + w, real.w + 1.0);
  EXPECT_LE(y + h, real.h + 1.0);
  EXPECT_NEAR(x, real.w - (x + w), 1.5);  // centred across
  EXPECT_NEAR(y, real.h - (y + h), 1.5);  // and down
  EXPECT_TRUE(std::abs(w - real.w) < 1.5 || std::abs(h - real.h) < 1.5) << "as large as fits";
}

int RunShell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SdlWindow, FullscreenFollowsTheRealWindowOnABareXServer) {
  if (!std::getenv("MIRTE_BARE_X_CHILD")) {
    // The window part runs in this same test program under its own Xvfb.
    if (RunShell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
    mirte_test::TempFolder out;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command =
        "MIRTE_BARE_X_CHILD=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
        "'-screen 0 " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24' '" +
        self + "' --gtest_filter=SdlWindow.FullscreenFollowsTheRealWindowOnABareXServer >'" +
        out.Join("log.txt") + "' 2>&1";
    EXPECT_EQ(RunShell(command), 0) << out.Read("log.txt");
    return;
  }
  kit::HostOptions options;
  options.dataDir = MIRTE_GAME_DIR;
  kit::Configure(options);
  ASSERT_EQ(KitInit(), 0);
  SDL_Window* window = GameWindow();
  ASSERT_NE(window, nullptr);
  Settle();
  EXPECT_EQ(RealSize(window), (Size{640, 480}));

  PressF11(window);
  EXPECT_EQ(RealSize(window), (Size{kScreenW, kScreenH}));
  EXPECT_EQ(SdlSize(window), RealSize(window));
  ExpectPictureFits(window, RealSize(window));

  PressF11(window);
  EXPECT_EQ(RealSize(window), (Size{640, 480}));
  EXPECT_EQ(SdlSize(window), RealSize(window));
  ExpectPictureFits(window, RealSize(window));

  // Resized by someone else: the picture follows.
  SDL_SetWindowSize(window, 800, 500);
  Settle();
  EXPECT_EQ(RealSize(window), (Size{800, 500}));
  EXPECT_EQ(SdlSize(window), RealSize(window));
  ExpectPictureFits(window, RealSize(window));
  KitEnd();
}

}  // namespace
