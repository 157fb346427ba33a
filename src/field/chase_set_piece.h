// The chase through stage 2 area 7 on the story step after the flat form is learnt.
#pragma once

#include <cstdint>

#include "core/enemy_kinds.h"

// Runs the chase's own frame loop: two big dolls wait at the far right while small
// dolls fly in from the right every 40 frames; touching a doll (or striking it with
// partner 1's shot) starts a doll battle, and beating the big dolls ends the story
// step. Returns when the heroine comes within 100 pixels of either edge of the area,
// after a game over, or when the pause menu reloaded the game.
void RunChase();

// One frame of the chase, up to its flip: false when the chase ends.
bool RunChaseFrame();

// The battles and the game over the chase starts, through a table so that a test can
// stand in for them.
struct ChaseOperations {
  uint8_t (*smallDollBattle)(int8_t firstStrike);
  uint8_t (*bigDollBattle)(int8_t firstStrike);
  void (*gameOver)();
};
extern ChaseOperations chaseOperations;
// The real battles and game over again; for the tests.
void ResetChaseOperations();

// The chase's frame counter (0 at the start, back to 0 at 3000000) and its own
// offset of the status strip.
struct ChaseStatics {
  int32_t chaseClock = 0;
  int32_t hudSlide = -80;
};
extern ChaseStatics chaseStatics;

constexpr int16_t kChaseDollKind = kEnemyDoll;
constexpr int kSmallDollEvery = 40;
constexpr int kChaseEdge = 100;  // the chase ends this close to either edge
