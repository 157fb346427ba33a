// Reading "Config.ini": the eight button masks, then the music and effect volumes.
#pragma once

#include "core/game_config.h"

// The settings in `path` (normally "Config.ini"). A missing file gives the defaults;
// a number that is missing or cannot be read takes its default, and so do all after
// it; the volumes are held to 0 to 250.
GameConfig ReadConfigFile(const char* path = "Config.ini");
