// The items tab: the bag as a grid of two columns, used outside battle.
#include "inventory/items_tab.h"

#include <algorithm>
#include <cstdio>

#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

namespace {

// The tab's state while the grid has the cursor, beside kTabBar and kTabClosing.
constexpr int kItemGrid = 1;

// Item i sits in column i % 2 and row i / 2: item 5 is at x 300, y 140 from the grid's origin.
int ColumnX(int i) { return i % 2 == 0 ? 0 : 300; }
int RowY(int i) { return 70 * (i / 2); }

void DrawItemPage() {
  DrawMenuTabs();
  // The frame's text box is held for the rest of the page's drawing.
  const WindowTextBox frame = MenuFrameTextBox();
  DrawItemIcons();
  const Inventory& bag = playerState.inventory;
  for (size_t i = 0; i < bag.size(); ++i) {
    if (bag[i].type == kItemNone) continue;
    const int n = static_cast<int>(i);
    KitDrawText(110 + ColumnX(n), 65 + RowY(n), bag[i].name, MenuInk(), Font(1));
  }
}

// The icon is freed before the erase; the row must be in the bag.
void RemoveItem(int row) {
  Inventory& bag = playerState.inventory;
  KitDeleteImage(bag[row].icon);
  bag.erase(bag.begin() + row);
}

// What an item restores: the HP of a peach, or 0 for the potion.
int HealAmount(int type) {
  switch (type) {
    case kItemPeach: return 5;
    case kItemLargePeach: return 15;
    case kItemBigPeach: return 50;
    default: return 0;
  }
}

// 60 frames of the page with the used item's lines and the notice of what it did.
void ShowHealNotice(const Item& used) {
  char notice[64];
  if (used.type == kItemPotion)
    std::snprintf(notice, sizeof notice, "霊力が全回復した！");
  else
    std::snprintf(notice, sizeof notice, "HPが%d回復した！", HealAmount(used.type));
  const int width = KitMeasureTextFormattedDefault("%s", notice);
  for (int frame = 0; frame < 60 && KitProcessMessages() == 0; ++frame) {
    DrawItemPage();
    DrawMenuInfoBox(used.description1.c_str(), used.description2.c_str());
    DrawMenuNotice(notice, width);
    KitFlip();
  }
}

void UseHealingItem(int row) {
  PlayerState& p = playerState;
  // A copy, because RemoveItem below erases the bag's row.
  const Item used = p.inventory[row];
  PlaySlot(kSeHeal);
  ShowHealNotice(used);
  if (used.type == kItemPotion)
    p.spirit = p.maxSpirit;
  else
    p.hp = std::min(p.hp + HealAmount(used.type), p.maxHp);
  RemoveItem(row);
  // An emptied bag sends the tab back to its bar, as the grid cannot show a cursor.
  if (p.inventory.empty()) pauseMenu.itemsState = kTabBar;
}

bool BagHasItems() { return !playerState.inventory.empty(); }

bool RunItemsTabBar() { return RunTabBarState(pauseMenu.itemsState, DrawItemPage, BagHasItems()); }

// The bag is re-read each frame, and the cursor is clamped to it, because a used item shrinks it.
void RunItemGrid() {
  const Inventory& bag = playerState.inventory;
  int cursor = 0;
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    if (bag.empty()) {
      pauseMenu.itemsState = kTabBar;
      return;
    }
    pad.Read();
    const int rows = static_cast<int>(bag.size());
    cursor = std::clamp(cursor, 0, rows - 1);
    DrawItemPage();
    DrawMenuCursor(10 + ColumnX(cursor), 60 + RowY(cursor));
    DrawMenuInfoBox(bag[cursor].description1.c_str(), bag[cursor].description2.c_str());
    if (pad.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      if (bag[cursor].type == kItemThunder) {
        PlaySlot(kSeBubu);  // thunder is for battles only
      } else {
        // A use ends the grid's loop; RunItemsTab calls it again on the next pass.
        UseItemFromMenu(cursor);
        return;
      }
    } else if (pad.Pressed(gameConfig.padB)) {
      PlaySlot(kSeCancel);
      pauseMenu.itemsState = kTabBar;
      return;
    }
    // Several directions pressed on one frame are applied in this order, each playing the cursor
    // sound.
    for (int direction : {kPadRight, kPadLeft, kPadUp, kPadDown}) {
      if (!pad.Pressed(direction)) continue;
      cursor = MoveItemCursor(cursor, direction, rows);
      PlaySlot(kSeMoveCursor);
    }
    KitFlip();
    pad.Roll();
  }
}

}  // namespace

// Left and right step one item, and up and down step two, which is one row of the two columns.
// With 5 items, down from 3 stops at 4 and right from 4 stays at 4. An empty bag keeps the cursor
// at 0.
int MoveItemCursor(int cursor, int direction, int rows) {
  const int last = std::max(rows - 1, 0);
  switch (direction) {
    case kPadRight: return std::min(cursor + 1, last);
    case kPadLeft: return std::max(cursor - 1, 0);
    case kPadUp: return std::max(cursor - 2, 0);
    case kPadDown: return std::min(cursor + 2, last);
    default: return cursor;
  }
}

void DrawItemIcons() {
  const Inventory& bag = playerState.inventory;
  for (size_t i = 0; i < bag.size(); ++i) {
    if (bag[i].type == kItemNone) continue;
    const int n = static_cast<int>(i);
    KitDrawImage(50 + ColumnX(n), 50 + RowY(n), bag[i].icon, 1);
  }
}

void UseItemFromMenu(int row) {
  PlayerState& p = playerState;
  if (row < 0 || row >= static_cast<int>(p.inventory.size())) return;
  switch (p.inventory[row].type) {
    case kItemReturnGate:
      PlaySlot(kSeSelect);
      // The tab is marked closing before the item leaves and the town return begins, so
      // RunItemsTab reports it closing.
      pauseMenu.itemsState = kTabClosing;
      RemoveItem(row);
      pauseMenu.fieldReloadRequest = 1;
      ReturnToTown();
      return;
    case kItemPeach:
    case kItemLargePeach:
    case kItemBigPeach:
    case kItemPotion:
      UseHealingItem(row);
      return;
    default:
      PlaySlot(kSeBubu);  // nothing this bag may use here
      return;
  }
}

bool RunItemsTab() {
  KitSetDefaultFontSize(20);
  int8_t& state = pauseMenu.itemsState;
  // Any state other than the grid or closing starts again at the tab bar.
  if (state != kItemGrid && state != kTabClosing) state = kTabBar;
  if (state == kTabBar) return RunItemsTabBar();
  if (state == kItemGrid) RunItemGrid();
  // True only when the tab is closing.
  return state == kTabClosing;
}
