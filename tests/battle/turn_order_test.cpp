// The turn order: the hand-over at the end of each action, the exchange of places,
// the command rules and the hand rotation.
#include <gtest/gtest.h>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/command_input.h"
#include "battle/command_panel.h"
#include "battle/turn_handover.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class TurnOrder : public mirte_test::HeadlessTest {
 protected:
  TurnOrder() : HeadlessTest(mirte_test::TestFolder::kEmpty, {.frameLimit = 2000}) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
    battleState.enemyCount = 2;
    for (int i = 0; i < 2; ++i) {
      battleEnemies[i].alive = 1;
      battleEnemies[i].hp = 5;
      battleEnemies[i].kind = 0;
    }
    playerState.homeX = 140;
    playerState.heroX = 140;
    partnerBattle.partnerHomeX = 60;
    partnerBattle.partnerBattleX = 60;
  }
};

TEST_F(TurnOrder, TheHandOverAfterEachActionFollowsWhoActedFirst) {
  struct Case {
    const char* name;
    bool heroine;
    int partnerFirst;
    int startPhase;
    int defeated;
    int phase;
    double heroX;  // where the slide left her
  };
  const Case cases[] = {
      {"heroine first: the partner comes forward", true, 0, 2, 0, 1, 60},
      {"heroine second: the enemies", true, 1, 2, 0, 3, 140},
      {"heroine wins: nothing more", true, 0, 2, 2, 2, 140},
      {"partner second: the enemies", false, 0, 2, 0, 3, 220},
      {"partner first: the heroine", false, 1, 2, 0, 0, 220},
      {"partner wins: she steps back all the same", false, 1, 2, 2, 0, 220},
      {"partner second wins: the same", false, 0, 2, 2, 3, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battleState.partnerFirst = static_cast<uint8_t>(c.partnerFirst);
    battleState.battlePhase = static_cast<int8_t>(c.startPhase);
    battleState.defeatedCount = static_cast<int8_t>(c.defeated);
    playerState.heroX = 140;
    playerState.homeX = 140;
    if (c.heroine)
      EndHeroineAction(0);
    else
      EndPartnerAction();
    EXPECT_EQ(battleState.battlePhase, c.phase);
    EXPECT_DOUBLE_EQ(playerState.heroX, c.heroX);
  }
}

TEST_F(TurnOrder, SwappingPlacesMovesEightyPixelsAndMayTradeTheFirstMove) {
  battleState.battlePhase = 0;
  SwapActionOrder(1);
  EXPECT_DOUBLE_EQ(playerState.heroX, 60);
  EXPECT_EQ(playerState.homeX, 60);
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, 140);
  EXPECT_EQ(partnerBattle.partnerHomeX, 140);
  EXPECT_EQ(battleState.battlePhase, 1);
  EXPECT_EQ(battleState.partnerFirst, 1);

  SwapActionOrder(1);  // from the partner's phase the heroine comes back
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_EQ(battleState.partnerFirst, 0);

  // A fallen kind 13 in slot 0 keeps everyone where they are.
  battleEnemies[0].kind = 13;
  battleEnemies[0].hp = 0;
  SwapActionOrder(1);
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  EXPECT_EQ(battleState.battlePhase, 0);
}

TEST_F(TurnOrder, TheSlideInTakesThirtyFourFrames) { EXPECT_EQ(SlideInFrames(), 34); }

TEST_F(TurnOrder, TheHeroineCommandRules) {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  p.spirit = 1;
  p.cardGauge = 1;
  p.hand[0] = 3;
  EXPECT_EQ(HeroineCommandRule(false, 0, 0), CommandRule::kRun);
  EXPECT_EQ(b.target, 0);

  // Every enemy high up: no hammer, no target.
  battleEnemies[0].altitude = battleEnemies[1].altitude = 2;
  EXPECT_EQ(HeroineCommandRule(false, 0, 0), CommandRule::kRefuse);
  EXPECT_EQ(b.target, kNoTarget);
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRefuse);  // card 3 needs a reachable enemy
  battleEnemies[1].altitude = 1;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRun);
  EXPECT_EQ(b.target, 1);

  // In the dark without partner 3: the C shot and the left page still work.
  fieldState.darkMode = 1;
  EXPECT_EQ(HeroineCommandRule(false, 0, 0), CommandRule::kRefuse);
  EXPECT_EQ(HeroineCommandRule(false, 1, 0), CommandRule::kRefuse);
  EXPECT_EQ(HeroineCommandRule(false, 2, 0), CommandRule::kRun);
  EXPECT_EQ(HeroineCommandRule(true, 2, 0), CommandRule::kRun);
  p.partnerIndex = 3;
  EXPECT_EQ(HeroineCommandRule(false, 1, 0), CommandRule::kRun);
  fieldState.darkMode = 0;

  // Spirit: 1, or 0.5 with badge 25; card 6 is tested, card 7 is not.
  p.spirit = 0.5;
  EXPECT_EQ(HeroineCommandRule(false, 2, 0), CommandRule::kRefuse);
  p.hand[0] = 6;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRefuse);
  p.hand[0] = 7;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRun);
  SetBadgeFlag(25, 1);
  EXPECT_EQ(HeroineCommandRule(false, 2, 0), CommandRule::kRun);
  p.jumpMenuUnlocked = 1;
  EXPECT_EQ(HeroineCommandRule(false, 2, 0), CommandRule::kRefuse);
  EXPECT_EQ(HeroineCommandRule(false, 1, 0), CommandRule::kRun);  // the jump menu asks no spirit here

  // A gauge below 1 refuses even a card in the hand; time stopped ignores some cards.
  p.cardGauge = 0.75;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRefuse);
  p.cardGauge = 2;
  b.skipEnemyPhase = 1;
  p.hand[0] = 12;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kIgnore);
  p.hand[0] = 9;
  EXPECT_EQ(HeroineCommandRule(false, 3, 0), CommandRule::kRun);

  // The left page.
  EXPECT_EQ(HeroineCommandRule(true, 0, 0), CommandRule::kRefuse);  // no items
  EXPECT_EQ(HeroineCommandRule(true, 0, 2), CommandRule::kRun);     // the lessons
  b.partnerInFront = 1;
  EXPECT_EQ(HeroineCommandRule(true, 1, 0), CommandRule::kRefuse);
  EXPECT_EQ(HeroineCommandRule(true, 3, 1), CommandRule::kRefuse);
  EXPECT_EQ(HeroineCommandRule(true, 3, 2), CommandRule::kRun);
}

