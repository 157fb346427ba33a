// Config.ini: whatever the file holds, the volumes stay within 0 to 250 and every
// button keeps a mask of its own that is a single button.
#include <cstdint>

#include "core/config_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::WriteGameFile("Config.ini", data, size);
  const GameConfig config = ReadConfigFile("Config.ini");
  if (config.bgmVolume < 0 || config.bgmVolume > 250 || config.seVolume < 0 || config.seVolume > 250)
    __builtin_trap();
  const int32_t buttons[] = {config.padA, config.padB, config.padC,     config.padD,
                             config.padL, config.padR, config.padStart, config.padSelect};
  int32_t seen = 0;
  for (int32_t mask : buttons) {
    const bool single = mask > 15 && (mask & (mask - 1)) == 0;
    if (!single || (seen & mask) != 0) __builtin_trap();
    seen |= mask;
  }
  return 0;
}
