// Falling pieces and the puzzle's clocks: when pieces enter, fall and land, when
// loose blocks drop and how the game speeds up.
#include <algorithm>
#include <climits>

#include "puzzle/puzzle_game.h"

namespace {

// The longest frame the clocks take in: a frame after a long pause (or a clock that
// went backwards) counts as at most this, so the 16-bit clocks never overflow.
constexpr int32_t kLongestFrame = 1000;

void AddTime(int16_t& clock, int32_t ms) {
  clock = static_cast<int16_t>(std::clamp<int32_t>(clock + ms, INT16_MIN, INT16_MAX));
}

bool TopRowFull() {
  for (int column = 0; column < kPuzzleColumns; ++column)
    if (PuzzleCellAt(column, 0) == kCellEmpty) return false;
  return true;
}

// A random column whose top cell is empty; the dice are asked again while they hit
// a full one. Only called while some top cell is empty.
int SpawnColumn() {
  for (int tries = 0; tries < 100; ++tries) {
    const int column = puzzleHooks.random(kPuzzleColumns - 1);
    if (PuzzleCellAt(column, 0) == kCellEmpty) return column;
  }
  for (int column = 0; column < kPuzzleColumns; ++column)
    if (PuzzleCellAt(column, 0) == kCellEmpty) return column;
  return 0;
}

bool CanFallInto(int column, int row) {
  const uint8_t below = PuzzleCellAt(column, row);
  if (below == kCellEmpty) return true;
  if (below != kCellHole) return false;
  // The hole lets a piece through only when the cell under it is empty; a hole in
  // the bottom row has the floor under it.
  return row + 1 < kPuzzleRows && PuzzleCellAt(column, row + 1) == kCellEmpty;
}

void ClampIntervals(PuzzleGame& g) {
  g.fallInterval = static_cast<int16_t>(std::max(10, g.fallInterval - g.speedStep));
  g.spawnInterval = static_cast<int16_t>(std::max(50, g.spawnInterval - 5 * g.speedStep));
}

void SpawnWhenDue(PuzzleGame& g, int32_t pad) {
  if (g.spawnClock <= g.spawnInterval) return;
  if (AnyPuzzleExplosionGoingOff() && (pad & kSpawnDuringExplosionBit) == 0) return;
  SpawnPuzzlePiece();
  g.nextPieceSlot = static_cast<int8_t>((g.nextPieceSlot + 1) % kPuzzleSlots);
}

void SpeedUpWhenDue(PuzzleGame& g) {
  if (g.speedClock <= 2500) return;
  if (g.spawnInterval > 50 && g.fallInterval > 10) ++g.speedStep;
  g.speedClock = 0;
}

void DrainRush(PuzzleGame& g) {
  if (!g.rush) return;
  g.rushGauge = static_cast<int16_t>(std::max<int32_t>(g.rushGauge - g.frameTime, -kRushGaugeFull));
  if (g.rushGauge <= 0) {
    g.rush = 0;
    g.clearThreshold = 5;
  }
}

}  // namespace

void BeginPuzzleFrame() {
  puzzleGame.fallInterval = 200;
  puzzleGame.spawnInterval = 1000;
}

void Hurry() {
  puzzleGame.fallInterval = 10;
  puzzleGame.spawnInterval = 50;
}

void StepPuzzleTimers(int32_t pad) {
  PuzzleGame& g = puzzleGame;
  const int32_t now = puzzleHooks.milliseconds();
  g.frameTime = std::clamp(now - g.lastTick, 0, kLongestFrame);
  g.lastTick = now;
  g.elapsed = now - g.startTick;
  AddTime(g.fallClock, g.frameTime);
  AddTime(g.spawnClock, g.frameTime);
  AddTime(g.speedClock, g.frameTime);
  ClampIntervals(g);
  FindLooseBlocks();
  if (g.somethingFalls) AddTime(g.dropClock, g.frameTime);
  SpawnWhenDue(g, pad);
  if (g.fallClock > g.fallInterval) {
    MarkMovablePieces();
    StepFallingPieces();
    g.fallClock = 0;
  }
  if (g.dropClock > g.fallInterval) {
    DropLooseBlocks();
    g.dropClock = 0;
  }
  SpeedUpWhenDue(g);
  DrainRush(g);
}

void SpawnPuzzlePiece() {
  PuzzleGame& g = puzzleGame;
  if (TopRowFull()) {
    FindLooseBlocks();
    if (g.somethingFalls || AnyPuzzleExplosionGoingOff()) g.spawnClock = 0;
    else g.gameOver = 1;
    return;
  }
  FallingPiece& piece = g.pieces[std::clamp<int>(g.nextPieceSlot, 0, kPuzzleSlots - 1)];
  piece.column = static_cast<int8_t>(SpawnColumn());
  piece.row = -1;
  piece.colour = static_cast<uint8_t>(puzzleHooks.random(kPuzzleColours - 1) + 1);
  g.spawnClock = 0;
}

void MarkMovablePieces() {
  for (FallingPiece& piece : puzzleGame.pieces) {
    piece.moving = 0;
    if (piece.colour == 0 || piece.column < 0 || piece.column >= kPuzzleColumns) continue;
    if (piece.row > kPuzzleRows - 2) continue;
    piece.moving = CanFallInto(piece.column, piece.row + 1) ? 1 : 0;
  }
}

void StepFallingPieces() {
  PuzzleGame& g = puzzleGame;
  for (int slot = 0; slot < kPuzzleSlots; ++slot) {
    FallingPiece& piece = g.pieces[slot];
    if (!piece.moving) {
      LandPuzzlePiece(piece.column, piece.row, slot);
      continue;
    }
    ++piece.row;
    if (piece.row >= kPuzzleRows - 1 || IsPuzzleColour(PuzzleCellAt(piece.column, piece.row + 1)))
      LandPuzzlePiece(piece.column, piece.row, slot);
  }
}

void LandPuzzlePiece(int column, int row, int slot) {
  PuzzleGame& g = puzzleGame;
  if (slot < 0 || slot >= kPuzzleSlots) return;
  FallingPiece& piece = g.pieces[slot];
  if (piece.colour != 0 && InPuzzleBoard(column, row) && PuzzleCellAt(column, 0) == kCellEmpty)
    g.board[PuzzleCellIndex(column, row)] = piece.colour;
  piece = FallingPiece{.column = -1, .row = 0, .colour = 0, .moving = 0};
  ResolvePuzzleClears();
}
