// The status, partners, badges and deck tabs of the pause menu, played from the field
// with the pad: START, Right to the tab, then its own pages. What they change is read in
// the state dump and through a save and a load.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/state_dump.h"
#include "flow/game_reset.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_test_support.h"
#include "kit/kit_host.h"

namespace {

using pause_test::Press;

// START in the heroine's home and Right to tab `tab`.
std::string OpenTab(int tab) { return pause_test::kOpenMenu + Press("right", tab); }

// Closes the menu from a tab's bar.
const std::string kCloseMenu = Press("B") + "10 -\n";

class PauseTabs : public pause_test::PauseMenuField {
 protected:
  // The game saved in its slot and read back from the file over fresh records.
  static void SaveAndLoad() {
    ASSERT_TRUE(WriteSaveFile());
    const int slot = fieldState.saveSlot;
    ResetGameRecords();
    fieldState.saveSlot = slot;
    ASSERT_TRUE(ReadSaveFile());
  }

  static bool DumpHas(const std::string& text) { return GameStateJson().find(text) != std::string::npos; }

  // The picture presented two frames before `script` ends, on a new game whose records
  // `setUp` has changed.
  std::string PictureAtEnd(const std::string& script, const std::function<void()>& setUp) {
    const std::string name = "end" + std::to_string(pictures_++) + ".png";
    StartWith(script, {{ScriptFrames(script) - 2, folder_.Join(name)}});
    setUp();
    PlayField();
    const std::string picture = folder_.Read(name);
    EXPECT_FALSE(picture.empty()) << name;
    return picture;
  }

 private:
  // The frames a pad script runs.
  static int ScriptFrames(const std::string& script) {
    std::istringstream lines(script);
    int frames = 0, total = 0;
    std::string buttons;
    while (lines >> frames >> buttons) total += frames;
    return total;
  }

