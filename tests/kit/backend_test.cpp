/*
 * Tests the backend layer that turns input into a pad bit word and keeps time. Pure functions map
 * keyboard scancodes and controller state to pad bits, pick the fullscreen toggle keys and name
 * the video drivers that show no window. The headless backend's clock moves only on frame waits
 * and sleeps. The SDL backend runs on SDL's dummy drivers: a quit stays in force through KitEnd,
 * and a tap between two pumps is held for exactly one pump.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

namespace {

// Only one key is held per case, and it is cleared again afterwards. Return and keypad 5 expect 0,
// so they carry no pad bit.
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
  // Held keys combine by OR: Left (2) with Z (16) gives 18.
  keys[SDL_SCANCODE_LEFT] = keys[SDL_SCANCODE_Z] = 1;
  EXPECT_EQ(kit::KeyboardPadWord(keys, SDL_NUM_SCANCODES), 2 | 16);
  // Both held keys' scancodes lie beyond the first 10 entries, so a length of 10 gives 0. The
  // length bounds what is read.
  EXPECT_EQ(kit::KeyboardPadWord(keys, 10), 0);  // a short keyboard array is not overrun
}

// A (16), Start (4096) and D-pad up (8) give 4104. The left stick at -30000 on X reads as left
// (2), while 3000 on Y sets no bit.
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
    // The variables are set before Configure so that the SDL setup made later by the test picks up
    // the dummy drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit::Configure({});
  }
  void TearDown() override {
    // Kit state is reset before the drivers are unset, so the next test starts from a fresh
    // configuration.
    kit::Configure({});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
};

// Once a quit event is seen, every later KitProcessMessages returns -1, even after KitEnd. KitEnd
// may be called twice and returns 0 both times.
TEST_F(SdlDummyDrivers, ClosingTheWindowIsStickyUntilTheEnd) {
  ASSERT_EQ(KitInit(), 0);
  EXPECT_FALSE(kit::IsHeadless());
  EXPECT_EQ(KitProcessMessages(), 0);
  // A non-ASCII UTF-8 title is accepted.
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

// A key or button pressed and let go between two reads of the pad (a tap shorter than
// a frame) is held for the read after it, and for no later frame's.
TEST_F(SdlDummyDrivers, ATapBetweenTwoReadsIsHeldForTheNextRead) {
  // The helpers push synthetic events into SDL's queue. push zero-fills an event, sets its type
  // and lets fill set the fields.
  auto backend = kit::MakeSdlBackend();
  ASSERT_TRUE(backend->Open({}));
  auto push = [](SDL_EventType type, auto fill) {
    SDL_Event event{};
    event.type = type;
    fill(event);
    SDL_PushEvent(&event);
  };
  auto key = [&](SDL_EventType type, SDL_Scancode code) {
    push(type, [code](SDL_Event& e) { e.key.keysym.scancode = code; });
  };
  auto button = [&](SDL_EventType type, SDL_GameControllerButton b) {
    push(type, [b](SDL_Event& e) { e.cbutton.button = static_cast<Uint8>(b); });
  };
  auto axis = [&](SDL_GameControllerAxis a, int16_t value) {
    push(SDL_CONTROLLERAXISMOTION, [a, value](SDL_Event& e) {
      e.caxis.axis = static_cast<Uint8>(a);
      e.caxis.value = value;
    });
  };
  struct Case {
    const char* what;
    std::function<void()> tap;
    int word;
  };
  const Case cases[] = {
      {"the Z key", [&] { key(SDL_KEYDOWN, SDL_SCANCODE_Z); key(SDL_KEYUP, SDL_SCANCODE_Z); }, 16},
      {"A and Left keys", [&] {
         key(SDL_KEYDOWN, SDL_SCANCODE_A); key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
         key(SDL_KEYUP, SDL_SCANCODE_A); key(SDL_KEYUP, SDL_SCANCODE_LEFT);
       }, 128 | 2},
      {"the controller's B", [&] {
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
       }, 32},
      {"the left trigger", [&] {
         axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000); axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
       }, 256},
  };
  // The first pump clears the previous case's held tap, so the word starts at 0. After the tap's
  // pump every read gives the tap's bits, for example A and Left give 128|2 = 130. The next pump
  // drops them.
  for (const Case& c : cases) {
    EXPECT_TRUE(backend->PumpEvents());
    EXPECT_EQ(backend->PadWord(), 0) << c.what;
    c.tap();
    EXPECT_TRUE(backend->PumpEvents());
    EXPECT_EQ(backend->PadWord(), c.word) << c.what;
    EXPECT_EQ(backend->PadWord(), c.word) << c.what << ": every read before the next events";
    EXPECT_TRUE(backend->PumpEvents());
    EXPECT_EQ(backend->PadWord(), 0) << c.what << ": the frame after";
  }

  // Events handled twice before a read: the tap is still seen by that read.
  key(SDL_KEYDOWN, SDL_SCANCODE_X);
  key(SDL_KEYUP, SDL_SCANCODE_X);
  // Both events are taken by the first pump. The second pump must not clear the tap before any
  // read, so the read still sees 32. The third pump does drop it.
  backend->PumpEvents();
  backend->PumpEvents();
  EXPECT_EQ(backend->PadWord(), 32);
  backend->PumpEvents();
  EXPECT_EQ(backend->PadWord(), 0);

  // Any key, also one the pad does not use, is held for the wait for a key.
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  key(SDL_KEYUP, SDL_SCANCODE_RETURN);
  // Return sets no pad bit, yet AnyKeyHeld reports it until the following pump.
  backend->PumpEvents();
  EXPECT_EQ(backend->PadWord(), 0);
  EXPECT_TRUE(backend->AnyKeyHeld());
  backend->PumpEvents();
  EXPECT_FALSE(backend->AnyKeyHeld());
}

}  // namespace

namespace {

// F11 toggles with any modifier, and Return or keypad Enter toggle with either Alt. Return alone,
// Ctrl+Return, Alt+Escape and F10 do not.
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
  // A null driver name also counts as windowless.
  for (const char* driver : {"offscreen", "dummy", "evdev"}) EXPECT_TRUE(kit::IsWindowlessVideoDriver(driver)) << driver;
  EXPECT_TRUE(kit::IsWindowlessVideoDriver(nullptr));
  for (const char* driver : {"x11", "wayland", "kmsdrm"}) EXPECT_FALSE(kit::IsWindowlessVideoDriver(driver)) << driver;
}

}  // namespace
