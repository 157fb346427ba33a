// The puzzle's rules on a test clock and test dice: the start board, swaps, groups,
// removals, chains, points, the gauge, pieces, gravity and the clocks.
#include <gtest/gtest.h>

#include <set>

#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_test_support.h"

namespace {

using puzzle_test::AdvanceFrames;
using puzzle_test::BoardRows;
using puzzle_test::CellChar;
using puzzle_test::Hooks;
using puzzle_test::PuzzleRules;
using puzzle_test::SetBoard;

// Shorthand for a cell's index into the board's flat arrays, such as exploding, explosionTimer,
// loose and board.
int At(int column, int row) { return PuzzleCellIndex(column, row); }

// Checks only rows 10 and below, the six rows a start board fills. Holes are skipped because a
// hole is not a colour; every other cell must be a colour that differs from the cell to its right
// and the cell below it.
void ExpectNoEqualNeighbours() {
  for (int row = 10; row < kPuzzleRows; ++row) {
    for (int column = 0; column < kPuzzleColumns; ++column) {
      const uint8_t value = PuzzleCellAt(column, row);
      if (value == kCellHole) continue;
      EXPECT_TRUE(IsPuzzleColour(value)) << column << "," << row;
      EXPECT_NE(value, PuzzleCellAt(column + 1, row)) << column << "," << row;
      EXPECT_NE(value, PuzzleCellAt(column, row + 1)) << column << "," << row;
    }
  }
}

// ---- the start board --------------------------------------------------------------

TEST_F(PuzzleRules, TheStartBoardFillsSixRowsWithNoEqualNeighbours) {
  // Twenty seeds in both controls give forty start boards. The 48 filled cells are six rows of
  // eight columns, and in slide control the hole is one of them.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (uint8_t control : {kPuzzleSlide, kPuzzleGrab}) {
      puzzle_test::InstallTestHooks(seed);
      puzzleGame.control = control;
      ResetPuzzleBoard();
      int blocks = 0;
      for (int row = 0; row < kPuzzleRows; ++row)
        for (int column = 0; column < kPuzzleColumns; ++column)
          if (PuzzleCellAt(column, row) != kCellEmpty) ++blocks;
      EXPECT_EQ(blocks, 48);
      for (int row = 0; row < 10; ++row) EXPECT_EQ(BoardRows()[row], "........");
      ExpectNoEqualNeighbours();
      // The hole starts under the cursor at column 4, row 13, but only in slide control; in grab
      // control that cell holds a block.
      EXPECT_EQ(PuzzleCellAt(4, 13) == kCellHole, control == kPuzzleSlide) << "seed " << seed;
      // No start cell may belong to a clearable group, so nothing can go before the player's first
      // move.
      for (int row = 10; row < kPuzzleRows; ++row)
        for (int column = 0; column < kPuzzleColumns; ++column)
          EXPECT_FALSE(IsGroupClearable(column, row));
      EXPECT_EQ(puzzleGame.cursorColumn, 4);
      EXPECT_EQ(puzzleGame.cursorRow, 13);
    }
  }
}

TEST_F(PuzzleRules, DiceThatRepeatThemselvesStillGiveAStartBoard) {
  // Dice that answer 0 on every call: ResetPuzzleBoard must still return, and its board must still
  // have no equal neighbours.
  puzzleHooks.random = [](int) { return 0; };
  ResetPuzzleBoard();
  ExpectNoEqualNeighbours();
}

TEST_F(PuzzleRules, NewBlocksAndNewPiecesTakeEveryColour) {
  // The start boards of a few games and a hundred pieces entering an empty board: each
  // of the five colours comes, and nothing else.
  std::set<int> boardColours, pieceColours;
  // Grab control is used so that no hole can end up among the board colours. Only rows 10 and
  // below are read, so an empty cell there would also break the equality below.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    puzzle_test::InstallTestHooks(seed);
    puzzleGame.control = kPuzzleGrab;
    ResetPuzzleBoard();
    for (int row = 10; row < kPuzzleRows; ++row)
      for (int column = 0; column < kPuzzleColumns; ++column) boardColours.insert(PuzzleCellAt(column, row));
  }
  // An empty board gives every new piece a free top cell.
  SetBoard({});
  for (int i = 0; i < 100; ++i) {
    // The slot is reset before each spawn, so every piece lands in slot 0 and its colour is read
    // there.
    puzzleGame.nextPieceSlot = 0;
    SpawnPuzzlePiece();
    pieceColours.insert(puzzleGame.pieces[0].colour);
  }
  // The five colour codes; a hole or an empty code in either set fails the comparison.
  const std::set<int> everyColour = {1, 2, 3, 4, 5};
  EXPECT_EQ(boardColours, everyColour);
  EXPECT_EQ(pieceColours, everyColour);
}

