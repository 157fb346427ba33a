// The scripted battle each story-trigger row names (SceneBattle), started by name.
#pragma once

#include <cstdint>

#include "scenes/story_triggers.h"

// Runs the entry of a scene's battle and returns its BattleResult (2 lost). The
// practice battle shows its explanation pages; the three dolls start without an
// opening blow. kNone and kDollChase (the chase fights its dolls itself) report 0.
uint8_t RunBattleEntry(SceneBattle battle);
