// The status service: for 29800 yen one of the heroine's level-up values goes up by its
// step and another goes down by its step.
#pragma once

#include <cstdint>

constexpr int32_t kStatusTradePrice = 29800;

// The three values, in the rows' order.
enum StatusRow : int { kStatusHp = 0, kStatusBp = 1, kStatusDeck = 2 };
constexpr int kStatusRows = 3;

// The step of a row: HP 5, BP 3, the deck limit 2.
int StatusStep(int row);
// The value of a row now.
int32_t StatusValue(int row);
// Whether the row's value may be lowered: it stays above 0 without what the badges
// worn add to it.
bool MayLowerStatus(int row);
// Raises one value and lowers another (badges taken off when BP no longer covers them,
// decks over the new limit emptied). Takes no money.
void TradeStatus(int raise, int lower);
