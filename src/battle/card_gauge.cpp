/*
 * Keeps the Hand in step with the fractional CardGauge, whose whole part is the number of filled
 * slots, with slot 0 as the front. Charging deals the draw pile's front card into the slot that a
 * new whole unit opens. Playing a card takes it off the front and moves the rest forward. A
 * payment keeps a copy of the hand so that a refund can put the same cards back.
 */
#include "battle/card_gauge.h"

#include <algorithm>

namespace {

// The number of filled Hand slots: the whole part of the gauge, within the hand.
int FilledSlots() { return std::clamp(static_cast<int>(playerState.cardGauge), 0, kHandSlots); }

}  // namespace

void ChargeCardGauge() {
  PlayerState& p = playerState;
  const int before = static_cast<int>(p.cardGauge);
  if (!p.drawPile.empty()) p.cardGauge += 0.25;
  if (p.cardGauge > 5) p.cardGauge = 5;
  const int whole = static_cast<int>(p.cardGauge);
  // Example: charging a gauge of 1.75 to 2.0 raises the whole part from 1 to 2, so the pile's
  // front card goes into slot 1.
  if (whole > before && !p.drawPile.empty() && whole >= 1 && whole <= kHandSlots) {
    p.hand[whole - 1] = static_cast<int8_t>(p.drawPile.front());
    p.drawPile.erase(p.drawPile.begin());
  }
}

int FrontCard() { return playerState.hand[0]; }

int CardGaugeCost(int card) {
  if (card == 17) return 2;
  if (card == 18 || card == 19) return 3;
  if (card == 20) return 4;
  if (card >= 21 && card <= 23) return 5;
  return 1;
}

int8_t TakeFrontCard() {
  PlayerState& p = playerState;
  const int n = FilledSlots();
  if (n < 1) return 0;
  const int8_t card = p.hand[0];
  for (int i = 0; i < n - 1; ++i) p.hand[i] = p.hand[i + 1];
  p.hand[n - 1] = 0;
  p.cardGauge -= 1;
  return card;
}

HandPayment PayCardUnits(int units) {
  HandPayment payment;
  std::copy(std::begin(playerState.hand), std::end(playerState.hand), payment.hand);
  for (int i = 0; i < units && playerState.cardGauge >= 1; ++i) {
    TakeFrontCard();
    ++payment.units;
  }
  return payment;
}

void RefundCardUnits(const HandPayment& payment) {
  PlayerState& p = playerState;
  for (int i = 0; i < payment.units; ++i) {
    p.cardGauge += 1;
    for (int slot = FilledSlots() - 1; slot >= 1; --slot) p.hand[slot] = p.hand[slot - 1];
  }
  // The first `units` slots take back the copied cards, which are the ones the payment removed
  // from the front.
  for (int k = 0; k < payment.units && k < kHandSlots; ++k) p.hand[k] = payment.hand[k];
}

void RotateHand() {
  const int n = FilledSlots();
  if (n < 2) return;
  int8_t* hand = playerState.hand;
  std::rotate(hand, hand + 1, hand + n);
}
