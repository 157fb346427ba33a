// The SDL2 backend: the player's window, keyboard, first game controller, mouse and
// audio device. The back buffer is shown scaled to the window, keeping its shape.
#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "kit/backend.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace kit {

namespace {

struct KeyBit {
  SDL_Scancode key;
  int bit;
};
constexpr KeyBit kKeyMap[] = {
    {SDL_SCANCODE_DOWN, 1},    {SDL_SCANCODE_KP_2, 1},    {SDL_SCANCODE_LEFT, 2},
    {SDL_SCANCODE_KP_4, 2},    {SDL_SCANCODE_RIGHT, 4},   {SDL_SCANCODE_KP_6, 4},
    {SDL_SCANCODE_UP, 8},      {SDL_SCANCODE_KP_8, 8},    {SDL_SCANCODE_Z, 16},
    {SDL_SCANCODE_X, 32},      {SDL_SCANCODE_C, 64},      {SDL_SCANCODE_A, 128},
    {SDL_SCANCODE_S, 256},     {SDL_SCANCODE_D, 512},     {SDL_SCANCODE_Q, 1024},
    {SDL_SCANCODE_W, 2048},    {SDL_SCANCODE_ESCAPE, 4096}, {SDL_SCANCODE_SPACE, 8192},
};

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};
// Face buttons A, B, X, Y are the pad's A, B, C, D; shoulders L and R; Start and Back.
constexpr ButtonBit kButtonMap[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4},     {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
    {SDL_CONTROLLER_BUTTON_A, 16},             {SDL_CONTROLLER_BUTTON_B, 32},
    {SDL_CONTROLLER_BUTTON_X, 64},             {SDL_CONTROLLER_BUTTON_Y, 128},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1024}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 2048},
    {SDL_CONTROLLER_BUTTON_START, 4096},       {SDL_CONTROLLER_BUTTON_BACK, 8192},
};

// The pad bits of one key, or of one controller button (0 for the others).
int KeyPadBits(int scancode) {
  for (const KeyBit& entry : kKeyMap) {
    if (entry.key == scancode) return entry.bit;
  }
  return 0;
}

int ButtonPadBits(int button) {
  for (const ButtonBit& entry : kButtonMap) {
    if (entry.button == button) return entry.bit;
  }
  return 0;
}

}  // namespace

int KeyboardPadWord(const uint8_t* keys, int keyCount) {
  int word = 0;
  for (const KeyBit& entry : kKeyMap) {
    if (entry.key < keyCount && keys[entry.key]) word |= entry.bit;
  }
  return word;
}

int ControllerPadWord(const bool* buttons, const int16_t* axes) {
  constexpr int kStickDeadZone = 16000;
  constexpr int kTriggerPressed = 16000;
  int word = 0;
  for (const ButtonBit& entry : kButtonMap) {
    if (buttons[entry.button]) word |= entry.bit;
  }
  if (axes[SDL_CONTROLLER_AXIS_LEFTY] > kStickDeadZone) word |= 1;
  if (axes[SDL_CONTROLLER_AXIS_LEFTX] < -kStickDeadZone) word |= 2;
  if (axes[SDL_CONTROLLER_AXIS_LEFTX] > kStickDeadZone) word |= 4;
  if (axes[SDL_CONTROLLER_AXIS_LEFTY] < -kStickDeadZone) word |= 8;
  if (axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] > kTriggerPressed) word |= 256;
  if (axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > kTriggerPressed) word |= 512;
  return word;
}

