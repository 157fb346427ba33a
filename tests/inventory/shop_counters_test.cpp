// The shop's counters: prices and offers, purchases and sales with money and items
// kept whole (also when the window closes in the middle), the storage box, and a visit
// from the town's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/font_table.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/side_game_hooks.h"
#include "core/sprite_bank.h"
#include "core/state_dump.h"
#include "inventory/counters.h"
#include "kit/kit_host.h"
#include "inventory/town_test_support.h"

namespace {

using town_test::Carry;
using town_test::Press;
using town_test::Types;

TEST(ItemCounterPrices, RiseByTheSellPriceWithEveryPurchaseOfAKind) {
  struct Case {
    int type, bought, price;
  } const cases[] = {{1, 0, 500},  {2, 0, 2000}, {5, 0, 500},          {6, 0, 2500},
                     {1, 1, 750},  {2, 3, 5000}, {1, 255, 257 * 250},  {6, 255, 257 * 1250}};
  for (const Case& c : cases) EXPECT_EQ(ItemBuyPrice(c.type, c.bought), c.price) << c.type << " after " << c.bought;
}

TEST(ItemCounterPrices, TheSellCounterPaysByType) {
  const int32_t prices[] = {0, 250, 1000, 7500, 800, 250, 1250, 0};
  for (int type = 0; type <= 7; ++type) EXPECT_EQ(ItemSellPrice(type), prices[type]) << type;
}

TEST(CardCounterOffers, GrowWithTheStoryAndWithTheCardsOwned) {
  struct Case {
    int story;
    std::vector<int> owned;
    std::vector<int> offers;
  } const cases[] = {
      {0, {}, {}},
      {1, {}, {7, 8}},
      {8, {}, {7, 8, 10, 11, 14}},
      {16, {}, {7, 8, 10, 11, 14, 12}},
      {22, {}, {7, 8, 10, 11, 14, 12, 13}},
      {2, {3}, {3, 7, 8}},
      {2, {18, 3, 9, 15, 16}, {3, 7, 8, 18}},  // 9, 15 and 16 are never sold
      {22, {25, 1, 17}, {1, 7, 8, 10, 11, 14, 12, 13, 17, 25}},
  };
  for (const Case& c : cases) {
    int32_t owned[kCardIdCount] = {};
    for (int id : c.owned) owned[id - 1] = 1;
    EXPECT_EQ(CardShopOffers(c.story, owned), c.offers) << "story " << c.story;
  }
}

TEST(CardCounterOffers, EveryOfferHasAPriceAndTheListedLines) {
  const int32_t prices[][2] = {{1, 4000}, {7, 2000}, {10, 5000}, {11, 3000}, {12, 6000}, {13, 10000},
                               {17, 16000}, {18, 25000}, {19, 25000}, {20, 30000}, {25, 30000}};
  for (const auto& p : prices) EXPECT_EQ(CardShopPrice(p[0]), p[1]) << p[0];
  const char *line1 = nullptr, *line2 = nullptr;
  CardShopLines(7, line1, line2);
  EXPECT_STREQ(line1, "霊力を全回復する");
  CardShopLines(21, line1, line2);
  EXPECT_STREQ(line1, "");
  EXPECT_STREQ(line2, "");
}

// The counters called directly, with a script of presses.
class ShopCounters : public town_test::TownTest {
 protected:
  void StartWith(const std::string& presses) { TownTest::StartWith("2 -\n" + presses); }
};

// The item counter's presses that buy offer `row`: the greeting, the list, the quote,
// はい and the thanks.
std::string BuyRow(int row) { return Press("A") + Press("down", row) + Press("A", 4); }

TEST_F(ShopCounters, APurchaseWithExactlyThePriceLeavesNoMoneyAndRaisesTheKindsPrice) {
  StartWith(BuyRow(0));
  playerState.money = 500;
  RunItemShop();
  EXPECT_EQ(playerState.money, 0);
  EXPECT_EQ(Types(playerState.inventory), std::vector<int32_t>{1});
  EXPECT_EQ(fieldState.itemPurchaseCount[1], 1);
  EXPECT_EQ(fieldState.itemPurchaseCount[2], 0);
  EXPECT_EQ(ItemBuyPrice(1, fieldState.itemPurchaseCount[1]), 750);
}

TEST_F(ShopCounters, TheCountStopsAt255AndThePriceWithIt) {
  StartWith(BuyRow(0));
  playerState.money = 1000000;
  fieldState.itemPurchaseCount[1] = 255;
  RunItemShop();
  EXPECT_EQ(playerState.money, 1000000 - 257 * 250);
  EXPECT_EQ(fieldState.itemPurchaseCount[1], 255);
}

TEST_F(ShopCounters, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    void (*counter)();
    std::vector<int32_t> carried, stored;
    int32_t money;
    std::string presses;
  } const cases[] = {
      {"too little money", RunItemShop, {}, {}, 499, BuyRow(0)},
      {"いいえ", RunItemShop, {}, {}, 5000, Press("A", 3) + Press("down") + Press("A", 2)},
      {"a full bag", RunItemShop, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, 5000, Press("A", 6)},
      {"nothing to sell", RunSellCounter, {}, {}, 0, Press("A", 6)},
      {"B at the sale question", RunSellCounter, {3}, {}, 0, Press("A", 3) + Press("B") + Press("A", 3)},
      {"nothing to deposit", RunDepositCounter, {}, {}, 0, Press("A", 6)},
      {"いいえ to the deposit", RunDepositCounter, {2}, {}, 0, Press("A", 3) + Press("down") + Press("A", 2)},
      {"nothing stored, a full bag", RunWithdrawCounter, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, 0, Press("A", 6)},
      {"a full bag", RunWithdrawCounter, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2}, 0, Press("A", 6)},
      {"a card without the money", RunCardShop, {}, {}, 1999, Press("A", 6)},
  };
  for (const Case& c : cases) {
    StartWith(c.presses);
    fieldState.storyProgress = 9;
    Carry(playerState.inventory, c.carried);
    Carry(playerState.storageBox, c.stored);
    playerState.money = c.money;
    c.counter();
    EXPECT_EQ(playerState.money, c.money) << c.what;
    EXPECT_EQ(Types(playerState.inventory), c.carried) << c.what;
    EXPECT_EQ(Types(playerState.storageBox), c.stored) << c.what;
    EXPECT_EQ(fieldState.itemPurchaseCount[1], 0) << c.what;
    EXPECT_EQ(playerState.ownedCardCount[6], 0) << c.what;
  }
}

