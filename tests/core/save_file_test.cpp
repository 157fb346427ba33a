#include "core/save_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/game_records.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "support/headless_fixture.h"

namespace {


// The file for the game that SetUpKnownGame builds, entry by entry.
const char* const kGolden =
    "1794\n"                 // 1  area 7, stage 2
    "268\n"                  // 2  side 1, story 12
    "5893\n"                 // 3  hp 23, level 5
    "3865\n"                 // 4  spirit 3.75 (15), maxHp 25
    "66568\n"                // 5  exp 260, maxSpirit 8
    "1033\n"                 // 6  bpUsed 4, bpMax 9
    "257 13 287 0\n"         // 7  badge 1 equipped, 13, 31 equipped
    "3 6 0\n"                // 8  inventory
    "515\n"                  // 9  current deck 2, deckMax 3
    "259\n"                  // 10 partner 1, count 3
    "27066668 1234\n"        // 11 heroY 413, 300 coins; money
    "1249\n"                 // 12 ranks 1 0 2 3 0 1
    "1 2 5 0\n"              // 13 the four decks, at most deckMax cards each
    "0\n"
    "3 3 4 0\n"
    "25 0\n"
    "2 1 2 1 1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 \n"  // 14 owned cards
    "32769 512 0 0 0 0 0 0 0 0 0 32768 \n"                   // 15 story flags 0, 15, 25, 191
    "6 1 0\n"                // 16 storage box
    "772\n"                  // 17 bShot 1.5 (3), hammer 4
    "517\n"                  // 18 skill 2, cShot 2.5 (5)
    "1 0 4 0 0 0 \n"         // 19 known kinds 0 and 34
    "0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 32768 \n"  // 20 object flags 16 and 255
    "8193\n"                 // 21 exchange offers 0 and 13
    "-939457792 131077 0\n"  // 22 purchase counts 0 3 1 200 | 5 0 2 0 | 0 0
    "0\n";                   // 23

Badge MadeBadge(int id, int equipped) {
  Badge badge;
  badge.id = id;
  badge.equipped = equipped;
  return badge;
}

Item MadeItem(int type) {
  Item item;
  item.type = type;
  return item;
}

void SetUpKnownGame() {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  f.stage = 2;
  f.area = 7;
  f.storyProgress = 12;
  f.sideProgress = 1;
  p.level = 5;
  p.hp = 23;
  p.spirit = 3.75;
  p.maxHp = 25;
  p.expToNext = 260;
  p.maxSpirit = 8;
  p.bpMax = 9;
  p.bpUsed = 4;
  p.badges = {MadeBadge(1, 1), MadeBadge(13, 0), MadeBadge(31, 1)};
  p.inventory = {MadeItem(3), MadeItem(6)};
  p.deckMax = 3;
  p.currentDeck = 2;
  p.partnerCount = 3;
  p.partnerIndex = 1;
  p.heroX = 555;
  p.heroY = 413.7;
  p.peachCoins = 300;
  p.money = 1234;
  const int ranks[kPartnerKinds] = {1, 0, 2, 3, 0, 1};
  for (int k = 0; k < kPartnerKinds; ++k) partnerStats[k].rank = ranks[k];
  p.decks[0] = {1, 2, 5};
  p.decks[1] = {};
  p.decks[2] = {3, 3, 4, 7};
  p.decks[3] = {25};
  const int owned[] = {2, 1, 2, 1, 1, 0, 1};
  for (int i = 0; i < 7; ++i) p.ownedCardCount[i] = owned[i];
  p.ownedCardCount[24] = 1;
  f.storyFlags[0] = f.storyFlags[15] = f.storyFlags[25] = f.storyFlags[191] = 1;
  p.storageBox = {MadeItem(6), MadeItem(1)};
  p.hammerPower = 4;
  p.bShotPower = 1.5;
  p.cShotPower = 2.5;
  p.skillLevel = 2;
  knownEnemyKinds[0] = knownEnemyKinds[34] = 1;
  f.objectFlags[16] = f.objectFlags[255] = 1;
  f.badgeExchangeBought[0] = f.badgeExchangeBought[13] = 1;
  const uint8_t counts[kItemPurchaseSlots] = {0, 3, 1, 200, 5, 0, 2, 0, 0, 0};
  for (int i = 0; i < kItemPurchaseSlots; ++i) f.itemPurchaseCount[i] = counts[i];
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  std::string token;
  while (in >> token) tokens.push_back(token);
  return tokens;
}

std::string Join(const std::vector<std::string>& tokens, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < tokens.size(); ++i) text += tokens[i] + " ";
  return text;
}