// Every field below is set away from its start value, and the reset is expected to restore them
// all. The two removal records survive the new game.
TEST_F(PuzzleRules, ANewGameResetsPlayButKeepsTheChainRecord) {
  PuzzleGame& g = puzzleGame;
  g.puzzleMode = kPuzzleLinked;
  g.score = 1234;
  g.rushGauge = 30000;
  g.rush = 1;
  g.clearThreshold = 4;
  g.speedStep = 80;
  g.gameOver = 1;
  g.removalColumns[3] = 6;
  g.lastRemovedRow = 9;
  // The test clock stands at 5000, so both startTick and lastTick must take it.
  Hooks().now = 5000;
  ResetPuzzleBoard();
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.rushGauge, 0);
  EXPECT_EQ(g.rush, 0);
  EXPECT_EQ(g.clearThreshold, 5);
  EXPECT_EQ(g.speedStep, 0);
  EXPECT_EQ(g.gameOver, 0);
  EXPECT_EQ(g.explosionLength, 300);
  EXPECT_EQ(g.startTick, 5000);
  EXPECT_EQ(g.lastTick, 5000);
  EXPECT_EQ(g.removalColumns[3], 6);
  EXPECT_EQ(g.lastRemovedRow, 9);
  // Resetting again in simple mode gives the short explosion, so explosionLength follows the mode
  // at each reset.
  g.puzzleMode = kPuzzleSimple;
  ResetPuzzleBoard();
  EXPECT_EQ(g.explosionLength, 30);
}

// ---- points and gauge ---------------------------------------------------------------

TEST(PuzzleScore, PointsGrowWithSizeAndChain) {
  struct Case {
    int cells, threshold, chain;
    int64_t points;
  };
  // Each case fits (cells + o × (o + 1)) × 10 × 2^(chain − 1), where o = cells − threshold. For 7
  // cells at threshold 5 in chain 3, o = 2, so (7 + 6) × 10 × 4 = 520. For 3 cells under threshold
  // 5, o = −2, so (3 + 2) × 10 = 50.
  const Case cases[] = {
      {5, 5, 1, 50}, {6, 5, 1, 80}, {5, 5, 2, 100}, {7, 5, 3, 520}, {4, 4, 1, 40}, {3, 5, 1, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PuzzleRemovalPoints(c.cells, c.threshold, c.chain), c.points)
        << c.cells << " cells, threshold " << c.threshold << ", chain " << c.chain;
}

// The four cases equal 200 × (cells − 5 + chain). For example, 4 cells at chain 2 give 200 × 1,
// and 3 cells at chain 1 give −200.
TEST(PuzzleScore, TheGaugeGrowsWithChainAndShrinksForSmallRemovals) {
  EXPECT_EQ(PuzzleGaugeGain(5, 1), 200);
  EXPECT_EQ(PuzzleGaugeGain(3, 1), -200);
  EXPECT_EQ(PuzzleGaugeGain(5, 3), 600);
  EXPECT_EQ(PuzzleGaugeGain(4, 2), 200);
}

// ---- groups and removals ------------------------------------------------------------

TEST_F(PuzzleRules, FiveTouchingBlocksFlashExplodeAndGo) {
  // Rows given to SetBoard sit at the bottom of the board, so this single row is row 15. The first
  // five reds form the group and the green beside them stays out.
  SetBoard({"RRRRRGBY"});
  ResolvePuzzleClears();
  for (int column = 0; column < 5; ++column) EXPECT_EQ(puzzleGame.exploding[At(column, 15)], 1);
  EXPECT_EQ(puzzleGame.exploding[At(5, 15)], 0);
  // Flashing for 30 frames, the explosion sounds at 30, gone once the timer is at 63.
  AdvanceFrames(62);
  // During the 62 frames each of the five cells played its explosion once, each on its own copy, 0
  // to 4.
  EXPECT_EQ(Hooks().explosionCopiesPlayed, (std::vector<int>{0, 1, 2, 3, 4}));
  ResolvePuzzleClears();
  EXPECT_EQ(BoardRows()[15], "RRRRRGBY");
  // The 63rd frame brings the timers to 63, and only then does the next clearing step take the
  // reds away.
  AdvanceFrames(1);
  ResolvePuzzleClears();
  EXPECT_EQ(BoardRows()[15], ".....GBY");
  EXPECT_EQ(puzzleGame.removedThisStep, 5);
  EXPECT_EQ(puzzleGame.chainCount, 1);
  EXPECT_EQ(puzzleGame.score, 50);
  EXPECT_EQ(puzzleGame.rushGauge, 200);
  // The removal records keep the row and the columns of the cells just removed, here columns 0 to
  // 4.
  EXPECT_EQ(puzzleGame.lastRemovedRow, 15);
  for (int column = 0; column < 5; ++column) EXPECT_EQ(puzzleGame.removalColumns[column], column);
}

// Each case checks whether the block at the given cell belongs to a group that can go now at
// threshold 5.
TEST_F(PuzzleRules, WhatMakesAGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int column, row;
    bool clearable;
  };
  // In the third case the fifth red stands over an empty cell, so the group waits for it to fall.
  // In the fourth case the hole holds the fifth red up, so the group can go.
  const Case cases[] = {
      {"four in a row", {"RRRR.GBY"}, 0, 15, false},
      {"five round a corner", {"R.......", "R.......", "RRR....."}, 0, 15, true},
      {"five on a gap are still to fall", {"RRRRR...", "GBYP...."}, 0, 14, false},
      {"five over the hole are held", {"RRRRR...", "#BYPG..."}, 0, 14, true},
      {"the hole alone", {"#......."}, 0, 15, false},
  };
  for (const Case& c : cases) {
    SetBoard(c.rows);
    EXPECT_EQ(IsGroupClearable(c.column, c.row), c.clearable) << c.name;
  }
}

