#include <gtest/gtest.h>

#include <vector>

#include "core/game_records.h"
#include "core/loop_services.h"
#include "core/pad_input.h"
#include "core/save_file.h"
#include "core/state_dump.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::RunFrames;

class MainLoop : public mirte_test::HeadlessTest {
 protected:
  MainLoop() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
};

TEST_F(MainLoop, IsNewlyPressedSeesEachPressOnce) {
  // Frames: nothing, A held three frames, nothing, A and B together.
  Start({.padScript = "1 -\n3 A\n1 -\n1 A+B\n"});
  std::vector<bool> seen;
  RunFrames(6, [&] { seen.push_back(IsNewlyPressed(16)); });
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(MainLoop, IsNewlyPressedTwiceInOneFrameSeesNoSecondPress) {
  Start({.padScript = "2 B\n"});
  EXPECT_TRUE(IsNewlyPressed(32));
  EXPECT_FALSE(IsNewlyPressed(32));
}

TEST_F(MainLoop, IsNewlyPressedKeepsItsOwnWordForEveryMask) {
  // A press of C seen through another mask still counts as seen.
  Start({.padScript = "2 C\n"});
  EXPECT_FALSE(IsNewlyPressed(16));
  EXPECT_FALSE(IsNewlyPressed(64));
  ResetGameRecords();
  EXPECT_TRUE(IsNewlyPressed(64 | 16));
}

TEST_F(MainLoop, DrawFpsShowsZeroUntilTwelveCallsThenTheRate) {
  Start({});
  std::vector<double> rates;
  RunFrames(24, [&] {
    DrawFps();
    rates.push_back(mainLoopStatics.fpsRate);
  });
  for (int i = 0; i < 11; ++i) EXPECT_EQ(rates[i], 0) << i;
  EXPECT_NEAR(rates[11], 60.0, 0.5);
  EXPECT_NEAR(rates[23], 60.0, 0.5);
}

TEST_F(MainLoop, ClosingAtTheTitleSkipsTheGameSetUp) {
  Start({.frameLimit = 0});
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_EQ(playerState.level, 0);  // no new-game values
  EXPECT_EQ(fieldState.hudSlide, -80);
}

TEST_F(MainLoop, ANewGameRunsUntilTheWindowCloses) {
  Start({.frameLimit = 40});
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_NE(KitProcessMessages(), 0);
  EXPECT_GE(kit::FrameCount(), 40);
  EXPECT_EQ(playerState.level, 1);
  EXPECT_EQ(playerState.money, 100);
  EXPECT_NE(GameStateJson().find("\"money\": 100"), std::string::npos);
}

TEST_F(MainLoop, AGameSavedAtStoryPointEightGoesOnInTheTown) {
  fieldState.stage = 3;
  fieldState.area = 4;
  fieldState.storyProgress = 8;
  playerState.level = 6;
  fieldState.saveSlot = 3;
  ASSERT_TRUE(WriteSaveFile());
  ResetGameRecords();

  Start({.frameLimit = 20});
  fieldState.saveSlot = 3;
  fieldState.continueGame = 1;
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(playerState.level, 6);
}

TEST_F(MainLoop, TheProgramRunsHeadlessFromStartToClose) {
  kit::Configure({.headless = true, .dataDir = folder_.Path(), .frameLimit = 30});  // the program starts the kit
  EXPECT_EQ(RunGameMain(), 0);
  EXPECT_NE(KitProcessMessages(), 0);
}

class PlayToTheEnd : public mirte_test::HeadlessTest {};

// The window closes at every eighth frame of a walk to the meadow's left edge and on
// through the exit: whatever the field frame was doing, at most one frame (the loading
// screen of an area change under way) is shown after the close.
TEST_F(PlayToTheEnd, NoFieldFrameIsShownAfterTheWindowCloses) {
  fieldState.stage = 0;
  fieldState.area = 1;
  fieldState.storyProgress = 5;
  fieldState.saveSlot = 1;
  ASSERT_TRUE(WriteSaveFile());
  bool crossed = false;
  for (int limit = 8; limit <= 240; limit += 8) {
    SCOPED_TRACE(limit);
    ResetGameRecords();
    Start({.padScript = "400 left\n", .frameLimit = limit});
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    EXPECT_EQ(RunMainGame(), 0);
    EXPECT_LE(kit::FrameCount(), limit + 1);
    crossed |= fieldState.area != 1;
  }
  EXPECT_TRUE(crossed) << "the walk reached the exit within the limits tried";
}

}  // namespace
