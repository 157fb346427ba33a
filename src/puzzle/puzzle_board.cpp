// The puzzle record, the start board, gravity over the board and the swap.
#include <algorithm>
#include <cstring>

#include "core/game_config.h"
#include "kit/kit.h"
#include "puzzle/puzzle_game.h"

// The single puzzle record that the board, clear and drawing code read and write directly.
PuzzleGame puzzleGame;

namespace {

void PlayCursorSound() { KitPlaySound(puzzleGame.resources.cursorSound, 1, 1); }

// False when the copy index is out of range or that copy is still sounding.
// AdvancePuzzleExplosions then keeps its index, so the next explosion retries the same copy.
bool PlayExplosionSound(int copy) {
  if (copy < 0 || copy >= kExplosionSoundCopies) return false;
  const int sound = puzzleGame.resources.explosionSounds[copy];
  if (KitIsSoundPlaying(sound) == 1) return false;
  // Low under the count, and never above the effect volume (silent when it is 0).
  KitSetSoundVolume(std::min(kExplosionVolume, gameConfig.seVolume), sound);
  KitPlaySound(sound, 1, 1);
  return true;
}

// Tests may put other hooks in puzzleHooks; ResetPuzzleHooks restores these.
constexpr PuzzleHooks kKitHooks{KitGetMilliseconds, KitRandom, PlayCursorSound, PlayExplosionSound};

// A colour from 1 to 5 that differs from `above` and `left`. The dice are asked
// again while they give either; a source that keeps repeating itself gets the first
// colour that fits instead, so a new board never hangs.
uint8_t StartColour(uint8_t above, uint8_t left) {
  // Each draw is also checked with IsPuzzleColour, in case the hook returns a value outside the
  // colour range.
  for (int tries = 0; tries < 100; ++tries) {
    const auto colour = static_cast<uint8_t>(puzzleHooks.random(kPuzzleColours - 1) + 1);
    if (colour != above && colour != left && IsPuzzleColour(colour)) return colour;
  }
  // This takes at most two steps past the two excluded values: with red above and the next colour
  // to the left, it gives the third.
  uint8_t colour = kCellRed;
  while (colour == above || colour == left) ++colour;
  return colour;
}

void ClearCells(PuzzleGame& g) {
  std::memset(g.board, 0, sizeof g.board);
  std::memset(g.loose, 0, sizeof g.loose);
  std::memset(g.exploding, 0, sizeof g.exploding);
  std::memset(g.explosionTimer, 0, sizeof g.explosionTimer);
  std::memset(g.previousTimer, 0, sizeof g.previousTimer);
  std::memset(g.groupMarks, 0, sizeof g.groupMarks);
  std::memset(g.supportCopy, 0, sizeof g.supportCopy);
  for (FallingPiece& piece : g.pieces) piece = FallingPiece{};
}

// Fills from row 10 down, left to right, so each cell's above and left neighbours are already
// chosen; row 9 and column -1 read as empty. Neighbours are read from puzzleGame, so the rule
// holds only when g is that record.
void FillStartRows(PuzzleGame& g) {
  for (int row = 10; row < kPuzzleRows; ++row) {
    for (int column = 0; column < kPuzzleColumns; ++column) {
      const uint8_t above = PuzzleCellAt(column, row - 1);
      const uint8_t left = PuzzleCellAt(column - 1, row);
      g.board[PuzzleCellIndex(column, row)] = StartColour(above, left);
    }
  }
}

// True when an empty cell lies anywhere below (column, row).
bool EmptyBelow(int column, int row) {
  for (int r = row + 1; r < kPuzzleRows; ++r)
    if (PuzzleCellAt(column, r) == kCellEmpty) return true;
  return false;
}

// previousTimer stays with the position, not with the block.
void ExchangeCells(PuzzleGame& g, int a, int b) {
  std::swap(g.board[a], g.board[b]);
  std::swap(g.exploding[a], g.exploding[b]);
  std::swap(g.explosionTimer[a], g.explosionTimer[b]);
}

}  // namespace

PuzzleHooks puzzleHooks = kKitHooks;

void ResetPuzzleHooks() { puzzleHooks = kKitHooks; }

void ResetPuzzleRecords() {
  puzzleGame = PuzzleGame{};
  ResetPuzzleHooks();
}

bool InPuzzleBoard(int column, int row) {
  return column >= 0 && column < kPuzzleColumns && row >= 0 && row < kPuzzleRows;
}

// Off-board reads as empty, so lookups at the edges need no checks of their own.
uint8_t PuzzleCellAt(int column, int row) {
  if (!InPuzzleBoard(column, row)) return kCellEmpty;
  return puzzleGame.board[PuzzleCellIndex(column, row)];
}