// A full gauge starts rush, which lowers the need to four. The gauge is then set below full while
// rush stays on, and the four reds score 4 × 10 with no change to the gauge.
TEST_F(PuzzleRules, DuringRushFourAreEnoughAndTheGaugeStays) {
  puzzleGame.rushGauge = 30000;
  StartRush();
  EXPECT_EQ(puzzleGame.clearThreshold, 4);
  puzzleGame.rushGauge = 5000;
  SetBoard({"RRRRGBYP"});
  ResolvePuzzleClears();
  AdvanceFrames(63);
  ResolvePuzzleClears();
  EXPECT_EQ(BoardRows()[15], "....GBYP");
  EXPECT_EQ(puzzleGame.score, 40);
  EXPECT_EQ(puzzleGame.rushGauge, 5000);
}

TEST_F(PuzzleRules, DuringRushARemovalScoresAgainstFour) {
  // Cells over the group's need count double and more: five cells where four are
  // needed are one over, (5 + 1 x 2) x 10 = 70; six are two over, (6 + 2 x 3) x 10.
  struct Case {
    const char* row;
    int score;
  };
  for (const Case& c : {Case{"RRRRRGBY", 70}, Case{"RRRRRRGB", 120}}) {
    SCOPED_TRACE(c.row);
    // Each case starts from fresh records and hooks, so the first case's score and rush do not
    // carry into the second.
    ResetPuzzleRecords();
    puzzle_test::InstallTestHooks();
    puzzleGame.rushGauge = 30000;
    StartRush();
    puzzleGame.rushGauge = 5000;
    SetBoard({c.row});
    ResolvePuzzleClears();
    AdvanceFrames(63);
    ResolvePuzzleClears();
    EXPECT_EQ(puzzleGame.score, c.score);
  }
}

// One short of full does not start rush. After that, 150 ms of the test clock drain 150 from the
// gauge: 100 falls to −50, which ends rush and restores the need of five.
TEST_F(PuzzleRules, RushNeedsAFullGaugeAndEndsWhenItDrains) {
  puzzleGame.rushGauge = 29999;
  StartRush();
  EXPECT_EQ(puzzleGame.rush, 0);
  EXPECT_EQ(puzzleGame.clearThreshold, 5);
  puzzleGame.rushGauge = 30000;
  StartRush();
  ASSERT_EQ(puzzleGame.rush, 1);
  puzzleGame.rushGauge = 100;
  puzzleGame.lastTick = 0;
  Hooks().now = 150;
  StepPuzzleTimers(0);
  EXPECT_EQ(puzzleGame.rushGauge, -50);
  EXPECT_EQ(puzzleGame.rush, 0);
  EXPECT_EQ(puzzleGame.clearThreshold, 5);
}

// The lone cell's loss is stopped at −30000 rather than going further down. StartRush afterwards
// must still not see a full gauge.
TEST_F(PuzzleRules, TheGaugeSinksBelowZeroButNeverWrapsToFull) {
  // A lone exploding block swapped away from its group goes alone: one cell.
  SetBoard({"R......."});
  puzzleGame.exploding[At(0, 15)] = 1;
  // A timer already at 63 means the clearing step removes the cell at once.
  puzzleGame.explosionTimer[At(0, 15)] = 63;
  puzzleGame.rushGauge = -29900;
  ResolvePuzzleClears();
  EXPECT_EQ(PuzzleCellAt(0, 15), kCellEmpty);
  EXPECT_EQ(puzzleGame.rushGauge, -30000);
  StartRush();
  EXPECT_EQ(puzzleGame.rush, 0);
}

