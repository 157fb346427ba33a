// The global records of the game, defined together in the order they are built.
#pragma once

#include <cstdint>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"

// What the main loop keeps between calls: IsNewlyPressed's previous pad word and
// DrawFps's counters.
struct MainLoopStatics {
  int32_t newlyPressedPrev = 0;
  int32_t fpsCalls = 0;
  int32_t fpsGroupStart = 0;
  double fpsAverageMs = 0;
  double fpsRate = 0;
};
extern MainLoopStatics mainLoopStatics;

// Puts every global record back to its program-start state (all numbers 0, lists
// empty), as a fresh program would have it; for the tests. The records of the other
// subsystems are defined in game_records.cpp in their place of the build order and
// reset here as well.
void ResetGameRecords();
