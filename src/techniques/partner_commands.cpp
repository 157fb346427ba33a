// Stand-ins for the partner's techniques, filled in when the techniques land: each
// ends the partner's action plainly.
#include "techniques/partner_commands.h"

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "core/player_state.h"

namespace {

void PlainPartnerBlow() {
  if (FindFirstTarget() < 0) return;
  DamageEnemy(battleState.target, 1);
  PlayEnemyDefeats();
}

void PlainPartnerAction() {
  battleState.battlePhase = 2;
  PlainPartnerBlow();
  EndPartnerAction();
}

}  // namespace

const PartnerTechnique kPartnerAttackTable[kPartnerAttackEntries] = {
    PlainPartnerAction, PlainPartnerAction, PlainPartnerAction, PlainPartnerAction,
    PlainPartnerAction, nullptr, nullptr};
const PartnerTechnique kPartnerSpecial1Table[kPartnerSpecialEntries] = {
    PlainPartnerAction, PlainPartnerAction, PlainPartnerAction, PlainPartnerAction,
    PlainPartnerAction, nullptr};
const PartnerTechnique kPartnerSpecial2Table[kPartnerSpecialEntries] = {
    PlainPartnerAction, PlainPartnerAction, PlainPartnerAction, PlainPartnerAction,
    PlainPartnerAction, nullptr};

void PartnerFirstStrike() {
  battleState.battlePhase = 2;
  PlainPartnerBlow();
  battleState.battlePhase = 0;
}

void PartnerBasicAttack() {
  const int partner = playerState.partnerIndex;
  if (partner >= 0 && partner < kPartnerAttackEntries && kPartnerAttackTable[partner]) {
    kPartnerAttackTable[partner]();
    return;
  }
  PlainPartnerAction();
}

void PartnerItemCommand() { battleState.battlePhase = 1; }

void PartnerChangeWindow() {}

void PartnerGuard() {
  battleState.battlePhase = 2;
  partnerBattle.partnerGuardCount += 1;
  ChargeCardGauge();
  ChargeCardGauge();
  EndPartnerAction();
}

void PartnerFlee() { battleState.fled = 1; }

void PhoenixRevival() {
  playerState.hp = playerState.maxHp;
  battleState.reviveReady = -1;
}
