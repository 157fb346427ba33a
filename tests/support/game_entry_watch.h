// Watches a few of the game's own steps from the test program: the area load, the
// writing and reading of a save, the start of play, the field's frames and its reading
// of the pad (the chase's frames too), every read of the pad, the sleeve's throw and
// pull, a scene's battle, the game over and the slot list, the starts of the enemies'
// actions, and the speech balloon drawn.
// The test program wraps these functions at link time (tests/CMakeLists.txt); each
// wrapper runs the game's function and calls the observer before or after it, when
// one is set. A test sets the observers it needs and clears them
// (ClearGameEntryWatch) before it ends.
#pragma once

#include <functional>

struct PadEdges;

namespace mirte_test {

struct GameEntryWatch {
  std::function<void()> afterAreaLoad;         // LoadStageData returned
  std::function<void(bool written)> afterSaveWrite;  // WriteSaveFile returned
  std::function<void(bool read)> afterSaveRead;      // ReadSaveFile returned
  // StartGameState (a new or a continued game) is about to run, and the play's set-up
  // is done (the pictures loaded and the camera put on the heroine, before the first
  // moments of play).
  std::function<void()> beforeGameStart;
  std::function<void()> afterGameStart;
  std::function<void()> afterStartPlay;  // StartPlay returned: the first field frame comes next
  std::function<void()> beforeFieldFrame;  // RunFieldFrame starts
  std::function<void()> afterFieldFrame;   // RunFieldFrame returned
  // The field's input runs again inside one field frame: the next frame of the chase,
  // which runs frames of its own with the field's input (the last one flipped).
  std::function<void()> chaseFrame;
  // The sleeve's throw and pull (RunSleeveGrapple) showed `frames` frames.
  std::function<void(int frames)> sleeveGrapple;
  // The field's input read the pad for its frame (the first read of the field's own
  // PadEdges in ReadFieldInput): the pad as the field sees it now.
  std::function<void(const PadEdges& fieldPad)> fieldPadRead;
  // Something in the game read the pad (KitGetPadInput).
  std::function<void()> padRead;
  // A scene's battle (RunSceneBattle, its SceneBattle) started (true) and ended (false).
  std::function<void(int battle, bool open)> sceneBattle;
  // The game-over screen and the slot list opened (true) and ended (false).
  std::function<void(bool open)> gameOver;
  std::function<void(bool open)> slotList;
  // An enemy starts an action, a summon or a spell (`what`) in the enemies' phase;
  // `slot` is the enemy that acts.
  std::function<void(const char* what, int slot)> enemyActs;
  // The speech balloon was drawn: its first line and the screen point its tail points
  // at (the speaker).
  std::function<void(const char* line1, int tailX, int tailY)> balloon;
};

GameEntryWatch& GameEntries();
void ClearGameEntryWatch();

}  // namespace mirte_test
