// Groups, explosions, removals, chains, points and the Rush gauge.
#include <algorithm>
#include <climits>
#include <cstring>

#include "puzzle/puzzle_game.h"

namespace {

// Chains longer than this score as this long, so the sums stay within 64 bits.
constexpr int kLongestCountedChain = 1 << 20;

// The support test of a group count, on the copy of the board taken before the
// count: looking down from the cell below, colours are skipped; an empty cell means
// the block is still to fall, the hole or the floor holds it.
bool Supported(const PuzzleGame& g, int column, int row) {
  for (int r = row + 1; r < kPuzzleRows; ++r) {
    const uint8_t value = g.supportCopy[PuzzleCellIndex(column, r)];
    if (value == kCellEmpty) return false;
    if (value == kCellHole) return true;
  }
  return true;
}

using FollowRule = bool (*)(PuzzleGame& g, int at, int neighbour);

// Simple mode: a neighbour joins when its explosion is at the same frame as this
// cell's.
bool FollowSameTimer(PuzzleGame& g, int at, int neighbour) {
  return g.explosionTimer[neighbour] == g.explosionTimer[at];
}

// Linked mode: any neighbour whose explosion has not gone off joins, and this cell
// takes over a neighbour's later count, so fresh blocks explode with the group.
bool FollowAndTakeOver(PuzzleGame& g, int at, int neighbour) {
  if (g.explosionTimer[neighbour] > g.explosionLength) return false;
  g.explosionTimer[at] = std::max(g.explosionTimer[at], g.explosionTimer[neighbour]);
  return true;
}

// A depth-first count of the supported cells of one colour around (column, row).
// While a cell is visited it is emptied on the board, so no neighbour leads back.
int CountGroup(int column, int row, int count, FollowRule follow) {
  PuzzleGame& g = puzzleGame;
  if (!InPuzzleBoard(column, row)) return count;
  if (!Supported(g, column, row)) return count;
  const int at = PuzzleCellIndex(column, row);
  const uint8_t value = g.board[at];
  g.board[at] = kCellEmpty;
  g.groupMarks[at] = 1;
  ++count;
  static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // right, below, left, above
  for (const auto& step : kSteps) {
    const int c = column + step[0], r = row + step[1];
    if (!InPuzzleBoard(c, r)) continue;
    const int next = PuzzleCellIndex(c, r);
    if (g.board[next] != value || g.groupMarks[next]) continue;
    if (follow(g, at, next)) count = CountGroup(c, r, count, follow);
  }
  g.board[at] = value;
  return count;
}

// The column and row of a removed cell into the chain record. A step that removes
// more cells than the record holds keeps the first ones' columns.
void RecordRemoval(PuzzleGame& g, int column, int row) {
  if (g.removalCount >= 0 && g.removalCount < kRemovalRecordSize)
    g.removalColumns[g.removalCount] = static_cast<uint8_t>(column);
  g.lastRemovedRow = static_cast<int8_t>(row);
  ++g.removedThisStep;
  ++g.removalCount;
}

// Steps a and b of one cell of a clearing step; true when the cell was removed.
bool ClearCell(PuzzleGame& g, int column, int row) {
  const int at = PuzzleCellIndex(column, row);
  if (g.explosionTimer[at] == g.previousTimer[at] && g.explosionTimer[at] > 0 && !g.exploding[at])
    g.explosionTimer[at] = 0;
  bool removed = false;
  if (g.board[at] != kCellEmpty) {
    if (IsGroupClearable(column, row)) g.exploding[at] = 1;
    if (g.explosionTimer[at] >= g.explosionLength + 33) {
      if (g.exploding[at]) {
        g.board[at] = kCellEmpty;
        RecordRemoval(g, column, row);
        removed = true;
      }
      g.exploding[at] = 0;
      g.explosionTimer[at] = 0;
    }
  }
  g.previousTimer[at] = g.explosionTimer[at];
  return removed;
}

void AddRemovalScore(PuzzleGame& g) {
  g.chainCount = std::min(g.chainCount + 1, INT32_MAX - 1);
  const int64_t score = g.score + PuzzleRemovalPoints(g.removedThisStep, g.clearThreshold, g.chainCount);
  g.score = static_cast<int32_t>(std::min<int64_t>(score, INT32_MAX));
  if (g.rush) return;
  // The gauge may sink below 0 (a removal of fewer than four), but never so far
  // that its 16 bits would wrap round to full.
  const int64_t gauge = g.rushGauge + PuzzleGaugeGain(g.removedThisStep, g.chainCount);
  g.rushGauge = static_cast<int16_t>(std::clamp<int64_t>(gauge, -kRushGaugeFull, kRushGaugeFull));
}

bool ExplodingInRecordedColumn(const PuzzleGame& g) {
  for (int column = 0; column < kPuzzleColumns; ++column) {
    if (!std::memchr(g.removalColumns, column, sizeof g.removalColumns)) continue;
    for (int row = std::max<int>(g.lastRemovedRow, 0); row < kPuzzleRows; ++row)
      if (g.exploding[PuzzleCellIndex(column, row)]) return true;
  }
  return false;
}

}  // namespace