// These are rows 13 to 15. The reds go first; the green at column 4 drops to complete five greens
// with the three in row 15 and the one at (7, 14). Their removal leaves the blue with nothing
// under it.
TEST_F(PuzzleRules, ALinkOfAChainScoresMoreWhileBlocksStillFall) {
  SetBoard({
      ".......B",
      "....G..G",
      "RRRRRGGG",
  });
  ResolvePuzzleClears();
  AdvanceFrames(63);
  ResolvePuzzleClears();  // the reds go; the green over them is loose
  EXPECT_EQ(puzzleGame.chainCount, 1);
  EXPECT_EQ(puzzleGame.score, 50);
  DropLooseBlocks();
  ResolvePuzzleClears();  // the green that dropped completes five
  EXPECT_EQ(puzzleGame.exploding[At(4, 15)], 1);
  // Marking the greens does not raise the chain; the count changes only when they are removed.
  EXPECT_EQ(puzzleGame.chainCount, 1);
  AdvanceFrames(63);
  ResolvePuzzleClears();  // the greens go and leave the blue to fall: chain 2
  EXPECT_EQ(puzzleGame.chainCount, 2);
  // The second link is worth double: 5 cells give 50 × 2 points and 200 × 2 gauge.
  EXPECT_EQ(puzzleGame.score, 50 + 100);
  EXPECT_EQ(puzzleGame.rushGauge, 200 + 400);
}

// This is the same board without the blue. After the greens go nothing is left to fall, so their
// removal stays at chain 1 and scores 50, for 100 in all.
TEST_F(PuzzleRules, ARemovalThatSettlesTheBoardCountsAsChainOne) {
  SetBoard({
      "....G..G",
      "RRRRRGGG",
  });
  ResolvePuzzleClears();
  AdvanceFrames(63);
  ResolvePuzzleClears();
  DropLooseBlocks();
  ResolvePuzzleClears();
  AdvanceFrames(63);
  ResolvePuzzleClears();
  EXPECT_EQ(puzzleGame.chainCount, 1);
  EXPECT_EQ(puzzleGame.score, 100);
}

// The green is not exploding, so its timer left from an earlier frame is set back to 0.
TEST_F(PuzzleRules, AStaleTimerOfABlockThatIsNotExplodingIsCleared) {
  SetBoard({"RG......"});
  puzzleGame.explosionTimer[At(1, 15)] = 12;
  puzzleGame.previousTimer[At(1, 15)] = 12;
  ResolvePuzzleClears();
  EXPECT_EQ(puzzleGame.explosionTimer[At(1, 15)], 0);
}

// ---- linked mode --------------------------------------------------------------------

TEST_F(PuzzleRules, LinkedModeFreshBlocksJoinACountingGroup) {
  // A sixth red beside a group whose timers stand at 20 joins the group and takes its timer, but
  // only in linked mode. In simple mode it keeps no flag and a zero timer.
  for (uint8_t mode : {kPuzzleSimple, kPuzzleLinked}) {
    puzzleGame.puzzleMode = mode;
    puzzleGame.explosionLength = mode == kPuzzleLinked ? 300 : 30;
    SetBoard({"RRRRRR.."});
    for (int column = 0; column < 5; ++column) {
      puzzleGame.exploding[At(column, 15)] = 1;
      puzzleGame.explosionTimer[At(column, 15)] = 20;
      puzzleGame.previousTimer[At(column, 15)] = 19;
    }
    puzzleGame.exploding[At(5, 15)] = 0;
    puzzleGame.explosionTimer[At(5, 15)] = 0;
    ResolvePuzzleClears();
    const bool linked = mode == kPuzzleLinked;
    EXPECT_EQ(puzzleGame.exploding[At(5, 15)], linked ? 1 : 0) << "mode " << int(mode);
    EXPECT_EQ(puzzleGame.explosionTimer[At(5, 15)], linked ? 20 : 0) << "mode " << int(mode);
  }
}

// In linked mode Detonate jumps each exploding cell's timer to the explosion length. In simple
// mode it leaves the timers alone, and a timer on a cell that is not exploding is never touched.
TEST_F(PuzzleRules, DetonateSetsOffPendingExplosionsOnlyInLinkedMode) {
  for (uint8_t mode : {kPuzzleSimple, kPuzzleLinked}) {
    puzzleGame.puzzleMode = mode;
    puzzleGame.explosionLength = 300;
    puzzleGame.exploding[At(2, 15)] = 1;
    puzzleGame.explosionTimer[At(2, 15)] = 40;
    puzzleGame.explosionTimer[At(3, 15)] = 40;  // not exploding
    Detonate();
    EXPECT_EQ(puzzleGame.explosionTimer[At(2, 15)], mode == kPuzzleLinked ? 300 : 40);
    EXPECT_EQ(puzzleGame.explosionTimer[At(3, 15)], 40);
  }
}

