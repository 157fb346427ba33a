// The puzzle's rules on a test clock and test dice, and boards written as pictures.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "puzzle/puzzle_game.h"

namespace puzzle_test {

// The test clock, the dice (queued numbers first, then a seeded generator) and the
// sounds the rules asked for.
struct TestHooks {
  int now = 0;
  std::deque<int> queued;
  std::mt19937 generator{7};
  int cursorSounds = 0;
  std::vector<int> explosionCopiesPlayed;
  std::vector<int> copiesStillPlaying;  // copies that refuse to play again
};
TestHooks& Hooks();
void InstallTestHooks(uint32_t seed = 7);

// A board from 16 rows of 8 characters, top row first: '.' empty, 'R', 'G', 'B', 'Y',
// 'P' the colours, '#' the hole. Fewer rows fill the bottom of the board.
void SetBoard(const std::vector<std::string>& rows);
// The board as such rows (all 16).
std::vector<std::string> BoardRows();
char CellChar(int column, int row);

// Every explosion on the board runs `frames` drawn frames on.
void AdvanceFrames(int frames);

class PuzzleRules : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace puzzle_test
