// The black box: beaten, it teaches the paper mode and leaves the area's list; a lost
// battle leaves it waiting; the spirit of the cave is the same kind of short ambush.
#include <gtest/gtest.h>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_flow_hooks.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

uint8_t battleResult = kBattleWon;
int gameOvers = 0;

class AmbushScenes : public mirte_test::HeadlessTest {
 protected:
  void At(int stage, int area, double heroX, double heroY) {
    Start({.frameLimit = 0});  // the window closed: the scene runs through unseen
    StartGameState();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = kStoryShanghaiJoined;
    fieldServices.LoadStageData(0);
    LoadAllGraphics();
    playerState.heroX = heroX;
    playerState.heroY = heroY;
    playerState.heroVx = 1.5;
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    for (auto& entry : sceneBattleEntries.entry) entry = [] { return battleResult; };
  }
  static int Boxes() {
    int n = 0;
    for (const MapObject& o : fieldState.mapObjects) n += o.kind == kBlackBox;
    return n;
  }
};

TEST_F(AmbushScenes, TheBeatenBoxTeachesThePaperModeAndLeaves) {
  battleResult = kBattleWon;
  At(2, 6, 600.8, 1174.6);
  // Whatever stands before it in the list, the box is the one that leaves.
  fieldState.mapObjects.insert(fieldState.mapObjects.begin(), fieldState.mapObjects[0]);
  const size_t before = fieldState.mapObjects.size();
  RunBlackBoxScene();
  EXPECT_EQ(fieldState.storyProgress, kStoryBlackBoxBeaten);
  EXPECT_EQ(playerState.flatModeUnlocked, 1);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(fieldState.mapObjects.size(), before - 1);
  EXPECT_EQ(playerState.heroX, 600);  // whole pixels, the speed as it was
  EXPECT_EQ(playerState.heroY, 1174);
  EXPECT_EQ(playerState.heroVx, 1.5);
}

TEST_F(AmbushScenes, LosingEitherAmbushStoresNothing) {
  battleResult = kBattleLost;
  At(2, 6, 600, 1174);
  RunBlackBoxScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  EXPECT_EQ(playerState.flatModeUnlocked, 0);

  At(1, 2, 120, 353);
  RunSpiritAmbush();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.sideProgress, kSideStoryOpen);
}

TEST_F(AmbushScenes, TheSpiritBeatenOnceStoresOnlyTheSideStory) {
  battleResult = kBattleWon;
  At(1, 2, 120.5, 353.5);
  RunSpiritAmbush();
  EXPECT_EQ(fieldState.sideProgress, kSideSpiritBeaten);
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  EXPECT_EQ(playerState.heroX, 120);
  EXPECT_EQ(playerState.heroVx, 1.5);
}

}  // namespace