TEST_F(PuzzleRules, EachExplosionSoundsOnceOnAFreeCopy) {
  puzzleGame.exploding[At(0, 15)] = 1;
  puzzleGame.exploding[At(1, 15)] = 1;
  // The sound comes in the frame that starts with the timer at 30. The first frame takes 29 to 30
  // in silence and the second frame plays it.
  puzzleGame.explosionTimer[At(0, 15)] = 29;
  puzzleGame.explosionTimer[At(1, 15)] = 29;
  AdvanceFrames(1);
  EXPECT_TRUE(Hooks().explosionCopiesPlayed.empty());
  AdvanceFrames(1);
  EXPECT_EQ(Hooks().explosionCopiesPlayed, (std::vector<int>{0, 1}));
  EXPECT_EQ(puzzleGame.explosionSoundIndex, 2);
  // Five more frames play nothing more, so each explosion sounds only once.
  AdvanceFrames(5);
  EXPECT_EQ(Hooks().explosionCopiesPlayed.size(), 2u);
  // A copy still playing is skipped and the next explosion tries it again.
  Hooks().copiesStillPlaying = {2};
  puzzleGame.exploding[At(5, 15)] = 1;
  puzzleGame.explosionTimer[At(5, 15)] = 30;
  AdvanceFrames(1);
  // Copy 2 was still playing, so it was skipped and the index stays on it for the next explosion.
  EXPECT_EQ(puzzleGame.explosionSoundIndex, 2);
  puzzleGame.explosionSoundIndex = 49;
  Hooks().copiesStillPlaying.clear();
  puzzleGame.explosionTimer[At(6, 15)] = 30;
  puzzleGame.exploding[At(6, 15)] = 1;
  AdvanceFrames(1);
  // After copy 49 plays, the index wraps round to 0.
  EXPECT_EQ(puzzleGame.explosionSoundIndex, 0);
}

// ---- swaps --------------------------------------------------------------------------

TEST_F(PuzzleRules, SwapsInSlideControlMoveTheHole) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // columns 0 to 3 of the bottom four rows
    int column, row, dx, dy;
    int cursorColumn, cursorRow;
    std::string after;  // rows 13 to 15, columns 0 to 3
    int sounds;
  };
  // Each case's four rows are rows 12 to 15. A swap is refused when it goes off the board or meets
  // a block still to fall. A diagonal swap half off the board keeps only its horizontal part,
  // which moves the hole from column 3 to column 2 in row 15. Each swap that happens sounds the
  // cursor once, and the cursor follows the hole.
  const Case cases[] = {
      {"down onto a resting block", {"RGBY", "GB#R", "BYGP", "YRBG"}, 2, 13, 0, 1, 2, 14, "GBGR/BY#P/YRBG", 1},
      {"left off the board", {"RGBY", "#BGR", "BYGP", "YRBG"}, 0, 13, -1, 0, 0, 13, "#BGR/BYGP/YRBG", 0},
      {"up into an empty cell", {"....", "GB#R", "BYGP", "YRBG"}, 2, 13, 0, -1, 2, 12, "GB.R/BYGP/YRBG", 1},
      {"onto a block still to fall", {"....", "GB#R", "BYG.", "YRBG"}, 2, 13, 1, 0, 2, 13, "GB#R/BYG./YRBG", 0},
      {"diagonal, half off the board", {"....", "GBYR", "BYGP", "YRB#"}, 3, 15, -1, 1, 2, 15, "GBYR/BYGP/YR#B", 1},
  };
  for (const Case& c : cases) {
    ResetPuzzleRecords();
    puzzle_test::InstallTestHooks();
    std::vector<std::string> rows;
    // The four columns given are padded with four empty columns to fill the eight.
    for (const std::string& r : c.rows) rows.push_back(r + "....");
    SetBoard(rows);
    puzzleGame.cursorColumn = static_cast<int8_t>(c.column);
    puzzleGame.cursorRow = static_cast<int8_t>(c.row);
    SwapAtCursor(c.dx, c.dy);
    EXPECT_EQ(puzzleGame.cursorColumn, c.cursorColumn) << c.name;
    EXPECT_EQ(puzzleGame.cursorRow, c.cursorRow) << c.name;
    const std::vector<std::string> board = BoardRows();
    EXPECT_EQ(board[13].substr(0, 4) + "/" + board[14].substr(0, 4) + "/" + board[15].substr(0, 4), c.after)
        << c.name;
    EXPECT_EQ(Hooks().cursorSounds, c.sounds) << c.name;
  }
}

