/*
 * Tests PlanCommandPanel, which builds the rows of the battle command panel: each row's name, its
 * cost, whether the cost and gauge icon are shown, and whether it is crossed out. These come from
 * spirit, card gauge, badge flags, partner rank and the enemies' positions. Called with false in
 * phase 0 it gives the heroine's four rows, in phase 1 the partner's rows, and with true the
 * four-row left page. The fixture resets the records and gives one live enemy, 5 spirit and one
 * item.
 */
#include "battle/command_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "flow/game_reset.h"

namespace {

class CommandPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameRecords();
    battleState.enemyCount = 1;
    battleEnemies[0].alive = 1;
    playerState.spirit = 5;
    playerState.inventory.push_back(Item{});
  }
};

TEST_F(CommandPanelTest, HeroineShotCostsFollowTheSavingBadge) {
  struct Case {
    int badge25;
    double spirit;
    double cost;
    bool cross;
  };
  // Badge 25 halves the shot cost from 1 to 0.5, and a row is crossed when spirit is below its
  // cost: 0.25 < 0.5 and 0.75 < 1.
  for (Case c : {Case{1, 0.5, 0.5, false}, Case{1, 0.25, 0.5, true}, Case{0, 1.0, 1.0, false},
                 Case{0, 0.75, 1.0, true}}) {
    SetBadgeFlag(25, c.badge25);
    playerState.spirit = c.spirit;
    PanelRows rows = PlanCommandPanel(false);
    ASSERT_EQ(rows.size(), 4u);
    for (int i : {1, 2}) {
      EXPECT_TRUE(rows[i].costShown);
      EXPECT_DOUBLE_EQ(rows[i].cost, c.cost);
      EXPECT_EQ(rows[i].cross, c.cross) << c.spirit;
    }
    EXPECT_STREQ(rows[0].name, "ハンマー");
    EXPECT_STREQ(rows[3].name, "カード");
  }
}

TEST_F(CommandPanelTest, TheJumpBadgeCrossesTheCShotAndShowsNoCosts) {
  playerState.jumpMenuUnlocked = 1;
  playerState.spirit = 0;
  PanelRows rows = PlanCommandPanel(false);
  EXPECT_FALSE(rows[1].costShown);
  EXPECT_FALSE(rows[1].cross);
  EXPECT_FALSE(rows[2].costShown);
  EXPECT_TRUE(rows[2].cross);
}

// Planning also sets battleState.target: altitude 2 leaves no enemy in reach and gives kNoTarget,
// while altitude 1 gives slot 0.
TEST_F(CommandPanelTest, TheHammerIsCrossedWithoutAnEnemyWithinReach) {
  battleEnemies[0].altitude = 2;
  PanelRows rows = PlanCommandPanel(false);
  EXPECT_TRUE(rows[0].cross);
  EXPECT_EQ(battleState.target, kNoTarget);
  battleEnemies[0].altitude = 1;
  rows = PlanCommandPanel(false);
  EXPECT_FALSE(rows[0].cross);
  EXPECT_EQ(battleState.target, 0);
}

TEST_F(CommandPanelTest, TheCardRowCostsByTheFrontCard) {
  struct Case {
    int card;
    double gauge, spirit;
    bool shown;
    double cost;
    bool cross;
  };
  // Card 5 never shows a cost; cards 17, 18 and 19 cost 2, 3 and 3 and are crossed if either the
  // gauge or the spirit is below the cost.
  const Case cases[] = {
      {5, 3, 5, false, 0, false},    // skill cards show nothing
      {5, 0.75, 5, false, 0, true},  // below one unit: crossed whatever the card
      {17, 2, 5, true, 2, false},
      {18, 2, 5, true, 3, true},     // more than the gauge
      {19, 3, 2.5, true, 3, true},   // more than the spirit
      {19, 3, 3, true, 3, false},
  };
  for (const Case& c : cases) {
    playerState.hand[0] = static_cast<int8_t>(c.card);
    playerState.cardGauge = c.gauge;
    playerState.spirit = c.spirit;
    PanelRow row = PlanCommandPanel(false)[3];
    EXPECT_EQ(row.costShown, c.shown) << c.card << " " << c.gauge;
    EXPECT_EQ(row.gaugeIcon, c.shown);
    if (c.shown) {
      EXPECT_DOUBLE_EQ(row.cost, c.cost);
    }
    EXPECT_EQ(row.cross, c.cross) << c.card << " " << c.gauge;
  }
}

