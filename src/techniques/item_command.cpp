// The item commands of the heroine and the partner: the Inventory in the battle
// window, the chosen item's effect through the side's ItemEffectTable, and the item
// used up.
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
#include "techniques/partner_commands.h"
#include "techniques/item_effects.h"
#include "techniques/technique_frame.h"

namespace {

using EffectLookup = ItemEffect (*)(int itemType);

void DrawItemWindow(int windowPicture, int cursor, bool hud) {
  const Inventory& items = playerState.inventory;
  DrawBattleBehindWindow(windowPicture, hud);
  DrawBattleItemList();
  DrawRowCursor(static_cast<uint8_t>(cursor));
  if (cursor < static_cast<int>(items.size()))
    DrawDescriptionBox(items[cursor].description1.c_str(), items[cursor].description2.c_str());
}

// A on an item: the return gate cannot be used in a battle (Cancel), an item without
// a battle effect is refused.
RowAnswer ItemAnswer(int row, EffectLookup effectOf) {
  const int type = playerState.inventory[row].type;
  if (type == kItemReturnGate) {
    PlaySlot(kSeCancel);
    return RowAnswer::kStay;
  }
  return effectOf(type) ? RowAnswer::kChoose : RowAnswer::kRefuse;
}

// The window and the effect; true when an item was used (and taken from the
// Inventory), false when the player left or the effect was cancelled.
bool UseItemFromWindow(EffectLookup effectOf, bool hud) {
  PlayerState& p = playerState;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  if (p.inventory.empty()) return false;
  ListMenu menu;
  menu.rows = static_cast<int>(p.inventory.size());
  menu.bothMoves = false;
  menu.drawBeforeInput = [&window, hud](const ListMenu& m) { DrawItemWindow(window.Handle(), m.cursor, hud); };
  menu.answer = [effectOf](int row) { return ItemAnswer(row, effectOf); };
  PadEdges pad = PadEdges::Settled();
  const int row = RunListMenu(menu, pad);
  if (row < 0) return false;

  battleState.battlePhase = 2;
  if (effectOf(p.inventory[row].type)(static_cast<int8_t>(row)) == -1) return false;
  if (row < static_cast<int>(p.inventory.size())) p.inventory.erase(p.inventory.begin() + row);
  return true;
}

}  // namespace

void HeroineItemCommand() {
  if (UseItemFromWindow(HeroineItemEffect, true))
    HandOverAfterHeroine(true);
  else
    battleState.battlePhase = 0;
}

void PartnerItemCommand() {
  battleState.battlePhase = 2;
  if (UseItemFromWindow(PartnerItemEffect, false))
    EndPartnerAction();
  else
    battleState.battlePhase = 1;
}
