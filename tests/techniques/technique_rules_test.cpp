// The rules of the heroine's techniques worked out without playing them: the rows'
// costs and tests, the damage of every row, the meters, the chain jump, the shots'
// combo weakening, the flee marker, spirit costs and the item tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/battle_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "support/headless_fixture.h"
#include "techniques/guard_and_flee.h"
#include "techniques/hammer_techniques.h"
#include "techniques/item_effects.h"
#include "techniques/jump_techniques.h"
#include "techniques/opening_strikes.h"
#include "techniques/partner_change.h"
#include "techniques/shots_combo.h"
#include "techniques/technique_frame.h"

namespace {

class TechniqueRules : public mirte_test::HeadlessTest {
 protected:
  TechniqueRules() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
};

// Each hammer row is looked up for its spirit test, its cost, its added power and whether it
// passes defence. Spirit is then set to exactly the row's test, so a pass here shows that equal
// spirit is enough.
TEST_F(TechniqueRules, HammerRowsAskAndTakeTheirSpirit) {
  struct Case {
    int id;
    double test, cost;
    int bonus;
    bool ignoresDefence;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false}, {1, 1.5, 1.5, 2, false}, {2, 3, 3, 5, false}, {3, 2, 2, 0, true},
      {4, 2, 2, 0, false}, {5, 3, 3, 2, true},       {7, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const HammerRow row = HammerRowOf(c.id);
    EXPECT_TRUE(row.known);
    EXPECT_DOUBLE_EQ(row.spiritTest, c.test);
    EXPECT_DOUBLE_EQ(row.cost, c.cost);
    EXPECT_EQ(row.bonus, c.bonus);
    EXPECT_EQ(row.ignoresDefence, c.ignoresDefence);
    playerState.spirit = c.test;
    EXPECT_EQ(HammerRowTest(c.id), RowTest::kPass);
  }
  // Row 6 has no entry: it reads as unknown, and its test refuses it instead of passing.
  EXPECT_FALSE(HammerRowOf(6).known);
  EXPECT_EQ(HammerRowTest(6), RowTest::kRefuse);
}

// Spirit 0.75 is under the charge row's test of 1. With no charge set, that shortfall gives
// kSilent; once hammerCharged is set it gives kRefuse. Row 2 with 2.75 against a test of 3 is
// refused aloud.
TEST_F(TechniqueRules, TheChargeRowIsRefusedAloudOnlyWhileAChargeIsSet) {
  playerState.spirit = 0.75;
  EXPECT_EQ(HammerRowTest(7), RowTest::kSilent);
  playerState.hammerCharged = 1;
  EXPECT_EQ(HammerRowTest(7), RowTest::kRefuse);
  playerState.spirit = 2.75;
  EXPECT_EQ(HammerRowTest(2), RowTest::kRefuse);
}

TEST_F(TechniqueRules, HammerDamagePerRow) {
  struct Case {
    const char* name;
    int id, reading, attack, power, defence;
    bool charged;
    double damage;
  };
  // The cases fit blow = (attack + power) scaled by the meter, with 50 as the plain value and 100
  // or more counting as double, less defence, never below 0. For example, (1 + 4) × 2 − 1 = 9 and
  // 4 × 2 − 3 = 5 for a charge. Rows 3 and 5 drop defence, so 9 defence still leaves 4 and 4 + 2 =
  // 6.
  const Case cases[] = {
      {"a full meter doubles", 0, 100, 1, 4, 1, false, 9},
      {"112 counts as 100", 0, 112, 1, 4, 1, false, 9},
      {"50 is the plain power", 0, 50, 1, 4, 1, false, 4},
      {"K is truncated", 0, 33, 0, 4, 0, false, 2},
      {"gatsun adds 2", 1, 50, 0, 4, 1, false, 5},
      {"dokan adds 5", 2, 50, 0, 4, 1, false, 8},
      {"tsuranuki ignores defence", 3, 50, 0, 4, 9, false, 4},
      {"tsuranuki gatsun ignores defence", 5, 50, 0, 4, 9, false, 6},
      {"a charged tsuranuki doubles K", 3, 50, 0, 4, 9, true, 8},
      {"a charge doubles before the defence", 0, 50, 0, 4, 3, true, 5},
      {"defence above the blow gives 0", 0, 50, 0, 4, 7, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(HammerBlowDamage(c.id, c.reading, c.attack, c.power, c.defence, c.charged), c.damage);
  }
}

// The readings of a meter from its start until it has turned twice.
std::vector<int> Readings(const MeterRule& rule, int steps) {
  std::vector<int> out;
  // The step starts from the rule's own step, and the reading starts at 0. StepMeter changes both
  // in place, so 200 calls show the top each rule turns at.
  int reading = 0, step = rule.step;
  for (int i = 0; i < steps; ++i) {
    StepMeter(rule, reading, step);
    out.push_back(reading);
  }
  return out;
}

TEST_F(TechniqueRules, MetersTurnAtTheirTops) {
  struct Case {
    const char* name;
    MeterRule rule;
    int top;
  };
  for (const Case& c : {Case{"plain", kPlainMeter, 112}, Case{"power", kPowerMeter, 111},
                        Case{"boomerang", kBoomerangMeter, 115}}) {
    SCOPED_TRACE(c.name);
    const std::vector<int> r = Readings(c.rule, 200);
    // A meter can overshoot 100 before turning: 112, 111 and 115 here. The damage cases count any
    // such reading as a full 100.
    EXPECT_EQ(*std::max_element(r.begin(), r.end()), c.top);
    EXPECT_EQ(*std::min_element(r.begin(), r.end()), 0);
  }
}

TEST_F(TechniqueRules, TheBoomerangAddsPerPassAndNeverGoesBelowZero) {
  // Feeding one total back in adds the same pass again: 0 to 8, then 8 to 16. The flag raises a
  // pass to 18, and a pass too weak for the given defence adds 0, never a negative.
  EXPECT_EQ(BoomerangTotal(0, 11, 100, 2, false), 8);
  EXPECT_EQ(BoomerangTotal(8, 11, 100, 2, false), 16);
  EXPECT_EQ(BoomerangTotal(0, 11, 100, 2, true), 18);
  EXPECT_EQ(BoomerangTotal(0, 1, 100, 0, false), 0);
  EXPECT_EQ(BoomerangTotal(0, 3, 100, 5, false), 0);
}

TEST_F(TechniqueRules, JumpRowsAndStomps) {
  struct Case {
    int id;
    double test, cost;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1.5, 1.5}, Case{2, 3, 3}, Case{3, 2, 2}, Case{5, 3, 3}, Case{6, 2, 2}}) {
    SCOPED_TRACE(c.id);
    EXPECT_DOUBLE_EQ(JumpRowOf(c.id).spiritTest, c.test);
    EXPECT_DOUBLE_EQ(JumpRowOf(c.id).cost, c.cost);
  }
  EXPECT_FALSE(JumpRowOf(4).known);
  playerState.spirit = 1.75;
  EXPECT_EQ(JumpRowTest(6), RowTest::kRefuse);