TEST_F(TurnOrder, ThePartnerCommandRules) {
  PlayerState& p = playerState;
  battleEnemies[0].altitude = battleEnemies[1].altitude = 2;
  for (int partner : {0, 4}) {
    p.partnerIndex = partner;
    EXPECT_EQ(PartnerCommandRule(false, 0, 0), CommandRule::kRefuse) << partner;
  }
  for (int partner : {1, 2, 3}) {
    p.partnerIndex = partner;
    EXPECT_EQ(PartnerCommandRule(false, 0, 0), CommandRule::kRun) << partner;
  }
  // Special costs, 0.5 lower with badge 26; Mokou's second also wants three cards.
  p.partnerIndex = 1;
  p.spirit = 1;
  EXPECT_EQ(PartnerCommandRule(false, 1, 0), CommandRule::kRefuse);
  SetBadgeFlag(26, 1);
  EXPECT_EQ(PartnerCommandRule(false, 1, 0), CommandRule::kRun);
  p.partnerIndex = 3;
  partnerStats[3].rank = 1;  // the second special comes with the first rank
  p.spirit = 3;
  p.cardGauge = 2.75;
  EXPECT_EQ(PartnerCommandRule(false, 2, 0), CommandRule::kRefuse);
  p.cardGauge = 3;
  EXPECT_EQ(PartnerCommandRule(false, 2, 0), CommandRule::kRun);
  // In the dark partner 0 keeps its first special.
  fieldState.darkMode = 1;
  p.partnerIndex = 0;
  EXPECT_EQ(PartnerCommandRule(false, 1, 0), CommandRule::kRun);
  EXPECT_EQ(PartnerCommandRule(false, 0, 0), CommandRule::kRefuse);
  EXPECT_EQ(PartnerCommandRule(false, 3, 0), CommandRule::kIgnore);
  // Flee only in a normal battle.
  EXPECT_EQ(PartnerCommandRule(true, 3, 2), CommandRule::kRefuse);
  EXPECT_EQ(PartnerCommandRule(true, 3, 0), CommandRule::kRun);
  EXPECT_DOUBLE_EQ(PartnerSpecialCost(3, 2), 3);
  EXPECT_DOUBLE_EQ(PartnerSpecialCost(5, 1), 0);
}

