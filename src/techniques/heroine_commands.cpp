// Stand-ins for the heroine's techniques, filled in when the techniques land: each
// ends its action plainly so that a battle can be played to its end.
#include "techniques/heroine_commands.h"

#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "core/player_state.h"

namespace {

// A plain blow of 1 at the first enemy in reach, the defeats played.
void PlainBlow() {
  if (FindFirstTarget() < 0) return;
  DamageEnemy(battleState.target, 1);
  ChargeCardGauge();
  PlayEnemyDefeats();
}

void PlainHeroineAction() {
  battleState.battlePhase = 2;
  PlainBlow();
  EndHeroineAction(0);
}

}  // namespace

void HammerMenu(uint8_t openingKind) {
  if (openingKind == 1 || openingKind == 3) {
    battleState.battlePhase = 2;
    PlainBlow();
    battleState.battlePhase = 0;
    return;
  }
  PlainHeroineAction();
}

void JumpMenu(uint8_t) { PlainHeroineAction(); }
void FireBShot() { PlainHeroineAction(); }
void FireCShot() { PlainHeroineAction(); }

void PlayHandCard() {
  battleState.battlePhase = 2;
  EndHeroineAction(0);
}

void HeroineItemCommand() { battleState.battlePhase = 0; }

void HeroinePartnerChangeWindow() {}

void HeroineGuard() {
  PlayerState& p = playerState;
  battleState.battlePhase = 2;
  p.heroineDefence += 1;
  ChargeCardGauge();
  ChargeCardGauge();
  p.heroinePose = 4;
  p.guardCommandUsed = 1;
  EndHeroineAction(0);
}

void HeroineFlee() { battleState.fled = 1; }

void PracticeLessonMenu() {}

void HeroineFirstStrike() {
  battleState.battlePhase = 2;
  PlainBlow();
  battleState.battlePhase = 0;
}
