// The partners, badges and deck tabs of the pause menu, played from the field with
// the pad: START, Right to the tab, then its own pages. What they change is read in
// the state dump and through a save and a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/state_dump.h"
#include "flow/game_reset.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_test_support.h"

namespace {

using pause_test::Press;

// START in the heroine's home and Right to tab `tab`.
std::string OpenTab(int tab) { return pause_test::kOpenMenu + Press("right", tab); }

// Closes the menu from a tab's bar.
const std::string kCloseMenu = Press("B") + "10 -\n";

class PauseTabs : public pause_test::PauseMenuField {
 protected:
  // The game saved and loaded again over fresh records.
  static void SaveAndLoad() {
    const std::string text = EncodeSaveFile();
    ResetGameRecords();
    ASSERT_TRUE(DecodeSaveFile(text));
  }

  static bool DumpHas(const std::string& text) { return GameStateJson().find(text) != std::string::npos; }
};

Badge OwnedBadge(int id, int cost) {
  Badge badge = MakeBadge(id);
  badge.cost = static_cast<int8_t>(cost);
  return badge;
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