// In grab control, a neighbour whose timer has passed 30 has already gone off and cannot be
// swapped, and no sound is made. At 30 the swap goes through, and the exploding flag and the timer
// move with the block.
TEST_F(PuzzleRules, ABlockWhoseExplosionWentOffCannotBeMoved) {
  puzzleGame.control = kPuzzleGrab;
  SetBoard({"RG......"});
  puzzleGame.cursorColumn = 0;
  puzzleGame.cursorRow = 15;
  puzzleGame.exploding[At(1, 15)] = 1;
  puzzleGame.explosionTimer[At(1, 15)] = 31;
  SwapAtCursor(1, 0);
  EXPECT_EQ(BoardRows()[15], "RG......");
  EXPECT_EQ(Hooks().cursorSounds, 0);
  puzzleGame.explosionTimer[At(1, 15)] = 30;
  SwapAtCursor(1, 0);
  EXPECT_EQ(BoardRows()[15], "GR......");
  // Its explosion goes with it; the grab cursor stays where the pointer put it.
  EXPECT_EQ(puzzleGame.exploding[At(0, 15)], 1);
  EXPECT_EQ(puzzleGame.explosionTimer[At(0, 15)], 30);
  EXPECT_EQ(puzzleGame.cursorColumn, 0);
}

// A grab swap may reach two columns away: from column 2 to column 0, the B and the R change
// places. A swap of zero changes nothing and makes no sound, so only one cursor sound is heard in
// all.
TEST_F(PuzzleRules, AGrabSwapCanReachTwoCellsAway) {
  puzzleGame.control = kPuzzleGrab;
  SetBoard({"RGBY...."});
  puzzleGame.cursorColumn = 2;
  puzzleGame.cursorRow = 15;
  SwapAtCursor(-2, 0);
  EXPECT_EQ(BoardRows()[15], "BGRY....");
  SwapAtCursor(0, 0);
  EXPECT_EQ(BoardRows()[15], "BGRY....");
  EXPECT_EQ(Hooks().cursorSounds, 1);
}

// ---- gravity and pieces ---------------------------------------------------------------

TEST_F(PuzzleRules, LooseBlocksSinkOneRowPerDropStepButRestOnTheHole) {
  // These are rows 11 to 15. The reds and the green over empty cells are loose, but the hole in
  // row 14 is not, although the cell under it is empty.
  SetBoard({
      "R.G.....",
      "G.......",
      "........",
      "..#.....",
      "........",
  });
  FindLooseBlocks();
  EXPECT_EQ(puzzleGame.somethingFalls, 1);
  EXPECT_EQ(puzzleGame.loose[At(0, 11)], 1);
  EXPECT_EQ(puzzleGame.loose[At(2, 14)], 0);  // the hole is never loose
  DropLooseBlocks();
  EXPECT_EQ(BoardRows()[12], "R.G.....");
  EXPECT_EQ(BoardRows()[13], "G.......");
  // After two more steps the column-0 pair sinks to the floor and the green in column 2 comes to
  // rest on the hole.
  for (int step = 0; step < 2; ++step) {
    FindLooseBlocks();
    DropLooseBlocks();
  }
  EXPECT_EQ(BoardRows()[13], "..G.....");
  EXPECT_EQ(BoardRows()[14], "R.#.....");
  EXPECT_EQ(BoardRows()[15], "G.......");
}

// Runs fall steps as the clock does.
void FallSteps(int steps) {
  // Each step first marks which pieces may move and then moves them, in the same order the clock
  // uses.
  for (int i = 0; i < steps; ++i) {
    MarkMovablePieces();
    StepFallingPieces();
  }
}

void PlacePiece(int slot, int column, int row, uint8_t colour) {
  // The moving flag starts at 0; MarkMovablePieces sets it each step.
  puzzleGame.pieces[slot] = FallingPiece{static_cast<int8_t>(column), static_cast<int8_t>(row), colour, 0};
}

