// The CardTable and the fourteen cards without an action command.
#include "techniques/card_effects.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "battle/turn_handover.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_steps.h"
#include "techniques/technique_frame.h"

namespace {

// Rounds each status effect set here lasts.
constexpr int kStatusTurns = 3;
constexpr int kIronWallPlays = 3;  // plays of card 16 before it takes effect

// Card 6's pillar falls from y -300, 15 pixels a frame.
constexpr int kPillarStartY = -300;
constexpr int kPillarFallSpeed = 15;

// Card 12's wait at the enemy and the heroine's tremble in it.
constexpr int kDefenceBreakFrames = 50;

}  // namespace

// Indexed by card number; 2, 4 and 18 share CardGuardStance, which tells them apart by playedCard.
const CardEffect kCardTable[kCardTableEntries] = {
    nullptr,          CardLaser,      CardGuardStance,  CardRush,          CardGuardStance,
    CardTimingGauge,  CardShield,     CardRefillSpirit, CardHeal,          CardSkipEnemyPhase,
    CardDefenceUp,    CardSpiritRegen, CardDefenceBreak, CardDrawTwo,      CardLongGuard,
    CardBerserk,      CardIronWall,   CardButtonMash,   CardGuardStance,   CardBigMash,
};

CardEffect CardEffectOf(int card) {
  if (card < 1 || card >= kCardTableEntries) return nullptr;
  return kCardTable[card];
}

int32_t CardGuardStance() {
  PlayerState& p = playerState;
  // Any other number sets no stance and takes no spirit, but still hands the turn on.
  switch (p.playedCard) {
    case 2:
      p.guardStance = 1;
      TakeHeroineSpirit(1);
      break;
    case 4:
      p.guardStance = 2;
      TakeHeroineSpirit(1);
      break;
    case 18:
      p.guardStance = 4;
      TakeHeroineSpirit(3);
      break;
    default:
      break;
  }
  EndHeroineAction(0);
  return 0;
}

int32_t CardShield() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  b.battlePhase = 2;
  // Starts one step below -300 and stops once y passes heroY - 16: with heroY 300, y runs from
  // -285 to 270, 38 frames.
  for (int y = kPillarStartY + kPillarFallSpeed; y <= p.heroY - 16 && BattleWindowOpen(); y += kPillarFallSpeed) {
    DrawBattleScene();
    DrawEnemies();
    DrawPartner(0);
    DrawHeroineAction(9, 0);
    DrawStonePillar(static_cast<int32_t>(p.heroX), y, 0);
    KitFlip();
  }
  PlaySlot(kSeQuake);
  // The skill value is truncated and clamped to 0 to 127 to fit int8.
  b.shieldHp = static_cast<int8_t>(std::clamp(std::trunc(skillValues[5]), 0.0f, 127.0f));
  b.shieldUp = 1;
  EndHeroineAction(0);
  return 0;
}

int32_t CardRefillSpirit() {
  // No EndHeroineAction: the turn stays with the heroine.
  RestoreSpirit(static_cast<int16_t>(std::clamp(playerState.maxSpirit, 0, 32767)), 1);
  return 0;
}

int32_t CardHeal() {
  // Truncated: maxHp 57 heals 17.
  HealHeroine(static_cast<int16_t>(std::clamp(static_cast<int>(playerState.maxHp * 0.3), 0, 32767)));
  EndHeroineAction(0);
  return 0;
}

int32_t CardSkipEnemyPhase() {
  battleState.skipEnemyPhase = 1;
  return 0;
}

int32_t CardDefenceUp() {
  PlayerState& p = playerState;
  // Defence changes only when AddOrRefreshEffect returns true.
  if (AddOrRefreshEffect(p.statusEffects, 1, kStatusTurns)) {
    p.heroineDefence += 1;
    p.defenceBonus += 1;
  }
  return 0;
}

int32_t CardSpiritRegen() {
  BattleState& b = battleState;
  // At most four stacks: +1.0 regeneration in all.
  if (b.spiritRegenStacks < 4) {
    b.spiritRegenStacks += 1;
    playerState.spiritRegen += 0.25;
  }
  return 0;
}

int32_t CardDefenceBreak() {
  PlayerState& p = playerState;
  p.heroVx = 8;
  if (!ChooseCardTarget(1, nullptr)) return kCardCancelled;
  const int slot = CardTarget();
  // No target: the phase goes back to 0 and nothing is paid.
  if (slot < 0) {
    battleState.battlePhase = 0;
    return kCardCancelled;
  }
  RunToCardTarget(slot, nullptr);
  PlaySlot(kSeSasen);
  for (int frame = 0, t = -2; frame < kDefenceBreakFrames && BattleWindowOpen(); ++frame) {
    // Every 4th frame she moves 2 pixels, up and down in turn.
    if (frame % 4 == 0) {
      p.heroY += t;
      t = -t;
    }
    DrawBattleScene();
    DrawEnemies();
    DrawPartner(0);
    DrawHeroineAction(0, 0);
    DrawBattleHud();
    KitFlip();
  }
  p.heroY = p.homeY;  // an odd number of trembles would leave her off her line
  PlaySlot(kSeParin);
  PlayHeroineAction(0);
  // One hit of 0.1 to the chosen slot, for the hit animation.
  const float touch[1] = {0.1f};
  PlayEnemyHit(touch, static_cast<int8_t>(slot), 0, 1, 0, 0);
  // She walks home before the turn goes on, as after the rushes; left by the enemy she
  // would face the enemies' turn there, late for every graze.
  StrikeCardTarget(slot, 0);
  BattleEnemy& e = battleEnemies[slot];
  // Defence is zeroed at once; the status effect records the three rounds.
  e.defence = 0;
  EndHeroineAction(0);
  AddOrRefreshEffect(e.statusEffects, 4, kStatusTurns);
  return 0;
}

int32_t CardDrawTwo() {
  // Eight charges of the gauge.
  for (int i = 0; i < 8; ++i) ChargeCardGauge();
  EndHeroineAction(0);
  return 0;
}

int32_t CardLongGuard() {
  if (AddOrRefreshEffect(playerState.statusEffects, 9, kStatusTurns)) playerState.grazeFrames += 30;
  return 0;
}

int32_t CardBerserk() {
  PlayerState& p = playerState;
  if (AddOrRefreshEffect(p.statusEffects, 2, kStatusTurns)) {
    p.attackBonus += 1;
    p.heroineDefence -= 1;
    p.defenceBonus -= 1;
  }
  return 0;
}

int32_t CardIronWall() {
  PlayerState& p = playerState;
  uint8_t& level = battleState.ironWallLevel;
  // Saturates at 255 instead of wrapping.
  if (level < 255) level += 1;
  // Plays one and two only count: the third play is the first that tries the effect.
  if (level < kIronWallPlays) return 0;
  if (AddOrRefreshEffect(p.statusEffects, 3, kStatusTurns)) {
    p.heroineDefence += 100;
    // Reset only when the effect is added; otherwise the level stays at 3 or more and the next
    // play tries again.
    level = 0;
  }
  return 0;
}
