/*
 * Checks the field defeat: the curve that fades the music over sixty frames, the length of a whole
 * defeat run, and that closing the window ends it early.
 */
#include "field/field_defeat.h"

#include <gtest/gtest.h>

#include "core/game_config.h"
#include "core/game_records.h"
#include "core/sound_bank.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

TEST(FieldDefeat, TheMusicFadesToSilenceBySixtyFrames) {
  // The level falls from the chosen volume in proportion to the frame: 250 at frame 30 gives 125,
  // and 100 reaches 0 at frame 60.
  const int cases[][3] = {
      // volume, frame, level
      {100, 0, 100}, {100, 1, 99}, {100, 2, 97}, {100, 59, 2}, {100, 60, 0}, {100, 89, -48},
      {0, 0, 0},     {0, 45, 0},   {250, 30, 125},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefeatMusicVolume(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
  }
}

class FieldDefeatRun : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
    playerState.heroX = 300;
    playerState.heroY = 200;
  }
};

TEST_F(FieldDefeatRun, ShudderFallAndFadeTake180Frames) {
  RunFieldDefeat();
  EXPECT_EQ(kit::FrameCount(), 180);
  EXPECT_EQ(playerState.heroY, 202);  // 45 shakes leave her 2 pixels low
}

// A frame limit of 10 closes the window after ten frames, so the run must return then.
TEST_F(FieldDefeatRun, ClosingTheWindowEndsItAtOnce) {
  Start({.dataDir = folder_.Path(), .frameLimit = 10});
  RunFieldDefeat();
  EXPECT_EQ(kit::FrameCount(), 10);
}

}  // namespace