class SaveFile : public mirte_test::HeadlessTest {
 protected:
  SaveFile() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  // A loaded game starts from the new-game values, as StartGameState does.
  void FreshGame() {
    ResetGameRecords();
    SetNewGameValues();
  }
};

TEST_F(SaveFile, WritesTheFixedOrderFormat) {
  SetUpKnownGame();
  EXPECT_EQ(EncodeSaveFile(), kGolden);
}

TEST_F(SaveFile, ReadsEveryEntryBack) {
  folder_.Write("Data/BadgeList.txt", "Gatsun 1 B2 2 B3 3 B4 4 B5 5 B6 6 B7 7 B8 8 B9 9 B10 1 B11 1 B12 1 Tsuranuki 2\n");
  folder_.Write("Data/ItemList.txt", "Momo MomoL MomoXL Kaminari Potion Gate\n");
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(kGolden));
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  EXPECT_EQ(f.stage, 2);
  EXPECT_EQ(f.area, 7);
  EXPECT_EQ(f.storyProgress, 12);
  EXPECT_EQ(f.sideProgress, 1);
  EXPECT_EQ(p.level, 5);
  EXPECT_EQ(p.hp, 23);
  EXPECT_EQ(p.spirit, 3.75);
  EXPECT_EQ(p.maxHp, 25);
  EXPECT_EQ(p.expToNext, 260);
  EXPECT_EQ(p.maxSpirit, 8);
  EXPECT_EQ(p.bpMax, 9);
  EXPECT_EQ(p.bpUsed, 4);
  ASSERT_EQ(p.badges.size(), 3u);
  EXPECT_EQ(p.badges[0].id, 1);
  EXPECT_EQ(p.badges[0].equipped, 1);
  EXPECT_STREQ(p.badges[0].name, "Gatsun");
  EXPECT_EQ(p.badges[0].cost, 1);
  EXPECT_STREQ(p.badges[1].name, "Tsuranuki");
  EXPECT_EQ(p.badges[1].equipped, 0);
  EXPECT_EQ(p.badges[2].id, 31);
  EXPECT_EQ(p.badges[2].icon, 0);
  ASSERT_EQ(p.inventory.size(), 2u);
  EXPECT_EQ(p.inventory[0].type, 3);
  EXPECT_STREQ(p.inventory[0].name, "MomoXL");
  EXPECT_EQ(p.inventory[1].type, 6);
  EXPECT_EQ(p.deckMax, 3);
  EXPECT_EQ(p.currentDeck, 2);
  EXPECT_EQ(p.partnerCount, 3);
  EXPECT_EQ(p.partnerIndex, 1);
  EXPECT_EQ(p.heroY, 413);
  EXPECT_EQ(p.heroX, 200);  // not saved: the new-game value
  EXPECT_EQ(f.scrollY, 173);
  EXPECT_EQ(f.scrollX, -120);
  EXPECT_EQ(p.peachCoins, 300);
  EXPECT_EQ(p.money, 1234);
  const int ranks[kPartnerKinds] = {1, 0, 2, 3, 0, 1};
  for (int k = 0; k < kPartnerKinds; ++k) EXPECT_EQ(partnerStats[k].rank, ranks[k]) << k;
  EXPECT_EQ(p.decks[0], (Deck{1, 2, 5}));
  EXPECT_TRUE(p.decks[1].empty());
  EXPECT_EQ(p.decks[2], (Deck{3, 3, 4}));
  EXPECT_EQ(p.decks[3], (Deck{25}));
  EXPECT_EQ(p.deckCardCount[2][2], 2);
  EXPECT_EQ(p.deckCardCount[2][3], 1);
  EXPECT_EQ(p.deckCardCount[2][6], 0);
  EXPECT_EQ(p.deckCardCount[3][24], 1);
  EXPECT_EQ(p.ownedCardCount[0], 2);
  EXPECT_EQ(p.ownedCardCount[24], 1);
  for (int i = 0; i < kStoryFlagCount; ++i) {
    EXPECT_EQ(f.storyFlags[i], i == 0 || i == 15 || i == 25 || i == 191) << i;
  }
  ASSERT_EQ(p.storageBox.size(), 2u);
  EXPECT_EQ(p.storageBox[0].type, 6);
  EXPECT_STREQ(p.storageBox[0].name, "Gate");
  EXPECT_EQ(p.hammerPower, 4);
  EXPECT_EQ(p.bShotPower, 1.5);
  EXPECT_EQ(p.cShotPower, 2.5);
  EXPECT_EQ(p.skillLevel, 2);
  EXPECT_FLOAT_EQ(skillValues[0], 1.6f);
  EXPECT_FLOAT_EQ(skillValues[5], 20.0f);
  EXPECT_EQ(knownEnemyKinds[34], 1);
  EXPECT_EQ(knownEnemyKinds[33], 0);
  EXPECT_EQ(f.objectFlags[16], 1);
  EXPECT_EQ(f.objectFlags[255], 1);
  EXPECT_EQ(f.objectFlags[254], 0);
  EXPECT_EQ(f.badgeExchangeBought[13], 1);
  EXPECT_EQ(f.badgeExchangeBought[12], 0);
  const uint8_t counts[kItemPurchaseSlots] = {0, 3, 1, 200, 5, 0, 2, 0, 0, 0};
  for (int i = 0; i < kItemPurchaseSlots; ++i) EXPECT_EQ(f.itemPurchaseCount[i], counts[i]) << i;
  // The story has unlocked the combo, the flat mode and the hammer by point 12.
  EXPECT_EQ(p.comboUnlocked, 1);
  EXPECT_EQ(p.flatModeUnlocked, 1);
  EXPECT_EQ(p.hammerGrade, 1);
  EXPECT_EQ(p.superBoots, 0);
}

