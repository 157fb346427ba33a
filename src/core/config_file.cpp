#include "core/config_file.h"

#include <algorithm>

#include "kit/kit.h"

GameConfig ReadConfigFile(const char* path) {
  GameConfig config = kDefaultGameConfig;
  int file = KitFileOpen(path);
  if (file != -1) {
    int32_t* values[] = {&config.padA, &config.padB,     &config.padC,      &config.padD,
                         &config.padL, &config.padR,     &config.padStart,  &config.padSelect,
                         &config.bgmVolume, &config.seVolume};
    for (int32_t* value : values) {
      int number = 0;
      if (KitFileScanf(file, "%d", &number) != 1) break;  // the rest keep their defaults
      *value = number;
    }
    config.bgmVolume = std::clamp(config.bgmVolume, 0, 250);
    config.seVolume = std::clamp(config.seVolume, 0, 250);
  }
  KitFileClose(file);
  return config;
}
