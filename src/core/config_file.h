// Reading "Config.ini": the eight button masks, then the music and effect volumes.
#pragma once

#include "core/game_config.h"

// The settings in `path` (normally "Config.ini"). A missing file gives the defaults;
// a number that is missing or cannot be read takes its default, and so do all after
// it; the volumes are held to 0 to 250, and the buttons kept usable as below.
GameConfig ReadConfigFile(const char* path = "Config.ini");

// Each button's mask must be a single button of the pad word (not 0, not a direction,
// not several bits) that no other button uses; one that is not goes back to its
// default, so that a damaged file never locks the player out of the title.
void KeepButtonsUsable(GameConfig& config);
