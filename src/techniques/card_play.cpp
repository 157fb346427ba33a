// The card command (D): the front card of the Hand is paid for in CardGauge units,
// its name slides in for the cards without a presentation of their own, and its
// effect runs from the CardTable; a cancelled effect gets its cards back.
#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_effects.h"
#include "techniques/heroine_commands.h"

namespace {

constexpr int kCutInFrames = 50;
constexpr int kCutInStartX = -180;
constexpr int kCutInSpeed = 20;

// Cards 1 to 6 and 17 and above also ask for as much spirit as their gauge price
// (the effect pays its spirit itself).
bool NeedsSpirit(int card) { return (card >= 1 && card <= 6) || card >= 17; }

// The counter stances and the cards 7 to 16 but 12 have no show of their own: their
// name slides in first.
bool HasNameCutIn(int card) { return card == 2 || card == 4 || card == 18 || (card >= 7 && card <= 16 && card != 12); }

void ShowCardNameCutIn(int card) {
  PlaySlot(kSeUseItem);
  for (int frame = 0, x = kCutInStartX; frame < kCutInFrames && BattleWindowOpen(); ++frame, x += kCutInSpeed) {
    DrawBattleScene();
    DrawHeroine(8);
    DrawEnemies();
    DrawPartner(0);
    DrawBattleHud();  // the HUD's darkness first: the name slides in over it
    DrawCardNameSlide(card, x);
    KitFlip();
  }
}

}  // namespace

bool CardPlayRefused(int card) {
  const PlayerState& p = playerState;
  const int price = CardGaugeCost(card);
  if (p.cardGauge < price) return true;
  // The whole price, with the spirit-saving badge too: the badge gives its 0.5 back
  // after the effect has paid, it never lowers what a card asks.
  if (NeedsSpirit(card) && p.spirit < price) return true;
  // Only an empty slot (0) or a card of the table can be played: a number read from
  // a save outside 1 to 19 never reaches the table.
  return card != 0 && CardEffectOf(card) == nullptr;
}

void PlayHandCard() {
  const int card = FrontCard();
  playerState.playedCard = static_cast<int8_t>(card);
  if (CardPlayRefused(card)) {
    PlaySlot(kSeBubu);
    return;
  }
  if (HasNameCutIn(card)) ShowCardNameCutIn(card);
  const HandPayment payment = PayCardUnits(CardGaugeCost(card));
  const CardEffect effect = CardEffectOf(card);
  if (effect && effect() == kCardCancelled) RefundCardUnits(payment);
}
