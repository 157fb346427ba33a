// Reading "Config.ini": the eight button masks, then the music and effect volumes.
#pragma once

#include <string>

#include "core/game_config.h"

// The settings in `path` (normally "Config.ini"). A missing file gives the defaults;
// a number that is missing or cannot be read takes its default, and so do all after
// it; the volumes are held to 0 to 250, and the buttons kept usable as below.
GameConfig ReadConfigFile(const char* path = "Config.ini");

// Each button's mask must be a single button of the pad word (not 0, not a direction,
// not several bits) that no other button uses; one that is not goes back to its
// default, so that a damaged file never locks the player out of the title.
void KeepButtonsUsable(GameConfig& config);
// A mask the buttons may take: one button of the pad word (not a direction).
bool IsSingleButton(int32_t mask);

// The file's text for a config: "%d %d %d %d %d %d %d %d\n%d\n%d\n", the buttons A, B,
// C, D, L, R, START, SELECT, then the music and effect volumes.
std::string ConfigFileText(const GameConfig& config);
// Writes the config to `path` safely (a new file renamed over the old one); false
// when that failed (said in one line on the error output), and the old file is then
// as it was.
bool WriteConfigFile(const GameConfig& config, const char* path = "Config.ini");
// Removes the temporary files that writes of `path` cut short (by a crash or a kill)
// left beside it; at start-up.
void RemoveUnfinishedConfigWrites(const char* path = "Config.ini");