bool IsGroupClearable(int column, int row) {
  PuzzleGame& g = puzzleGame;
  std::memcpy(g.supportCopy, g.board, sizeof g.board);
  std::memset(g.groupMarks, 0, sizeof g.groupMarks);
  const int count = g.puzzleMode == kPuzzleLinked ? CountGroupLinked(column, row, 0)
                                                   : CountGroupSimple(column, row, 0);
  return count >= g.clearThreshold;
}

int CountGroupSimple(int column, int row, int count) { return CountGroup(column, row, count, FollowSameTimer); }

int CountGroupLinked(int column, int row, int count) { return CountGroup(column, row, count, FollowAndTakeOver); }

int64_t PuzzleRemovalPoints(int n, int threshold, int chain) {
  const int64_t over = n - threshold;
  const int64_t base = n + over * (over + 1);
  if (chain <= 1) return base * 10;
  const int64_t c = std::min(chain, kLongestCountedChain);
  return base * (c * c / 2) * 10;
}

int64_t PuzzleGaugeGain(int n, int chain) {
  const int64_t c = std::clamp(chain, 0, kLongestCountedChain);
  return (c * c / 2 + 2 * (n - 4)) * 100;
}

void ResolvePuzzleClears() {
  PuzzleGame& g = puzzleGame;
  g.removedThisStep = 0;
  g.removalCount = 0;
  bool removal = false;
  for (int row = 0; row < kPuzzleRows; ++row)
    for (int column = 0; column < kPuzzleColumns; ++column)
      if (ClearCell(g, column, row)) removal = true;
  UpdateChainCounters();
  if (removal) AddRemovalScore(g);
}

void UpdateChainCounters() {
  PuzzleGame& g = puzzleGame;
  FindLooseBlocks();
  if (g.somethingFalls || ExplodingInRecordedColumn(g)) return;
  g.chainCount = 0;
}

void Detonate() {
  PuzzleGame& g = puzzleGame;
  if (g.puzzleMode != kPuzzleLinked) return;
  for (int at = 0; at < kPuzzleCells; ++at)
    if (g.exploding[at] && g.explosionTimer[at] < g.explosionLength) g.explosionTimer[at] = g.explosionLength;
}

void StartRush() {
  PuzzleGame& g = puzzleGame;
  if (g.rushGauge < kRushGaugeFull) return;
  g.rush = 1;
  g.clearThreshold = 4;
}

void AdvancePuzzleExplosions() {
  PuzzleGame& g = puzzleGame;
  for (int row = 0; row < kPuzzleRows; ++row) {
    for (int column = 0; column < kPuzzleColumns; ++column) {
      const int at = PuzzleCellIndex(column, row);
      if (g.explosionTimer[at] == g.explosionLength && puzzleHooks.playExplosionSound(g.explosionSoundIndex))
        g.explosionSoundIndex = static_cast<int8_t>((g.explosionSoundIndex + 1) % kExplosionSoundCopies);
      if (g.exploding[at] && g.explosionTimer[at] < INT16_MAX) ++g.explosionTimer[at];
    }
  }
}

bool AnyPuzzleExplosionGoingOff() {
  const PuzzleGame& g = puzzleGame;
  for (int at = 0; at < kPuzzleCells; ++at)
    if (g.explosionTimer[at] >= g.explosionLength) return true;
  return false;
}