TEST_F(ShopCounters, BAtAQuestionLeavesOnlyTheCountersThatAllowIt) {
  // B at the question, then A: where B does nothing the A answers はい and the trade is
  // made; where B leaves, the A comes after the counter has returned.
  struct Case {
    const char* what;
    void (*counter)();
    std::vector<int32_t> carried, stored;
    int32_t money;
    std::vector<int32_t> carriedAfter, storedAfter;
    int32_t moneyAfter;
  } const cases[] = {
      {"the purchase: B does nothing", RunItemShop, {}, {}, 5000, {1}, {}, 4500},
      {"the withdrawal: B does nothing", RunWithdrawCounter, {}, {2}, 0, {2}, {}, 0},
      {"the sale: B leaves", RunSellCounter, {3}, {}, 0, {3}, {}, 0},
      {"the deposit: B leaves", RunDepositCounter, {2}, {}, 0, {2}, {}, 0},
  };
  for (const Case& c : cases) {
    StartWith(Press("A", 3) + Press("B") + Press("A", 2));
    Carry(playerState.inventory, c.carried);
    Carry(playerState.storageBox, c.stored);
    playerState.money = c.money;
    c.counter();
    EXPECT_EQ(playerState.money, c.moneyAfter) << c.what;
    EXPECT_EQ(Types(playerState.inventory), c.carriedAfter) << c.what;
    EXPECT_EQ(Types(playerState.storageBox), c.storedAfter) << c.what;
  }
}

TEST_F(ShopCounters, TheWindowClosingAtAnyPressPaysAndDeliversBothOrNeither) {
  // The purchase is made by the fourth press (はい); the script ends after k presses.
  for (int k = 0; k <= 6; ++k) {
    StartWith(Press("A", k));
    playerState.money = 600;
    RunItemShop();
    const bool bought = k >= 4;
    EXPECT_EQ(playerState.money, bought ? 100 : 600) << k;
    EXPECT_EQ(playerState.inventory.size(), bought ? 1u : 0u) << k;
    EXPECT_EQ(fieldState.itemPurchaseCount[1], bought ? 1 : 0) << k;
  }
  for (int k = 0; k <= 5; ++k) {
    StartWith(Press("A", k));
    Carry(playerState.inventory, {2});
    RunSellCounter();
    const bool sold = k >= 4;
    EXPECT_EQ(playerState.money, sold ? 1000 : 0) << k;
    EXPECT_EQ(playerState.inventory.size(), sold ? 0u : 1u) << k;
  }
}

