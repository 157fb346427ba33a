// The treasure chests: the key opens each once for its upgrade; without the key, or at
// a chest already open, nothing changes.
#include <gtest/gtest.h>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

class TreasureChests : public mirte_test::HeadlessTest {
 protected:
  // At the chest of an area, the window closed: the scene runs through unseen.
  MapObject& AtChest(int stage, int area, size_t object, int16_t story) {
    Start({.frameLimit = 0});
    StartGameState();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    fieldServices.LoadStageData(0);
    LoadAllGraphics();
    MapObject& chest = fieldState.mapObjects.at(object);
    playerState.heroX = chest.x;
    playerState.heroY = chest.y - 20;
    sceneRecords = SceneRecords{};
    return chest;
  }
};

TEST_F(TreasureChests, TheHammerChestGivesTheSuperHammerOnce) {
  MapObject& chest = AtChest(3, 5, 1, kStoryUdongeJoined);
  fieldState.storyFlags[kFlagHammerChestKey] = 1;
  const int closed = chest.pictures.at(0);
  playerState.hammerPower = 3;
  OpenHammerChest();
  EXPECT_EQ(fieldState.storyProgress, kStorySuperHammerFound);
  EXPECT_EQ(playerState.hammerPower, 4);
  EXPECT_EQ(playerState.hammerGrade, 1);
  EXPECT_EQ(fieldState.objectFlags[chest.id], 1);
  ASSERT_EQ(chest.pictures.size(), 1u);
  EXPECT_NE(chest.pictures[0], closed);  // drawn open from now on
  EXPECT_EQ(spriteBank.heroineActions[0].size(), 3u);
  EXPECT_EQ(sceneRecords.dialogueSteps, 4);
}

TEST_F(TreasureChests, TheBootsChestGivesTheSuperBoots) {
  MapObject& chest = AtChest(4, 11, 6, kStoryWaterShown);
  fieldState.storyFlags[kFlagBootsChestKey] = 1;
  playerState.hammerPower = 4;
  OpenBootsChest();
  EXPECT_EQ(fieldState.storyProgress, kStorySuperBootsFound);
  EXPECT_EQ(playerState.superBoots, 1);
  EXPECT_EQ(playerState.hammerPower, 4);
  EXPECT_EQ(fieldState.objectFlags[chest.id], 1);
  EXPECT_EQ(sceneRecords.dialogueSteps, 3);
}

// Without its key a chest only says it is locked, also the opened first chest; with the
// second key the opened first chest gives nothing (the boots are in their own chest).
TEST_F(TreasureChests, ALockedOrOpenedChestChangesNothing) {
  struct Case {
    int16_t story;
    bool hammerOpened, bootsKey;
    void (*scene)();
    int lines;
  } cases[] = {{kStoryUdongeJoined, false, false, OpenHammerChest, 1},
               {kStorySuperHammerFound, true, false, OpenBootsChest, 1},
               {kStorySuperHammerFound, true, true, OpenBootsChest, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    MapObject& chest = AtChest(3, 5, 1, c.story);
    fieldState.objectFlags[chest.id] = c.hammerOpened ? 1 : 0;
    fieldState.storyFlags[kFlagBootsChestKey] = c.bootsKey ? 1 : 0;
    const std::vector<int> pictures = chest.pictures;
    c.scene();
    EXPECT_EQ(sceneRecords.dialogueSteps, c.lines);
    EXPECT_EQ(fieldState.storyProgress, c.story);
    EXPECT_EQ(playerState.superBoots, 0);
    EXPECT_EQ(playerState.hammerGrade, 0);
    EXPECT_EQ(chest.pictures, pictures);
    fieldState.objectFlags[chest.id] = 0;
  }
}

}  // namespace
