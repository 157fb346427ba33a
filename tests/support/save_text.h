// Real save files for tests that need a slot holding one.
#pragma once

#include <string>

namespace mirte_test {

// The file a new game saved at `stage`, `area` with the heroine at `level` writes. It
// leaves the game's records as a new game's.
std::string NewGameSaveText(int stage, int area, int level);

}  // namespace mirte_test