bool IsPuzzleColour(uint8_t value) { return value >= kCellRed && value <= kCellPurple; }

// Under slide control the cursor's start cell (4, 13) becomes the hole, replacing the block placed
// there. Linked explosions count to 300 before going off, other modes to 30.
void ResetPuzzleBoard() {
  PuzzleGame& g = puzzleGame;
  g.lastTick = puzzleHooks.milliseconds();
  ClearCells(g);
  FillStartRows(g);
  g.cursorColumn = g.previousCursorColumn = 4;
  g.cursorRow = g.previousCursorRow = 13;
  if (g.control == kPuzzleSlide) g.board[PuzzleCellIndex(4, 13)] = kCellHole;
  g.quitRequested = 0;
  g.score = 0;
  g.chainCount = 0;
  g.rushGauge = 0;
  g.rush = 0;
  g.clearThreshold = 5;
  g.gameOver = 0;
  g.removedThisStep = 0;
  g.nextPieceSlot = 0;
  g.speedStep = 0;
  g.fallClock = g.spawnClock = g.speedClock = g.dropClock = 0;
  g.fallInterval = 200;
  g.spawnInterval = 1000;
  g.averageFrameTime = 0;
  g.fps = 60;
  g.explosionLength = g.puzzleMode == kPuzzleLinked ? 300 : 30;
  g.startTick = puzzleHooks.milliseconds();
}

// Marks each colour cell that has an empty cell anywhere below it in its column, even with other
// blocks between; DropLooseBlocks decides which of them can move.
void FindLooseBlocks() {
  PuzzleGame& g = puzzleGame;
  g.somethingFalls = 0;
  std::memset(g.loose, 0, sizeof g.loose);
  for (int column = 0; column < kPuzzleColumns; ++column) {
    for (int row = 1; row < kPuzzleRows; ++row) {
      if (PuzzleCellAt(column, row) != kCellEmpty) continue;
      for (int above = 0; above < row; ++above) {
        if (!IsPuzzleColour(PuzzleCellAt(column, above))) continue;
        g.loose[PuzzleCellIndex(column, above)] = 1;
        g.somethingFalls = 1;
      }
    }
  }
}

// Scans bottom-up, so a block moves into the cell just vacated below it and a whole loose stack
// drops one row per call. The marks stay put and describe the board before the drop until
// FindLooseBlocks runs again.
void DropLooseBlocks() {
  PuzzleGame& g = puzzleGame;
  for (int column = 0; column < kPuzzleColumns; ++column) {
    for (int row = kPuzzleRows - 2; row >= 0; --row) {
      const int at = PuzzleCellIndex(column, row);
      if (!g.loose[at]) continue;
      // A block resting on the hole stays, and so does everything above it; so does
      // one that would land on a block (its loose mark out of date).
      if (PuzzleCellAt(column, row + 1) != kCellEmpty) break;
      const int below = PuzzleCellIndex(column, row + 1);
      g.board[below] = g.board[at];
      g.exploding[below] = g.exploding[at];
      g.explosionTimer[below] = g.explosionTimer[at];
      g.board[at] = kCellEmpty;
      g.exploding[at] = 0;
      g.explosionTimer[at] = 0;
    }
  }
}

// An off-board step becomes 0. A target still to fall, or one whose explosion is past
// explosionLength, cancels the swap, and the cell is exchanged with itself. Only slide control
// moves the cursor along. Clears are resolved even after a cancelled swap.
void SwapAtCursor(int dx, int dy) {
  PuzzleGame& g = puzzleGame;
  if (!InPuzzleBoard(g.cursorColumn, g.cursorRow)) return;
  if (g.cursorColumn + dx < 0 || g.cursorColumn + dx >= kPuzzleColumns) dx = 0;
  if (g.cursorRow + dy < 0 || g.cursorRow + dy >= kPuzzleRows) dy = 0;
  const int column = g.cursorColumn + dx, row = g.cursorRow + dy;
  const int target = PuzzleCellIndex(column, row);
  const bool falling = g.board[target] != kCellEmpty && EmptyBelow(column, row);
  if (falling || g.explosionTimer[target] > g.explosionLength) dx = dy = 0;
  ExchangeCells(g, PuzzleCellIndex(g.cursorColumn, g.cursorRow),
                PuzzleCellIndex(g.cursorColumn + dx, g.cursorRow + dy));
  if (g.control == kPuzzleSlide) {
    g.cursorColumn = static_cast<int8_t>(g.cursorColumn + dx);
    g.cursorRow = static_cast<int8_t>(g.cursorRow + dy);
  }
  if (dx != 0 || dy != 0) puzzleHooks.playCursorSound();
  ResolvePuzzleClears();
}
