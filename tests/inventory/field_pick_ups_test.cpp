// Field pick-ups: what each kind gives, items taken in list order and once, and the
// discard menu of the eleventh item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "field/stage_data.h"
#include "inventory/field_pick_ups.h"
#include "inventory/town_test_support.h"

namespace {

using town_test::Carry;
using town_test::Press;
using town_test::Types;

// Builds a lying field item whose place defaults to (500, 300), where the fixture puts the
// heroine, so an item made without a place lies right on her.
FieldItem Lying(uint8_t kind, int16_t id, int32_t flag, double x = 500, double y = 300) {
  FieldItem item;
  item.kind = kind;
  item.id = id;
  item.flag = flag;
  item.x = x;
  item.y = y;
  return item;
}

// Each test starts the town script, then sets the heroine at (500, 300) with a pick-up reach of 28
// and a left margin of 16.
class PickUps : public town_test::TownTest {
 protected:
  // The field values are written after the base StartWith, so they are the ones the pick-up code
  // reads, whatever the start left there.
  void StartWith(const std::string& presses) {
    TownTest::StartWith("2 -\n" + presses);
    fieldState.pickUpReach = 28;
    fieldState.leftMargin = 16;
    playerState.heroX = 500;
    playerState.heroY = 300;
  }
};

// CollectFieldItem returns the banner texts and files each kind in its own place. An item goes to
// the bag, a key does not go to the bag, a badge is added unworn, a card raises its owned count
// and a coin raises peachCoins.
TEST_F(PickUps, EachKindGoesWhereItBelongsWithItsTexts) {
  StartWith("");
  struct Case {
    uint8_t kind;
    int16_t id;
    const char* name;
    const char* line1;
  } const cases[] = {
      {kFieldItemItem, 1, "モモ", "HPが5回復する"},
      {kFieldItemKey, 1, "たからばこのカギ", "鍵付き宝箱を開けるための鍵"},
      {kFieldItemKey, 4, "バッジのかけら３", "何かのバッジらしきものの欠片"},
      {kFieldItemBadge, 7, "タマーニゼッペキ", "みるてがガードに成功すると、"},
      {kFieldItemCard, 3, "連斬", "一定時間内にAボタンを連打した回数だけ剣で斬りつけて攻撃する"},
      {kFieldItemPeachCoin, 0, "ピーチコイン", "桃をあしらったコイン。"},
  };
  for (const Case& c : cases) {
    const PickUpTexts texts = CollectFieldItem(Lying(c.kind, c.id, 0));
    EXPECT_EQ(texts.name, c.name) << int(c.kind);
    EXPECT_EQ(texts.line1, c.line1) << int(c.kind);
  }
  // A key is collected a second time here, and the bag still holds only the one item afterwards,
  // so keys never land in the bag.
  EXPECT_EQ(CollectFieldItem(Lying(kFieldItemKey, 1, 0)).line2, "");
  EXPECT_EQ(Types(playerState.inventory), std::vector<int32_t>{1});
  ASSERT_EQ(playerState.badges.size(), 1u);
  EXPECT_EQ(playerState.badges[0].id, 7);
  // The badge's cost of 3 comes from the badge data for id 7, not from the FieldItem, which
  // carries no cost.
  EXPECT_EQ(playerState.badges[0].cost, 3);
  EXPECT_EQ(playerState.badges[0].equipped, 0);
  // Owned card counts are indexed by card id minus one: card 3 is counted at index 2.
  EXPECT_EQ(playerState.ownedCardCount[2], 1);
  EXPECT_EQ(playerState.peachCoins, 1);
  // Ids outside their kind's range give nothing.
  for (const FieldItem& bad : {Lying(kFieldItemItem, 7, 0), Lying(kFieldItemBadge, 32, 0),
                               Lying(kFieldItemCard, 0, 0), Lying(kFieldItemKey, 9, 0)}) {
    // Item 7, badge 32, card 0 and key 9 each return an empty name, and the following checks show
    // that no list grew.
    EXPECT_EQ(CollectFieldItem(bad).name, "");
  }
  EXPECT_EQ(playerState.inventory.size(), 1u);
  EXPECT_EQ(playerState.badges.size(), 1u);
  // Counts stop at what the save keeps.
  playerState.peachCoins = 65535;
  playerState.ownedCardCount[0] = 2147483647;
  CollectFieldItem(Lying(kFieldItemPeachCoin, 0, 0));
  CollectFieldItem(Lying(kFieldItemCard, 1, 0));
  EXPECT_EQ(playerState.peachCoins, 65535);
  EXPECT_EQ(playerState.ownedCardCount[0], 2147483647);
}

// The first and third items are taken and the middle one, 56 across, is not. Its flag stays 0 and
// it alone remains in fieldItems. The coin is counted although the script ends on its banner.
TEST_F(PickUps, ItemsInReachAreTakenInListOrderEachWithItsBanner) {
  // Two in reach, one just out of it (56 across); one banner each.
  StartWith(Press("A"));  // only the first banner is confirmed before the script ends
  fieldState.fieldItems = {Lying(kFieldItemItem, 5, 60, 540, 310), Lying(kFieldItemItem, 1, 61, 556, 300),
                           Lying(kFieldItemPeachCoin, 0, 62, 470, 269)};
  PickUpFieldItems();
  EXPECT_EQ(Types(playerState.inventory), std::vector<int32_t>{5});
  EXPECT_EQ(playerState.peachCoins, 1);
  EXPECT_EQ(fieldState.storyFlags[60], 1);
  EXPECT_EQ(fieldState.storyFlags[61], 0);
  EXPECT_EQ(fieldState.storyFlags[62], 1);
  ASSERT_EQ(fieldState.fieldItems.size(), 1u);
  EXPECT_EQ(fieldState.fieldItems[0].flag, 61);
}

TEST_F(PickUps, EveryFlagFromTheFirstToTheLastRecordsItsPickUp) {
  // The first two and the last two flags are each recorded, and the single item is removed every
  // time.
  for (int32_t flag : {0, 1, 190, 191}) {
    SCOPED_TRACE(flag);
    StartWith(Press("A"));
    fieldState.fieldItems = {Lying(kFieldItemPeachCoin, 0, flag)};
    PickUpFieldItems();
    EXPECT_TRUE(fieldState.fieldItems.empty());
    EXPECT_EQ(fieldState.storyFlags[flag], 1);
  }
}

// Ten items are carried, so the picked one is the eleventh and the discard menu opens after its
// banner. Starting with hp 3 of 10 and spirit 1 of 4, the chosen row is thrown away or used. A
// plain A takes carried row 0, Down moves to later rows and Up from row 0 reaches the new item. B
// leaves the menu open. The new item is kept at the end unless it is the one thrown away.
TEST_F(PickUps, TheEleventhItemIsDiscardedByThePlayersChoice) {
  struct Case {
    const char* what;
    std::vector<int32_t> carried;
    int16_t picked;
    std::string presses;  // after the banner's A
    std::vector<int32_t> kept;
    int hp;
    double spirit;
  } const cases[] = {
      {"the new thunder itself, thrown away", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 4,
       Press("up") + Press("A", 2), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 1},
      {"a carried return gate", {6, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 5, Press("A", 2), {2, 2, 2, 2, 2, 2, 2, 2, 2, 5}, 3, 1},
      {"a peach, eaten", {2, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 4, Press("down") + Press("A"), {2, 2, 2, 2, 2, 2, 2, 2, 2, 4}, 8, 1},
      {"a big peach, held at max HP", {3, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 4, Press("A"), {2, 2, 2, 2, 2, 2, 2, 2, 2, 4}, 10, 1},
      {"a potion", {1, 1, 5, 1, 1, 1, 1, 1, 1, 1}, 1, Press("down", 2) + Press("A"), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 4},
      {"B stays in the menu", {6, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 5, Press("B") + Press("A", 2),
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 5}, 3, 1},
  };
  for (const Case& c : cases) {
    StartWith(Press("A") + c.presses + "300 -\n");
    for (int32_t type : c.carried) playerState.inventory.push_back(MakeItem(type));
    playerState.hp = 3;
    playerState.maxHp = 10;
    playerState.spirit = 1;
    playerState.maxSpirit = 4;
    // Flag 70 ends up set in every case, even when the new item itself is thrown away.
    fieldState.fieldItems = {Lying(kFieldItemItem, c.picked, 70)};
    PickUpFieldItems();
    EXPECT_EQ(Types(playerState.inventory), c.kept) << c.what;
    EXPECT_EQ(playerState.hp, c.hp) << c.what;
    EXPECT_DOUBLE_EQ(playerState.spirit, c.spirit) << c.what;
    EXPECT_TRUE(fieldState.fieldItems.empty()) << c.what;
    EXPECT_EQ(fieldState.storyFlags[70], 1) << c.what;
  }
}

// The script ends in the discard menu after Down. All eleven items stay, with the new type 6 last,
// so it is already appended while the menu is open.
TEST_F(PickUps, AWindowClosedInTheDiscardMenuThrowsNothingAway) {
  StartWith(Press("A") + Press("down"));
  for (int i = 0; i < 10; ++i) playerState.inventory.push_back(MakeItem(2));
  fieldState.fieldItems = {Lying(kFieldItemItem, 6, 70)};
  PickUpFieldItems();
  EXPECT_EQ(playerState.inventory.size(), 11u);
  EXPECT_EQ(playerState.inventory.back().type, 6);
}

// The coin at (1200, 300) is the only item in stage 0 area 1. Putting the heroine on it and
// playing the field takes it once and sets flag 121.
TEST_F(PickUps, ACoinInTheFieldIsTakenOnceAndStaysAwayWhenTheAreaLoadsAgain) {
  // Stage 0 area 1 has a peach coin at (1200, 300) with flag 121.
  TownTest::StartWith("3 -\n" + Press("A") + "20 -\n");
  fieldState.stage = 0;
  fieldState.area = 1;
  LoadStageData(0);
  LoadStageMap();
  ASSERT_EQ(fieldState.fieldItems.size(), 1u);
  playerState.heroX = 1200;
  playerState.heroY = 300;
  PlayField();
  EXPECT_EQ(playerState.peachCoins, 1);
  EXPECT_EQ(fieldState.storyFlags[121], 1);
  EXPECT_TRUE(fieldState.fieldItems.empty());
  // Loading the stage again leaves the list empty: with its flag set, the coin is not placed
  // again.
  LoadStageData(0);
  EXPECT_TRUE(fieldState.fieldItems.empty());
}

}  // namespace
