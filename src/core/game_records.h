// The global records of the game, defined together in the order they are built.
#pragma once

#include <cstdint>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"

// What the main loop keeps between calls: IsNewlyPressed's previous pad word and
// DrawFps's counters.
struct MainLoopStatics {
  PadEdges newlyPressed;
  int32_t fpsCalls = 0;
  int32_t fpsGroupStart = 0;
  int32_t fpsLastFlip = -1;  // the frame of the last call
  double fpsAverageMs = 0;
  double fpsRate = 0;
};
extern MainLoopStatics mainLoopStatics;

// Puts core's records back to their program-start state: the player's and the
// field's records, the settings, the sound and sprite banks and the main loop's
// statics. ResetGameRecords (src/flow) resets these and every other layer's records.
void ResetCoreRecords();
