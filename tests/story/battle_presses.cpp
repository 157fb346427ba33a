#include "story/battle_presses.h"

#include "battle/battle_state.h"
#include "core/player_state.h"

namespace battle_presses {
namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16;

// The plain hammer's meter rises by 4 a frame from 0 to its top, 112, and falls back by
// 4; a reading of 100 or more is a full blow. So the full stretch is the seven frames
// 100, 104, 108, 112, 108, 104, 100, and its middle is the top. The pad chosen on a
// frame is read on the next, one step of the meter later: chosen at 108 on the way up,
// A stops the meter at 112.
constexpr int kPressAt = 112 - 4;
// How near a bullet's centre comes to the heroine's before it touches her, about.
constexpr double kGrazeReach = 40;
// A strike is guarded by A read in the last 8 frames of its wind-up; a press chosen
// while 2 to 6 frames are left is read with 1 to 5 left.
constexpr int kGuardFirst = 2, kGuardLast = 6;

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

bool ShotNear() {
  const ShotBullets& shots = battleState.shotBullets;
  if (shots.size <= 0) return false;
  for (int i = 0; i < shots.released && i < shots.size; ++i) {
    if (shots.x[i] < -50 || shots.vx[i] >= 0) continue;
    const double gap = shots.x[i] - playerState.heroX - kGrazeReach;
    if (gap / -shots.vx[i] <= 3) return true;
  }
  return false;
}

int DefencePress(int lastPad) {
  const int windUpLeft = battleState.windUpLeft;
  const bool now = windUpLeft > 0 ? windUpLeft >= kGuardFirst && windUpLeft <= kGuardLast : ShotNear();
  return now && !(lastPad & kA) ? kA : 0;
}

}  // namespace battle_presses