TEST_F(SaveFile, RoundTripKeepsTheFile) {
  SetUpKnownGame();
  playerState.decks[2] = {3, 3, 4};  // within deckMax, so the decks survive whole
  std::string first = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(first));
  EXPECT_EQ(EncodeSaveFile(), first);
}

TEST_F(SaveFile, EmptyListsAreOneZeroAndLoadEmpty) {
  FreshGame();
  std::string text = EncodeSaveFile();
  EXPECT_NE(text.find("\n0\n0\n"), std::string::npos);  // no badges, no items
  playerState.badges = {MadeBadge(5, 0)};
  ASSERT_TRUE(DecodeSaveFile(text));
  // Decoding appends; StartGameState empties the lists first.
  EXPECT_EQ(playerState.badges.size(), 1u);
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  EXPECT_TRUE(playerState.badges.empty());
  EXPECT_TRUE(playerState.inventory.empty());
  EXPECT_TRUE(playerState.storageBox.empty());
  for (const Deck& deck : playerState.decks) EXPECT_TRUE(deck.empty());
}

TEST_F(SaveFile, SpiritIsCappedAtItsMaximumOnLoading) {
  FreshGame();
  playerState.spirit = 9;
  playerState.maxSpirit = 8;
  std::string text = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  EXPECT_EQ(playerState.spirit, 8);
}

TEST_F(SaveFile, PackedWordsNeverOverflowAndReadBackTheSame) {
  FreshGame();
  for (uint8_t& count : fieldState.itemPurchaseCount) count = 255;
  playerState.heroY = 32767;
  playerState.peachCoins = 65535;
  playerState.expToNext = 8388607;  // the 24 signed bits the save keeps of it
  playerState.money = 2147483647;   // a whole 32-bit number
  std::string text = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  for (uint8_t count : fieldState.itemPurchaseCount) EXPECT_EQ(count, 255);
  EXPECT_EQ(playerState.heroY, 32767);
  EXPECT_EQ(playerState.peachCoins, 65535);
  EXPECT_EQ(playerState.expToNext, 8388607);
  EXPECT_EQ(playerState.money, 2147483647);
  // Out of the packable range the height and the coins are held at its ends.
  playerState.heroY = 40000;
  playerState.peachCoins = 70000;
  text = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  EXPECT_EQ(playerState.heroY, 32767);
  EXPECT_EQ(playerState.peachCoins, 65535);
}

