// The item counter, whose prices rise with every purchase of a kind, and the sell
// counter, which buys any carried item back at a fixed price by its type.
#include <cstdio>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

namespace {

// Indexed by item type − 1, for types 1 to kItemTypeCount.
constexpr int32_t kSellPrices[kItemTypeCount] = {250, 1000, 7500, 800, 250, 1250};

std::string Yen(int32_t price) { return "￥" + std::to_string(price); }

ShopRow RowOf(const Item& item, std::string price) {
  return {item.icon, item.name, std::move(price), item.description1, item.description2};
}

// The offers built for one visit; the pictures of those not bought are freed with it.
struct Offers {
  std::vector<Item> items;
  ~Offers() {
    for (const Item& item : items) KitDeleteImage(item.icon);
  }
};

// Types outside the purchase table count as never bought.
int BoughtCount(int32_t type) {
  return (type >= 0 && type < kItemPurchaseSlots) ? fieldState.itemPurchaseCount[type] : 0;
}

}  // namespace

int32_t ItemSellPrice(int32_t type) { return (type >= 1 && type <= kItemTypeCount) ? kSellPrices[type - 1] : 0; }

// With a sell price of 1000, the first purchase costs 2000 and the fourth (bought 3) costs 5000. A
// type with no sell price costs 0.
int32_t ItemBuyPrice(int32_t type, int bought) { return (bought + 2) * ItemSellPrice(type); }

void RunItemShop() {
  PlayerState& p = playerState;
  CounterVisit visit(kShopKeeper);
  Offers offers;
  for (int32_t type : kItemShopOffers) offers.items.push_back(MakeItem(type));
  // The offers are built before this check, so their pictures are freed by Offers even when the
  // bag is full.
  if (p.inventory.size() >= kInventoryLimit) {
    CounterSays(visit, "もちものがいっぱいみたいだね　　　　　", "使うか売るか預けるかしてからまた来てね！　");
    return;
  }
  if (!CounterSays(visit, "どれが欲しいんだい？　　　")) return;
  ShopList list;
  for (const Item& item : offers.items) {
    list.rows.push_back(RowOf(item, Yen(ItemBuyPrice(item.type, BoughtCount(item.type)))));
  }
  const int row = RunShopList(visit, list);
  if (row < 0) return;
  Item& offer = offers.items[row];
  // The price is worked out again from the count, which matches the listed price since nothing has
  // been bought in between.
  const int32_t price = ItemBuyPrice(offer.type, BoughtCount(offer.type));
  char quote[64];
  std::snprintf(quote, sizeof quote, "それは%d円だよ！　　", price);
  if (!CounterSays(visit, quote, "買ってくかい？　", kEmptyLine, CounterBox::kMoney)) return;
  const int answer = AskCounterYesNo(visit, quote, "買ってくかい？　", kEmptyLine, CounterBox::kMoney, false);
  if (answer != kYes) return;
  if (p.money < price) {
    CounterSays(visit, "お金が足りないみたいだね　　　　　", "もっと稼いでからまた来てね！　");
    return;
  }
  // Paid and delivered together, before anything else is shown.
  p.money -= price;
  p.inventory.push_back(offer);
  offer.icon = -1;  // the picture stays with the bought item
  // The count stops at 255, so the price stops rising there: 257 times the sell price.
  uint8_t& count = fieldState.itemPurchaseCount[offer.type];
  if (count < 255) ++count;
  CounterSays(visit, "まいどあり～", kEmptyLine, kEmptyLine, CounterBox::kMoney);
}

void RunSellCounter() {
  PlayerState& p = playerState;
  CounterVisit visit(kShopKeeper);
  if (p.inventory.empty()) {
    CounterSays(visit, "売れるものを何も持ってないみたいだね　　　　　", "売るものができたらまた来てね！　");
    return;
  }
  if (!CounterSays(visit, "どれを売ってくれるんだい？　　　")) return;
  ShopList list;
  list.info = ShopInfo::kTwoLineBox;
  // List rows follow the bag's order, so the chosen row is also the bag index.
  for (const Item& item : p.inventory) list.rows.push_back(RowOf(item, Yen(ItemSellPrice(item.type))));
  const int row = RunShopList(visit, list);
  if (row < 0) return;
  const int32_t price = ItemSellPrice(p.inventory[row].type);
  char quote[64];
  std::snprintf(quote, sizeof quote, "それは%d円で買い取るよ！　　", price);
  if (!CounterSays(visit, quote, "売っちゃうかい？　", kEmptyLine, CounterBox::kMoney)) return;
  // Unlike the buy counter, B is accepted here; it ends the sale like no.
  if (AskCounterYesNo(visit, quote, "売っちゃうかい？　", kEmptyLine, CounterBox::kMoney, true) != kYes) return;
  // The icon is freed before the row is erased, while the item still holds it.
  p.money = AddHeld(p.money, price);
  KitDeleteImage(p.inventory[row].icon);
  p.inventory.erase(p.inventory.begin() + row);
  CounterSays(visit, "まいどあり～", kEmptyLine, kEmptyLine, CounterBox::kMoney);
}
