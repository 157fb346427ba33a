// What the shop counter starts of the block puzzle, a layer beside it: the puzzle
// corner. The game's flow fills the table when the game starts (and the test fixture
// does the same); until then the entry does nothing.
//
//   sideGames.RunPuzzleCorner();  // the counter row "ゲームであそぶ"
#pragma once

struct SideGameHooks {
  // The keeper's offer, the puzzle and its prize (puzzle/puzzle_corner.h).
  void (*RunPuzzleCorner)() = [] {};
};

extern SideGameHooks sideGames;
