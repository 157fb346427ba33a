// The field enemies' behaviour: a look ahead for the heroine with an alarm, then
// wandering, chasing, volleys of shots or a jump with a shot from its top, and
// gravity. Speeds only: the field frame moves the enemies against the map.
#include "field/field_enemies.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "field/field_bullets.h"
#include "kit/kit.h"

namespace {

void Turn(FieldEnemy& e) {
  e.turnCounter = 1;
  e.facing = e.facing ? 0 : 1;
}

bool RunsAgainstFacing(const FieldEnemy& e) {
  return (e.vx < 0 && e.facing == 1) || (e.vx > 0 && e.facing == 0);
}

void Fire(int index) {
  FieldEnemy& e = fieldState.fieldEnemies[index];
  FieldShotSpawner spawner = FieldShotSpawnerFor(e.kind);
  if (spawner) spawner(static_cast<int8_t>(index));
}

// Not noticed: a jumper turns toward where it drifts once a second; the others stop
// and set off at random times, and look the other way now and then.
void Wander(FieldEnemy& e) {
  if (e.frameCounter >= e.interval) {
    e.frameCounter = 0;
    if (e.behaviour == kBehaviourJump) {
      e.interval = 60;
      if (RunsAgainstFacing(e)) Turn(e);
    } else {
      e.interval = static_cast<int16_t>(KitRandom(50) + 10);
      if (static_cast<float>(e.vx) != 0) {
        e.vx = 0;
      } else {
        e.vx = e.speed - KitRandom(2 * static_cast<int>(std::trunc(e.speed)));
      }
      if (RunsAgainstFacing(e) || e.speed == 0) Turn(e);
    }
  }
  e.frameCounter += 1;
}

// Noticed, standing or jumping: counts through the volley, fires on the schedule's
// frames and forgets the heroine at the end of the interval.
void RunVolley(int index) {
  FieldEnemy& e = fieldState.fieldEnemies[index];
  e.vx = 0;
  e.state = kEnemyActing;
  if (e.frameCounter > 0) {
    e.frameCounter += 1;
    const std::vector<int32_t>& s = e.shotSchedule;
    if (!s.empty() && e.shotIndex >= 1 && e.shotIndex <= static_cast<int>(s.size()) &&
        e.frameCounter == s[e.shotIndex - 1]) {
      Fire(index);
    }
  }
  if (e.frameCounter >= e.interval) {
    e.frameCounter = 0;
    e.noticed = 0;
  }
}

void StartVolley(FieldEnemy& e) {
  e.shotSchedule.clear();
  e.frameCounter = 1;
  e.shotIndex = 0;
}

void Chase(FieldEnemy& e) { e.vx = playerState.heroX < e.x ? -e.speed : e.speed; }

void Shoot(int index) {
  RunVolley(index);
  FieldEnemy& e = fieldState.fieldEnemies[index];
  if (e.reactionTimer == kReactionFrame) {
    StartVolley(e);
    Fire(index);
  }
}

void Jump(int index) {
  RunVolley(index);
  FieldEnemy& e = fieldState.fieldEnemies[index];
  if (e.reactionTimer == kReactionFrame) {
    StartVolley(e);
    e.vy = kEnemyJumpSpeed;
  }
  if (std::fabs(e.vy) < fieldState.gravity) {
    if (e.airborne) {
      Fire(index);  // the top of the jump
    } else {
      e.state = kEnemyActive;  // resting: the hammer reaches it
    }
  }
}

using NoticedStep = void (*)(int index);
void ChaseStep(int index) { Chase(fieldState.fieldEnemies[index]); }
constexpr NoticedStep kNoticedSteps[] = {ChaseStep, Shoot, Jump};

void UpdateEnemy(int index) {
  FieldState& f = fieldState;
  const PlayerState& p = playerState;
  FieldEnemy& e = f.fieldEnemies[index];
  e.state = kEnemyActive;
  bool inView = EnemySeesHeroine(e, p.heroX, p.heroY, f.partnerAbilityTimer);
  if (inView && !e.noticed) {
    KitPlaySound(soundBank.handles[kSeAware], 1, 1);
    e.noticed = 1;
    e.reactionTimer = 1;
    e.frameCounter = 0;
  } else if (!inView && e.noticed) {
    e.noticed = 0;
    e.reactionTimer = 1;
    e.frameCounter = 0;
  }
  if (!e.noticed) {
    Wander(e);
  } else if (e.behaviour < std::size(kNoticedSteps)) {
    kNoticedSteps[e.behaviour](index);
  }
  if (e.reactionTimer > 0 && ++e.reactionTimer > kReactionFrame) e.reactionTimer = 0;
  if (!e.flying) e.vy = static_cast<float>(e.vy) + f.gravity;
  e.vy = std::min(e.vy, kEnemyFallCap);
}

}  // namespace

bool EnemySeesHeroine(const FieldEnemy& e, double heroX, double heroY, int32_t partnerAbilityTimer) {
  if (partnerAbilityTimer != 0) return false;
  if (!(std::fabs(heroY - e.y) < e.noticeRangeY)) return false;
  if (e.facing == 0) return heroX < e.x && e.x - heroX < e.noticeRangeX;
  return heroX > e.x && heroX - e.x < e.noticeRangeX;
}

void UpdateFieldEnemies() {
  FieldState& f = fieldState;
  int count = std::min<int>(f.fieldEnemyCount, static_cast<int>(f.fieldEnemies.size()));
  for (int i = 0; i < count; ++i) {
    if (f.fieldEnemies[i].state == kEnemyAway) continue;
    UpdateEnemy(i);
  }
}