  // With super boots 1 and attack bonus 1, JumpBase is 3. A power stomp of base 3 against defence
  // 1 gives 4, or 7 with the flag; a first argument of 5 also gives 7. Defence 9 gives 0.
  playerState.superBoots = 1;
  playerState.attackBonus = 1;
  EXPECT_EQ(JumpBase(), 3);
  EXPECT_EQ(PowerStompDamage(1, 3, 1, false), 4);
  EXPECT_EQ(PowerStompDamage(1, 3, 1, true), 7);
  EXPECT_EQ(PowerStompDamage(5, 3, 1, true), 7);
  EXPECT_EQ(PowerStompDamage(2, 3, 1, false), 7);
  EXPECT_EQ(PowerStompDamage(1, 3, 9, false), 0);
}

TEST_F(TechniqueRules, TheChainJumpLosesOneAStompButNeverBelowOne) {
  // Base 4 against defence 1 gives 3 for the first stomp, then one less for each following stomp
  // down to a floor of 1. With 4 more stomps that sums 3 + 2 + 1 + 1 + 1. When defence is not
  // below the base, the total is 0.
  EXPECT_EQ(ChainJumpTotal(4, 1, 4), 3 + 2 + 1 + 1 + 1);
  EXPECT_EQ(ChainJumpTotal(4, 1, 0), 3);
  EXPECT_EQ(ChainJumpTotal(1, 3, 3), 0);
  // The window for each chain stomp shrinks by one frame from 7 and stays at 2 from the sixth
  // stomp on.
  const int windows[] = {7, 6, 5, 4, 3, 2, 2, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ChainStompWindow(i), windows[i]);
}

