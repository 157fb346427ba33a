/*
 * Picks the lowest enemy slot that is alive and not at altitude 2 as the battle target, then
 * stores and returns it.
 */
#include "battle/first_target.h"

#include "battle/battle_state.h"

int FindFirstTarget() {
  battleState.target = kNoTarget;
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    const BattleEnemy& enemy = battleEnemies[i];
    if (enemy.alive && enemy.altitude != 2) {
      battleState.target = static_cast<int8_t>(i);
      break;
    }
  }
  return battleState.target;
}
