/*
 * Carries out the battle items: each effect takes the Inventory row, has the player confirm a
 * target, plays the row's use and applies the effect, returning 0 when used or -1 when the target
 * choice was cancelled, which leaves the item in the Inventory. The heal items heal the heroine by
 * 5, 15 or 50, the spirit item restores her maximum spirit and the lightning item strikes the
 * enemy slots one after another. The heroine's and the partner's tables differ only in the
 * lightning entry, and both lookups give null for types below 1 or past the table.
 */
#include "techniques/item_effects.h"

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/technique_frame.h"

namespace {

// The heroine is marked as the target until A or B; false on B.
bool MarkHeroine() { return SelectTarget(4, nullptr) != kTargetCancelled; }

// B returns -1 before the use is played, so nothing is spent.
int32_t UseHeal(int8_t row, int amount) {
  if (!MarkHeroine()) return -1;
  PlayItemUse(static_cast<uint8_t>(row));
  HealHeroine(static_cast<int16_t>(amount));
  return 0;
}

void ShowStruckNumbers(const float* damage) {
  for (int slot = 0; IsBattleSlot(slot); ++slot)
    if (damage[slot] > 0) ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(damage[slot]), 0);
}

// The bolts strike each slot below enemyCount in turn, 21 frames each, growing 70
// pixels a frame; each struck slot takes 5. The partner's version draws the scene
// first and the enemies after the bolt, shows the hit poses and no closing HUD.
int32_t StrikeEverySlot(int8_t row, bool partnerSide) {
  OwnedPicture bolt(".\\Graphic\\Effect-Kaminari.png");
  if (SelectTarget(3, nullptr) == kTargetCancelled) return -1;
  PlayItemUse(static_cast<uint8_t>(row));
  int w = 0, h = 0;
  KitGetImageSize(bolt.Handle(), &w, &h);
  PlaySlot(kSeThunder);
  float damage[kBattleEnemySlots] = {};
  int slot = 0, d = 0;
  while (BattleWindowOpen()) {
    KitClearScreen();
    // d counts the frames on the current slot; the slot moves on once d passes 20, and the loop
    // ends after the last slot.
    if (d > 20) {
      PlaySlot(kSeThunder);
      ++slot;
      d = 0;
    }
    if (!IsBattleSlot(slot)) break;
    int length = 70 * d;
    // The bolt grows until it passes the picture's height, and from then the slot is struck; with
    // h = 300 that happens at d = 5.
    if (length > h) {
      length = h;
      damage[slot] = kLightningDamage;
    }
    const BattleEnemy& e = battleEnemies[slot];
    if (partnerSide) {
      DrawBattleScene();
      DrawHeroine(0);
      DrawPartner(0);
      for (int i = 0; IsBattleSlot(i); ++i)
        if (damage[i] > 0) battleEnemies[i].pose = (i == slot) ? 6 : 1;
      DrawEnemies();
    } else {
      DrawEnemyHit(damage, 0, 9, 0, 1, d, 0);
    }
    KitSetBlendMode(1, 180);
    if (length > 20) KitDrawImagePart(static_cast<int>(e.x) - w / 2, -20, 0, 0, w, length - 20, bolt.Handle(), 1);
    KitSetBlendMode(0, 0);
    if (!partnerSide) DrawBattleHud();
    ShowStruckNumbers(damage);
    ++d;
    KitFlip();
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleFrame(0, 0, !partnerSide);
    ShowStruckNumbers(damage);
    KitFlip();
  }
  // Damage is applied only after the animation and the 30 closing frames, then the defeats play.
  for (int i = 0; IsBattleSlot(i); ++i)
    if (damage[i] > 0) DamageEnemy(static_cast<int8_t>(i), static_cast<int16_t>(damage[i]));
  PlayEnemyDefeats();
  if (partnerSide)
    for (int i = 0; IsBattleSlot(i); ++i) battleEnemies[i].pose = 0;
  return 0;
}

// Types below 1 or at or past the table's size give null, which the item window refuses.
ItemEffect Lookup(const ItemEffect* table, int itemType) {
  if (itemType < 1 || itemType >= kItemEffectEntries) return nullptr;
  return table[itemType];
}

}  // namespace

int32_t UseHealItem(int8_t row) { return UseHeal(row, 5); }
int32_t UseHealItem15(int8_t row) { return UseHeal(row, 15); }
int32_t UseHealItem50(int8_t row) { return UseHeal(row, 50); }

int32_t UseSpiritItem(int8_t row) {
  if (!MarkHeroine()) return -1;
  PlayItemUse(static_cast<uint8_t>(row));
  RestoreSpirit(static_cast<int16_t>(playerState.maxSpirit), 1);
  return 0;
}

int32_t UseLightningItem(int8_t row) { return StrikeEverySlot(row, false); }
int32_t UsePartnerLightningItem(int8_t row) { return StrikeEverySlot(row, true); }

const ItemEffect kHeroineItemEffectTable[kItemEffectEntries] = {
    nullptr, UseHealItem, UseHealItem15, UseHealItem50, UseLightningItem, UseSpiritItem,
};
const ItemEffect kPartnerItemEffectTable[kItemEffectEntries] = {
    nullptr, UseHealItem, UseHealItem15, UseHealItem50, UsePartnerLightningItem, UseSpiritItem,
};

ItemEffect HeroineItemEffect(int itemType) { return Lookup(kHeroineItemEffectTable, itemType); }
ItemEffect PartnerItemEffect(int itemType) { return Lookup(kPartnerItemEffectTable, itemType); }
