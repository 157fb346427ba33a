#include "techniques/card_steps.h"

#include <algorithm>

#include "battle/battle_overlays.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/target_damage.h"
#include "core/player_state.h"
#include "techniques/technique_frame.h"
#include "techniques/technique_menu.h"

bool ChooseCardTarget(uint8_t mode, const char* hint) {
  battleState.battlePhase = 2;
  if (SelectTarget(mode, hint) != kTargetCancelled) return true;
  battleState.battlePhase = 0;
  return false;
}

int CardTarget() {
  const int slot = battleState.target;
  return IsBattleSlot(slot) && battleEnemies[slot].alive ? slot : -1;
}

void RunToCardTarget(int slot, const char* bar) {
  playerState.heroVx = 8;
  if (IsBattleSlot(slot)) RunHeroineTo(battleEnemies[slot].x - 70, bar);
}

void StrikeCardTarget(int slot, double amount) {
  if (!IsBattleSlot(slot)) return;
  battleEnemies[slot].pose = 0;
  DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(std::clamp(amount, 0.0, 32767.0)));
  PlayEnemyDefeats();
}

int MashRating(double total) { return static_cast<int>(std::clamp(total, 0.0, 127.0)); }

void RestingStar::Start() {
  x = y = 0;
  vx = 5;
  vy = -7;
  started = true;
}

void RestingStar::StepFreely() {
  if (!started) return;
  if (vx < 0) {
    x += vx;
    y += vy;
  }
  vx -= 0.5;
  vy += 0.7;
}

void RestingStar::StepInSteps() {
  if (!started) return;
  if (vx < 0) {
    x += vx;
    y += vy;
    vx = std::max(vx, 0.0);
    vy = std::min(vy, 0.0);
  }
  vx -= 0.5;
  vy += 0.7;
}

void RestingStar::Draw(int slot) const {
  if (!started || !IsBattleSlot(slot)) return;
  const BattleEnemy& e = battleEnemies[slot];
  DrawNoDamageStar(static_cast<int>(e.x + 20 + x), static_cast<int>(e.y - 20 + y), 0);
}
