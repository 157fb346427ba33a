// The pause menu's runs: a new game in the heroine's home, START, and each tab's pages
// walked with the pad (the items used, the partners' pages, badges put on and off, a
// deck made, the volumes, the key settings, the save list and the practice battle).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "inventory/config_tab.h"
#include "inventory/pause_menu.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

using trace_runs::Press;
using trace_runs::Wait;

// The heroine's fall into her home at a new game, START, then Right to tab `tab`.
std::string OpenTab(int tab) { return Wait(60) + Press("START") + Wait(20) + trace_runs::Repeat(Press("right"), tab); }
const std::string kCloseMenu = Press("B") + Wait(10) + Wait(30);

// The highest sub-state each tab reached, watched frame by frame.
struct TabsSeen {
  int items = 0, partners = 0, badges = 0, deck = 0, config = 0;
  void Watch() {
    items = std::max<int>(items, pauseMenu.itemsState);
    partners = std::max<int>(partners, pauseMenu.partnersState);
    badges = std::max<int>(badges, pauseMenu.badgesState);
    deck = std::max<int>(deck, pauseMenu.deckState);
    config = std::max<int>(config, pauseMenu.configState);
  }
};

// Thunder refused, a peach eaten, then the return gate taken home to the town.
void PlayItemsTab(const mirte_test::TempFolder& folder) {
  TabsSeen seen;
  const std::string script = OpenTab(kTabItems) + Press("A") + Press("A") + Wait(20) + Press("right") + Press("A") + Wait(120) +
                             Press("A") + Press("right") + Press("A") + Wait(300);
  trace_runs::PlayNewGameField(
      folder, script,
      [] {
        PlayerState& p = playerState;
        p.inventory = {MakeItem(kItemThunder), MakeItem(kItemPeach), MakeItem(kItemReturnGate)};
        p.maxHp = 20;
        p.hp = 5;
      },
      [&seen](int) { seen.Watch(); });
  EXPECT_EQ(seen.items, 1);
  EXPECT_GT(playerState.hp, 5) << "the peach was not eaten";
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea) << "the return gate did not lead to the town";
}

// Each partner's page of moves, through the roster.
void PlayPartnersTab(const mirte_test::TempFolder& folder) {
  TabsSeen seen;
  std::string script = OpenTab(kTabPartners) + Press("A");
  for (int partner = 0; partner < 5; ++partner)
    script += Press("A") + Wait(20) + Press("down") + Press("down") + Press("up") + Press("B") + Wait(10) + Press("down");
  script += Press("B") + kCloseMenu;
  trace_runs::PlayNewGameField(
      folder, script,
      [] {
        playerState.partnerCount = 5;
        for (int kind = 0; kind < 5; ++kind) partnerStats[kind].rank = kind % 3;
      },
      [&seen](int) { seen.Watch(); });
  EXPECT_EQ(seen.partners, 2) << "no partner's move page opened";
}

Badge OwnedBadge(int id, int cost) {
  Badge badge = MakeBadge(id);
  badge.cost = static_cast<int8_t>(cost);
  return badge;
}

// Badges put on within the BP (one refused) and taken off again from the worn list.
void PlayBadgesTab(const mirte_test::TempFolder& folder) {
  TabsSeen seen;
  const std::string script = OpenTab(kTabBadges) + Press("A") + Press("A") + Press("A") + Press("down") +
                             Press("A") + Press("down") + Press("A") + Press("B") + Press("down") + Press("A") +
                             Press("A") + Press("B") + Press("B") + kCloseMenu;
  trace_runs::PlayNewGameField(
      folder, script,
      [] {
        PlayerState& p = playerState;
        p.bpMax = 3;
        p.bpUsed = 0;
        p.badges = {OwnedBadge(4, 2), OwnedBadge(2, 2), OwnedBadge(10, 1)};
      },
      [&seen](int) { seen.Watch(); });
  EXPECT_EQ(seen.badges, 2);
  ASSERT_EQ(playerState.badges.size(), 3u);
  EXPECT_EQ(playerState.badges[2].equipped, 1);
  EXPECT_EQ(playerState.badges[0].equipped, 0);
}

