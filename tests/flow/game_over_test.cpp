#include <gtest/gtest.h>

#include <string>

#include "core/game_records.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/game_over.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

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

// A cancel on the slot list goes on from the slot chosen last: a new game started in an
// empty slot and saved there before the fall continues from that save; a slot that
// still holds nothing starts a new game.
TEST_F(GameOver, ACancelGoesOnFromTheSlotChosenLastWhenItHoldsASave) {
  struct Case {
    const char* what;
    int slot;
    bool savedSince;
  } const cases[] = {
      {"a new game saved in its slot before the fall", 3, true},
      {"a new game never saved", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    // Chosen empty on the title: a new game in the slot.
    fieldState.saveSlot = static_cast<int8_t>(c.slot);
    fieldState.continueGame = 0;
    playerState.level = 4;
    fieldState.stage = 2;
    fieldState.area = 4;
    fieldState.storyProgress = kStoryShanghaiJoined;
    if (c.savedSince) {  // at a save block
      ASSERT_TRUE(WriteSaveFile());
    }
    fieldState.area = 6;  // where she fell
    // A on frame 25 opens the list, which slides in until frame 60; B on frame 66.
    Start({.padScript = "5 A\n20 -\n1 A\n40 -\n1 B\n30 -\n"});
    RunGameOver();
    EXPECT_EQ(fieldState.saveSlot, c.slot);
    EXPECT_EQ(fieldState.continueGame, c.savedSince ? 1 : 0);
    EXPECT_EQ(playerState.level, c.savedSince ? 4 : 1);
    EXPECT_EQ(fieldState.stage, c.savedSince ? 2 : 0);
    if (c.savedSince) {
      EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
    }
  }
}

// Water raised in the lost game (stage 4's valve) is down in a new game, whichever way
// the new game comes: an empty slot or one that cannot be read.
TEST_F(GameOver, TheRaisedWaterOfTheLostGameIsDownInTheNewGame) {
  folder_.Write("savefile4.pat", "not a save\n");
  struct Case {
    const char* what;
    const char* downs;  // from slot 1 on the list
    int slot;
  } const cases[] = {
      {"an empty slot", "1 down\n1 -\n1 down\n1 -\n", 3},
      {"an unreadable slot", "1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 2;
    fieldState.continueGame = 1;
    fieldState.stage = 4;
    fieldState.area = 5;
    fieldState.storyProgress = kStoryWaterShown;
    fieldState.waterFlag = 1;
    Start({.padScript = std::string("1 -\n1 A\n40 -\n") + c.downs + "1 A\n100 -\n"});
    RunGameOver();
    EXPECT_EQ(fieldState.saveSlot, c.slot);
    EXPECT_EQ(fieldState.continueGame, 0);
    EXPECT_EQ(playerState.level, 1);
    EXPECT_EQ(fieldState.waterFlag, 0);
  }
}

// After a game over, a game saved at story point 8 goes on in the town without the
// where-next talk that greets it at the program's start.
TEST_F(GameOver, AGameSavedAtStoryPointEightGoesOnInTheTownWithoutItsTalk) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, 7, kStoryAliceBeaten));
  gameConfig = kDefaultGameConfig;
  fieldState.stage = 3;  // where she fell
  // A opens the list; A on slot 1 chooses it; then A every fourth frame, as a talk
  // would want.
  std::string script = "1 -\n1 A\n40 -\n1 A\n";
  for (int i = 0; i < 150; ++i) script += "3 -\n1 A\n";
  Start({.padScript = script});
  RunGameOver();
  EXPECT_EQ(fieldState.continueGame, 1);
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(fieldState.storyProgress, kStoryAliceBeaten);
  EXPECT_EQ(storyTriggerLog.count, 0);  // no scene ran
}

}  // namespace
