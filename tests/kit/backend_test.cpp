#include <SDL.h>
#include <gtest/gtest.h>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

namespace {

TEST(Backend, DefaultKeysGiveThePadBits) {
  struct Case {
    SDL_Scancode key;
    int bit;
  };
  const Case cases[] = {
      {SDL_SCANCODE_DOWN, 1},   {SDL_SCANCODE_KP_2, 1},     {SDL_SCANCODE_LEFT, 2},
      {SDL_SCANCODE_KP_4, 2},   {SDL_SCANCODE_RIGHT, 4},    {SDL_SCANCODE_KP_6, 4},
      {SDL_SCANCODE_UP, 8},     {SDL_SCANCODE_KP_8, 8},     {SDL_SCANCODE_Z, 16},
      {SDL_SCANCODE_X, 32},     {SDL_SCANCODE_C, 64},       {SDL_SCANCODE_A, 128},
      {SDL_SCANCODE_S, 256},    {SDL_SCANCODE_D, 512},      {SDL_SCANCODE_Q, 1024},
      {SDL_SCANCODE_W, 2048},   {SDL_SCANCODE_ESCAPE, 4096}, {SDL_SCANCODE_SPACE, 8192},
      {SDL_SCANCODE_RETURN, 0}, {SDL_SCANCODE_KP_5, 0},
  };
  uint8_t keys[SDL_NUM_SCANCODES] = {};
  for (const Case& c : cases) {
    keys[c.key] = 1;
    EXPECT_EQ(kit::KeyboardPadWord(keys, SDL_NUM_SCANCODES), c.bit) << c.key;
    keys[c.key] = 0;
  }
  keys[SDL_SCANCODE_LEFT] = keys[SDL_SCANCODE_Z] = 1;
  EXPECT_EQ(kit::KeyboardPadWord(keys, SDL_NUM_SCANCODES), 2 | 16);
  EXPECT_EQ(kit::KeyboardPadWord(keys, 10), 0);  // a short keyboard array is not overrun
}

TEST(Backend, ControllerButtonsAndStickGiveThePadBits) {
  bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
  int16_t axes[SDL_CONTROLLER_AXIS_MAX] = {};
  EXPECT_EQ(kit::ControllerPadWord(buttons, axes), 0);
  buttons[SDL_CONTROLLER_BUTTON_A] = buttons[SDL_CONTROLLER_BUTTON_START] = true;
  buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = true;
  EXPECT_EQ(kit::ControllerPadWord(buttons, axes), 16 | 4096 | 8);
  buttons[SDL_CONTROLLER_BUTTON_A] = buttons[SDL_CONTROLLER_BUTTON_START] = false;
  buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = false;
  axes[SDL_CONTROLLER_AXIS_LEFTX] = -30000;
  axes[SDL_CONTROLLER_AXIS_LEFTY] = 3000;  // inside the dead zone
  EXPECT_EQ(kit::ControllerPadWord(buttons, axes), 2);
}

TEST(Backend, HeadlessClockMovesOnlyWhenTold) {
  auto backend = kit::MakeHeadlessBackend();
  ASSERT_TRUE(backend->Open({}));
  EXPECT_TRUE(backend->IsVirtual());
  EXPECT_EQ(backend->NowMs(), 0);
  backend->WaitForNextFrame();
  backend->Sleep(10);
  backend->Sleep(-10);
  EXPECT_DOUBLE_EQ(backend->NowMs(), 1000.0 / 60.0 + 10);
  EXPECT_TRUE(backend->PumpEvents());
  EXPECT_EQ(backend->PadWord(), 0);
}

}  // namespace

namespace {

// The SDL backend with SDL's own stand-in video and audio drivers: no display needed.
class SdlDummyDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit::Configure({});
  }
  void TearDown() override {
    kit::Configure({});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
};

TEST_F(SdlDummyDrivers, ClosingTheWindowIsStickyUntilTheEnd) {
  ASSERT_EQ(KitInit(), 0);
  EXPECT_FALSE(kit::IsHeadless());
  EXPECT_EQ(KitProcessMessages(), 0);
  EXPECT_EQ(KitSetWindowTitle("フワリミルテ　体験版"), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(KitProcessMessages(), -1);
  EXPECT_EQ(KitProcessMessages(), -1);
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitProcessMessages(), -1);
}

}  // namespace

namespace {

TEST(Backend, AltEnterAndF11SwitchFullscreen) {
  struct Case {
    int key, modifiers;
    bool toggles;
  };
  const Case cases[] = {
      {SDLK_F11, KMOD_NONE, true},       {SDLK_F11, KMOD_LSHIFT, true},
      {SDLK_RETURN, KMOD_LALT, true},    {SDLK_RETURN, KMOD_RALT, true},
      {SDLK_KP_ENTER, KMOD_LALT, true},  {SDLK_RETURN, KMOD_NONE, false},
      {SDLK_RETURN, KMOD_LCTRL, false},  {SDLK_ESCAPE, KMOD_LALT, false},
      {SDLK_F10, KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::IsFullscreenKey(c.key, c.modifiers), c.toggles) << c.key << " " << c.modifiers;
  }
}

TEST(Backend, DriversThatShowNothingAreNoDisplay) {
  for (const char* driver : {"offscreen", "dummy", "evdev"}) EXPECT_TRUE(kit::IsWindowlessVideoDriver(driver)) << driver;
  EXPECT_TRUE(kit::IsWindowlessVideoDriver(nullptr));
  for (const char* driver : {"x11", "wayland", "kmsdrm"}) EXPECT_FALSE(kit::IsWindowlessVideoDriver(driver)) << driver;
}

}  // namespace