  int pictures_ = 0;
};

Badge OwnedBadge(int id, int cost) {
  Badge badge = MakeBadge(id);
  badge.cost = static_cast<int8_t>(cost);
  return badge;
}

// ---- status -----------------------------------------------------------------------

TEST_F(PauseTabs, TheStatusTabShowsNextWholeTheShotsToOneDecimalAndTheSkillWhole) {
  // The tab as the menu opens on it, with NEXT, the B and C shots and the skill level.
  struct Shown {
    double next, bShot, cShot, skill;
  };
  const auto page = [this](Shown v) {
    return PictureAtEnd(pause_test::kOpenMenu + "20 -\n", [v] {
      PlayerState& p = playerState;
      p.expToNext = v.next;
      p.bShotPower = v.bShot;
      p.cShotPower = v.cShot;
      p.skillLevel = v.skill;
    });
  };
  const std::string shown = page({7.9, 1.5, 2.5, 2});
  EXPECT_TRUE(shown == page({7, 1.5, 2.5, 2}));      // NEXT 7.9 shows 7
  EXPECT_FALSE(shown == page({8, 1.5, 2.5, 2}));
  EXPECT_TRUE(shown == page({7.9, 1.54, 2.46, 2}));  // one decimal: 1.5 and 2.5
  EXPECT_FALSE(shown == page({7.9, 1.6, 2.5, 2}));
  EXPECT_FALSE(shown == page({7.9, 1.5, 2.4, 2}));
  EXPECT_TRUE(shown == page({7.9, 1.5, 2.5, 2.2}));  // the skill without a decimal
  EXPECT_FALSE(shown == page({7.9, 1.5, 2.5, 3}));
}

// ---- partners -------------------------------------------------------------------

TEST_F(PauseTabs, ThePartnersTabShowsTheChosenPartnersMovesAndChangesNothing) {
  StartWith(OpenTab(kTabPartners) + Press("A") + Press("right") + Press("up") + Press("A") + Press("down", 3));
  playerState.partnerCount = 3;
  playerState.partnerIndex = kPartnerIku;
  partnerStats[kPartnerShanghai].rank = 0;
  PlayField();
  EXPECT_EQ(pauseMenu.menuTab, kTabPartners);
  EXPECT_EQ(pauseMenu.partnersState, 2);  // the move page
  EXPECT_EQ(pauseMenu.partnerCursor, kPartnerShanghai);  // Up stayed: one row of three
  EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
}

TEST_F(PauseTabs, TheRosterCursorWrapsFromTheFirstPartnerToTheLastAndBack) {
  struct Case {
    const char* what;
    int partners, inUse;
    std::string presses;
    int cursor;
  } const cases[] = {
      {"Left from the first", 5, kPartnerIku, Press("left"), kPartnerYugi},
      {"Right from the last", 5, kPartnerYugi, Press("right"), kPartnerIku},
      {"Right along the row", 5, kPartnerIku, Press("right", 2), kPartnerUdonge},
      {"Down to the second row", 5, kPartnerShanghai, Press("down"), kPartnerYugi},
      {"Down where the second row is empty", 5, kPartnerUdonge, Press("down"), kPartnerUdonge},
      {"Left with one partner", 1, kPartnerIku, Press("left"), kPartnerIku},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(OpenTab(kTabPartners) + Press("A") + c.presses + "5 -\n");
    playerState.partnerCount = c.partners;
    playerState.partnerIndex = c.inUse;
    PlayField();
    EXPECT_EQ(pauseMenu.partnersState, 1);  // the partner choice
    EXPECT_EQ(pauseMenu.partnerCursor, c.cursor);
  }
}

TEST_F(PauseTabs, ARankZeroPartnersMoveCursorStopsOnTheSecondMove) {
  // The page opens on the field ability; two Downs reach move 1.
  const std::string movePage = OpenTab(kTabPartners) + Press("A") + Press("A");
  const auto shanghaiOfRank = [](int rank) {
    return [rank] {
      playerState.partnerCount = 2;
      playerState.partnerIndex = kPartnerShanghai;
      partnerStats[kPartnerShanghai].rank = rank;
    };
  };
  const std::string threeDowns = movePage + Press("down", 3);
  const std::string twoDowns = movePage + Press("down", 2) + "5 -\n";
  const std::string noDown = movePage + "15 -\n";
  const std::string rankZeroThree = PictureAtEnd(threeDowns, shanghaiOfRank(0));
  const std::string rankZeroTwo = PictureAtEnd(twoDowns, shanghaiOfRank(0));
  EXPECT_TRUE(rankZeroThree == rankZeroTwo);
  EXPECT_FALSE(rankZeroTwo == PictureAtEnd(noDown, shanghaiOfRank(0)));
  // A rank higher, the third Down reaches move 2.
  EXPECT_FALSE(PictureAtEnd(threeDowns, shanghaiOfRank(1)) == PictureAtEnd(twoDowns, shanghaiOfRank(1)));
  // Up on the field ability, the first row, stays there.
  EXPECT_TRUE(PictureAtEnd(movePage + Press("up") + "15 -\n", shanghaiOfRank(0)) ==
              PictureAtEnd(movePage + "20 -\n", shanghaiOfRank(0)));
}

TEST_F(PauseTabs, ThePartnersPageShowsEachSpecialsSpiritIconAndCost) {
  // The choice page of the partner under the cursor: move 1's cost at (580, 270) beside
  // the full spirit icon centred at (560, 280), move 2's at (580, 300) beside the icon at
  // (560, 310); a partner of rank 0 lists moves 0 and 1 only.
  struct Case {
    int kind, rank;
    std::vector<std::string> costs;  // move 1's, then move 2's
  };
  const Case cases[] = {{kPartnerIku, 2, {"0", "2"}},      {kPartnerShanghai, 2, {"1.5", "1"}},
                        {kPartnerUdonge, 2, {"1", "3"}},   {kPartnerMokou, 2, {"2", "3"}},
                        {kPartnerYugi, 2, {"1", "1"}},     {kPartnerShanghai, 0, {"1.5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "partner " << c.kind << " of rank " << c.rank);
    std::set<std::pair<int, int>> icons;
    std::map<int, std::string> costs;  // y -> the text at x 580
    StartWith(OpenTab(kTabPartners) + Press("A") + "10 -\n");
    playerState.partnerCount = 5;
    playerState.partnerIndex = c.kind;
    partnerStats[c.kind].rank = c.rank;
    kit::WatchDrawnTexts([&costs](const kit::DrawnText& text) {
      if (text.shown && text.x == 580) costs[text.y] = text.text;
    });
    kit::WatchDrawnPictures([&icons](const kit::DrawnPicture& drawn) {
      const std::string file = kit::PictureFile(drawn.image);
      if (file.size() < 7 || file.substr(file.size() - 7) != "RP4.png") return;
      for (int y : {280, 310})
        if (drawn.x0 <= 560 && 560 < drawn.x1 && drawn.y0 <= y && y < drawn.y1) icons.insert({560, y});
    });
    PlayField();
    kit::WatchDrawnTexts({});
    kit::WatchDrawnPictures({});
    ASSERT_EQ(pauseMenu.partnersState, 1) << "the choice page was not reached";
    std::map<int, std::string> expected;
    std::set<std::pair<int, int>> expectedIcons;
    for (size_t i = 0; i < c.costs.size(); ++i) {
      expected[270 + 30 * static_cast<int>(i)] = c.costs[i];
      expectedIcons.insert({560, 280 + 30 * static_cast<int>(i)});
    }
    EXPECT_EQ(costs, expected);
    EXPECT_EQ(icons, expectedIcons);
  }
}

TEST_F(PauseTabs, BLeadsBackFromTheMovePageToTheFieldThroughEachPage) {
  StartWith(OpenTab(kTabPartners) + Press("A") + Press("left") + Press("A") + Press("B") + Press("B") +
            kCloseMenu + "30 -\n");
  playerState.partnerCount = 5;
  playerState.partnerIndex = kPartnerShanghai;
  PlayField();
  EXPECT_EQ(pauseMenu.partnersState, -1);  // the menu closed from the tab's bar
  // Back from Iku's page the choice starts again on the partner in use.
  EXPECT_EQ(pauseMenu.partnerCursor, kPartnerShanghai);
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
  EXPECT_EQ(playerState.partnerCount, 5);
}

TEST_F(PauseTabs, WithNobodyOnTheRosterAOpensNoPage) {
  StartWith(OpenTab(kTabPartners) + Press("A") + Press("A") + Press("down") + Press("A"));
  playerState.partnerCount = 0;
  PlayField();
  EXPECT_EQ(pauseMenu.partnersState, 1);  // still the partner choice
}

// ---- badges ---------------------------------------------------------------------

TEST_F(PauseTabs, BadgesArePutOnWithinTheBpAndTakenOffFromTheWornList) {
  // The all list: the HP badge on, the cost-2 badge refused, the cost-1 badge on;
  // then the worn list: the HP badge taken off again.
  StartWith(OpenTab(kTabBadges) + Press("A") + Press("A") + Press("A") + Press("down") + Press("A") +
            Press("down") + Press("A") + Press("B") + Press("down") + Press("A") + Press("A") + Press("B") +
            Press("B") + kCloseMenu + "30 -\n");
  PlayerState& p = playerState;
  p.bpMax = 3;
  p.bpUsed = 0;
  p.maxHp = 10;
  p.hp = 10;
  p.badges = {OwnedBadge(4, 2), OwnedBadge(2, 2), OwnedBadge(10, 1)};
  const int hammer = p.hammerPower;
  PlayField();
  EXPECT_EQ(pauseMenu.badgesState, -1);
  EXPECT_TRUE(DumpHas("\"badges\": [{\"id\": 4, \"equipped\": 0}, {\"id\": 2, \"equipped\": 0}, "
                      "{\"id\": 10, \"equipped\": 1}]"))
      << GameStateJson();
  EXPECT_TRUE(DumpHas("\"bpUsed\": 1"));
  EXPECT_EQ(p.maxHp, 10);
  EXPECT_EQ(p.hp, 10);
  EXPECT_EQ(p.hammerPower, hammer + 1);
  SaveAndLoad();
  ASSERT_EQ(playerState.badges.size(), 3u);
  EXPECT_EQ(playerState.badges[2].equipped, 1);
  EXPECT_EQ(playerState.badges[0].equipped, 0);
  EXPECT_EQ(playerState.hammerPower, hammer + 1);
}

TEST_F(PauseTabs, TheWornListRefusesWhenNothingIsWornAndClosesWithTheLastBadge) {
  // Nothing worn: A on the worn list plays Bubu and stays; then one badge is put on,
  // taken off in the worn list, and the tab is back at the list choice.
  StartWith(OpenTab(kTabBadges) + Press("A") + Press("down") + Press("A") + Press("up") + Press("A") + Press("A") +
            Press("B") + Press("down") + Press("A") + Press("A"));
  PlayerState& p = playerState;
  p.bpMax = 5;
  p.bpUsed = 0;
  p.badges = {OwnedBadge(9, 1)};
  p.maxSpirit = 3;
  p.spirit = 3;
  PlayField();
  EXPECT_EQ(pauseMenu.badgesState, 1);
  EXPECT_EQ(pauseMenu.badgeListChoice, 1);
  EXPECT_EQ(p.badges[0].equipped, 0);
  EXPECT_EQ(p.bpUsed, 0);
  EXPECT_EQ(p.maxSpirit, 3);
}

TEST_F(PauseTabs, BadgesScrollSevenAtATimeAndUpFromTheFirstShowsTheLastSeven) {
  const std::string allList = OpenTab(kTabBadges) + Press("A") + Press("A");
  const auto owning = [](int count) {
    return [count] {
      playerState.bpMax = 30;
      playerState.badges.clear();
      for (int id = 1; id <= count; ++id) playerState.badges.push_back(OwnedBadge(id, 1));
    };
  };
  // Nine badges: Up from the first shows the last seven, as eight Downs do.
  const std::string upFromTheFirst = PictureAtEnd(allList + Press("up") + "35 -\n", owning(9));
  EXPECT_TRUE(upFromTheFirst == PictureAtEnd(allList + Press("down", 8), owning(9)));
  EXPECT_FALSE(upFromTheFirst == PictureAtEnd(allList + Press("down", 6) + "10 -\n", owning(9)));
  // Eight badges: Down from the seventh row scrolls by one, onto the last seven.
  EXPECT_TRUE(PictureAtEnd(allList + Press("down", 7), owning(8)) ==
              PictureAtEnd(allList + Press("up") + "30 -\n", owning(8)));
}

TEST_F(PauseTabs, TakingOffTheLastOfNineWornBadgesShowsTheLastSevenOfTheEightLeft) {
  const std::string wornList = OpenTab(kTabBadges) + Press("A") + Press("down") + Press("A");
  const auto wearing = [](int worn) {
    return [worn] {
      PlayerState& p = playerState;
      p.bpMax = 30;
      p.badges.clear();
      for (int id = 11; id <= 19; ++id) p.badges.push_back(OwnedBadge(id, 1));
      for (int i = 0; i < worn; ++i) p.badges[i].equipped = 1;
      p.bpUsed = worn;
    };
  };
  EXPECT_TRUE(PictureAtEnd(wornList + Press("up") + Press("A") + "10 -\n", wearing(9)) ==
              PictureAtEnd(wornList + Press("up") + "15 -\n", wearing(8)));
}

TEST_F(PauseTabs, TheHpBadgeWornThroughASaveKeepsItsFiveOnce) {
  StartWith(OpenTab(kTabBadges) + Press("A") + Press("A") + Press("A") + Press("B") + Press("B") + kCloseMenu +
            "30 -\n");
  PlayerState& p = playerState;
  p.bpMax = 3;
  p.bpUsed = 0;
  p.hp = p.maxHp = 10;
  p.badges = {OwnedBadge(4, 2)};
  PlayField();
  EXPECT_EQ(p.maxHp, 15);
  EXPECT_EQ(p.hp, 10);
  SaveAndLoad();
  ASSERT_EQ(playerState.badges.size(), 1u);
  EXPECT_EQ(playerState.badges[0].equipped, 1);
  EXPECT_EQ(playerState.bpUsed, 2);
  EXPECT_EQ(playerState.maxHp, 15);
  EXPECT_EQ(playerState.hp, 10);
}

TEST_F(PauseTabs, TheBadgeTabCannotBeEnteredWithoutBadges) {
  StartWith(OpenTab(kTabBadges) + Press("A") + "10 -\n");
  PlayField();
  EXPECT_EQ(pauseMenu.badgesState, 0);
}

// ---- decks ----------------------------------------------------------------------

// The new game's decks emptied, for a test's own cards.
void EmptyDecks(PlayerState& p) {
  for (Deck& deck : p.decks) deck.clear();
  for (auto& counts : p.deckCardCount)
    for (int32_t& count : counts) count = 0;
  for (uint8_t& size : p.deckSize) size = 0;
}

TEST_F(PauseTabs, TheChosenDeckBecomesTheOneInUseAndTakesOwnedCardsUpToItsLimit) {
  // Deck 1 ("怒"): card 5 twice (owned twice), card 2 refused (the deck is full at
  // two), one card 5 taken out, card 2 in; card 7 is not owned.
  StartWith(OpenTab(kTabDeck) + Press("A") + Press("right") + Press("A") + Press("down", 4) + Press("right", 2) +
            Press("up", 3) + Press("right") + Press("down", 3) + Press("left") + Press("up", 3) + Press("right") +
            Press("down", 5) + Press("right") + Press("B") + Press("B") + kCloseMenu + "30 -\n");
  PlayerState& p = playerState;
  p.deckMax = 2;
  p.currentDeck = 0;
  EmptyDecks(p);
  for (int32_t& owned : p.ownedCardCount) owned = 0;
  p.ownedCardCount[2 - 1] = 1;
  p.ownedCardCount[5 - 1] = 2;
  PlayField();
  EXPECT_EQ(pauseMenu.deckState, -1);
  EXPECT_TRUE(DumpHas("\"currentDeck\": 1")) << GameStateJson();
  EXPECT_TRUE(DumpHas("\"deck\": [2, 5]")) << GameStateJson();
  EXPECT_EQ(p.deckSize[1], 2);
  EXPECT_EQ(p.deckCardCount[1][5 - 1], 1);
  EXPECT_EQ(p.deckCardCount[1][7 - 1], 0);
  EXPECT_TRUE(p.decks[0].empty());
  SaveAndLoad();
  EXPECT_EQ(playerState.currentDeck, 1);
  EXPECT_EQ(std::vector<int>(playerState.decks[1].begin(), playerState.decks[1].end()), (std::vector<int>{2, 5}));
  EXPECT_EQ(playerState.deckCardCount[1][2 - 1], 1);
  EXPECT_EQ(playerState.deckSize[1], 2);
}

TEST_F(PauseTabs, UpFromTheFirstCardWrapsToTheLastAndLeavingTheDeckChoiceKeepsTheDeckInUse) {
  StartWith(OpenTab(kTabDeck) + Press("A") + Press("left") + Press("A") + Press("up") + Press("right") +
            Press("B") + Press("right") + Press("B") + kCloseMenu + "30 -\n");
  PlayerState& p = playerState;
  p.deckMax = 5;
  p.currentDeck = 0;
  EmptyDecks(p);
  p.ownedCardCount[25 - 1] = 1;
  PlayField();
  EXPECT_EQ(p.currentDeck, 3);  // chosen with A; Right afterwards only moved the cursor
  EXPECT_EQ(std::vector<int>(p.decks[3].begin(), p.decks[3].end()), (std::vector<int>{25}));
}

}  // namespace
