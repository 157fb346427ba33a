// The puzzle corner at the shop's counter: the keeper offers the block puzzle, and a
// game of 300000 points or more wins badge 24 once.
#pragma once

#include <cstdint>

struct Badge;

constexpr int32_t kPuzzlePrizeScore = 300000;
constexpr int32_t kPuzzlePrizeBadge = 24;

// The keeper's offer, the battle transition, the puzzle (any number of games), and
// for a high enough score the prize with its banner. Changes nothing but the owned
// badges. The shop counter's "ゲームであそぶ" calls it.
void RunPuzzleCorner();
// The same with another puzzle in place of RunPuzzleGame (for tests): `playPuzzle`
// runs it and returns its score.
void RunPuzzleCornerWith(int (*playPuzzle)());

// True when a returned score wins the prize: 300000 or more while no badge 24 is
// owned.
bool WinsPuzzlePrize(int32_t score);
// Builds badge 24 from the badge lists with its picture, unequipped, and appends it
// to the owned badges; returns it.
const Badge& AwardPuzzlePrize();
