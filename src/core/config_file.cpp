#include "core/config_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "kit/kit.h"

namespace {

// The eight buttons, in the file's order.
constexpr int32_t GameConfig::*kButtons[] = {
    &GameConfig::padA, &GameConfig::padB, &GameConfig::padC,     &GameConfig::padD,
    &GameConfig::padL, &GameConfig::padR, &GameConfig::padStart, &GameConfig::padSelect};
constexpr int32_t kFirstButtonBit = 16;   // A; the four bits below are the directions
constexpr int32_t kLastButtonBit = 8192;  // the highest bit the pad word holds

// Sets a button back to its default mask; false when it already had it.
bool Restore(GameConfig& config, int32_t GameConfig::*button) {
  if (config.*button == kDefaultGameConfig.*button) return false;
  config.*button = kDefaultGameConfig.*button;
  return true;
}

// Two buttons on one mask both go back to their defaults, until no two share one (the
// defaults all differ, so this ends).
void SeparateSharedMasks(GameConfig& config) {
  for (bool changed = true; changed;) {
    changed = false;
    for (auto first = std::begin(kButtons); first != std::end(kButtons); ++first) {
      for (auto second = first + 1; second != std::end(kButtons); ++second) {
        if (config.**first != config.**second) continue;
        bool restoredFirst = Restore(config, *first);
        bool restoredSecond = Restore(config, *second);
        changed = changed || restoredFirst || restoredSecond;
      }
    }
  }
}

}  // namespace

bool IsSingleButton(int32_t mask) {
  return mask >= kFirstButtonBit && mask <= kLastButtonBit && (mask & (mask - 1)) == 0;
}

void KeepButtonsUsable(GameConfig& config) {
  for (int32_t GameConfig::*button : kButtons) {
    if (!IsSingleButton(config.*button)) Restore(config, button);
  }
  SeparateSharedMasks(config);
}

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
    KeepButtonsUsable(config);
  }
  KitFileClose(file);
  return config;
}

std::string ConfigFileText(const GameConfig& c) {
  char text[160];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %d\n%d\n%d\n", c.padA, c.padB, c.padC,
                c.padD, c.padL, c.padR, c.padStart, c.padSelect, c.bgmVolume, c.seVolume);
  return text;
}

bool WriteConfigFile(const GameConfig& config, const char* path) {
  const std::string text = ConfigFileText(config);
  errno = 0;
  if (KitWriteFileAtomic(path, text.data(), text.size())) return true;
  std::fprintf(stderr, "mirte: cannot save the settings in %s: %s\n", path,
               errno != 0 ? std::strerror(errno) : "the file could not be written");
  return false;
}

void RemoveUnfinishedConfigWrites(const char* path) { KitRemoveUnfinishedWrites(path); }
