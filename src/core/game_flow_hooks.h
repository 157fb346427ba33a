// What the layers below the game's flow start of it: the game-over screen. The flow
// fills the table when the game starts (and the test fixture does the same); until
// then every entry does nothing.
//
//   gameFlow.RunGameOver();  // the caller returns at once afterwards
#pragma once

struct GameFlowHooks {
  // The game-over screen, then the save-file selection and a restart of play from
  // the chosen slot or as a new game.
  void (*RunGameOver)() = [] {};
};

extern GameFlowHooks gameFlow;