// A hand-written or damaged save may hold values the game never reaches. Each is held
// to its range on reading, so that nothing out of range is shown, played with or
// written back.
TEST_F(SaveFile, HostileValuesAreHeldToWhatTheGameCanReach) {
  const PlayerState& p = playerState;
  struct Case {
    const char* what;
    const char* from;  // an entry of the golden file
    const char* to;
    double (*value)();
    double held;
  };
  const Case cases[] = {
      {"HP 8000000 with max HP 0: max HP 1", "3865\n", "3840\n", [] { return 1.0 * playerState.maxHp; }, 1},
      {"HP 8000000 with max HP 0: HP 1", "5893\n3865\n", "2048000005\n3840\n",
       [] { return 1.0 * playerState.hp; }, 1},
      {"HP above max HP", "5893\n", "12805\n", [] { return 1.0 * playerState.hp; }, 25},
      {"HP -5", "5893\n", "-1275\n", [] { return 1.0 * playerState.hp; }, 1},
      {"HP 0 would lose the first battle", "5893\n", "5\n", [] { return 1.0 * playerState.hp; }, 1},
      {"level 0", "5893\n", "5888\n", [] { return 1.0 * playerState.level; }, 1},
      {"spirit -99", "3865\n", "-101351\n", [] { return playerState.spirit; }, 0},
      {"spirit above its maximum", "3865\n", "51225\n", [] { return playerState.spirit; }, 8},
      {"BP used -50", "1033\n", "-12791\n", [] { return 1.0 * playerState.bpUsed; }, 0},
      {"BP used above BP max", "1033\n", "51209\n", [] { return 1.0 * playerState.bpUsed; }, 9},
      {"EXP -1000", "66568\n", "-255992\n", [] { return playerState.expToNext; }, 0},
      // A debt the thief left is kept; only what no theft reaches is held.
      {"money -700", "27066668 1234\n", "27066668 -700\n", [] { return 1.0 * playerState.money; }, -700},
      {"money -2^31", "27066668 1234\n", "27066668 -2147483648\n", [] { return 1.0 * playerState.money; },
       -2147483647},
      {"partner 5 with one partner", "259\n", "1281\n", [] { return 1.0 * playerState.partnerIndex; }, 0},
      {"a partner count of 0", "259\n", "256\n", [] { return 1.0 * playerState.partnerCount; }, 1},
      {"a partner count above the partners there are", "259\n", "255\n",
       [] { return 1.0 * playerState.partnerCount; }, kPartnerKinds},
      {"-7 copies of a card", "2 1 2 1 1 0", "-7 1 2 1 1 0", [] { return 1.0 * playerState.ownedCardCount[0]; }, 0},
      {"a million copies of a card", "2 1 2 1 1 0", "1000000 1 2 1 1 0",
       [] { return 1.0 * playerState.ownedCardCount[0]; }, 99},
      {"a deck holding more copies than are owned", "1 2 5 0", "2 2 2 0",
       [] { return 1.0 * playerState.decks[0].size(); }, 1},
      {"a deck beyond deckMax", "1 2 5 0", "1 1 2 5 0", [] { return 1.0 * playerState.decks[0].size(); }, 3},
  };
  for (const Case& c : cases) {
    std::string text = kGolden;
    ASSERT_NE(text.find(c.from), std::string::npos) << c.what;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    FreshGame();
    ASSERT_TRUE(DecodeSaveFile(text)) << c.what;
    EXPECT_EQ(c.value(), c.held) << c.what;
    // Whatever was held, the rest stays within its range too.
    EXPECT_GE(p.maxHp, 1) << c.what;
    EXPECT_TRUE(p.hp >= 1 && p.hp <= p.maxHp) << c.what;
    EXPECT_TRUE(p.spirit >= 0 && p.spirit <= p.maxSpirit) << c.what;
    EXPECT_TRUE(p.bpUsed >= 0 && p.bpUsed <= p.bpMax) << c.what;
    EXPECT_TRUE(p.partnerIndex >= 0 && p.partnerIndex < p.partnerCount) << c.what;
    for (int d = 0; d < kDeckCount; ++d) {
      for (int id = 1; id <= kCardIdCount; ++id) EXPECT_LE(p.deckCardCount[d][id - 1], p.ownedCardCount[id - 1]);
    }
    EXPECT_EQ(fieldState.storyProgress, 12) << c.what;  // the rest of the file is read
  }
}

