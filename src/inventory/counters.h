// The town's counters and paid services.
#pragma once

#include <cstdint>
#include <vector>

// ---- the shop's counter menu (shop_counter.cpp) -----------------------------------

// A visit of the shop's keeper: greeting, then the menu and its services in turn until
// the player leaves (or a row that ends the visit).
void RunShopCounter();

// What the visit does after a row's service.
enum class AfterShopRow : uint8_t {
  kAskAgain,  // "他に用はあるかい？" and the menu again, on the same row
  kEndVisit,  // the visit ends
};

// One row of the counter menu. A row is added by a line of the table
// (shop_counter.cpp); the menu wraps over however many rows it holds.
struct ShopMenuRow {
  const char* text;
  void (*service)();  // nullptr: the row only leaves (Cancel)
  AfterShopRow after;
};
const std::vector<ShopMenuRow>& ShopMenuRows();

// ---- the counters (item_counters.cpp, card_counter.cpp, storage_counters.cpp) ------

void RunItemShop();
void RunSellCounter();
void RunCardShop();
void RunDepositCounter();
void RunWithdrawCounter();

// The item counter's offers, in order, and what an item costs or fetches.
inline constexpr int32_t kItemShopOffers[] = {1, 2, 5, 6};
// The sell counter's price of an item type (0 for a type it does not know).
int32_t ItemSellPrice(int32_t type);
// The item counter's price of a type after `bought` purchases of it: (bought + 2) times
// the sell price.
int32_t ItemBuyPrice(int32_t type, int bought);

// The card counter's offers for a story point and the copies owned (by card id - 1).
std::vector<int> CardShopOffers(int storyProgress, const int32_t ownedCardCount[]);
// The card counter's price of a card, and its own two lines of a card.
int32_t CardShopPrice(int id);
void CardShopLines(int id, const char*& line1, const char*& line2);

// ---- the badge exchange and repair (badge_exchange.cpp) ----------------------------

void RunBadgeExchange();
void RunBadgeRepair();

struct ExchangeOffer {
  int badgeId;
  const char* name;
  int coins;
  int bp;
  const char* line1;
  const char* line2;
};
extern const ExchangeOffer kExchangeOffers[14];

// ---- the status service, the inn and the home bed ----------------------------------

void RunStatusShop();
void RunInn();
void RestInHomeBed();
