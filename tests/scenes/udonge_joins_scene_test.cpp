// Udonge joining in the bamboo forest: where she lands and walks afterwards, what the
// scene stores, her leaps, and the crossing at the bottom of the hollow that starts it.
#include "scenes/udonge_joins_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/field_frame.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"

namespace {

std::string Confirming(int pairs) {
  std::string script = "1 -\n";
  for (int i = 0; i < pairs; ++i) script += "1 -\n1 A\n";
  return script;
}

class UdongeJoinsScene : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  // Stage 3 at a story point, Shanghai walking.
  void InBambooForest(mirte_test::HeadlessOptions options, int area) {
    Start(options);
    StartGameState();
    fieldState.stage = 3;
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = kStoryBambooForestEntered;
    fieldServices.LoadStageData(0);
    LoadAllGraphics();
    playerState.partnerCount = 2;
    playerState.partnerIndex = kPartnerShanghai;
  }
  // Udonge walks where she landed (385 pixels left of the view's right edge once it
  // has panned 160 pixels from the heroine coming in at the left: the map's edge in an
  // area 800 wide); the party has three.
  static void ExpectUdongeJoined() {
    EXPECT_EQ(fieldState.storyProgress, kStoryUdongeJoined);
    EXPECT_EQ(playerState.partnerCount, 3);
    EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
    EXPECT_EQ(fieldState.partnerX, 640 + 160 - 385);
    EXPECT_EQ(fieldState.partnerY, kUdongeGround);
    EXPECT_EQ(fieldState.stage, 3);
    EXPECT_EQ(fieldState.area, 5);
  }
};

TEST_F(UdongeJoinsScene, ClosedWindowSheStillJoinsWhereSheLanded) {
  InBambooForest({.frameLimit = 0}, 5);
  playerState.heroX = 120;
  playerState.heroY = 385;
  RunUdongeJoinsScene();
  ExpectUdongeJoined();
  EXPECT_EQ(playerState.heroX, 120);  // the walk of a closed window is skipped
}

TEST_F(UdongeJoinsScene, PlayedThroughTheHeroineWalksUpToHer) {
  InBambooForest({.padScript = Confirming(500)}, 5);
  playerState.heroX = 120;
  playerState.heroY = 385;
  RunUdongeJoinsScene();
  ASSERT_EQ(KitProcessMessages(), 0) << "the scene waited past its script: " << sceneRecords.dialogueSteps
                                     << " steps, " << kit::FrameCount() << " frames";
  ExpectUdongeJoined();
  EXPECT_EQ(playerState.heroX, 120 + 50 * 4);
  EXPECT_EQ(sceneRecords.dialogueSteps, 2 + 14 + 3 + 4);
}

// The bamboo forest runs on far to the right of where she joins: she still leaps in,
// lands and talks in sight (every balloon's tail points at the screen), and walks on
// beside the heroine, on the screen.
TEST_F(UdongeJoinsScene, InALongAreaSheSpeaksAndStaysInSight) {
  InBambooForest({.padScript = Confirming(500)}, 5);
  ASSERT_GE(fieldState.mapWidth, 3 * 640);
  playerState.heroX = 120;
  playerState.heroY = 385;
  std::vector<std::string> offScreen;
  int balloons = 0;
  mirte_test::GameEntries().balloon = [&](const char*, int x, int y) {
    ++balloons;
    if (x < 0 || x >= 640 || y < 0 || y >= 480) offScreen.push_back(std::to_string(x) + ", " + std::to_string(y));
  };
  RunUdongeJoinsScene();
  mirte_test::ClearGameEntryWatch();
  EXPECT_GT(balloons, 0);
  EXPECT_TRUE(offScreen.empty()) << offScreen.size() << " balloon frames point off the screen, the first at "
                                 << offScreen.front();
  ExpectUdongeJoined();
  const double screenX = fieldState.partnerX - fieldState.scrollX;
  EXPECT_TRUE(screenX >= 0 && screenX < 640) << screenX;
  EXPECT_EQ(fieldState.partnerX - playerState.heroX, 95);
}

TEST_F(UdongeJoinsScene, HerLeapIsSymmetricAndHerHopEndsOnTheGround) {
  UdongeLeap udonge(1600);
  for (int frame = 0; frame < 41; ++frame) udonge.LeapStep();
  EXPECT_DOUBLE_EQ(udonge.x, 1600 - 84);
  EXPECT_DOUBLE_EQ(udonge.y, kUdongeLeapY);

  udonge.speed = -9;
  for (int frame = 0; frame < 42; ++frame) {
    udonge.HopStep();
    EXPECT_LE(udonge.y, kUdongeGround) << frame;
  }
  EXPECT_DOUBLE_EQ(udonge.y, 340.5);
  udonge.HopStep();  // 352.5 on the last frame, held on the ground
  EXPECT_DOUBLE_EQ(udonge.y, kUdongeGround);
  EXPECT_DOUBLE_EQ(udonge.x, 1600 - 385);
}

// Leaving the hollow at its bottom right walks into area 5, where she joins; the party
// then stands well inside the area, not at an exit.
TEST_F(UdongeJoinsScene, LeavingTheHollowAtTheBottomStartsIt) {
  std::string script = "40 right\n";
  script += Confirming(500);
  InBambooForest({.padScript = script}, 4);
  playerState.heroX = fieldState.mapWidth - 140;
  playerState.heroY = 1893;
  fieldState.scrollY = fieldState.mapHeight - 480;
  storyTriggerLog = StoryTriggerLog{};
  for (int frame = 0; frame < 60 && storyTriggerLog.count == 0 && KitProcessMessages() == 0; ++frame) {
    RunFieldFrame();
    KitFlip();
  }
  ASSERT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(storyTriggerLog.last->scene, RunUdongeJoinsScene);
  ExpectUdongeJoined();
  EXPECT_EQ(EdgeAt(playerState.heroX, fieldState.mapWidth), 0);
}

}  // namespace
