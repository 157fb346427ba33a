// The badge exchange and repair, the status service, the inn and the home bed with
// their music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/font_table.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/state_dump.h"
#include "core/sound_bank.h"
#include "core/story_points.h"
#include "field/area_music.h"
#include "inventory/counters.h"
#include "inventory/status_shop.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/heard_sound.h"

namespace {

using town_test::Press;

Badge Worn(int id, int cost) {
  Badge badge;
  badge.id = id;
  badge.cost = static_cast<int8_t>(cost);
  badge.equipped = 1;
  return badge;
}

// ---- the status trade -------------------------------------------------------------

class StatusTrade : public ::testing::Test {
 protected:
  void SetUp() override {
    playerState = PlayerState{};
    playerState.maxHp = 10;
    playerState.hp = 10;
    playerState.bpMax = 6;
    playerState.deckMax = 4;
  }
};

TEST_F(StatusTrade, RaisesOneValueAndLowersAnotherByTheirSteps) {
  struct Case {
    int raise, lower;
    int maxHp, hp, bpMax, deckMax;
  } const cases[] = {
      {kStatusHp, kStatusBp, 15, 15, 3, 4},
      {kStatusBp, kStatusHp, 5, 5, 9, 4},
      {kStatusDeck, kStatusHp, 5, 5, 6, 6},
      {kStatusHp, kStatusDeck, 15, 15, 6, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    TradeStatus(c.raise, c.lower);
    EXPECT_EQ(playerState.maxHp, c.maxHp) << c.raise << c.lower;
    EXPECT_EQ(playerState.hp, c.hp) << c.raise << c.lower;
    EXPECT_EQ(playerState.bpMax, c.bpMax) << c.raise << c.lower;
    EXPECT_EQ(playerState.deckMax, c.deckMax) << c.raise << c.lower;
  }
}

TEST_F(StatusTrade, AValueThatWouldReachZeroMayNotBeLowered) {
  struct Case {
    int row;
    int value;
    bool may;
  } const cases[] = {{kStatusHp, 5, false}, {kStatusHp, 10, true}, {kStatusBp, 3, false},
                     {kStatusBp, 6, true},  {kStatusDeck, 2, false}, {kStatusDeck, 4, true}};
  for (const Case& c : cases) {
    SetUp();
    (c.row == kStatusHp ? playerState.maxHp : c.row == kStatusBp ? playerState.bpMax : playerState.deckMax) = c.value;
    EXPECT_EQ(MayLowerStatus(c.row), c.may) << c.row << " at " << c.value;
  }
}

TEST_F(StatusTrade, TheHpBadgesFiveDoNotCountForLowering) {
  // 10 max HP of which the HP badge gives 5: lowering would leave 0 once it comes off.
  playerState.badges = {Worn(4, 3)};
  playerState.bpUsed = 3;
  EXPECT_FALSE(MayLowerStatus(kStatusHp));
  playerState.maxHp = 15;
  EXPECT_TRUE(MayLowerStatus(kStatusHp));
}

TEST_F(StatusTrade, LoweringBpBelowWhatIsWornTakesEveryBadgeOffWithItsEffect) {
  playerState.badges = {Worn(4, 3), Worn(29, 1)};
  playerState.bpUsed = 4;
  playerState.maxHp = 15;
  playerState.hp = 14;
  playerState.jumpMenuUnlocked = 1;
  TradeStatus(kStatusDeck, kStatusBp);
  EXPECT_EQ(playerState.bpMax, 3);
  EXPECT_EQ(playerState.bpUsed, 0);
  EXPECT_EQ(playerState.badges[0].equipped, 0);
  EXPECT_EQ(playerState.badges[1].equipped, 0);
  EXPECT_EQ(playerState.maxHp, 10);
  EXPECT_EQ(playerState.hp, 10);
  EXPECT_EQ(playerState.jumpMenuUnlocked, 0);
  // Three BP worn under a limit of three stay on.
  SetUp();
  playerState.badges = {Worn(7, 3)};
  playerState.bpUsed = 3;
  TradeStatus(kStatusHp, kStatusBp);
  EXPECT_EQ(playerState.badges[0].equipped, 1);
  EXPECT_EQ(playerState.bpUsed, 3);
}

TEST_F(StatusTrade, LoweringTheDeckLimitEmptiesOnlyTheDecksOverIt) {
  const int sizes[kDeckCount] = {4, 3, 2, 0};
  for (int d = 0; d < kDeckCount; ++d) {
    for (int c = 0; c < sizes[d]; ++c) {
      playerState.decks[d].push_back(static_cast<int8_t>(c + 1));
      playerState.deckCardCount[d][c] = 1;
    }
    playerState.deckSize[d] = static_cast<uint8_t>(sizes[d]);
  }
  TradeStatus(kStatusHp, kStatusDeck);
  const int kept[kDeckCount] = {0, 0, 2, 0};
  for (int d = 0; d < kDeckCount; ++d) {
    EXPECT_EQ(playerState.deckSize[d], kept[d]) << d;
    EXPECT_EQ(playerState.decks[d].size(), static_cast<size_t>(kept[d])) << d;
    EXPECT_EQ(playerState.deckCardCount[d][0], kept[d] > 0 ? 1 : 0) << d;
  }
}

// ---- the services run with scripts -----------------------------------------------

class TownServices : public town_test::TownTest {
 protected:
  void StartWith(const std::string& presses) { TownTest::StartWith("2 -\n" + presses + "40 -\n"); }
};

// The status service's presses: greeting, offer, はい, money, raise row, the lower step,
// lower row, the question step, はい; then "そりゃ", the sparkles and the thanks.
std::string StatusPresses(int raiseDowns, int lowerDowns, int finalDowns) {
  return Press("A", 4) + Press("down", raiseDowns) + Press("A", 2) + Press("down", lowerDowns) + Press("A", 2) +
         Press("down", finalDowns) + Press("A", 2) + "130 -\n" + Press("A");
}

TEST_F(TownServices, TheStatusServiceTradesForExactlyItsPrice) {
  StartWith(StatusPresses(0, 0, 0));  // raise HP, lower BP
  fieldState.storyProgress = kStoryKaguyaBeaten;
  playerState.money = kStatusTradePrice;
  playerState.maxHp = playerState.hp = 10;
  playerState.bpMax = 6;
  playerState.deckMax = 4;
  RunStatusShop();
  EXPECT_EQ(playerState.money, 0);
  EXPECT_EQ(playerState.maxHp, 15);
  EXPECT_EQ(playerState.bpMax, 3);
}

TEST_F(TownServices, TheStatusServiceChangesNothingWhenDeclinedOrRefused) {
  struct Case {
    const char* what;
    int story;
    int32_t money;
    std::string presses;
  } const cases[] = {
      {"before Kaguya is beaten", kStoryKaguyaBeaten - 1, 50000, StatusPresses(0, 0, 0)},
      {"too little money", kStoryKaguyaBeaten, kStatusTradePrice - 1, StatusPresses(0, 0, 0)},
      {"いいえ to the offer", kStoryKaguyaBeaten, 50000, Press("A", 2) + Press("down") + Press("A", 8)},
      {"the second lower row chosen puts the last question on いいえ", kStoryKaguyaBeaten, 50000,
       StatusPresses(0, 1, 0)},
      {"B in the raise menu", kStoryKaguyaBeaten, 50000, Press("A", 4) + Press("B") + Press("A", 6)},
      {"a value that would reach 0 is refused", kStoryKaguyaBeaten, 50000,
       Press("A", 4) + Press("down") + Press("A", 2) + Press("A") + Press("B")},
  };
  for (const Case& c : cases) {
    StartWith(c.presses);
    fieldState.storyProgress = static_cast<int16_t>(c.story);
    playerState.money = c.money;
    playerState.maxHp = playerState.hp = 5;  // HP may not be lowered
    playerState.bpMax = 6;
    playerState.deckMax = 4;
    RunStatusShop();
    EXPECT_EQ(playerState.money, c.money) << c.what;
    EXPECT_EQ(playerState.maxHp, 5) << c.what;
    EXPECT_EQ(playerState.bpMax, 6) << c.what;
    EXPECT_EQ(playerState.deckMax, 4) << c.what;
  }
}

TEST_F(TownServices, TheStatusTradeAndItsPriceGoTogetherWhereverTheWindowCloses) {
  for (int k = 7; k <= 11; ++k) {
    TownTest::StartWith("2 -\n" + Press("A", k));
    fieldState.storyProgress = kStoryKaguyaBeaten;
    playerState.money = 40000;
    playerState.maxHp = playerState.hp = 10;
    playerState.bpMax = 6;
    playerState.deckMax = 4;
    RunStatusShop();
    const bool traded = k >= 9;
    EXPECT_EQ(playerState.money, traded ? 40000 - kStatusTradePrice : 40000) << k;
    EXPECT_EQ(playerState.maxHp, traded ? 15 : 10) << k;
  }
}

TEST_F(TownServices, TheExchangeOffersEachBadgeOnceForItsCoins) {
  // "HPミエール" already exchanged: the second row is "ニンギョウドロー" for 2 coins.
  StartWith(Press("A") + Press("down") + Press("A", 4));
  fieldState.badgeExchangeBought[1] = 1;
  playerState.peachCoins = 2;
  RunBadgeExchange();
  EXPECT_EQ(playerState.peachCoins, 0);
  ASSERT_EQ(playerState.badges.size(), 1u);
  EXPECT_EQ(playerState.badges[0].id, 17);
  EXPECT_EQ(playerState.badges[0].cost, 2);  // from the badge list
  EXPECT_EQ(fieldState.badgeExchangeBought[2], 1);
}

TEST_F(TownServices, TheExchangeRefusesTooFewCoinsAndAnEmptyList) {
  StartWith(Press("A") + Press("down", 12) + Press("A", 4));  // パワープラス, 8 coins
  playerState.peachCoins = 7;
  RunBadgeExchange();
  EXPECT_EQ(playerState.peachCoins, 7);
  EXPECT_TRUE(playerState.badges.empty());
  EXPECT_EQ(fieldState.badgeExchangeBought[12], 0);
  StartWith(Press("A", 6));
  for (uint8_t& bought : fieldState.badgeExchangeBought) bought = 1;
  playerState.peachCoins = 50;
  RunBadgeExchange();
  EXPECT_EQ(playerState.peachCoins, 50);
  EXPECT_TRUE(playerState.badges.empty());
}

// Every badge of the exchange, in its offer order with its coins and BP: its row shows
// the coins, the quote names the coins and the BP, the coin box the coins held, and it
// is bought with exactly its
// coins (none left) and refused with one coin fewer (nothing taken, nothing marked).
TEST_F(TownServices, EachExchangeBadgeIsQuotedWithItsCoinsAndBpAndCostsItsCoins) {
  struct Offer {
    int badge, coins, bp;
  } const offers[kBadgeExchangeOffers] = {{7, 1, 3},  {8, 2, 2},  {17, 2, 2}, {18, 2, 1}, {19, 2, 1},
                                          {20, 2, 3}, {21, 2, 2}, {22, 2, 1}, {15, 3, 3}, {16, 4, 3},
                                          {25, 5, 4}, {26, 5, 4}, {10, 8, 9}, {14, 8, 6}};
  for (int k = 0; k < kBadgeExchangeOffers; ++k) {
    for (const bool enough : {true, false}) {
      SCOPED_TRACE(testing::Message() << "badge " << offers[k].badge << (enough ? ", its coins" : ", a coin short"));
      // The quote is read to its end (its second line shows once the first is out).
      StartWith(Press("A") + Press("down", k) + Press("A") + "120 -\n" + Press("A", 3));
      CreateFontTable(spriteBank);  // the game's fonts, for the texts to be drawn
      std::vector<kit::DrawnText> texts;
      kit::WatchDrawnTexts([&texts](const kit::DrawnText& text) {
        if (text.shown) texts.push_back(text);
      });
      const int coins = enough ? offers[k].coins : offers[k].coins - 1;
      playerState.peachCoins = coins;
      RunBadgeExchange();
      kit::WatchDrawnTexts(nullptr);
      EXPECT_EQ(playerState.peachCoins, enough ? 0 : coins);
      EXPECT_EQ(fieldState.badgeExchangeBought[k], enough ? 1 : 0);
      if (enough) {
        ASSERT_EQ(playerState.badges.size(), 1u);
        EXPECT_EQ(playerState.badges[0].id, offers[k].badge);
      } else {
        EXPECT_TRUE(playerState.badges.empty());
      }
      // The row's coins at (440, 20 + 24 k), the two lines of the quote.
      const std::string shownCoins = std::to_string(offers[k].coins);
      const std::string quote1 = "それはピーチコイン" + shownCoins + "枚と交換するわ　　　　　";
      const std::string quote2 = "必要BPは" + std::to_string(offers[k].bp) + "よ　　　　";
      // The coin box shows the coins held at (550, 355).
      const std::string held = "　 × " + std::to_string(coins);
      bool row = false, coinsQuoted = false, bpQuoted = false, box = false;
      for (const kit::DrawnText& text : texts) {
        box = box || (text.x == 550 && text.y == 355 && text.text == held);
        row = row || (text.x == 440 && text.y == 20 + 24 * k && text.text == shownCoins);
        coinsQuoted = coinsQuoted || text.text == quote1;
        bpQuoted = bpQuoted || text.text == quote2;
      }
      EXPECT_TRUE(row) << "the row does not show " << shownCoins << " coins";
      EXPECT_TRUE(coinsQuoted) << "the quote does not name " << shownCoins << " coins";
      EXPECT_TRUE(bpQuoted) << "the quote does not name " << offers[k].bp << " BP";
      EXPECT_TRUE(box) << "the coin box does not show " << coins << " coins";
    }
  }
}

TEST_F(TownServices, TheExchangeTableNamesTheBadgesOfTheBadgeList) {
  StartWith("");
  for (const ExchangeOffer& offer : kExchangeOffers) {
    const Badge badge = MakeBadge(offer.badgeId);
    EXPECT_STREQ(badge.name, offer.name) << offer.badgeId;
    EXPECT_EQ(badge.cost, offer.bp) << offer.badgeId;
  }
}

TEST_F(TownServices, TheInnRefusesWithoutTheMoneyOrWhenDeclined) {
  struct Case {
    const char* what;
    int32_t money;
    std::string presses;
  } const cases[] = {{"いいえ", 5000, Press("A") + Press("down") + Press("A", 3)},
                     {"999 yen", 999, Press("A", 4)}};
  for (const Case& c : cases) {
    StartWith(c.presses);
    playerState.money = c.money;
    playerState.hp = 1;
    playerState.maxHp = 10;
    RunInn();
    EXPECT_EQ(playerState.money, c.money) << c.what;
    EXPECT_EQ(playerState.hp, 1) << c.what;
  }
}

TEST_F(TownServices, TheHomeBedRefillsForFreeAndPutsThePartnerBack) {
  for (bool yes : {false, true}) {
    StartWith((yes ? Press("A") : Press("down") + Press("A")) + "400 -\n");
    fieldState.stage = 0;
    fieldState.area = 0;
    LoadStageData(0);
    LoadStageMap();
    playerState.heroX = 150;
    playerState.heroY = 300;
    fieldState.partnerX = 340.7;
    fieldState.partnerY = 260.2;
    playerState.hp = 1;
    playerState.maxHp = 10;
    playerState.spirit = 0.25;
    playerState.maxSpirit = 3;
    playerState.money = 77;
    RestInHomeBed();
    EXPECT_EQ(playerState.hp, yes ? 10 : 1);
    EXPECT_DOUBLE_EQ(playerState.spirit, yes ? 3 : 0.25);
    EXPECT_EQ(playerState.money, 77);
    EXPECT_DOUBLE_EQ(fieldState.partnerX, yes ? 340 : 340.7);
    EXPECT_DOUBLE_EQ(playerState.heroX, yes ? fieldState.mapObjects[0].x : 150);  // she walked to the door
  }
}

// What the music did over a bed or a night: the area music's volume, and the inn
// music, after every frame; where the rest tune played to its end (a frame that took
// its whole second).
struct MusicLog {
  std::vector<int> areaVolume;
  std::vector<mirte_test::Heard> inn;
  int restEnded = -1;  // the first frame after the rest tune
  int lastMs = 0;

  void Watch(int frame) {
    if (frame == 0) *this = MusicLog{};
    areaVolume.push_back(mirte_test::Hear(soundBank.handles[kAreaBgm]).volume);
    inn.push_back(mirte_test::Hear(soundBank.handles[kInnBgm]));
    const int now = KitGetMilliseconds();
    if (frame > 0 && now - lastMs >= 1000 && restEnded < 0) restEnded = frame;
    lastMs = now;
  }
};

TEST_F(TownServices, TheHomeBedFadesTheMusicOutForTheRestTuneAndBackToItsVolume) {
  MusicLog log;
  TownTest::StartWith("2 -\n" + Press("A") + "400 -\n", [&log](int frame) { log.Watch(frame); });
  LoadSoundBank();  // the rest tune
  fieldState.stage = 0;
  fieldState.area = 1;
  PlayAreaMusic();
  fieldState.area = 0;
  LoadStageData(0);
  LoadStageMap();
  playerState.heroX = 150;
  playerState.heroY = 300;
  RestInHomeBed();
  const int v = gameConfig.bgmVolume;
  ASSERT_GT(log.restEnded, 0);
  // Faded to silence before the rest tune, silent through it, then raised step by step
  // back to its volume.
  const auto rest = log.areaVolume.begin() + log.restEnded;
  EXPECT_EQ(*std::min_element(log.areaVolume.begin(), rest), 0);
  EXPECT_EQ(*rest, 0);
  EXPECT_TRUE(std::is_sorted(rest, log.areaVolume.end()));
  EXPECT_EQ(log.areaVolume.back(), v);
  EXPECT_EQ(mirte_test::Hear(soundBank.handles[kAreaBgm]).volume, v);
  EXPECT_FALSE(mirte_test::Hear(soundBank.handles[kRestBgm]).playing);
}

// ---- from the town's field ---------------------------------------------------------

class TownVisits : public town_test::TownTest {};

TEST_F(TownVisits, ANightAtTheInnCostsExactlyItsPrice) {
  StartWith("150 -\n" + Press("A") + Press("A", 3) + "200 -\n" + Press("A", 2) + "20 -\n");
  EnterBuilding(9, town_test::kInnDoor);
  ASSERT_EQ(fieldState.room, 1);
  StandBeside(0);
  playerState.money = 1000;
  playerState.hp = 2;
  playerState.maxHp = 20;
  playerState.maxSpirit = 5;
  PlayField();
  const std::string dump = GameStateJson();
  EXPECT_NE(dump.find("\"money\": 0"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"hp\": 20"), std::string::npos) << dump;
  EXPECT_DOUBLE_EQ(playerState.spirit, 5);
}

TEST_F(TownVisits, TheInnsNightPlaysTheRestTuneThenItsOwnMusicAgainWhileTheTownsComesBack) {
  MusicLog log;
  StartWith("150 -\n" + Press("A") + Press("A", 3) + "200 -\n" + Press("A", 2) + "20 -\n",
            [&log](int frame) { log.Watch(frame); });
  LoadSoundBank();  // the rest tune
  fieldState.stage = kTownStage;
  fieldState.area = kTownArea;
  PlayAreaMusic();  // the town's music, and the inn's
  EnterBuilding(9, town_test::kInnDoor);
  StandBeside(0);
  playerState.money = 1000;
  PlayField();
  ASSERT_GT(log.restEnded, 0);
  const int after = log.restEnded;
  EXPECT_TRUE(log.inn[after - 1].playing);  // through the night's zoom
  EXPECT_TRUE(log.inn[after].playing);      // after the rest tune again, looped, from its start
  EXPECT_TRUE(log.inn[after].looping);
  EXPECT_LT(log.inn[after].seconds, 0.1);
  // The town's music, silent in the inn, is raised over the 30 frames of the fade-in to
  // its volume for when she leaves.
  const int v = gameConfig.bgmVolume;
  ASSERT_GT(log.areaVolume.size(), static_cast<size_t>(after + 29));
  EXPECT_EQ(log.areaVolume[after], v / 30);
  EXPECT_EQ(log.areaVolume[after + 14], v * 15 / 30);
  EXPECT_EQ(log.areaVolume[after + 29], v);
  EXPECT_FALSE(mirte_test::Hear(soundBank.handles[kAreaBgm]).playing);
  EXPECT_EQ(mirte_test::Hear(soundBank.handles[kAreaBgm]).volume, v);
}

TEST_F(TownVisits, TheFragmentsAreRepairedOnceAndTheExchangeComesBack) {
  // Beside Alice: the repair's talk, the fades, the badge shown; then a second visit is
  // the exchange, where the one coin buys the first badge of its list (greeting, the
  // row, the quote, はい, thanks). A repair run again would keep the coin and give a
  // second badge 23.
  StartWith("150 -\n" + Press("A") + Press("A", 4) + "200 -\n" + Press("A", 3) + "10 -\n" + Press("A", 6) +
            "200 -\n");
  EnterBuilding(9, town_test::kShopDoor);
  ASSERT_EQ(fieldState.fieldNpcs.size(), 2u);
  StandBeside(1, +1);
  fieldState.storyFlags[kFlagBadgeFragment1] = 1;
  fieldState.storyFlags[kFlagBadgeFragment2] = 1;
  fieldState.storyFlags[kFlagBadgeFragment3] = 1;
  playerState.peachCoins = 1;
  PlayField();
  ASSERT_EQ(playerState.badges.size(), 2u);
  EXPECT_EQ(playerState.badges[0].id, 23);
  EXPECT_EQ(playerState.badges[0].cost, 5);
  EXPECT_STREQ(playerState.badges[0].name, "スバヤクカワール");
  EXPECT_EQ(fieldState.storyFlags[kFlagBadgeRepaired], 1);
  EXPECT_EQ(playerState.badges[1].id, 7);  // "タマーニゼッペキ" for its one coin
  EXPECT_EQ(playerState.peachCoins, 0);
  const std::string dump = GameStateJson();
  EXPECT_NE(dump.find("\"badges\": [{\"id\": 23, \"equipped\": 0}, {\"id\": 7, \"equipped\": 0}]"),
            std::string::npos)
      << dump;
}

}  // namespace
