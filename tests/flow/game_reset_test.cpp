// A reset of the global records also clears the small records the field's objects keep.
#include "core/game_records.h"

#include <gtest/gtest.h>

#include "battle/enemy_turn.h"
#include "field/battle_handover.h"
#include "field/chase_set_piece.h"
#include "field/field_bullets.h"
#include "field/switches.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

// Do-nothing operations swapped into chaseOperations, so the test can tell whether the reset puts
// back the operations held before it.
uint8_t NoBattle(int8_t) { return 0; }
void NoGameOver() {}

TEST(GameRecords, AResetClearsTheSwitchesAndTheChase) {
  switchOrder = {2, 0, 1};
  colourSwitchStatics.eventRunning = 1;
  colourSwitchStatics.shotXAtStrike = 120;
  chaseStatics = {.chaseClock = 400, .hudSlide = 0};
  // Kept so the assertions below can compare against the operations that were in place before the
  // swap.
  const ChaseOperations real = chaseOperations;
  chaseOperations = {NoBattle, NoBattle, NoGameOver};

  ResetGameRecords();

  EXPECT_TRUE(switchOrder.empty());
  EXPECT_EQ(colourSwitchStatics.eventRunning, 0);
  EXPECT_EQ(colourSwitchStatics.shotXAtStrike, 0);
  EXPECT_EQ(chaseStatics.chaseClock, 0);
  EXPECT_EQ(chaseStatics.hudSlide, -80);
  // The reset restores the earlier operations rather than keeping whatever the test installed, so
  // later code runs with them again.
  EXPECT_EQ(chaseOperations.smallDollBattle, real.smallDollBattle);
  EXPECT_EQ(chaseOperations.bigDollBattle, real.bigDollBattle);
  EXPECT_EQ(chaseOperations.gameOver, real.gameOver);
}

TEST(GameRecords, AResetClearsTheGuardInputAndTheBattleLog) {
  // Both pad words are set, but only prev is checked afterwards.
  enemyTurn = {.sound = 3, .counterPad = {.now = 16, .prev = 16}, .counterPressed = true, .counterTimer = 4};
  fieldBattleLog.index = 2;
  fieldBattleLog.firstStrike = 1;
  fieldBattleLog.count = 5;

  ResetGameRecords();

  EXPECT_EQ(enemyTurn.sound, 0);
  EXPECT_EQ(enemyTurn.counterPad.prev, 0);
  EXPECT_FALSE(enemyTurn.counterPressed);
  EXPECT_EQ(enemyTurn.counterTimer, 0);
  // The log's index comes back as -1 while its count comes back as 0.
  EXPECT_EQ(fieldBattleLog.index, -1);
  EXPECT_EQ(fieldBattleLog.count, 0);
}

// The headless kit is needed here because FieldBulletPicture loads a picture through it.
class GameRecordsInPlay : public mirte_test::HeadlessTest {};

TEST_F(GameRecordsInPlay, AResetForgetsTheLoadedBulletPictures) {
  const int first = FieldBulletPicture("Pixi-BBullet.png");
  ASSERT_GT(first, 0);
  EXPECT_EQ(FieldBulletPicture("Pixi-BBullet.png"), first) << "kept while it lives";
  ResetGameRecords();
  // Picture handles count loads, so a fresh load after the reset gets a different handle.
  EXPECT_NE(FieldBulletPicture("Pixi-BBullet.png"), first) << "loaded afresh after the reset";
}

}  // namespace
