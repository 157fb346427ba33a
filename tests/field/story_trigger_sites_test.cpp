// The field's trigger sites ask the story-trigger table: a crossing's scene plays in
// place of the walk-in or after it, as its row says, and what follows it is done; an
// edge that turns the heroine back keeps her in her area; pipes and doors ask at their
// ends.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "field/area_exits.h"
#include "field/doors.h"
#include "field/pipes.h"
#include "field/stage_area_test.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"

namespace {

class StoryTriggerSites : public field_test::StageAreaTest {
 protected:
  // The heroine at the right edge of a loaded area, at a story point.
  void AtRightEdge(int stage, int area, int storyProgress, double heroY) {
    LoadArea(stage, area);
    fieldState.storyProgress = static_cast<int16_t>(storyProgress);
    playerState.heroX = fieldState.mapWidth - 60;
    playerState.heroY = heroY;
  }
  // The scene the last trigger ran, or nullptr when none ran.
  using Scene = void (*)();
  static Scene LastScene() { return storyTriggerLog.last ? storyTriggerLog.last->scene : nullptr; }
};

TEST_F(StoryTriggerSites, ASceneOfTheNewAreaPlaysInPlaceOfTheWalkIn) {
  Start({.frameLimit = 0});  // the scene runs through unseen
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kAlice)] = [] { return uint8_t{kBattleWon}; };
  AtRightEdge(2, 7, kStoryShanghaiJoined, 336);
  playerState.heroVx = 3;
  fieldState.actionTimer = 7;
  TakeAreaExit();
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(LastScene(), RunMagicForestScene);
  // No walk-in: the scene has taken the party into the town's shop.
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(fieldState.room, 2);
  EXPECT_DOUBLE_EQ(playerState.heroX, 1430);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_EQ(fieldState.actionTimer, 0);

  // Once the story has passed it, the same crossing walks in as any other.
  Start({.frameLimit = 100000});
  AtRightEdge(2, 7, kStoryAliceBeaten, 336);
  TakeAreaExit();
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_DOUBLE_EQ(playerState.heroX, 120);
}

TEST_F(StoryTriggerSites, TheKingIsGoneAfterHisSceneThatFollowsTheWalkIn) {
  AtRightEdge(0, 5, kStoryPracticeDone, 457);
  TakeAreaExit();
  EXPECT_EQ(fieldState.area, 7);
  EXPECT_EQ(LastScene(), RunKedamaKingScene);
  // The walk-in (to x 120) came first; the scene then walks the party on.
  EXPECT_GE(playerState.heroX, 120);
  EXPECT_TRUE(fieldState.fieldEnemies.empty());
  EXPECT_EQ(fieldState.fieldEnemyCount, 0);
  EXPECT_EQ(playerState.heroVx, 0);
}

TEST_F(StoryTriggerSites, TheWayIntoEienteiTurnsTheHeroineBackUntilErinsScene) {
  AtRightEdge(3, 10, kStoryKaguyaFirstMet, 352);
  const double edge = playerState.heroX;
  TakeAreaExit();
  EXPECT_LT(playerState.heroX, edge);  // no walk-out: the talk turns her back
  EXPECT_EQ(fieldState.area, 10);
  EXPECT_EQ(LastScene(), RunTurnBackTalk);

  // The second visit, played unseen, ends in the town.
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kKaguya2)] = [] { return uint8_t{kBattleWon}; };
  AtRightEdge(3, 10, kStoryErinsPeachGot, 352);
  kit::RequestClose();
  TakeAreaExit();
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(fieldState.storyProgress, kStoryKaguyaBeaten);
  EXPECT_EQ(LastScene(), RunEienteiScene2);
  EXPECT_EQ(storyTriggerLog.count, 2);
}

TEST_F(StoryTriggerSites, APipeAsksAtItsArrival) {
  for (int story : {kStoryYugiJoined, kStoryDarkAreaShown}) {
    SCOPED_TRACE(story);
    std::string confirming;  // the dark area's talk goes on at each A
    for (int i = 0; i < 200; ++i) confirming += "1 -\n1 A\n";
    Start({.padScript = confirming});
    LoadArea(4, 2);
    fieldState.storyProgress = static_cast<int16_t>(story);
    ASSERT_GT(fieldState.mapObjects.size(), 6u);
    playerState.heroX = fieldState.mapObjects[6].x;
    playerState.heroY = fieldState.mapObjects[6].y - 146;
    storyTriggerLog = StoryTriggerLog{};
    TakePipeToArea(6);
    EXPECT_EQ(fieldState.area, 3);
    EXPECT_EQ(LastScene(), story < kStoryDarkAreaShown ? RunDarkAreaTutorial : Scene{nullptr});
  }
}

TEST_F(StoryTriggerSites, LeavingATownBuildingAsksWhenTheDoorHasClosed) {
  LoadArea(kTownStage, kTownArea);
  fieldState.storyProgress = kStoryAliceBeaten;
  const MapObject door = fieldState.mapObjects[3];
  playerState.heroX = door.x;
  EnterTownBuilding(3);
  EXPECT_EQ(storyTriggerLog.count, 0);
  LeaveTownBuilding(3);
  EXPECT_EQ(LastScene(), RunWhereNextTalk);
}

}  // namespace
