// The button assignment and the two volumes, kept in "Config.ini".
#pragma once

#include <cstdint>

struct GameConfig {
  int32_t padA = 0, padB = 0, padC = 0, padD = 0;  // pad-word masks of the logical buttons
  int32_t padL = 0, padR = 0, padStart = 0, padSelect = 0;
  int32_t bgmVolume = 0;  // 0 to 250
  int32_t seVolume = 0;   // 0 to 250
};

// The values of a missing "Config.ini".
constexpr GameConfig kDefaultGameConfig{16, 32, 64, 128, 1024, 2048, 4096, 8192, 100, 250};

// Plain data: zero until the title reads "Config.ini".
extern GameConfig gameConfig;
