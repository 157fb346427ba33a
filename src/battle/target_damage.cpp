/*
 * Runs the blocking choice of whom an action hits, and lowers an enemy's HP. SelectTarget loops
 * once per frame while the battle window is open: it redraws the scene in layers (backdrop,
 * heroine, enemies, partner, HUD), then the hint and the marks for its mode, then reads the newly
 * pressed buttons. In mode 0, Left and Right move the cursor through alive slots via NextAliveSlot
 * and PreviousAliveSlot. Every slot walk is bounded by SlotCount, which clamps
 * battleState.enemyCount to 0..kBattleEnemySlots. DamageEnemy keeps battleState.defeatedCount,
 * which AllEnemiesDown compares with enemyCount.
 */
#include "battle/target_damage.h"

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/command_panel.h"
#include "battle/first_target.h"
#include "battle/scene_drawing.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

// A negative enemyCount gives 0, so the slot loops below run no times.
int SlotCount() {
  int n = battleState.enemyCount;
  return n < 0 ? 0 : (n > kBattleEnemySlots ? kBattleEnemySlots : n);
}

// With no alive enemy this still answers slot 0, so the cursor can start on a fallen enemy.
int FirstAlive() {
  for (int i = 0; i < SlotCount(); ++i)
    if (battleEnemies[i].alive) return i;
  return 0;
}

// With no alive enemy this falls back to the last slot, or to -1 when SlotCount is 0.
int LastAlive() {
  for (int i = SlotCount() - 1; i >= 0; --i)
    if (battleEnemies[i].alive) return i;
  return SlotCount() - 1;
}

void DrawEnemyName(int slot) {
  if (slot < 0 || slot >= kBattleEnemySlots) return;
  KitDrawImage(100, 98, battleScene.enemyTabPicture, 1);
  WindowTextBox box(battleScene.enemyTabPicture, 100, 98, "the enemy name tab", kTabFrame);
  KitDrawText(110, 100, battleEnemies[slot].name, KitGetColor(255, 255, 255), Font(7));
}

void DrawNameTab(const char* name) {
  KitDrawImage(100, 98, battleScene.commandTabPictures[1], 1);
  WindowTextBox box(battleScene.commandTabPictures[1], 100, 98, "the name tab", kTabFrame);
  KitDrawText(110, 100, name, KitGetColor(255, 255, 255), Font(7));
}

// Mode 1 calls FindFirstTarget on every frame and marks battleState.target only when it is not
// negative. Modes 2 and 3 mark several slots at once, and only mode 3 takes in enemies whose
// altitude is not 0.
void DrawMarks(int mode, int cursor) {
  switch (mode) {
    case 0:
      if (battleEnemies[cursor].alive) {
        DrawEnemyCursor(static_cast<uint8_t>(cursor));
        DrawEnemyName(cursor);
      }
      break;
    case 1:
      FindFirstTarget();
      if (battleState.target >= 0) {
        DrawEnemyCursor(static_cast<uint8_t>(battleState.target));
        DrawEnemyName(battleState.target);
      }
      break;
    case 2:
    case 3:
      for (int i = 0; i < SlotCount(); ++i) {
        const BattleEnemy& e = battleEnemies[i];
        if (e.alive && (mode == 3 || e.altitude == 0)) DrawEnemyCursor(static_cast<uint8_t>(i));
      }
      break;
    case 4:
      DrawHeroineCursor();
      DrawNameTab("みるて");
      break;
    case 5:
      DrawPartnerCursor();
      DrawNameTab("ゆうぎ");
      break;
    default:
      break;
  }
}

}  // namespace

// The scan runs from the slot after the cursor up to the last alive slot and wraps to the first
// when nothing is found. Example: with slots 0 and 2 alive and the cursor on 2, the loop runs from
// 3 to 2, which is empty, and the result is 0.
int NextAliveSlot(int cursor) {
  const int first = FirstAlive(), last = LastAlive();
  for (int i = cursor + 1; i <= last; ++i)
    if (battleEnemies[i].alive) return i;
  return first;
}

// This is the mirror of NextAliveSlot. Example: with slots 0 and 2 alive and the cursor on 0, the
// loop runs from -1 down to 0, which is empty, so it wraps to 2.
int PreviousAliveSlot(int cursor) {
  const int first = FirstAlive(), last = LastAlive();
  for (int i = cursor - 1; i >= first; --i)
    if (i < kBattleEnemySlots && battleEnemies[i].alive) return i;
  return last;
}

uint8_t SelectTarget(uint8_t mode, const char* hint) {
  int cursor = FirstAlive();
  PadEdges pad = PadEdges::Settled();
  while (BattleWindowOpen()) {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartner(0);
    DrawBattleHud();
    if (hint) DrawMessageBar(hint, 1);
    DrawMarks(mode, cursor);

    const int newly = pad.Step();
    // Only mode 0 moves the cursor. In the other modes, A returns the first alive slot, which the
    // caller ignores or reads through battleState.target.
    if (mode == 0 && (newly & kPadRight)) {
      cursor = NextAliveSlot(cursor);
      PlaySlot(kSeMoveCursor);
    } else if (mode == 0 && (newly & kPadLeft)) {
      cursor = PreviousAliveSlot(cursor);
      PlaySlot(kSeMoveCursor);
    }
    if (newly & gameConfig.padA) {
      PlaySlot(kSeSelect);
      return static_cast<uint8_t>(cursor);
    }
    if (newly & gameConfig.padB) {
      PlaySlot(kSeCancel);
      return kTargetCancelled;
    }
    // The frame is shown only when neither A nor B ended the choice.
    KitFlip();
  }
  return static_cast<uint8_t>(cursor);
}

// The 16-bit subtraction lets a negative amount raise hp. The defeat is counted only when an alive
// enemy falls, so later hits on a fallen enemy add nothing to defeatedCount.
void DamageEnemy(int8_t slot, int16_t amount) {
  if (slot < 0 || slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  e.hp = static_cast<int16_t>(e.hp - amount);
  if (e.hp <= 0 && e.alive) {
    e.alive = 0;
    ++battleState.defeatedCount;
  }
}
