/*
 * Test doubles stand in for the puzzle's clock, random numbers and sounds through puzzleHooks, all
 * sharing one TestHooks record, and helpers write and read the board as rows of letters.
 * InstallTestHooks must run before game code calls a hook; PuzzleRules does this in SetUp and
 * clears the records around each test.
 */
#include "puzzle/puzzle_test_support.h"

#include <algorithm>

namespace puzzle_test {

TestHooks& Hooks() {
  static TestHooks hooks;
  return hooks;
}

namespace {

int TestMilliseconds() { return Hooks().now; }

// Queued values come out first, whatever n is; after that the draw is uniform over 0 to n
// inclusive, and n of 0 or less gives 0.
int TestRandom(int n) {
  TestHooks& h = Hooks();
  if (!h.queued.empty()) {
    const int value = h.queued.front();
    h.queued.pop_front();
    return value;
  }
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n)(h.generator);
}

void TestCursorSound() { ++Hooks().cursorSounds; }

// A copy still listed as playing is refused: nothing is recorded and false is returned.
bool TestExplosionSound(int copy) {
  TestHooks& h = Hooks();
  if (std::count(h.copiesStillPlaying.begin(), h.copiesStillPlaying.end(), copy)) return false;
  h.explosionCopiesPlayed.push_back(copy);
  return true;
}

// A cell's value indexes this string; '.' also stands at index 6, so SetBoard maps it to 0 itself.
const char kCellChars[] = ".RGBYP.#";

}  // namespace

void InstallTestHooks(uint32_t seed) {
  Hooks() = TestHooks{};
  Hooks().generator.seed(seed);
  puzzleHooks = PuzzleHooks{TestMilliseconds, TestRandom, TestCursorSound, TestExplosionSound};
}

void SetBoard(const std::vector<std::string>& rows) {
  PuzzleGame& g = puzzleGame;
  std::fill(std::begin(g.board), std::end(g.board), 0);
  // The rows fill the bottom of the board: three rows start at kPuzzleRows - 3, and short rows are
  // padded with empty cells.
  const int first = kPuzzleRows - static_cast<int>(rows.size());
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    for (int column = 0; column < kPuzzleColumns; ++column) {
      const char c = column < static_cast<int>(rows[i].size()) ? rows[i][column] : '.';
      const char* found = std::find(kCellChars, kCellChars + 8, c);
      const int value = c == '.' ? 0 : static_cast<int>(found - kCellChars);
      g.board[PuzzleCellIndex(column, first + i)] = static_cast<uint8_t>(value);
    }
  }
}

char CellChar(int column, int row) {
  const uint8_t value = PuzzleCellAt(column, row);
  return value < 8 ? kCellChars[value] : '?';
}

std::vector<std::string> BoardRows() {
  std::vector<std::string> rows;
  for (int row = 0; row < kPuzzleRows; ++row) {
    std::string line;
    for (int column = 0; column < kPuzzleColumns; ++column) line += CellChar(column, row);
    rows.push_back(line);
  }
  return rows;
}

void AdvanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) AdvancePuzzleExplosions();
}

void PuzzleRules::SetUp() {
  ResetPuzzleRecords();
  InstallTestHooks();
}

void PuzzleRules::TearDown() { ResetPuzzleRecords(); }

}  // namespace puzzle_test