TEST_F(TechniqueRules, AHighEnemyGetsTheShorterFlight) {
  // Only the enemy altitude differs. The rise takes as long either way, but the high arc's vy is
  // 3.5 greater. Its horizontal speed spreads the 200 pixels over 2 × (rise + 5) frames instead of
  // 2 × (rise + 10).
  const JumpArc low = ComputeJumpArc(260, 314, 460, 300, 96, 0);
  const JumpArc high = ComputeJumpArc(260, 314, 460, 300, 96, 2);
  EXPECT_EQ(low.riseFrames, high.riseFrames);
  EXPECT_NEAR(high.vy - low.vy, 0.7 * 5, 1e-9);
  EXPECT_NEAR(low.vx, 200.0 / (2 * (low.riseFrames + 10)), 1e-9);
  EXPECT_NEAR(high.vx, 200.0 / (2 * (high.riseFrames + 5)), 1e-9);
}

TEST_F(TechniqueRules, ALastMomentPressCountsForEightFramesOnce) {
  // Frame(16) is a press; Frame(0) is a frame without one. A press stays good for the next seven
  // frames of a window of 8. Once used, a later press in the same flight is ignored until Clear.
  // Clear(2) allows a fresh press that counts for a single frame.
  LastMomentPress press(8);
  press.Frame(16);
  for (int i = 1; i < 8; ++i) {
    press.Frame(0);
    EXPECT_TRUE(press.Good()) << i;
  }
  press.Frame(16);  // a second press of the same flight does nothing
  EXPECT_FALSE(press.Good());
  press.Clear(2);
  press.Frame(16);
  press.Frame(0);
  EXPECT_TRUE(press.Good());
  press.Frame(0);
  EXPECT_FALSE(press.Good());
}

TEST_F(TechniqueRules, EachComboStepIsAQuarterWeaker) {
  // Combo 0 gives 3 here; each combo step keeps three quarters, so combo 1 gives 3 × 0.75 = 2.25.
  // Defence comes off after that, never below 0.
  EXPECT_DOUBLE_EQ(ShotHitDamage(0, 2, 2, 0), 3);
  EXPECT_DOUBLE_EQ(ShotHitDamage(1, 2, 2, 0), 2.25);
  EXPECT_DOUBLE_EQ(ShotHitDamage(2, 2, 2, 1), 0.5);
  EXPECT_DOUBLE_EQ(ShotHitDamage(0, 0, 1, 3), 0);
  double sum = 0;
  // The C shot's fan angles sum to zero, so the spread is even about straight ahead.
  for (const FanBullet& b : kCShotFan) sum += b.degrees;
  EXPECT_DOUBLE_EQ(sum, 0);
}

