// The card gauge and the Hand it fills: a quarter a charge while the draw pile holds
// cards, each whole unit dealing the pile's front card into the hand; the card D
// plays is the one in front, and playing it pays gauge units with the front cards.
//
// The Hand's slot 0 is its front: every reader of the front card goes through
// FrontCard(), every removal through TakeFrontCard().
#pragma once

#include <cstdint>

#include "core/player_state.h"

// Raises CardGauge by 0.25 (at most 5) while the DrawPile is not empty; when its
// whole part grows, the pile's front card goes into Hand slot (whole part - 1).
void ChargeCardGauge();

// The card in front of the Hand, the one D plays (0 when the slot is empty).
int FrontCard();

// The price of a card in CardGauge units: 2 for card 17, 3 for 18 and 19, 4 for 20,
// 5 for 21 to 23, 1 for every other number.
int CardGaugeCost(int card);

// Takes the front card out of the Hand and returns it: the later filled slots move
// forward, the last filled one is emptied and CardGauge falls by 1. With a gauge
// below 1 nothing changes and 0 is returned.
int8_t TakeFrontCard();

// The Hand and the gauge as they were before a card was paid for, so that a
// cancelled card can be given back.
struct HandPayment {
  int8_t hand[kHandSlots] = {};
  int units = 0;
};
// Pays `units` gauge units: the front card leaves with the first unit and each
// further unit takes the next card with it.
HandPayment PayCardUnits(int units);
// Gives a payment back: the gauge rises by the units again and the cards taken come
// back to the front in their old order; the Hand and the gauge are as before.
void RefundCardUnits(const HandPayment& payment);

// R: the filled hand slots 0 to n - 1 (n the whole part of CardGauge, at most the
// hand's size) each take the next slot's card and the last takes the old first one;
// nothing with fewer than two filled slots.
void RotateHand();