TEST_F(TurnOrder, RotatingTheHandNeverTouchesSlotsOutsideTheGauge) {
  struct Case {
    double gauge;
    int8_t before[kHandSlots];
    int8_t after[kHandSlots];
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {1.75, {4, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
      {2, {4, 9, 0, 0, 0}, {9, 4, 0, 0, 0}},
      {3.5, {1, 2, 3, 7, 0}, {2, 3, 1, 7, 0}},
      {5, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}},
  };
  for (const Case& c : cases) {
    playerState.cardGauge = c.gauge;
    std::copy(std::begin(c.before), std::end(c.before), playerState.hand);
    RotateHand();
    for (int i = 0; i < kHandSlots; ++i) EXPECT_EQ(playerState.hand[i], c.after[i]) << c.gauge << " slot " << i;
  }
}

TEST_F(TurnOrder, TheLKeyHandsTheFirstMoveToThePartnerOnlyOnce) {
  // L on the first frame: the partner moves first.
  Start({.padScript = "1 -\n1 L\n20 -\n"});
  battleState.battlePhase = 0;
  HeroineCommandInput(0);
  EXPECT_EQ(battleState.battlePhase, 1);
  EXPECT_EQ(battleState.partnerFirst, 1);
}

TEST_F(TurnOrder, ThePanelCrossesARowExactlyWhenChoosingItIsRefused) {
  // The left page, both sides, every mode: items are refused with an empty bag except
  // in the practice battle (there A opens the lessons); her partner change while the
  // partner stands in front; her flee only without escape, the partner's in every
  // battle but a normal one. The cross shows the rule of the side choosing now,
  // whoever chose before.
  struct Case {
    int mode;
    bool heroine;
    bool emptyBag;
    bool partnerInFront;
    const char* crossed;  // rows A to D: x crossed, - open
  };
  const Case cases[] = {
      {kBattleNormal, true, false, false, "----"},   {kBattleNormal, true, true, true, "xx--"},
      {kBattleNormal, false, true, true, "x---"},    {kBattleNormal, false, false, false, "----"},
      {kBattleNoEscape, true, true, false, "x--x"},  {kBattleNoEscape, true, false, true, "-x-x"},
      {kBattleNoEscape, false, true, false, "x--x"}, {kBattleNoEscape, false, false, true, "---x"},
      {kBattlePractice, true, true, false, "----"},  {kBattlePractice, true, true, true, "-x--"},
      {kBattlePractice, false, true, false, "---x"}, {kBattlePractice, false, false, true, "---x"},
  };
  // One side's command input, over when the script ends.
  auto choose = [this](bool heroine, int mode, const char* script) {
    Start({.padScript = script});
    battleState.battlePhase = heroine ? 0 : 1;
    (heroine ? HeroineCommandInput : PartnerCommandInput)(static_cast<int8_t>(mode));
  };
  for (const Case& c : cases) {
    for (bool otherSideFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.heroine ? ", heroine" : ", partner")
                                      << (c.emptyBag ? ", empty bag" : "") << (c.partnerInFront ? ", decoy" : "")
                                      << (otherSideFirst ? ", after the other side" : ""));
      playerState.inventory.clear();
      if (!c.emptyBag) playerState.inventory.push_back(Item{.type = 1});
      battleState.partnerInFront = c.partnerInFront ? 1 : 0;
      if (otherSideFirst) choose(!c.heroine, c.mode, "1 -\n");
      choose(c.heroine, c.mode, "3 left\n");  // the left page shown
      const PanelRows rows = PlanCommandPanel(true);
      for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const bool crossed = c.crossed[row] == 'x';
        EXPECT_EQ(rows[row].cross, crossed);
        const CommandRule rule =
            c.heroine ? HeroineCommandRule(true, row, c.mode) : PartnerCommandRule(true, row, c.mode);
        EXPECT_EQ(rule == CommandRule::kRefuse, crossed);
      }
    }
  }
}

TEST_F(TurnOrder, TheMainPageCrossesEveryCommandThatOnlySoundsItsRefusal) {
  // The costs cross the rows short of spirit; the dark (without Mokou's fire) and
  // blindness refuse more, and those rows are crossed too. Iku in the dark keeps her
  // lore (B) and the heroine her C shot; blind, her hammer and B shot are refused.
  struct Case {
    const char* name;
    bool heroine;
    bool dark;
    bool blind;
    double spirit;
    int frontCard;
    const char* crossed;  // rows A to D (the partner's D has no mark)
  };
  const Case cases[] = {
      {"heroine", true, false, false, 5, 1, "----"},
      {"heroine, dark, card 7", true, true, false, 5, 7, "xx--"},
      {"heroine, blind, card 7", true, false, true, 5, 7, "xx--"},
      {"heroine, blind, card 3", true, false, true, 5, 3, "xx-x"},
      {"heroine, no spirit, card 1", true, false, false, 0, 1, "-xxx"},
      {"heroine, no spirit, card 7", true, false, false, 0, 7, "-xx-"},
      {"Iku", false, false, false, 5, 7, "----"},
      {"Iku, dark", false, true, false, 5, 7, "x-x-"},
      {"Iku, no spirit", false, false, false, 0, 7, "--x-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fieldState.darkMode = c.dark ? 1 : 0;
    battleState.blind = c.blind ? 1 : 0;
    playerState.spirit = c.spirit;
    playerState.partnerIndex = 0;
    partnerStats[0].rank = 2;
    playerState.cardGauge = 1;
    playerState.hand[0] = static_cast<int8_t>(c.frontCard);
    battleState.battlePhase = c.heroine ? 0 : 1;
    battleState.commandMode = kBattleNormal;
    const PanelRows rows = PlanCommandPanel(false);
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(testing::Message() << "row " << row);
      EXPECT_EQ(rows[row].cross, c.crossed[row] == 'x');
      const CommandRule rule =
          c.heroine ? HeroineCommandRule(false, row, kBattleNormal) : PartnerCommandRule(false, row, kBattleNormal);
      EXPECT_EQ(rule == CommandRule::kRefuse, c.crossed[row] == 'x');
    }
  }
}

}  // namespace