TEST_F(CommandPanelTest, APartnerShowsRankPlusTwoRows) {
  battleState.battlePhase = 1;
  for (int rank = 0; rank <= 2; ++rank) {
    partnerStats[1].rank = rank;
    playerState.partnerIndex = 1;
    PanelRows rows = PlanCommandPanel(false);
    // A partner of rank 0 shows 2 rows and one of rank 2 shows 4.
    EXPECT_EQ(rows.size(), static_cast<size_t>(rank + 2));
    EXPECT_STREQ(rows[0].name, "カミカゼ");
  }
  // The left page always has four rows.
  EXPECT_EQ(PlanCommandPanel(true).size(), 4u);
}

TEST_F(CommandPanelTest, PartnerCostsAndCrosses) {
  battleState.battlePhase = 1;
  for (PartnerStats& stats : partnerStats) stats.rank = 2;

  playerState.partnerIndex = 0;  // Iku: row B costs nothing, row C 2
  PanelRows rows = PlanCommandPanel(false);
  EXPECT_FALSE(rows[1].costShown);
  EXPECT_TRUE(rows[2].costShown);
  EXPECT_DOUBLE_EQ(rows[2].cost, 2.0);
  // Badge 26 takes 0.5 off each partner cost, so row C's 2 becomes 1.5.
  SetBadgeFlag(26, 1);
  rows = PlanCommandPanel(false);
  EXPECT_DOUBLE_EQ(rows[2].cost, 1.5);
  EXPECT_FALSE(rows[1].costShown);  // -0.5 is not shown
  SetBadgeFlag(26, 0);

  playerState.partnerIndex = 3;  // Mokou's row C also takes the gauge
  playerState.cardGauge = 2.75;
  rows = PlanCommandPanel(false);
  EXPECT_TRUE(rows[2].gaugeIcon);
  // Partner 3's row C costs 3, more than the 2.75 gauge.
  EXPECT_TRUE(rows[2].cross);
  EXPECT_FALSE(rows[0].cross);  // her kick needs no ground target
  playerState.cardGauge = 3;
  EXPECT_FALSE(PlanCommandPanel(false)[2].cross);

  playerState.partnerIndex = 1;  // Shanghai's laser costs 1.5
  playerState.spirit = 1.25;
  rows = PlanCommandPanel(false);
  EXPECT_DOUBLE_EQ(rows[1].cost, 1.5);
  // Spirit 1.25 is below the row's 1.5 cost.
  EXPECT_TRUE(rows[1].cross);
  EXPECT_FALSE(rows[2].cross);
  EXPECT_FALSE(rows[3].costShown);

  playerState.partnerIndex = 4;  // Yugi's punch needs a target
  battleEnemies[0].alive = 0;
  EXPECT_TRUE(PlanCommandPanel(false)[0].cross);
}

TEST_F(CommandPanelTest, EachPartnersRowsBAndCShowTheirSpiritCosts) {
  // Row B costs c1 and row C c2, each less 0.5 with the partner's saving badge; row B
  // shows no cost of 0 or less, row C always shows its cost.
  struct Case {
    int partner;
    double c1, c2;
  };
  const Case cases[] = {{0, 0, 2}, {1, 1.5, 1}, {2, 1, 3}, {3, 2, 3}, {4, 1, 1}, {5, 1, 1}};
  battleState.battlePhase = 1;
  // A full gauge keeps partner 3's gauge cost from crossing any row here.
  playerState.cardGauge = 5;
  for (PartnerStats& stats : partnerStats) stats.rank = 2;
  for (int badge : {0, 1}) {
    SetBadgeFlag(26, badge);
    // The saving of badge 26, added to each base cost.
    const double s = badge ? -0.5 : 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "partner " << c.partner << ", badge " << badge);
      playerState.partnerIndex = c.partner;
      const PanelRows rows = PlanCommandPanel(false);
      ASSERT_EQ(rows.size(), 4u);
      EXPECT_EQ(rows[1].costShown, c.c1 + s > 0);
      if (rows[1].costShown) {
        EXPECT_DOUBLE_EQ(rows[1].cost, c.c1 + s);
      }
      EXPECT_TRUE(rows[2].costShown);
      EXPECT_DOUBLE_EQ(rows[2].cost, c.c2 + s);
      EXPECT_EQ(rows[2].gaugeIcon, c.partner == 3);
      EXPECT_FALSE(rows[3].costShown);
    }
  }
}

TEST_F(CommandPanelTest, TheLeftPageCrossesItemsAndFleeing) {
  PanelRows rows = PlanCommandPanel(true);
  EXPECT_STREQ(rows[0].name, "アイテム");
  EXPECT_FALSE(rows[0].cross);
  EXPECT_FALSE(rows[3].cross);
  playerState.inventory.clear();
  battleState.commandMode = kBattleNoEscape;
  rows = PlanCommandPanel(true);
  // An empty inventory crosses the item row, and kBattleNoEscape crosses row 3.
  EXPECT_TRUE(rows[0].cross);
  EXPECT_TRUE(rows[3].cross);
  EXPECT_FALSE(rows[1].cross);
}

}  // namespace
