#include <gtest/gtest.h>

#include <vector>

#include "core/game_records.h"
#include "core/loop_services.h"
#include "core/save_file.h"
#include "core/state_dump.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::RunFrames;
using mirte_test::StartHeadless;
using mirte_test::TempFolder;

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameRecords(); }
  void TearDown() override {
    kit::Configure({});
    ResetGameRecords();
  }
};

TEST_F(MainLoop, IsNewlyPressedSeesEachPressOnce) {
  // Frames: nothing, A held three frames, nothing, A and B together.
  StartHeadless({.padScript = "1 -\n3 A\n1 -\n1 A+B\n"});
  std::vector<bool> seen;
  RunFrames(6, [&] { seen.push_back(IsNewlyPressed(16)); });
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(MainLoop, IsNewlyPressedTwiceInOneFrameSeesNoSecondPress) {
  StartHeadless({.padScript = "2 B\n"});
  EXPECT_TRUE(IsNewlyPressed(32));
  EXPECT_FALSE(IsNewlyPressed(32));
}

TEST_F(MainLoop, IsNewlyPressedKeepsItsOwnWordForEveryMask) {
  // A press of C seen through another mask still counts as seen.
  StartHeadless({.padScript = "2 C\n"});
  EXPECT_FALSE(IsNewlyPressed(16));
  EXPECT_FALSE(IsNewlyPressed(64));
  ResetGameRecords();
  EXPECT_TRUE(IsNewlyPressed(64 | 16));
}

TEST_F(MainLoop, DrawFpsShowsZeroUntilTwelveCallsThenTheRate) {
  StartHeadless({});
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
  StartHeadless({.frameLimit = 0});
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_EQ(playerState.level, 0);  // no new-game values
  EXPECT_EQ(fieldState.hudSlide, -80);
}

TEST_F(MainLoop, ANewGameRunsUntilTheWindowCloses) {
  TempFolder folder;
  StartHeadless({.dataDir = folder.Path(), .frameLimit = 40});
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_NE(KitProcessMessages(), 0);
  EXPECT_GE(kit::FrameCount(), 40);
  EXPECT_EQ(playerState.level, 1);
  EXPECT_EQ(playerState.money, 100);
  EXPECT_NE(GameStateJson().find("\"money\": 100"), std::string::npos);
}

TEST_F(MainLoop, AGameSavedAtStoryPointEightGoesOnInTheTown) {
  TempFolder folder;
  StartHeadless({.dataDir = folder.Path()});
  fieldState.stage = 3;
  fieldState.area = 4;
  fieldState.storyProgress = 8;
  playerState.level = 6;
  fieldState.saveSlot = 3;
  ASSERT_TRUE(WriteSaveFile());
  kit::Configure({});
  ResetGameRecords();

  StartHeadless({.dataDir = folder.Path(), .frameLimit = 20});
  fieldState.saveSlot = 3;
  fieldState.continueGame = 1;
  EXPECT_EQ(RunMainGame(), 0);
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(playerState.level, 6);
}

TEST_F(MainLoop, TheProgramRunsHeadlessFromStartToClose) {
  TempFolder folder;
  kit::Configure({.headless = true, .dataDir = folder.Path(), .frameLimit = 30});
  EXPECT_EQ(RunGameMain(), 0);
  EXPECT_NE(KitProcessMessages(), 0);
}

}  // namespace
