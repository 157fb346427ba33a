// A reset of the global records also clears the small records the field's objects keep.
#include "core/game_records.h"

#include <gtest/gtest.h>

#include "field/chase_set_piece.h"
#include "field/switches.h"
#include "flow/game_reset.h"

namespace {

// Stub operations that start no battle and end nothing, so the reset can be seen to replace them.
uint8_t NoBattle(int8_t) { return 0; }
void NoGameOver() {}

TEST(GameRecords, AResetClearsTheSwitchesAndTheChase) {
  switchOrder = {2, 0, 1};
  colourSwitchStatics.eventRunning = 1;
  colourSwitchStatics.shotXAtStrike = 120;
  chaseStatics = {.chaseClock = 400, .hudSlide = 0};
  // Copied before the stubs go in, to compare against once the reset has run.
  const ChaseOperations real = chaseOperations;
  chaseOperations = {NoBattle, NoBattle, NoGameOver};

  ResetGameRecords();

  EXPECT_TRUE(switchOrder.empty());
  EXPECT_EQ(colourSwitchStatics.eventRunning, 0);
  EXPECT_EQ(colourSwitchStatics.shotXAtStrike, 0);
  EXPECT_EQ(chaseStatics.chaseClock, 0);
  // The HUD slide resets to -80, not to 0 like the clock.
  EXPECT_EQ(chaseStatics.hudSlide, -80);
  // The reset puts the real operations back rather than clearing or keeping the stubs.
  EXPECT_EQ(chaseOperations.smallDollBattle, real.smallDollBattle);
  EXPECT_EQ(chaseOperations.bigDollBattle, real.bigDollBattle);
  EXPECT_EQ(chaseOperations.gameOver, real.gameOver);
}

}  // namespace
