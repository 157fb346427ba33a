// The effects of the cards and of the heroine's battle items, by number: cards 1 to
// 19, then ItemType + 19 for the items (20 to 24). An effect returns -1 when the
// player cancelled it (nothing changed), else 0 after its own turn hand-over.
#pragma once

#include <cstdint>

using CardEffect = int32_t (*)(uint8_t row);
constexpr int kCardTableEntries = 25;  // entry 0 is empty

extern const CardEffect kCardTable[kCardTableEntries];
