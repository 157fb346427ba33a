// Stand-ins, filled in when the card effects land: a card simply ends the heroine's
// action and an item effect is refused.
#include "battle/card_effects.h"

#include "battle/battle_state.h"
#include "battle/turn_handover.h"

namespace {

int32_t PlainCard(uint8_t) {
  battleState.battlePhase = 2;
  EndHeroineAction(0);
  return 0;
}

int32_t RefusedItem(uint8_t) { return -1; }

}  // namespace

const CardEffect kCardTable[kCardTableEntries] = {
    nullptr,     PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,
    PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,
    PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,   PlainCard,   RefusedItem,
    RefusedItem, RefusedItem, RefusedItem, RefusedItem,
};
