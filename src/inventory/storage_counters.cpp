// The deposit and withdraw counters: one item at a time between the bag and the
// storage box, free of charge.
#include "core/item_data.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"

namespace {

// The price column is left empty because storing is free. Each row carries the item's icon, name
// and two description lines.
ShopList ListOf(const std::vector<Item>& items) {
  ShopList list;
  for (const Item& item : items) list.rows.push_back({item.icon, item.name, "", item.description1, item.description2});
  return list;
}

// Moves item `row` of `from` to the end of `to`; the items after it move up.
void MoveItem(std::vector<Item>& from, int row, std::vector<Item>& to) {
  // The item is appended as a copy before it is erased, and row must be a valid index into from.
  to.push_back(from[row]);
  from.erase(from.begin() + row);
}

}  // namespace

void RunDepositCounter() {
  PlayerState& p = playerState;
  CounterVisit visit(kShopKeeper);
  // Both checks come before any question, so the heroine is never asked to choose when the move
  // cannot happen.
  if (p.inventory.empty()) {
    CounterSays(visit, "預けられるものを何も持ってないみたいだね　　　　　", "預けるものができたらまた来てね！　");
    return;
  }
  if (p.storageBox.size() >= kStorageBoxLimit) {
    CounterSays(visit, "これ以上は預かれないよ　　　　　", "何か引き取ってからまた来てね！　");
    return;
  }
  if (!CounterSays(visit, "どれを預けるんだい？　　　")) return;
  // row indexes p.inventory directly: the list is built from it in order, and nothing changes it
  // before MoveItem.
  const int row = RunShopList(visit, ListOf(p.inventory));
  if (row < 0) return;
  if (!CounterSays(visit, "それを預けるかい？　", kEmptyLine, kEmptyLine, CounterBox::kMoney)) return;
  if (AskCounterYesNo(visit, "それを預けるかい？　", kEmptyLine, kEmptyLine, CounterBox::kMoney, true) != kYes) return;
  MoveItem(p.inventory, row, p.storageBox);
  CounterSays(visit, "それじゃ預かっておくよ　", kEmptyLine, kEmptyLine, CounterBox::kMoney);
}

void RunWithdrawCounter() {
  PlayerState& p = playerState;
  CounterVisit visit(kShopKeeper);
  if (p.storageBox.empty()) {
    CounterSays(visit, "今は何も預かってないよ　　　　　");
    return;
  }
  // The bag is checked against its limit before listing, because the withdrawn item is appended to
  // it.
  if (p.inventory.size() >= kInventoryLimit) {
    CounterSays(visit, "もちものがいっぱいみたいだね　　　　　", "使うか売るか預けるかしてからまた来てね！　");
    return;
  }
  if (!CounterSays(visit, "どれを持っていくんだい？　　　")) return;
  ShopList list = ListOf(p.storageBox);
  // Only the withdraw list scrolls; the deposit list is shown without it.
  list.scrolls = true;
  const int row = RunShopList(visit, list);
  if (row < 0) return;
  if (!CounterSays(visit, "それを持っていくかい？　", kEmptyLine, kEmptyLine, CounterBox::kMoney)) return;
  if (AskCounterYesNo(visit, "それを持っていくかい？　", kEmptyLine, kEmptyLine, CounterBox::kMoney, false) != kYes) {
    return;
  }
  // The withdrawn item goes to the end of the bag, and the storage box's later items move up one.
  MoveItem(p.storageBox, row, p.inventory);
  CounterSays(visit, "それじゃお返ししておくよ　", kEmptyLine, kEmptyLine, CounterBox::kMoney);
}
