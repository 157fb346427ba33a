// The pad script of --input: parsed, then played back for a bounded number of frames.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_host.h"
#include "kit/pad_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<kit::PadStep> steps;
  std::string error;
  if (!kit::ParsePadScript(std::string(reinterpret_cast<const char*>(data), size), steps, error)) {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();  // one line naming the problem
    return 0;
  }
  kit::PadScriptPlayer player;
  player.Load(steps);
  for (int frame = 0; frame < 4096 && !player.Ended(); ++frame) {
    player.Pad();
    player.MouseButtons();
    player.AdvanceFrame();
  }
  return 0;
}
