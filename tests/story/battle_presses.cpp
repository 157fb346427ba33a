#include "story/battle_presses.h"

#include "battle/battle_state.h"

namespace battle_presses {
namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16;

// The plain hammer's meter rises by 4 a frame from 0 to its top, 112, and falls back by
// 4; a reading of 100 or more is a full blow. So the full stretch is the seven frames
// 100, 104, 108, 112, 108, 104, 100, and its middle is the top. The pad chosen on a
// frame is read on the next, one step of the meter later: chosen at 108 on the way up,
// A stops the meter at 112.
constexpr int kPressAt = 112 - 4;

}  // namespace

int MeterPress(int lastPad) {
  if (battleState.meterReading < kPressAt) return 0;
  return (lastPad & kA) ? 0 : kA;
}

int TurningPad(int tick) {
  static constexpr int kTurn[4] = {kUp, kRight, kDown, kLeft};
  return kTurn[tick % 4];
}

bool AnEnemyStands() {
  for (const BattleEnemy& e : battleEnemies)
    if (e.alive) return true;
  return false;
}

}  // namespace battle_presses