// Every list the game can fill is written at most at its limit and read back whole,
// so that no save the game writes is refused when it is loaded.
TEST_F(SaveFile, ListsAreWrittenWithinTheirLimitsAndReadBackWhole) {
  // The limits as the save format states them: 10 items carried, 999 stored, 999
  // badges, 99 copies of a card, 255 cards in a deck (deckMax is saved in a byte).
  constexpr int kBag = 10, kBox = 999, kBadges = 999, kDeckCards = 255;
  constexpr int32_t kCopies = 99;
  FreshGame();
  PlayerState& p = playerState;
  p.inventory.assign(kBag + 1, MadeItem(1));  // an eleventh item while the discard menu is open
  p.storageBox.assign(kBox + 1, MadeItem(2));
  p.badges.assign(kBadges + 1, MadeBadge(4, 0));
  p.deckMax = 300;
  p.ownedCardCount[6] = kCopies;
  p.ownedCardCount[7] = kCopies;
  p.decks[0].assign(300, 7);
  p.decks[1].assign(kCopies, 8);
  const std::string text = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  EXPECT_EQ(p.inventory.size(), static_cast<size_t>(kBag));
  EXPECT_EQ(p.storageBox.size(), static_cast<size_t>(kBox));
  EXPECT_EQ(p.badges.size(), static_cast<size_t>(kBadges));
  EXPECT_EQ(p.deckMax, kDeckCards);
  EXPECT_EQ(p.decks[0].size(), static_cast<size_t>(kCopies));  // no more copies than owned
  EXPECT_EQ(p.decks[1].size(), static_cast<size_t>(kCopies));
  EXPECT_EQ(p.ownedCardCount[6], kCopies);
  // What was read is written again as it was.
  const std::string again = EncodeSaveFile();
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(again));
  EXPECT_EQ(EncodeSaveFile(), again);
}

TEST_F(SaveFile, NumbersThatWouldEndAListEarlyAreLeftOut) {
  SetUpKnownGame();
  playerState.badges.insert(playerState.badges.begin(), MadeBadge(0, 1));
  playerState.inventory.push_back(MadeItem(0));
  playerState.storageBox.insert(playerState.storageBox.begin(), MadeItem(-4));
  playerState.decks[0] = {0, 1, 2, 5};
  EXPECT_EQ(EncodeSaveFile(), kGolden);
}

TEST_F(SaveFile, EveryCutOfTheFileChangesNothing) {
  std::vector<std::string> tokens = Tokens(kGolden);
  FreshGame();
  const std::string before = EncodeSaveFile();
  // All but the closing 0 are needed; the closing 0 itself is not read.
  for (size_t count = 0; count + 1 < tokens.size(); ++count) {
    EXPECT_FALSE(DecodeSaveFile(Join(tokens, count))) << count;
    EXPECT_EQ(EncodeSaveFile(), before) << count;
  }
  EXPECT_TRUE(DecodeSaveFile(Join(tokens, tokens.size() - 1)));
}

TEST_F(SaveFile, DamagedNumbersRejectTheFile) {
  const std::vector<std::pair<std::string, std::string>> damage = {
      {"1794", "17x4"},             // not a number
      {"1794", "99999999999"},      // beyond 32 bits
      {"66568", "-"},
      {"257 13 287 0", "257 13 287"},  // a list that never ends runs into the next entries
  };
  for (const auto& [from, to] : damage) {
    std::string text = kGolden;
    text.replace(text.find(from), from.size(), to);
    FreshGame();
    const std::string before = EncodeSaveFile();
    EXPECT_FALSE(DecodeSaveFile(text)) << to;
    EXPECT_EQ(EncodeSaveFile(), before) << to;
  }
  // A list of a thousand badges is damage, not a game.
  std::string endless = "0 0 0 0 0 0 ";
  for (int i = 0; i < 100000; ++i) endless += "1 ";
  FreshGame();
  EXPECT_FALSE(DecodeSaveFile(endless));
  EXPECT_TRUE(playerState.badges.empty());
}

TEST_F(SaveFile, OutOfRangeEntriesAreDroppedAndTheRestIsRead) {
  const std::vector<std::pair<std::string, std::string>> damage = {
      {"1794\n", "10252\n"},                  // area 40
      {"1794\n", "1804\n"},                   // stage 12
      {"257 13 287 0", "257 200 0 287 0"},    // badge ids 200 and 0 (0 ends the list)
      {"3 6 0", "3 9 -1 6 0"},                // item types 9 and -1
      {"515\n", "1283\n"},                    // deck 5
      {"259\n", "1795\n"},                    // partner 7
      {"1 2 5 0", "1 26 127 5 0"},            // cards 26 and 127
  };
  for (const auto& [from, to] : damage) {
    std::string text = kGolden;
    text.replace(text.find(from), from.size(), to);
    FreshGame();
    ASSERT_TRUE(DecodeSaveFile(text)) << to;
    const PlayerState& p = playerState;
    EXPECT_EQ(fieldState.storyProgress, 12) << to;
    EXPECT_LE(p.badges.size(), 3u);
    for (const Badge& badge : p.badges) EXPECT_TRUE(badge.id >= 1 && badge.id <= 31) << to;
    for (const Item& item : p.inventory) EXPECT_TRUE(item.type >= 1 && item.type <= 6) << to;
    EXPECT_TRUE(p.currentDeck >= 0 && p.currentDeck < kDeckCount) << to;
    EXPECT_TRUE(p.partnerIndex >= 0 && p.partnerIndex < kPartnerKinds) << to;
    EXPECT_GE(DefeatedFlagIndex(fieldState.stage, fieldState.area, 0), 0) << to;
    for (const Deck& deck : p.decks) {
      for (int8_t card : deck) EXPECT_TRUE(card >= 1 && card <= 25) << to;
    }
    EXPECT_EQ(p.storageBox.size(), 2u) << to;
  }
}