TEST_F(PuzzleRules, APieceFallsFromAboveTheBoardOntoTheStack) {
  // The stack fills rows 10 to 15. Nine steps take the piece from row −1 to row 8, and the tenth
  // step both brings it to row 9, just over the stack, and lands it there.
  SetBoard({"RGBYRGBY", "GBYRGBYR", "BYRGBYRG", "YRGBYRGB", "RGBYRGBY", "GBYRGBYR"});
  PlacePiece(0, 2, -1, kCellPurple);
  FallSteps(9);
  EXPECT_EQ(puzzleGame.pieces[0].row, 8);
  EXPECT_EQ(PuzzleCellAt(2, 9), kCellEmpty);
  FallSteps(1);
  EXPECT_EQ(CellChar(2, 9), 'P');
  // Landing empties the slot, leaving colour 0 and column −1.
  EXPECT_EQ(puzzleGame.pieces[0].colour, 0);
  EXPECT_EQ(puzzleGame.pieces[0].column, -1);
}

TEST_F(PuzzleRules, APiecePassesThroughTheHoleOrComesToRestInIt) {
  // With empty cells under the hole, the red passes through the hole's cell and reaches the floor
  // in four steps, and the hole stays in row 13.
  SetBoard({"....#...", "........", "........"});
  PlacePiece(0, 4, 11, kCellRed);
  FallSteps(4);
  EXPECT_EQ(CellChar(4, 15), 'R');
  EXPECT_EQ(CellChar(4, 13), '#');
  // Over the hole with its cell below filled, a piece rests on the hole.
  SetBoard({"....#...", "....B...", "....R..."});
  PlacePiece(1, 4, 11, kCellGreen);
  FallSteps(2);
  EXPECT_EQ(CellChar(4, 12), 'G');
  EXPECT_EQ(CellChar(4, 13), '#');
  // A piece inside the hole's cell whose cell below fills takes the hole's place.
  SetBoard({"....#...", "....B...", "....R..."});
  // The yellow starts in the hole's own cell. The cell below is filled, so one step puts the
  // yellow in the hole's place, and the cursor stays on row 13.
  PlacePiece(2, 4, 13, kCellYellow);
  puzzleGame.cursorColumn = 4;
  puzzleGame.cursorRow = 13;
  FallSteps(1);
  EXPECT_EQ(CellChar(4, 13), 'Y');
  EXPECT_EQ(puzzleGame.cursorRow, 13);
}

TEST_F(PuzzleRules, PiecesEnterOnlyWhereTheTopIsFree) {
  // Every row is full except column 7, so column 7 is the only place a piece can enter.
  std::vector<std::string> rows(16, "RRRRRRR.");
  SetBoard(rows);
  Hooks().queued = {0, 3, 7, 2};
  // The piece goes into the slot nextPieceSlot names, above the board at row −1. Spawning resets
  // spawnClock to 0.
  puzzleGame.nextPieceSlot = 5;
  puzzleGame.spawnClock = 1200;
  SpawnPuzzlePiece();
  EXPECT_EQ(puzzleGame.pieces[5].column, 7);
  EXPECT_EQ(puzzleGame.pieces[5].row, -1);
  EXPECT_EQ(puzzleGame.pieces[5].colour, 3);
  EXPECT_EQ(puzzleGame.pieces[5].moving, 0);
  EXPECT_EQ(puzzleGame.spawnClock, 0);
  EXPECT_EQ(puzzleGame.gameOver, 0);
}

TEST_F(PuzzleRules, TheGameEndsOnlyWhenAFullTopRowHasSettled) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int explosionTimer;
    bool over;
  };
  // Each case varies one thing from the full, settled board. Only a full top row with nothing left
  // to fall and no explosion in progress ends the game when a spawn is tried.
  std::vector<std::string> full(16, "RGBYRGBY");
  std::vector<std::string> holeOnTop = full;
  holeOnTop[0] = "RGBYRGB#";
  std::vector<std::string> stillFalling = full;
  stillFalling[5] = "RGBYR.BY";
  std::vector<std::string> oneFree = full;
  oneFree[0] = "RGBYRGB.";
  const Case cases[] = {
      {"full and settled", full, 0, true},
      {"the hole on top counts as full", holeOnTop, 0, true},
      {"a block still to fall", stillFalling, 0, false},
      {"an explosion going off", full, 30, false},
      {"one free column", oneFree, 0, false},
  };
  for (const Case& c : cases) {
    ResetPuzzleRecords();
    puzzle_test::InstallTestHooks();
    SetBoard(c.rows);
    puzzleGame.explosionTimer[At(0, 15)] = static_cast<int16_t>(c.explosionTimer);
    puzzleGame.spawnClock = 1200;
    SpawnPuzzlePiece();
    EXPECT_EQ(puzzleGame.gameOver, c.over ? 1 : 0) << c.name;
  }
}

// ---- the clocks ----------------------------------------------------------------------

// One frame of play: the input step's reset, then the timers, `ms` after the last.
void Frame(int ms, int32_t pad = 0, bool hurry = false) {
  // BeginPuzzleFrame resets the input, so Hurry is applied after it for this frame. The test clock
  // then moves on by ms before the timers step.
  BeginPuzzleFrame();
  if (hurry) Hurry();
  Hooks().now += ms;
  StepPuzzleTimers(pad);
}

