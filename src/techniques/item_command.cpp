// The heroine's item command: the Inventory in the battle window, the chosen item's
// effect through her ItemEffectTable, and the item used up.
#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/command_panel.h"
#include "battle/scene_drawing.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/item_effects.h"
#include "techniques/technique_frame.h"

namespace {

void DrawItemWindow(int windowPicture, int cursor) {
  const Inventory& items = playerState.inventory;
  DrawBattleScene();
  DrawHeroine(0);
  DrawEnemies();
  DrawPartner(0);
  DrawBattleHud();
  KitDrawImage(20, 60, windowPicture, 1);
  DrawBattleItemList();
  DrawRowCursor(static_cast<uint8_t>(cursor));
  if (cursor < static_cast<int>(items.size()))
    DrawDescriptionBox(items[cursor].description1.c_str(), items[cursor].description2.c_str());
}

}  // namespace

void HeroineItemCommand() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  int cursor = 0;
  PadEdges pad = PadEdges::Settled();
  while (BattleWindowOpen()) {
    const int rows = static_cast<int>(p.inventory.size());
    if (rows == 0) break;
    if (cursor >= rows) cursor = rows - 1;
    DrawItemWindow(window.Handle(), cursor);
    const int newly = pad.Step();
    if (newly & kPadDown) {
      PlaySlot(kSeMoveCursor);
      cursor = (cursor + 1) % rows;
    } else if (newly & kPadUp) {
      PlaySlot(kSeMoveCursor);
      cursor = (cursor + rows - 1) % rows;
    }
    if (newly & gameConfig.padA) {
      const int type = p.inventory[cursor].type;
      const ItemEffect effect = HeroineItemEffect(type);
      if (type == kItemReturnGate) {
        PlaySlot(kSeCancel);
      } else if (!effect) {
        PlaySlot(kSeBubu);
      } else {
        PlaySlot(kSeSelect);
        b.battlePhase = 2;
        if (effect(static_cast<int8_t>(cursor)) == -1) {
          b.battlePhase = 0;
          return;
        }
        if (cursor < static_cast<int>(p.inventory.size())) p.inventory.erase(p.inventory.begin() + cursor);
        HandOverAfterHeroine(true);
        return;
      }
    } else if (newly & gameConfig.padB) {
      PlaySlot(kSeCancel);
      break;
    }
    KitFlip();
  }
  b.battlePhase = 0;
}
