/*
 * Heals the heroine or an enemy slot by storing the new value first and then playing a blocking
 * animation through RiseOver, which redraws the whole battle scene for 70 frames with a mark and
 * the amount drifting upward. Each heal plays the heal sound before anything else, so HealEnemy
 * sounds even for a slot it then rejects. HealAtVictory runs the two heroine heals in turn, so
 * their animations play back to back. PlayItemUse only animates and stores nothing.
 */
#include "battle/battle_healing.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

constexpr int kHealFrames = 70;

// 70 frames of the scene with a mark and the amount rising over (x, y).
template <typename DrawMark>
void RiseOver(double x, double y, int amount, DrawMark drawMark) {
  for (int i = 0; i < kHealFrames; ++i) {
    if (KitProcessMessages() != 0) break;
    DrawBattleScene();
    DrawHeroine(0);
    DrawEnemies();
    DrawPartner(0);
    DrawBattleHud();
    // Mark and number both climb 0.8 pixels a frame; at i = 69 the mark sits about 105 pixels
    // above y.
    drawMark(x, y - 50 - 0.8 * i);
    // Measured every frame so that the number stays centred on x.
    const int width = KitMeasureTextFormatted(Font(3), "%d", amount);
    KitDrawTextFormatted(static_cast<int>(x) - width / 2, static_cast<int>(y - 68 - 0.8 * i),
                         KitGetColor(255, 255, 255), Font(3), "%d", amount);
    KitFlip();
  }
}

void RedHealMark(double x, double y) {
  KitSetDrawBrightness(255, 0, 0);
  // acos(-1) is pi, so the mark is drawn turned half a turn, tinted by the red brightness;
  // brightness goes back to white so later draws are untinted.
  DrawCentred(x, y, 1.0, spriteBank.momoDPicture, 0, std::acos(-1.0));
  KitSetDrawBrightness(255, 255, 255);
}

}  // namespace

void HealHeroine(int16_t amount) {
  PlaySlot(kSeHeal, 1, 1);
  PlayerState& p = playerState;
  p.hp += amount;
  if (p.hp > p.maxHp) p.hp = p.maxHp;
  // The animation shows the amount asked for, even when the maxHp cap stored less.
  RiseOver(p.heroX, p.heroY, amount, RedHealMark);
}

void RestoreSpirit(int16_t amount, int32_t) {
  PlaySlot(kSeHeal, 1, 1);
  PlayerState& p = playerState;
  p.spirit += amount;
  if (p.spirit > p.maxSpirit) p.spirit = p.maxSpirit;
  RiseOver(p.heroX, p.heroY, amount,
           [](double x, double y) { DrawCentred(x, y, 2.0, spriteBank.rpPictures[4]); });
}

void HealAtVictory() {
  if (!BadgeFlag(16)) return;
  // Integer division: maxHp 25 heals 2.
  HealHeroine(static_cast<int16_t>(playerState.maxHp / 10));
  RestoreSpirit(1, 1);
}

void HealEnemy(int16_t amount, uint8_t slot) {
  PlaySlot(kSeHeal, 1, 1);
  if (slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  // Summed as int so the addition cannot wrap in int16 before the cap; the clamp then keeps the
  // stored value inside int16.
  int hp = std::min<int>(e.hp + amount, e.maxHp);
  e.hp = static_cast<int16_t>(std::clamp(hp, -32768, 32767));
  RiseOver(e.x, e.y, amount, RedHealMark);
}

void PlayItemUse(uint8_t index) {
  PlaySlot(kSeUseItem, 1, 1);
  const PlayerState& p = playerState;
  for (int frame = 0; frame < 50; ++frame) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    DrawBattleScene();
    DrawEnemies();
    DrawPartner(0);
    // heroX above 100 is taken as the heroine in front, holding the item; otherwise the icon
    // floats 100 pixels above the partner.
    if (p.heroX > 100) {
      DrawHeroine(8);
      DrawInventoryIcon(static_cast<int>(p.heroX + 35), static_cast<int>(p.heroY - 10), index);
    } else {
      DrawHeroine(0);
      DrawInventoryIcon(static_cast<int>(partnerBattle.partnerBattleX),
                        static_cast<int>(partnerBattle.partnerBattleY - 100), index);
    }
    DrawBattleHud();
    KitFlip();
  }
}
