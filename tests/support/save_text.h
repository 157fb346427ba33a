// Real save files for tests that need a slot holding one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mirte_test {

// The file a new game saved at `stage`, `area` with the heroine at `level` writes. It
// leaves the game's records as a new game's.
std::string NewGameSaveText(int stage, int area, int level);

// Saves a new game at `stage`, `area` and story point `story` in `slot` of the game
// folder, then clears the game's records as a fresh program has them. False when the
// file could not be written.
bool WriteNewGameSave(int slot, int stage, int area, int16_t story);
// The same, with `adjust` run on the new game's records before they are saved (the
// party of a later point in the story, say).
bool WriteNewGameSave(int slot, int stage, int area, int16_t story, const std::function<void()>& adjust);

// Continues the game saved in `slot` with the default configuration, as the save list
// does, its pictures loaded: the field of the saved area is ready to run.
void ContinueSavedGame(int slot);

}  // namespace mirte_test
