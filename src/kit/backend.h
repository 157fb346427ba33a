// What a backend gives the kit: a window (or none), events, the pad and the mouse,
// a clock and frame pacing. The SDL backend is the player's window; the headless
// backend has no window and a virtual clock that moves only when told to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

struct WindowSettings {
  std::string titleUtf8;
  bool windowed = true;
};

struct MouseState {
  int x = 0;  // in back-buffer pixels, 0..639
  int y = 0;  // 0..479
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the window and the audio device; false when the window cannot open.
  virtual bool Open(const WindowSettings& settings) = 0;
  virtual void SetTitle(const std::string& titleUtf8) = 0;
  // Handles pending events; false once the player has asked to close the window.
  virtual bool PumpEvents() = 0;
  // The pad word of the keyboard and the first game controller: what is held, and
  // what was pressed since the last read even if it was let go before this one.
  virtual int PadWord() = 0;
  // True while any key or controller button is held, or when one was pressed since
  // the last read.
  virtual bool AnyKeyHeld() = 0;
  virtual MouseState Mouse() const = 0;
  // Shows a 640 x 480 picture of 5-6-5 words.
  virtual void Present(const uint16_t* pixels) = 0;
  // Milliseconds since Open.
  virtual double NowMs() const = 0;
  // Waits until the next 1/60 s frame is due.
  virtual void WaitForNextFrame() = 0;
  virtual void Sleep(double ms) = 0;
  // True when the clock moves only through WaitForNextFrame and Sleep.
  virtual bool IsVirtual() const = 0;
};

std::unique_ptr<Backend> MakeSdlBackend();
std::unique_ptr<Backend> MakeHeadlessBackend();

// The pad word of the default key map for a keyboard state indexed by SDL scancode.
int KeyboardPadWord(const uint8_t* keys, int keyCount);
// The pad word of a game controller: held buttons and axes indexed as SDL numbers them.
int ControllerPadWord(const bool* buttons, const int16_t* axes);
// True for the keys that switch the window to and from fullscreen: F11, and Enter
// with Alt held (SDL key codes and modifier bits).
bool IsFullscreenKey(int keycode, int modifiers);
// True for SDL's video drivers that show nothing ("offscreen", "dummy" and the dummy
// "evdev"): what SDL falls back to when no display is reachable.
bool IsWindowlessVideoDriver(const char* driver);

}  // namespace kit
