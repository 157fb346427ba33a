// The heroine's item command: the Inventory in the battle window, the chosen item's
// effect through her ItemEffectTable, and the item used up.
#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/command_panel.h"
#include "battle/scene_drawing.h"
#include "core/list_menu.h"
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
  DrawBattleBehindWindow(windowPicture);
  DrawBattleItemList();
  DrawRowCursor(static_cast<uint8_t>(cursor));
  if (cursor < static_cast<int>(items.size()))
    DrawDescriptionBox(items[cursor].description1.c_str(), items[cursor].description2.c_str());
}

// A on an item: the return gate cannot be used in a battle (Cancel), an item without
// a battle effect is refused.
RowAnswer ItemAnswer(int row) {
  const int type = playerState.inventory[row].type;
  if (type == kItemReturnGate) {
    PlaySlot(kSeCancel);
    return RowAnswer::kStay;
  }
  return HeroineItemEffect(type) ? RowAnswer::kChoose : RowAnswer::kRefuse;
}

}  // namespace

void HeroineItemCommand() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  if (p.inventory.empty()) {
    b.battlePhase = 0;
    return;
  }
  ListMenu menu;
  menu.rows = static_cast<int>(p.inventory.size());
  menu.bothMoves = false;
  menu.drawBeforeInput = [&window](const ListMenu& m) { DrawItemWindow(window.Handle(), m.cursor); };
  menu.answer = ItemAnswer;
  PadEdges pad = PadEdges::Settled();
  const int row = RunListMenu(menu, pad);
  if (row < 0) {
    b.battlePhase = 0;
    return;
  }

  b.battlePhase = 2;
  if (HeroineItemEffect(p.inventory[row].type)(static_cast<int8_t>(row)) == -1) {
    b.battlePhase = 0;
    return;
  }
  if (row < static_cast<int>(p.inventory.size())) p.inventory.erase(p.inventory.begin() + row);
  HandOverAfterHeroine(true);
}
