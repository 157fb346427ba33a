// Watches a few of the game's own steps from the test program: the area load, the
// writing and reading of a save, and the setting up of play. The test program wraps these functions at link time
// (tests/CMakeLists.txt); each wrapper runs the game's function and then the
// observer, when one is set. A test sets the observers it needs and clears them
// (ClearGameEntryWatch) before it ends.
#pragma once

#include <functional>

namespace mirte_test {

struct GameEntryWatch {
  std::function<void()> afterAreaLoad;         // LoadStageData returned
  std::function<void(bool written)> afterSaveWrite;  // WriteSaveFile returned
  std::function<void(bool read)> afterSaveRead;      // ReadSaveFile returned
  std::function<void(bool settingUp)> settingUpPlay;  // StartPlay began (true) and returned (false)
};

GameEntryWatch& GameEntries();
void ClearGameEntryWatch();

}  // namespace mirte_test
