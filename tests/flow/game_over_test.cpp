#include <gtest/gtest.h>

#include <string>

#include "core/game_records.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/game_over.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


class GameOver : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // A game saved in slot 2 at stage 3 area 4, level 6.
    fieldState.stage = 3;
    fieldState.area = 4;
    fieldState.storyProgress = 12;
    playerState.level = 6;
    fieldState.saveSlot = 2;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
  }
};

TEST_F(GameOver, AHeldAWhenItOpensDoesNotSkipIt) {
  Start({.padScript = "10 A\n10 -\n"});
  RunGameOver();
  EXPECT_EQ(playerState.level, 0);  // no game was set up again
  EXPECT_NE(KitProcessMessages(), 0);
}

TEST_F(GameOver, CancellingTheSelectionRestartsFromTheSlotChosenBefore) {
  fieldState.saveSlot = 2;
  fieldState.continueGame = 1;
  fieldState.stage = 1;  // where the heroine fell
  playerState.level = 9;
  // A is released and pressed again on frame 25; the selection slides in until
  // frame 60 and B on frame 66 cancels it.
  Start({.padScript = "5 A\n20 -\n1 A\n40 -\n1 B\n30 -\n"});
  RunGameOver();
  EXPECT_GE(kit::FrameCount(), 66);
  EXPECT_EQ(fieldState.saveSlot, 2);
  EXPECT_EQ(fieldState.stage, 3);
  EXPECT_EQ(fieldState.area, 4);
  EXPECT_EQ(playerState.level, 6);
  EXPECT_EQ(spriteBank.heroinePoses[0].size(), 17u);  // the graphics were loaded again
}

TEST_F(GameOver, AnEmptySlotStartsANewGame) {
  fieldState.saveSlot = 2;
  fieldState.continueGame = 1;
  playerState.level = 9;
  // Down on the selection to slot 2, down again to the empty slot 3, then A.
  Start({.padScript = "1 -\n1 A\n40 -\n1 down\n1 -\n1 down\n1 -\n1 A\n100 -\n"});
  RunGameOver();
  EXPECT_EQ(fieldState.saveSlot, 3);
  EXPECT_EQ(fieldState.continueGame, 0);
  EXPECT_EQ(playerState.level, 1);
  EXPECT_EQ(fieldState.stage, 0);
}

}  // namespace
