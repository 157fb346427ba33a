// ItemEffects: what an Item does when it is used in battle, by ItemType 1 to 5,
// for the heroine's item command and for the partner's. Every effect takes the
// Inventory row of the item being used and returns 0 when the item took effect (the
// window then removes it) or -1 when the player cancelled (the item stays). The
// return gate (type 6) has no battle effect.
#pragma once

#include <cstdint>

using ItemEffect = int32_t (*)(int8_t row);
constexpr int kItemEffectEntries = 6;  // entry 0 and types 1 to 5

extern const ItemEffect kHeroineItemEffectTable[kItemEffectEntries];
extern const ItemEffect kPartnerItemEffectTable[kItemEffectEntries];

// The table's effect of an ItemType, or nullptr for a type without one (0, the
// return gate, anything outside the table): such an item is refused, never run.
ItemEffect HeroineItemEffect(int itemType);
ItemEffect PartnerItemEffect(int itemType);

// The effects the two tables share.
int32_t UseHealItem(int8_t row);    // 5 HP
int32_t UseHealItem15(int8_t row);  // 15 HP
int32_t UseHealItem50(int8_t row);  // 50 HP
int32_t UseSpiritItem(int8_t row);  // spirit to maximum
// The thunder item: a bolt of 5 on every enemy slot in turn.
int32_t UseLightningItem(int8_t row);
int32_t UsePartnerLightningItem(int8_t row);
constexpr int kLightningDamage = 5;
