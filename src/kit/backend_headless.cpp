// The headless backend: no window, no device, no real time. The clock moves by
// exactly one frame at each flip and by the asked time at each wait.
#include "kit/backend.h"

namespace kit {
namespace {

class HeadlessBackend final : public Backend {
 public:
  bool Open(const WindowSettings&) override { return true; }
  void SetTitle(const std::string&) override {}
  bool PumpEvents() override { return true; }
  int PadWord() override { return 0; }
  bool AnyKeyHeld() override { return false; }
  MouseState Mouse() const override { return {}; }
  void Present(const uint16_t*) override {}
  // Whole frames are counted apart so that 60 frames are exactly 1000 ms.
  double NowMs() const override { return frames_ * 1000.0 / 60.0 + sleptMs_; }
  void WaitForNextFrame() override { ++frames_; }
  void Sleep(double ms) override {
    if (ms > 0) sleptMs_ += ms;
  }
  bool IsVirtual() const override { return true; }

 private:
  int64_t frames_ = 0;
  double sleptMs_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace kit
