/*
 * Fills the partner command tables and runs the left-page commands that all partners share. Each
 * table is indexed by playerState.partnerIndex. The basic attack calls its entry, which chooses
 * the target and reports the struck slot. The partner then walks home while a felled enemy bursts.
 * Change, guard and flee end with EndPartnerAction unless the change was cancelled or the flee
 * succeeded.
 */
#include "techniques/partner_commands.h"

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "battle/turn_handover.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "techniques/guard_and_flee.h"
#include "techniques/partner_change.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_frame.h"

const PartnerAttack kPartnerAttackTable[kPartnerSpecialEntries] = {
    RunIkuDrill, RunShanghaiKamikaze, RunUdongeBomb, RunMokouKick, RunYugiPunch, nullptr};
const PartnerTechnique kPartnerSpecial1Table[kPartnerSpecialEntries] = {
    ShowEnemyLore, RunShanghaiLaser, RunUdongeFur, RunMokouFlame, RunYugiThrow, nullptr};
const PartnerTechnique kPartnerSpecial2Table[kPartnerSpecialEntries] = {
    RunIkuSleeve, RunShanghaiDecoy, RunUdongeFuv, RunPhoenixFeather, RunYugiSteelFist, nullptr};

void PartnerBasicAttack() {
  const int partner = playerState.partnerIndex;
  // An index out of range or an empty entry (kind 5) sends control back to the partner's command.
  if (partner < 0 || partner >= kPartnerSpecialEntries || !kPartnerAttackTable[partner]) {
    battleState.battlePhase = 1;
    return;
  }
  // The burst directions are drawn before the attack so that the walk home can play a felled
  // enemy's defeat.
  BurstPieces pieces;
  pieces.Prepare();
  battleState.battlePhase = 2;
  int8_t struck = -1;
  // -1 is a cancelled target choice; the entry has already set battlePhase back.
  if (kPartnerAttackTable[partner](struck) == -1) return;
  // Shanghai is drawn in its damaged pose on the way back.
  ReturnPartnerHome(struck, pieces, partner == kPartnerShanghai);
  // The struck enemy is snapped back to its home x.
  if (IsBattleSlot(struck)) battleEnemies[struck].x = battleEnemies[struck].homeX;
  EndPartnerAction();
}

void PartnerChangeWindow() {
  if (RunPartnerChange(false) < 0 || BadgeFlag(23)) {
    battleState.battlePhase = 1;
    return;
  }
  EndPartnerAction();
}

void PartnerGuard() {
  battleState.battlePhase = 2;
  // The guard counter goes up, and the gauge is charged twice.
  partnerBattle.partnerGuardCount += 1;
  ChargeCardGauge();
  ChargeCardGauge();
  EndPartnerAction();
}

void PartnerFlee() {
  battleState.battlePhase = 2;
  // A successful flee ends the battle without handing the turn over.
  if (!RunFleeSequence()) EndPartnerAction();
}
