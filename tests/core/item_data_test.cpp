/*
 * Checks how items, badges and cards take their texts from whitespace-separated lists in the Data
 * folder, each test writing the lists into an empty folder first. MakeItem and MakeBadge build one
 * entry from a 1-based type or id: the name list gives its name (and a badge's cost), the explain
 * list gives two description tokens per entry. Short or missing files leave empty texts and zero
 * numbers, names are cut to fit their fixed field, and card names are read into a caller's array.
 * Icon path tables map ids to paths and give null outside their range; the last fixture uses the
 * lists already present.
 */
#include "core/item_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "support/headless_fixture.h"

namespace {


class ItemData : public mirte_test::HeadlessTest {
 protected:
  ItemData() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  // Every list lives under Data/ in the test folder.
  void Write(const std::string& file, const std::string& text) { folder_.Write("Data/" + file, text); }
};

TEST_F(ItemData, ItemTypesReadTheirOwnTokens) {
  // Type n takes the nth name and explain tokens 2n-1 and 2n: type 1 gives a1 a2, type 6 gives f1
  // f2.
  Write("ItemList.txt", "Momo MomoL MomoXL Kaminari Potion Gate\n");
  Write("ItemExplainList.txt", "a1 a2\nb1 b2\nc1 c2\nd1 d2\ne1 e2\nf1 f2\n");
  Item first = MakeItem(1);
  EXPECT_EQ(first.type, 1);
  EXPECT_STREQ(first.name, "Momo");
  EXPECT_EQ(first.description1, "a1");
  EXPECT_EQ(first.description2, "a2");
  Item last = MakeItem(6);
  EXPECT_STREQ(last.name, "Gate");
  EXPECT_EQ(last.description1, "f1");
  EXPECT_EQ(last.description2, "f2");
}

TEST_F(ItemData, ShortAndMissingListsGiveEmptyTexts) {
  Write("ItemList.txt", "Momo MomoL\n");
  // Type 2 needs explain tokens 3 and 4; only b1 exists, so the second description is empty.
  Write("ItemExplainList.txt", "a1 a2 b1");
  Item item = MakeItem(2);
  EXPECT_STREQ(item.name, "MomoL");
  EXPECT_EQ(item.description1, "b1");
  EXPECT_EQ(item.description2, "");
  // Type 5 lies past the two names written, so both name and description are empty.
  item = MakeItem(5);
  EXPECT_STREQ(item.name, "");
  EXPECT_EQ(item.description1, "");
  Badge badge = MakeBadge(3);  // no badge lists at all
  EXPECT_EQ(badge.id, 3);
  EXPECT_STREQ(badge.name, "");
  EXPECT_EQ(badge.cost, 0);
  EXPECT_EQ(badge.equipped, 0);
  EXPECT_EQ(badge.greyIcon, 0);
}

TEST_F(ItemData, BadgesTakeNameAndCostAndABlankShiftsTheRest) {
  // Badge id n reads token 2n-1 as its name and 2n as its cost: id 2 gives Dokan and 3.
  Write("BadgeList.txt", "Gatsun 1\nDokan 3\nPinch 2\n");
  Write("BadgeExplainList.txt", "g1 g2 d1 d2 p1 p2\n");
  Badge badge = MakeBadge(2);
  EXPECT_STREQ(badge.name, "Dokan");
  EXPECT_EQ(badge.cost, 3);
  EXPECT_EQ(badge.description1, "d1");
  EXPECT_EQ(badge.description2, "d2");

  // The blank splits Gat sun into two tokens, so id 2 reads 1 as its name and Dokan as its cost.
  Write("BadgeList.txt", "Gat sun 1\nDokan 3\n");
  badge = MakeBadge(2);
  EXPECT_STREQ(badge.name, "1");
  EXPECT_EQ(badge.cost, 0);  // "Dokan" is not a number
}

TEST_F(ItemData, BadgeCostIsHeldToWhatABadgeCanCost) {
  // A cost past a byte no longer wraps to a negative one, which would give BP back.
  Write("BadgeList.txt", "A 200 B -3 C 7 D nan E 2147483648\n");
  // Costs are held to 0 through 99: 200 and 2147483648 become 99, while -3 and nan become 0.
  EXPECT_EQ(MakeBadge(1).cost, 99);
  EXPECT_EQ(MakeBadge(2).cost, 0);
  EXPECT_EQ(MakeBadge(3).cost, 7);
  EXPECT_EQ(MakeBadge(4).cost, 0);
  EXPECT_EQ(MakeBadge(5).cost, 99);
}

TEST_F(ItemData, LongNamesAreCutToTheirFieldWithoutSplittingACharacter) {
  std::string thirty(30, 'x');
  Write("ItemList.txt", thirty + "\n");
  // Thirty one-byte characters are cut to 29 bytes.
  EXPECT_EQ(std::strlen(MakeItem(1).name), 29u);
  // 15 double-byte characters are 30 bytes: the cut keeps 14 of them (28 bytes).
  std::string wide;
  for (int i = 0; i < 15; ++i) wide += "\x82\xa0";
  Write("ItemList.txt", wide + "\n");
  // Cutting at 29 bytes would leave half of the fifteenth character, so the cut falls at 28.
  EXPECT_EQ(std::string(MakeItem(1).name), wide.substr(0, 28));
  // A name of exactly 29 bytes is kept whole.
  Write("ItemList.txt", std::string(29, 'y') + "\n");
  EXPECT_EQ(std::string(MakeItem(1).name), std::string(29, 'y'));
}

TEST_F(ItemData, CardNamesStopAtTwentyFiveAndKeepMissingOnesEmpty) {
  std::string list;
  for (int i = 1; i <= 30; ++i) list += "Card" + std::to_string(i) + " ";
  list += std::string(40, 'z');
  Write("CardList.txt", list);
  // Filled with q first, so any entry the read leaves untouched would show.
  char names[kCardIdCount][kCardNameSize];
  std::memset(names, 'q', sizeof names);
  ReadCardNames(names);
  EXPECT_STREQ(names[0], "Card1");
  EXPECT_STREQ(names[24], "Card25");

  // The CR of each line end is not kept in the name, and a shorter list empties the entries it
  // does not reach.
  Write("CardList.txt", "One\r\nTwo\r\n");
  ReadCardNames(names);
  EXPECT_STREQ(names[0], "One");
  EXPECT_STREQ(names[1], "Two");
  EXPECT_STREQ(names[2], "");
  // CardName takes a 1-based id, so 2 gives the second name.
  EXPECT_EQ(CardName(2), "Two");

  // With the list gone, every entry reads as empty, not as what the last read left.
  std::remove(folder_.Join("Data/CardList.txt").c_str());
  ReadCardNames(names);
  for (auto& name : names) EXPECT_STREQ(name, "");
}

TEST_F(ItemData, CardLinesAreTwoTokensPerCard) {
  // Card 3 takes tokens 5 and 6 (e, f); card 4 lies past the six tokens and gets empty lines.
  Write("CardExplainList.txt", "a b c d e f");
  std::string line1, line2;
  CardLines(3, line1, line2);
  EXPECT_EQ(line1, "e");
  EXPECT_EQ(line2, "f");
  CardLines(4, line1, line2);
  EXPECT_EQ(line1, "");
}

TEST_F(ItemData, IconTables) {
  EXPECT_STREQ(ItemIconPath(1), ".\\Graphic\\Item-Momo.png");
  // Types 2 and 3 share one picture path.
  EXPECT_STREQ(ItemIconPath(2), ItemIconPath(3));
  EXPECT_STREQ(ItemIconPath(6), ".\\Graphic\\Item-ModoruGate.png");
  EXPECT_EQ(ItemIconPath(0), nullptr);
  EXPECT_EQ(ItemIconPath(7), nullptr);
  EXPECT_STREQ(BadgeIconPath(1), ".\\Graphic\\Badge-Gatsun.png");
  EXPECT_STREQ(BadgeIconPath(24), ".\\Graphic\\Badge-Narikin.png");
  EXPECT_STREQ(BadgeIconPath(31), ".\\Graphic\\Badge-Skill.png");
  EXPECT_EQ(BadgeIconPath(32), nullptr);
  // The id follows WS000 unpadded: 12 gives WS00012, 3 gives WS0003.
  EXPECT_EQ(CardPicturePath(12), ".\\Graphic\\WS00012.png");
  EXPECT_EQ(CardPicturePath(3), ".\\Graphic\\WS0003.png");

  Item item;
  item.type = 9;
  item.icon = 77;
  // Type 9 has no path, so the icon set beforehand is left as it was.
  LoadItemIcon(item);
  EXPECT_EQ(item.icon, 77);  // unknown types keep their picture
}

}  // namespace

namespace {

// Built without TestFolder::kEmpty, unlike ItemData, so the lists already in place are read.
class ItemDataStandIn : public mirte_test::HeadlessTest {};

TEST_F(ItemDataStandIn, TheShippedListsHoldEveryEntryTheGameAsksFor) {
  for (int type = 1; type <= kItemTypeCount; ++type) {
    Item item = MakeItem(type);
    EXPECT_GT(std::strlen(item.name), 0u) << type;
    EXPECT_FALSE(item.description1.empty()) << type;
    EXPECT_GT(item.icon, 0) << type;
  }
  for (int id = 1; id <= kBadgeIdCount; ++id) {
    Badge badge = MakeBadge(id);
    EXPECT_GT(std::strlen(badge.name), 0u) << id;
    EXPECT_FALSE(badge.description1.empty()) << id;
    LoadBadgeIcon(badge);
    EXPECT_GT(badge.icon, 0) << id;
  }
  char names[kCardIdCount][kCardNameSize];
  ReadCardNames(names);
  // Names are held at id - 1.
  for (int id = 1; id <= kCardIdCount; ++id) EXPECT_GT(std::strlen(names[id - 1]), 0u) << id;
}

}  // namespace