TEST_F(TechniqueRules, TheFleeMarkerWandersBetweenItsEnds) {
  // Zero frames leave the marker where it starts. From 95, one frame carries it to 100 and the
  // next back to 95.
  EXPECT_EQ(FleeMarkerAfter(60, 0), 60);
  EXPECT_EQ(FleeMarkerAfter(95, 1), 100);
  EXPECT_EQ(FleeMarkerAfter(95, 2), 95);
  // Without a press only a marker ending at 60 or below is beaten: 20 of the 96 starts.
  int beatenByNone = 0, beatenBy40 = 0;
  // The marker is run for the full flee time from each start 0 to 95. The resulting ends are
  // counted against a bar left at its start and a bar pushed 40 further.
  for (int start = 0; start <= 95; ++start) {
    const int end = FleeMarkerAfter(start, kFleeFrames);
    EXPECT_GE(end, 0);
    EXPECT_LE(end, 104);
    beatenByNone += FleeSucceeds(kFleeBarStart, end);
    beatenBy40 += FleeSucceeds(kFleeBarStart + 40, end);
  }
  EXPECT_EQ(beatenByNone, 20);
  // Forty presses are not always enough: four markers end past 100.
  EXPECT_EQ(beatenBy40, 92);
  EXPECT_FALSE(FleeSucceeds(100, FleeMarkerAfter(41, kFleeFrames)));
}

TEST_F(TechniqueRules, SpiritNeverFallsBelowZero) {
  struct Case {
    double spirit, cost;
    bool badge;
    double after;
  };
  // Badge 25 gives half a spirit back on a paid cost: 3 − 1.5 + 0.5 = 2. The result is floored at
  // 0 even when the refund would not cover it.
  for (const Case& c : {Case{3, 1.5, false, 1.5}, Case{3, 1.5, true, 2}, Case{1, 3, false, 0}, Case{0.5, 1, true, 0},
                        Case{0, 2, true, 0}}) {
    playerState.spirit = c.spirit;
    SetBadgeFlag(25, c.badge ? 1 : 0);
    TakeHeroineSpirit(c.cost);
    EXPECT_DOUBLE_EQ(playerState.spirit, c.after) << c.spirit << " - " << c.cost;
  }
  // Badge 25 is cleared first so only badge 26 is on. It halves the partner's cost: 2 − 1 × 0.5
  // leaves 1.5.
  SetBadgeFlag(25, 0);
  SetBadgeFlag(26, 1);
  playerState.spirit = 2;
  TakePartnerSpirit(1);
  EXPECT_DOUBLE_EQ(playerState.spirit, 1.5);
}

TEST_F(TechniqueRules, OnlyItemTypesOneToFiveHaveABattleEffect) {
  EXPECT_EQ(HeroineItemEffect(1), &UseHealItem);
  EXPECT_EQ(HeroineItemEffect(4), &UseLightningItem);
  EXPECT_EQ(PartnerItemEffect(4), &UsePartnerLightningItem);
  EXPECT_EQ(PartnerItemEffect(5), &UseSpiritItem);
  // Types outside one to five, including negatives and 255, map to no effect on either side.
  for (int type : {-1, 0, 6, 7, 255}) {
    EXPECT_EQ(HeroineItemEffect(type), nullptr) << type;
    EXPECT_EQ(PartnerItemEffect(type), nullptr) << type;
  }
}

TEST_F(TechniqueRules, OpeningBlowsAndInstructionTexts) {
  // A thrown hammer of 3 against defence 1 deals 2, and below defence it deals 0. A drop deals 2
  // plus its first argument, less its second, never below 0.
  EXPECT_EQ(ThrownHammerDamage(3, 1), 2);
  EXPECT_EQ(ThrownHammerDamage(1, 3), 0);
  EXPECT_EQ(DropDamage(0, 0), 2);
  EXPECT_EQ(DropDamage(0, 2), 0);
  EXPECT_EQ(DropDamage(1, 1), 3);
  EXPECT_STREQ(InstructionText(ActionCommand::kMash), "Aを連打しろ！");
  EXPECT_STREQ(InstructionText(ActionCommand::kLastMomentPress, 2), "キックが当たる直前にAを押せ！");
  EXPECT_STREQ(PartnerDescription(4, 1), "そのでたらめな怪力が持ち味。");
  // A partner index with no description gives an empty text rather than null.
  EXPECT_STREQ(PartnerDescription(9, 0), "");
}

}  // namespace
