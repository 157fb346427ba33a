// Cards 3 and 19, the rushes: the heroine runs to the first enemy within reach and A
// is mashed for 150 frames, each press adding its blow to the total.
#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "battle/turn_handover.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_effects.h"
#include "techniques/card_steps.h"
#include "techniques/technique_frame.h"

namespace {

constexpr const char* kMashText = "Aを連打しろ！";
constexpr int kMashFrames = 150;
constexpr int kBigRushEndFrames = 30;

// The running total of a rush: each press adds its blow when that is above 0.
struct RushTotal {
  double total = 0;
  int presses = 0;
  // One press; true when it dealt damage (Slash), else the no-damage sound.
  bool Press(double power, int defence) {
    ++presses;
    const double blow = power - defence;
    if (blow > 0) {
      total += blow;
      PlaySlot(kSeSlash);
      return true;
    }
    PlaySlot(kSeNoDamage);
    return false;
  }
  int Rating() const { return MashRating(total); }
};

// Cards 3 and 19 read their presses against the pad as it was when the card began,
// before the target choice.
bool BeginRush(PadEdges& pad, int* slot) {
  pad = PadEdges::Settled();
  playerState.heroVx = 8;
  if (!ChooseCardTarget(1, kMashText)) return false;
  *slot = CardTarget();
  if (*slot >= 0) return true;
  battleState.battlePhase = 0;
  return false;
}

void FinishRush(int slot, const RushTotal& rush) {
  StrikeCardTarget(slot, rush.total);
  EndHeroineAction(0);
}

}  // namespace

int32_t CardRush() {
  PadEdges pad;
  int slot = -1;
  if (!BeginRush(pad, &slot)) return kCardCancelled;
  TakeHeroineSpirit(1);
  RunToCardTarget(slot, kMashText);
  RushTotal rush;
  const int defence = battleEnemies[slot].defence;
  int counter = 0;
  for (int frame = 0; frame < kMashFrames && BattleWindowOpen(); ++frame) {
    if (pad.Step() & gameConfig.padA) {
      rush.Press(skillValues[3], defence);
      counter = 1;
    }
    const float shown[1] = {static_cast<float>(rush.total)};
    if (rush.presses == 0) {
      DrawEnemyHit(shown, static_cast<int8_t>(slot), 0, 0, 0, 0, rush.Rating());
    } else {
      if (counter < 5) ++counter;
      const int column = counter / 3 + (rush.presses % 2 == 0 ? 0 : 2);
      DrawEnemyHit(shown, static_cast<int8_t>(slot), 6, static_cast<int8_t>(column), 0, counter - 2, rush.Rating());
    }
    DrawMessageBar(kMashText, 0);
    KitFlip();
  }
  if (rush.Rating() > 0) PlaySlot(kSeNice);
  const float shown[1] = {static_cast<float>(rush.total)};
  PlayEnemyHit(shown, static_cast<int8_t>(slot), 6, 1, 0, rush.Rating());
  FinishRush(slot, rush);
  return 0;
}

int32_t CardBigMash() {
  PlayerState& p = playerState;
  PadEdges pad;
  int slot = -1;
  if (!BeginRush(pad, &slot)) return kCardCancelled;
  TakeHeroineSpirit(3);
  RunToCardTarget(slot, kMashText);
  p.heroY -= 17;
  ShowSpellBanner(19, 11, 0);
  RushTotal rush;
  BattleEnemy& e = battleEnemies[slot];
  for (int frame = 0; frame < kMashFrames && BattleWindowOpen(); ++frame) {
    bool struck = false;
    if (pad.Step() & gameConfig.padA) struck = rush.Press(2 * skillValues[3], e.defence);
    if (struck) e.pose = 6;
    DrawBattleSceneDark();
    DrawEnemies();
    DrawPartner(0);
    if (rush.presses == 0)
      DrawHeroine(0);
    else
      DrawHeroineAction(11, static_cast<int16_t>(1 + rush.presses % 2));
    ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(rush.total), static_cast<uint8_t>(rush.Rating()));
    DrawMessageBar(kMashText, 0);
    if (struck) e.pose = 1;
    KitFlip();
  }
  if (rush.Rating() > 0) PlaySlot(kSeNice);
  for (int frame = 0; frame < kBigRushEndFrames && BattleWindowOpen(); ++frame) {
    DrawBattleSceneDark();
    DrawEnemies();
    DrawPartner(0);
    DrawHeroineAction(11, 1);
    ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(rush.total), static_cast<uint8_t>(rush.Rating()));
    KitFlip();
  }
  p.heroY = p.homeY;
  FinishRush(slot, rush);
  return 0;
}
