// What the layers below the game's flow start of it: the game-over screen. The flow
// fills the table when the game starts (and the test fixture does the same); until
// then every entry does nothing.
//
//   gameFlow.RunGameOver();  // the caller returns at once afterwards
#pragma once

#include <cstdint>

struct GameFlowHooks {
  // The game-over screen, then the save-file selection and a restart of play from
  // the chosen slot or as a new game.
  void (*RunGameOver)() = [] {};
  // The save-file selection: 0 with a slot chosen (or the window closing), 1 when
  // the player cancelled.
  uint8_t (*SelectSaveFile)() = [] { return uint8_t{1}; };
  // Play started again from the chosen slot, or as a new game with its opening (the
  // pause menu's load entry).
  void (*StartPlay)() = [] {};
};

extern GameFlowHooks gameFlow;