TEST_F(PuzzleRules, IntervalsShrinkWithTheSpeedLevelDownToTheirFloors) {
  struct Case {
    int speedStep;
    bool hurry;
    int fall, spawn;
  };
  // The cases fit a fall interval of 200 − speedStep, with a floor of 10, and a spawn interval of
  // five times the fall interval. Hurry gives both floors at once.
  const Case cases[] = {{0, false, 200, 1000}, {100, false, 100, 500}, {189, false, 11, 55},
                        {190, false, 10, 50},  {0, true, 10, 50}};
  for (const Case& c : cases) {
    puzzleGame.speedStep = static_cast<int16_t>(c.speedStep);
    Frame(0, 0, c.hurry);
    EXPECT_EQ(puzzleGame.fallInterval, c.fall) << c.speedStep;
    EXPECT_EQ(puzzleGame.spawnInterval, c.spawn) << c.speedStep;
  }
}

TEST_F(PuzzleRules, TheSpeedRisesEveryTwoAndAHalfSecondsButNotInAHurryNorPast190) {
  ResetPuzzleBoard();
  // Exactly 2500 ms is not enough; the step rises only at 2510.
  for (int i = 0; i < 250; ++i) Frame(10);  // 2500 ms: not yet past
  EXPECT_EQ(puzzleGame.speedStep, 0);
  Frame(10);
  EXPECT_EQ(puzzleGame.speedStep, 1);
  // While hurried, 3000 ms pass with no rise.
  for (int i = 0; i < 300; ++i) Frame(10, 0, true);
  EXPECT_EQ(puzzleGame.speedStep, 1);
  // At the cap of 190 the speed clock still empties, but the step stays where it is.
  puzzleGame.speedStep = 190;
  puzzleGame.speedClock = 2500;
  Frame(10);
  EXPECT_EQ(puzzleGame.speedStep, 190);
  EXPECT_EQ(puzzleGame.speedClock, 0);
}

TEST_F(PuzzleRules, SpawningWaitsForAnExplosionUnlessLIsHeld) {
  // An explosion stands at its sound frame, and spawnClock is already past the 1000 ms spawn
  // interval of speed 0.
  puzzleGame.explosionTimer[At(0, 15)] = 30;
  puzzleGame.board[At(0, 15)] = kCellRed;
  puzzleGame.exploding[At(0, 15)] = 1;
  puzzleGame.spawnClock = 1001;
  Frame(0);
  EXPECT_EQ(puzzleGame.pieces[0].colour, 0);
  EXPECT_EQ(puzzleGame.spawnClock, 1001);  // the wait keeps its time
  // With this bit in the pad, the piece comes despite the explosion, into slot 0, and the next
  // slot moves on to 1.
  Frame(0, kSpawnDuringExplosionBit);
  EXPECT_NE(puzzleGame.pieces[0].colour, 0);
  EXPECT_EQ(puzzleGame.nextPieceSlot, 1);
}

TEST_F(PuzzleRules, ALongPauseCountsAsOneSecondAndTheClocksDoNotWrap) {
  ResetPuzzleBoard();
  // A 40-second gap counts as one 1000 ms frame for play, while elapsed takes the whole 40000.
  Frame(40000);
  EXPECT_EQ(puzzleGame.frameTime, 1000);
  EXPECT_EQ(puzzleGame.elapsed, 40000);
  EXPECT_GE(puzzleGame.speedClock, 0);
  // If the clock goes backwards, the frame lasts 0 ms rather than a negative time.
  puzzleGame.lastTick = Hooks().now + 500;  // a clock that went back
  Frame(0);
  EXPECT_EQ(puzzleGame.frameTime, 0);
}

TEST_F(PuzzleRules, EmptiedSlotsLandNothingButStillRunAClearingStep) {
  SetBoard({"RRRRRGBY"});
  // With every slot empty, a fall step still runs the clearing step, which marks the reds without
  // removing them yet.
  FallSteps(1);
  for (int column = 0; column < 5; ++column) EXPECT_EQ(puzzleGame.exploding[At(column, 15)], 1);
  EXPECT_EQ(BoardRows()[15], "RRRRRGBY");
  // Each of these calls has a value outside the board or the colours, and none of them puts
  // anything on row 0.
  LandPuzzlePiece(-1, 0, 3);
  LandPuzzlePiece(9, 20, 3);
  LandPuzzlePiece(0, 0, 99);
  EXPECT_EQ(BoardRows()[0], "........");
}

}  // namespace