// A place the game has no area for would load an empty map with the heroine stuck
// in it: the place goes, and the height she had there with it.
TEST_F(SaveFile, APlaceThatIsNotOneOfTheGamesAreasIsDropped) {
  struct Case {
    const char* place;  // area x 256 + stage
    int stage, area;
    double heroY;
  };
  const Case cases[] = {
      {"1794\n", 2, 7, 413},    // stage 2 area 7
      {"2048\n", 0, 8, 413},    // the town
      {"773\n", 0, 0, -100},    // stage 5 area 3: no stage 5
      {"2304\n", 0, 0, -100},   // stage 0 area 9
      {"1\n", 0, 0, -100},      // stage 1 area 0
      {"4099\n", 0, 0, -100},   // stage 3 area 16
      {"3332\n", 4, 13, 413},   // stage 4 area 13, the last
  };
  for (const Case& c : cases) {
    std::string text = kGolden;
    text.replace(0, 5, c.place);
    FreshGame();
    ASSERT_TRUE(DecodeSaveFile(text)) << c.place;
    EXPECT_EQ(fieldState.stage, c.stage) << c.place;
    EXPECT_EQ(fieldState.area, c.area) << c.place;
    EXPECT_EQ(playerState.heroY, c.heroY) << c.place;
    EXPECT_EQ(playerState.money, 1234) << c.place;  // the rest is read
  }
}

TEST_F(SaveFile, MoreThanTenCarriedItemsKeepTheFirstTen) {
  std::string text = kGolden;
  text.replace(text.find("3 6 0"), 5, "1 1 1 1 1 2 2 2 2 2 3 3 0");
  FreshGame();
  ASSERT_TRUE(DecodeSaveFile(text));
  ASSERT_EQ(playerState.inventory.size(), 10u);
  EXPECT_EQ(playerState.inventory[9].type, 2);
}

TEST_F(SaveFile, WritesAndReadsASlotFile) {
  SetUpKnownGame();
  fieldState.saveSlot = 4;
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_EQ(folder_.Read("savefile4.pat"), kGolden);
  SaveSummary summary;
  ASSERT_TRUE(ReadSaveSummary(4, summary));
  EXPECT_EQ(summary.stage, 2);
  EXPECT_EQ(summary.area, 7);
  EXPECT_EQ(summary.level, 5);
  EXPECT_FALSE(ReadSaveSummary(5, summary));

  FreshGame();
  fieldState.saveSlot = 4;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(playerState.money, 1234);
  fieldState.saveSlot = 5;
  playerState.money = 77;
  EXPECT_FALSE(ReadSaveFile());
  EXPECT_EQ(playerState.money, 77);
}

TEST_F(SaveFile, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  folder_.Write("savefile2.pat", "old");
  fieldState.saveSlot = 0;
  EXPECT_FALSE(WriteSaveFile());
  fieldState.saveSlot = 7;
  EXPECT_FALSE(WriteSaveFile());
  fieldState.saveSlot = 2;
  kit::SetDataDir(folder_.Join("no such folder"));
  EXPECT_FALSE(WriteSaveFile());
  kit::SetDataDir(folder_.Path());
  EXPECT_EQ(folder_.Read("savefile2.pat"), "old");
  EXPECT_TRUE(WriteSaveFile());
  EXPECT_NE(folder_.Read("savefile2.pat"), "old");
}

TEST_F(SaveFile, ACorruptSlotHasNoSummary) {
  folder_.Write("savefile1.pat", "1794\n268\n");
  SaveSummary summary;
  EXPECT_FALSE(ReadSaveSummary(1, summary));
  folder_.Write("savefile1.pat", std::string(3 << 20, '1'));
  EXPECT_FALSE(ReadSaveSummary(1, summary));
}

}  // namespace