// The second deck chosen and filled with owned cards up to its limit, one refused, one
// taken out and another put in.
void PlayDeckTab(const mirte_test::TempFolder& folder) {
  TabsSeen seen;
  const std::string script = OpenTab(kTabDeck) + Press("A") + Press("right") + Press("A") + Press("down", 4) +
                             Press("right", 2) + Press("up", 3) + Press("right") + Press("down", 3) +
                             Press("left") + Press("up", 3) + Press("right") + Press("down", 5) + Press("right") +
                             Press("B") + Press("B") + kCloseMenu;
  trace_runs::PlayNewGameField(
      folder, script,
      [] {
        PlayerState& p = playerState;
        p.deckMax = 2;
        p.currentDeck = 0;
        for (Deck& deck : p.decks) deck.clear();
        for (auto& counts : p.deckCardCount)
          for (int32_t& count : counts) count = 0;
        for (uint8_t& size : p.deckSize) size = 0;
        for (int32_t& owned : p.ownedCardCount) owned = 0;
        p.ownedCardCount[2 - 1] = 1;
        p.ownedCardCount[5 - 1] = 2;
      },
      [&seen](int) { seen.Watch(); });
  EXPECT_EQ(seen.deck, 2);
  EXPECT_EQ(playerState.currentDeck, 1);
  EXPECT_EQ(playerState.deckSize[1], 2);
}

// The key settings (a button given to a row and given back, two buttons at once
// refused), both volumes stepped, and the save list opened and cancelled.
void PlayConfigTab(const mirte_test::TempFolder& folder) {
  TabsSeen seen;
  const std::string keys = Press("A") + Wait(10) + Press("C") + Press("A") + Press("A+B") + Press("down") + Press("up") +
                           Press("up") + Press("A") + Wait(10);
  const std::string script = Wait(60) + Press("START") + Wait(20) + Press("left") + Press("A") + keys + Press("down") +
                             Press("right") + Press("right") + Press("left") + Press("down") + Press("left") +
                             Press("right") + Press("down") + Press("A") + Wait(80) + Press("down") + Press("up") +
                             Press("B") + Wait(20) + Press("B") + kCloseMenu;
  trace_runs::PlayNewGameField(folder, script, {}, [&seen](int) { seen.Watch(); });
  EXPECT_EQ(seen.config, 1);
  EXPECT_EQ(gameConfig.padA, kDefaultGameConfig.padA) << "the A row's button was not given back";
  EXPECT_EQ(gameConfig.bgmVolume, kDefaultGameConfig.bgmVolume + kVolumeStep);
  EXPECT_EQ(gameConfig.seVolume, kDefaultGameConfig.seVolume);
}

// The practice battle from the config tab, left by fleeing.
void PlayPracticeBattle(const mirte_test::TempFolder& folder) {
  const std::string script = Wait(60) + Press("START") + Wait(20) + Press("left") + Press("A") + Press("up") +
                             Press("A") + Wait(100) + "1 left\n1 left+D\n" + trace_runs::Repeat("1 A\n1 -\n", 60) + Wait(300);
  trace_runs::PlayNewGameField(folder, script, {});
  EXPECT_EQ(battleState.fled, 1) << "the practice battle was not fled";
  EXPECT_EQ(pauseMenu.configState, kTabClosing);
}

const mirte_trace::TraceRunList kPauseRuns{
    {"pause_items_tab", PlayItemsTab},   {"pause_partners_tab", PlayPartnersTab},
    {"pause_badges_tab", PlayBadgesTab}, {"pause_deck_tab", PlayDeckTab},
    {"pause_config_tab", PlayConfigTab}, {"pause_practice_battle", PlayPracticeBattle},
};

}  // namespace
