// Every list the heroine owns, filled to its limit through the game: the counters and
// the pick-ups that add to a list stop at its limit (a counter says so), and a save
// holding every list at its limit loads whole.
#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/story_points.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "inventory/counters.h"
#include "inventory/field_pick_ups.h"
#include "inventory/town_test_support.h"
#include "support/field_item_at_the_heroine.h"

namespace {

using town_test::Press;

// Lists are filled with records made without the data lists, which is quicker.
Item PlainItem(int type) {
  Item item;
  item.type = type;
  return item;
}

Badge PlainBadge(int id) {
  Badge badge;
  badge.id = id;
  return badge;
}

FieldItem BadgeLyingAtTheHeroine(int16_t id, int32_t flag) {
  return mirte_test::FieldItemAtTheHeroine(kFieldItemBadge, id, flag);
}

class ListLimits : public town_test::TownTest {};

// The limits as the save format and the game's rules state them, written out here so
// that a limit changed in the game fails the test.
constexpr int kBag = 10;         // items carried
constexpr int kBox = 999;        // items left at the deposit counter
constexpr int kBadges = 999;     // badges owned
constexpr int32_t kCopies = 99;  // copies of one card owned
constexpr int kDeckCards = 255;  // cards in one deck (deckMax is saved in a byte)

TEST_F(ListLimits, EachListFillsToItsLimitThroughTheGameAndASaveOfItLoadsWhole) {
  // One script for the whole round; each counter takes its own presses in turn.
  const std::string buy = Press("A", 5);         // the list, row 0, the quote, はい, thanks
  const std::string deposit = Press("A", 5);     // the same steps at the deposit counter
  const std::string refusal = Press("A");        // the one step that says no
  const std::string chosenThenRefused = Press("A", 3);  // greeting, row 0, the refusal
  StartWith("2 -\n" + buy + refusal + deposit + refusal + buy + buy + chosenThenRefused + Press("A") +
            Press("A") + Press("A", 2) + "40 -\n");
  SetNewGameValues();
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  f.storyProgress = kStoryAliceBeaten;  // the card counter sells card 7 first
  f.pickUpReach = 28;
  f.leftMargin = 16;
  p.heroX = 500;
  p.heroY = 300;
  p.money = 1000000;
  p.inventory.assign(kBag - 1, PlainItem(1));
  p.storageBox.assign(kBox - 1, PlainItem(2));
  p.badges.assign(kBadges - 1, PlainBadge(4));
  p.ownedCardCount[6] = kCopies - 1;

  RunItemShop();  // the tenth item
  ASSERT_EQ(p.inventory.size(), static_cast<size_t>(kBag));
  RunItemShop();  // refused: the bag is full
  ASSERT_EQ(p.inventory.size(), static_cast<size_t>(kBag));
  RunDepositCounter();  // the box's last place
  ASSERT_EQ(p.storageBox.size(), static_cast<size_t>(kBox));
  ASSERT_EQ(p.inventory.size(), static_cast<size_t>(kBag - 1));
  RunDepositCounter();  // refused: the box is full, and the bag keeps its items
  ASSERT_EQ(p.storageBox.size(), static_cast<size_t>(kBox));
  ASSERT_EQ(p.inventory.size(), static_cast<size_t>(kBag - 1));
  RunItemShop();  // the bag full again
  ASSERT_EQ(p.inventory.size(), static_cast<size_t>(kBag));
  const int32_t beforeCards = p.money;
  RunCardShop();  // the last copy of card 7 there is room for
  ASSERT_EQ(p.ownedCardCount[6], kCopies);
  ASSERT_EQ(p.money, beforeCards - CardShopPrice(7));
  RunCardShop();  // refused before the price is asked: nothing is paid
  ASSERT_EQ(p.ownedCardCount[6], kCopies);
  ASSERT_EQ(p.money, beforeCards - CardShopPrice(7));
  f.fieldItems = {BadgeLyingAtTheHeroine(7, 100)};
  PickUpFieldItems();  // the last badge there is room for
  ASSERT_EQ(p.badges.size(), static_cast<size_t>(kBadges));
  EXPECT_EQ(p.badges.back().id, 7);
  f.fieldItems = {BadgeLyingAtTheHeroine(8, 101)};
  PickUpFieldItems();  // shown, but not kept
  ASSERT_EQ(p.badges.size(), static_cast<size_t>(kBadges));
  p.peachCoins = 50;
  RunBadgeExchange();  // refused: no coins taken, nothing marked
  ASSERT_EQ(p.badges.size(), static_cast<size_t>(kBadges));
  EXPECT_EQ(p.peachCoins, 50);
  for (uint8_t bought : f.badgeExchangeBought) EXPECT_EQ(bought, 0);
  p.deckMax = kDeckCards;
  p.decks[0].assign(kCopies, 7);

  f.saveSlot = 1;
  ASSERT_TRUE(WriteSaveFile());
  const std::string saved = folder_.Read("savefile1.pat");
  ResetGameRecords();
  SetNewGameValues();
  f.saveSlot = 1;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(p.inventory.size(), static_cast<size_t>(kBag));
  EXPECT_EQ(p.storageBox.size(), static_cast<size_t>(kBox));
  EXPECT_EQ(p.badges.size(), static_cast<size_t>(kBadges));
  EXPECT_EQ(p.ownedCardCount[6], kCopies);
  EXPECT_EQ(p.decks[0].size(), static_cast<size_t>(kCopies));
  EXPECT_EQ(EncodeSaveFile(), saved);
}

}  // namespace