bool IsFullscreenKey(int keycode, int modifiers) {
  if (keycode == SDLK_F11) return true;
  return (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

bool IsWindowlessVideoDriver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Runs `work` with the process's error output sent to /dev/null: without a display or
// a sound device the system's libraries print a page of their own complaints.
template <typename Work>
auto WithoutErrorOutput(Work work) {
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  auto result = work();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return result;
}

// The pad bits that one controller axis gives at `value` (a stick pushed past its
// dead zone, a trigger pulled).
int AxisPadBits(int axis, int16_t value) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
  bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
  int16_t axes[SDL_CONTROLLER_AXIS_MAX] = {};
  axes[axis] = value;
  return ControllerPadWord(buttons, axes);
}

// What went down between two reads of the pad. The held state is read once a frame, so
// a key pressed and let go within one frame would never be seen: a press counts as held
// for the next read. The reads until the next events see the same presses; the events
// after a read start afresh.
struct PressLatch {
  int word = 0;       // the pad bits pressed
  bool any = false;   // some key or controller button pressed
  bool read = false;  // read since the last events

  void BeginEvents() {
    if (read) *this = PressLatch{};
  }
  void Press(int bits) {
    word |= bits;
    any = true;
  }
};

void MixAudio(void* userdata, Uint8* stream, int length) {
  int rate = *static_cast<int*>(userdata);
  AudioMix(reinterpret_cast<int16_t*>(stream), length / 4, rate);
}

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (controller_) SDL_GameControllerClose(controller_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  }

  bool Open(const WindowSettings& settings) override {
    start_ = SDL_GetPerformanceCounter();
    // The display libraries complain on their own when they find no display; this
    // program says it in one line instead.
    auto startVideo = [] { return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER); };
    if (WithoutErrorOutput(startVideo) != 0) return NoDisplay();
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody
    // can see would run for ever. Only one asked for by name (SDL_VIDEODRIVER) is used.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool askedFor = driver && asked && SDL_strcasecmp(driver, asked) == 0;
    if (IsWindowlessVideoDriver(driver) && !askedFor) return NoDisplay();
    window_ = SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return Fail("window");
    if (!settings.windowed) ToggleFullscreen();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("renderer");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);  // also maps the mouse
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) return Fail("texture");
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
    OpenAudio();
    return true;
  }

  void SetTitle(const std::string& titleUtf8) override {
    SDL_SetWindowTitle(window_, titleUtf8.c_str());
  }

  bool PumpEvents() override {
    presses_.BeginEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: closeAsked_ = true; break;
        case SDL_KEYDOWN:
          if (event.key.repeat) break;
          presses_.Press(KeyPadBits(event.key.keysym.scancode));
          if (IsFullscreenKey(event.key.keysym.sym, event.key.keysym.mod)) ToggleFullscreen();
          break;
        // Only the opened controller sends these.
        case SDL_CONTROLLERBUTTONDOWN: presses_.Press(ButtonPadBits(event.cbutton.button)); break;
        case SDL_CONTROLLERAXISMOTION:
          presses_.word |= AxisPadBits(event.caxis.axis, event.caxis.value);
          break;
        case SDL_MOUSEMOTION:
          mouseX_ = std::clamp(event.motion.x, 0, kScreenWidth - 1);
          mouseY_ = std::clamp(event.motion.y, 0, kScreenHeight - 1);
          break;
        case SDL_CONTROLLERDEVICEADDED:
          if (!controller_) OpenController(event.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (controller_ &&
              SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) ==
                  event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
          }
          break;
        default: break;
      }
    }
    return !closeAsked_;
  }

  int PadWord() override {
    presses_.read = true;
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    return KeyboardPadWord(keys, keyCount) | ControllerWord() | presses_.word;
  }

  bool AnyKeyHeld() override {
    presses_.read = true;
    if (presses_.any) return true;
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    if (std::any_of(keys, keys + keyCount, [](Uint8 held) { return held != 0; })) return true;
    if (!controller_) return false;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (SDL_GameControllerGetButton(controller_, SDL_GameControllerButton(b))) return true;
    }
    return ControllerWord() != 0;
  }

  MouseState Mouse() const override {
    Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    int buttons = ((held & SDL_BUTTON_LMASK) ? 1 : 0) | ((held & SDL_BUTTON_RMASK) ? 2 : 0) |
                  ((held & SDL_BUTTON_MMASK) ? 4 : 0);
    return {mouseX_, mouseY_, buttons};
  }

  void Present(const uint16_t* pixels) override {
    SDL_UpdateTexture(texture_, nullptr, pixels, kScreenWidth * sizeof(uint16_t));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  double NowMs() const override {
    return double(SDL_GetPerformanceCounter() - start_) * 1000.0 /
           double(SDL_GetPerformanceFrequency());
  }

  // Paces to 60 frames a second whatever the monitor's rate; a late frame does not
  // make the next ones hurry.
  void WaitForNextFrame() override {
    nextFrameMs_ += kFrameMs;
    double now = NowMs();
    if (nextFrameMs_ < now - kFrameMs) nextFrameMs_ = now;
    Sleep(nextFrameMs_ - now);
  }

  void Sleep(double ms) override {
    if (ms <= 0) return;
    timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    nanosleep(&wait, nullptr);
  }

  bool IsVirtual() const override { return false; }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "mirte: cannot open the %s: %s\n", what, SDL_GetError());
    return false;
  }

  // SDL's own error text says little here (it is often a leftover of a device probe).
  static bool NoDisplay() {
    std::fputs("mirte: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
               "works); run with --headless to play without a window\n",
               stderr);
    return false;
  }

  // The window fills the screen or goes back to its size; the picture keeps its 4:3
  // shape either way, with black bars at the sides or above and below. Fullscreen is
  // the window manager's to grant: on an X server without one, SDL would take the
  // screen's size as the window's while the window stays as it was, and draw a
  // magnified corner of the picture (still after going back). There the window itself
  // is made to cover the screen, so SDL's size is always the window's real one.
  void ToggleFullscreen() {
    if (covering_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      covering_ = false;
      return;
    }
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full || HasWindowManager(window_)) {
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    covering_ = true;
  }

  // Whether a window manager runs on the window's X server (one that follows the
  // fullscreen protocol says so on the root window). Other systems always have one.
  static bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &left, &value) == Success &&
                 value != nullptr && count == 1;
    if (value) XFree(value);
    return found;
#else
    return true;
#endif
  }

  void OpenController(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) controller_ = SDL_GameControllerOpen(deviceIndex);
  }

  int ControllerWord() const {
    if (!controller_) return 0;
    bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
    int16_t axes[SDL_CONTROLLER_AXIS_MAX] = {};
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      buttons[b] = SDL_GameControllerGetButton(controller_, SDL_GameControllerButton(b)) != 0;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      axes[a] = SDL_GameControllerGetAxis(controller_, SDL_GameControllerAxis(a));
    }
    return ControllerPadWord(buttons, axes);
  }

  // Without an audio device the game runs silently, and says so once.
  void OpenAudio() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = MixAudio;
    want.userdata = &audioRate_;
    SDL_AudioSpec have{};
    WithoutErrorOutput([&] {
      audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (audioStarted_) {
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
      }
      return 0;
    });
    if (audio_ == 0) {
      std::fputs("mirte: no sound device: continuing without sound\n", stderr);
      return;
    }
    audioRate_ = have.freq;
    SDL_PauseAudioDevice(audio_, 0);
  }

  Uint64 start_ = 0;
  bool videoStarted_ = false;
  bool audioStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int audioRate_ = 48000;
  bool closeAsked_ = false;
  PressLatch presses_;
  bool covering_ = false;  // covering the screen as a borderless window (no window manager)
  int mouseX_ = 0;
  int mouseY_ = 0;
  double nextFrameMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace kit