TEST_F(ShopCounters, SellingPaysByTypeAndKeepsTheOrderOfTheRest) {
  StartWith(Press("A") + Press("down") + Press("A", 4));
  Carry(playerState.inventory, {3, 4, 1});
  playerState.money = 10;
  RunSellCounter();
  EXPECT_EQ(playerState.money, 810);
  EXPECT_EQ(Types(playerState.inventory), (std::vector<int32_t>{3, 1}));
}

TEST_F(ShopCounters, TheMoneyIsHeldAtItsLargestValue) {
  StartWith(Press("A", 5));
  Carry(playerState.inventory, {3});
  playerState.money = 2147480000;
  RunSellCounter();
  EXPECT_EQ(playerState.money, 2147483647);
  EXPECT_TRUE(playerState.inventory.empty());
}

TEST_F(ShopCounters, DepositedItemsComeBackInTheirOrderToTheEndOfTheBag) {
  // Deposit the second, then the first carried item; withdraw the first stored.
  StartWith(Press("A") + Press("down") + Press("A", 4));
  Carry(playerState.inventory, {1, 2, 5});
  RunDepositCounter();
  EXPECT_EQ(Types(playerState.inventory), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(Types(playerState.storageBox), std::vector<int32_t>{2});
  StartWith(Press("A", 5));
  Carry(playerState.inventory, {1, 5});
  Carry(playerState.storageBox, {2});
  RunDepositCounter();
  EXPECT_EQ(Types(playerState.storageBox), (std::vector<int32_t>{2, 1}));
  StartWith(Press("A", 5));
  Carry(playerState.inventory, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  Carry(playerState.storageBox, {2, 1});
  RunWithdrawCounter();
  EXPECT_EQ(playerState.inventory.size(), 10u);
  EXPECT_EQ(playerState.inventory.back().type, 2);
  EXPECT_EQ(Types(playerState.storageBox), std::vector<int32_t>{1});
}

TEST_F(ShopCounters, TheWithdrawListScrollsAndWrapsToTheLastStoredItem) {
  // Twelve stored: Up on the first row chooses the last.
  StartWith(Press("A") + Press("up") + Press("A", 4));
  Carry(playerState.storageBox, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6});
  RunWithdrawCounter();
  EXPECT_EQ(Types(playerState.inventory), std::vector<int32_t>{6});
  EXPECT_EQ(playerState.storageBox.size(), 11u);
}

TEST_F(ShopCounters, ACardIsBoughtByItsRowAmongTheStorysOffers) {
  // Story point 8: 7, 8, 10, 11, 14; the third row is card 10 at 5000.
  StartWith(Press("A") + Press("down", 2) + Press("A", 4));
  fieldState.storyProgress = 8;
  playerState.money = 5000;
  RunCardShop();
  EXPECT_EQ(playerState.money, 0);
  EXPECT_EQ(playerState.ownedCardCount[9], 1);
}

TEST_F(ShopCounters, TheCardListScrollsToItsLastOfferFromTheTop) {
  // Twelve offers (cards 1 to 6 owned at story point 16): Up from the top is card 12.
  StartWith(Press("A") + Press("up") + Press("A", 4));
  fieldState.storyProgress = 16;
  for (int id = 1; id <= 6; ++id) playerState.ownedCardCount[id - 1] = 1;
  playerState.money = 6000;
  RunCardShop();
  EXPECT_EQ(playerState.money, 0);
  EXPECT_EQ(playerState.ownedCardCount[11], 1);
}

// Every card the counter sells, also those only the world hands out (sold while one is
// owned, as a chest or a scene leaves it): its row names it and shows its price after
// "￥", the quote
// names it, and exactly that much buys a copy. At story point 22 the story's offers are
// 7, 8, 10, 11, 14, 12 and 13; an owned card of 1 to 6 comes before them, of 17 on after.
TEST_F(ShopCounters, EveryCardSellsAtItsTablesPrice) {
  struct Offer {
    int id;
    int32_t price;
  } const offers[] = {{1, 4000},   {2, 4000},   {3, 4000},   {4, 4000},   {5, 4000},   {6, 4000},
                      {7, 2000},   {8, 4000},   {10, 5000},  {11, 3000},  {12, 6000},  {13, 10000},
                      {14, 4000},  {17, 16000}, {18, 25000}, {19, 25000}, {20, 30000}, {21, 30000},
                      {22, 30000}, {23, 30000}, {24, 30000}, {25, 30000}};
  const std::vector<int> story = {7, 8, 10, 11, 14, 12, 13};
  for (const Offer& o : offers) {
    SCOPED_TRACE(testing::Message() << "card " << o.id);
    const bool fromTheWorld = o.id <= 6 || o.id >= 17;
    const int row = o.id <= 6 ? 0 : o.id >= 17 ? static_cast<int>(story.size())
                                               : static_cast<int>(std::find(story.begin(), story.end(), o.id) - story.begin());
    StartWith(Press("A") + Press("down", row) + Press("A", 4));
    fieldState.storyProgress = 22;
    if (fromTheWorld) playerState.ownedCardCount[o.id - 1] = 1;
    playerState.money = o.price;
    CreateFontTable(spriteBank);  // the game's fonts, for the texts to be drawn
    std::vector<kit::DrawnText> texts;
    kit::WatchDrawnTexts([&texts](const kit::DrawnText& text) {
      if (text.shown) texts.push_back(text);
    });
    RunCardShop();
    kit::WatchDrawnTexts(nullptr);
    EXPECT_EQ(playerState.money, 0);
    EXPECT_EQ(playerState.ownedCardCount[o.id - 1], fromTheWorld ? 2 : 1);
    const std::string listed = "￥" + std::to_string(o.price);
    const std::string quote = "それは" + std::to_string(o.price) + "円だよ！　　";
    bool named = false, shown = false, quoted = false;
    for (const kit::DrawnText& text : texts) {
      named = named || (text.x == 210 && text.y == 60 + 24 * row && text.text == playerState.cardNames[o.id - 1]);
      shown = shown || (text.x == 390 && text.y == 60 + 24 * row && text.text == listed);
      quoted = quoted || text.text == quote;
    }
    EXPECT_TRUE(named) << "its row does not name it";
    EXPECT_TRUE(shown) << "its row does not show " << o.price;
    EXPECT_TRUE(quoted) << "the quote does not name " << o.price;
  }
}

TEST(ShopMenu, OffersItsSevenRowsInOrder) {
  const char* const texts[] = {"アイテムをかいにきた", "カードをかいにきた", "うりにきた", "あずけにきた",
                               "ひきとりにきた", "ゲームであそぶ", "なんでもない"};
  ASSERT_EQ(ShopMenuRows().size(), 7u);
  for (size_t r = 0; r < 7; ++r) EXPECT_STREQ(ShopMenuRows()[r].text, texts[r]) << r;
}

int puzzleCornerRuns = 0;

TEST_F(ShopCounters, UpFromTheFirstRowLeavesAndThePuzzleRowEndsTheVisit) {
  // Up from row 0 is "なんでもない"; Up twice is the puzzle, after which the keeper says
  // nothing more (the next A would otherwise be taken by "他に用はあるかい？").
  const auto connected = sideGames.RunPuzzleCorner;
  sideGames.RunPuzzleCorner = [] { ++puzzleCornerRuns; };
  StartWith(Press("A", 2) + Press("up", 2) + Press("A") + Press("A") + Press("B"));
  puzzleCornerRuns = 0;
  RunShopCounter();
  EXPECT_EQ(puzzleCornerRuns, 1);
  StartWith(Press("A", 2) + Press("up") + Press("A") + Press("A", 4));
  puzzleCornerRuns = 0;
  playerState.money = 1000;
  RunShopCounter();
  EXPECT_EQ(puzzleCornerRuns, 0);
  EXPECT_EQ(playerState.money, 1000);
  EXPECT_TRUE(playerState.inventory.empty());
  sideGames.RunPuzzleCorner = connected;
}

// A visit from the field: A beside the keeper, "うりにきた" twice (the menu opens again on
// the row last chosen), then B.
class ShopVisit : public town_test::TownTest {};

TEST_F(ShopVisit, TwoSalesFromTheFieldShowInTheStateDump) {
  const std::string sale = Press("A", 5);  // which one, the first row, the quote, はい, thanks
  StartWith("150 -\n" + Press("A", 3) + Press("down", 2) + Press("A") + sale + Press("A") + Press("A") + sale +
            Press("A") + Press("B") + "30 -\n");
  EnterBuilding(9, town_test::kShopDoor);
  ASSERT_EQ(fieldState.room, 2);
  StandBeside(0);
  Carry(playerState.inventory, {1, 2});
  PlayField();
  const std::string dump = GameStateJson();
  EXPECT_NE(dump.find("\"money\": 1250"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"inventory\": []"), std::string::npos) << dump;
  EXPECT_EQ(fieldState.room, 2);
}

}  // namespace
