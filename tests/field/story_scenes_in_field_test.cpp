// The scenes of the doll road, the cave and the two chests started from the field as a
// player starts them: the heroine walks into the exit or presses A at the object, the
// scene plays through with the pad, and the field goes on from where the scene left
// the party.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_kinds.h"
#include "core/game_config.h"
#include "core/field_state.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"

namespace {

int gameOvers = 0;

// `walk` frames holding `button`, then A pressed every other frame for the scene.
std::string Script(int walk, const char* button, int presses = 600) {
  std::string script = std::to_string(walk) + " " + button + "\n";
  for (int i = 0; i < presses; ++i) script += "1 -\n1 A\n";
  return script;
}

class StoryScenesInField : public mirte_test::HeadlessTest {
 protected:
  // A place of the stand-in game with its pictures, no field enemies to meet on the
  // way, and the scripted battles won (or lost) at once.
  void At(const std::string& script, int stage, int area, int16_t story, uint8_t battleResult = kBattleWon) {
    ResetGameRecords();
    Start({.padScript = script});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    LoadStageData(0);
    LoadAllGraphics();
    fieldState.fieldEnemies.clear();
    fieldState.fieldEnemyCount = 0;
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    static uint8_t result;
    result = battleResult;
    for (auto& entry : sceneBattleEntries.entry) entry = [] { return result; };
  }
  void Place(double x, double y) {
    playerState.heroX = x;
    playerState.heroY = y;
    fieldState.partnerX = x - 80;
    fieldState.partnerY = y - 40;
    FollowCamera();
  }
  // Field frames until a scene has run and `frames` more have passed.
  static void PlayUntilScene(int frames = 0) {
    int after = -1;
    mirte_test::RunFrames(20000, [&] {
      if (after < 0 && storyTriggerLog.count > 0) after = 0;
      if (after >= 0 && ++after > frames) return;
      RunFieldFrame();
    });
  }
  static int Objects(int kind) {
    int n = 0;
    for (const MapObject& o : fieldState.mapObjects) n += o.kind == kind;
    return n;
  }
};

TEST_F(StoryScenesInField, WalkingIntoTheDollRoadsThirdAreaMeetsShanghai) {
  At(Script(40, "right"), 2, 2, kStoryMagicForestEntered);
  playerState.partnerCount = 1;
  Place(1440, 505);
  PlayUntilScene(20);
  EXPECT_EQ(fieldState.area, 3);
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  EXPECT_EQ(playerState.partnerCount, 2);
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
  EXPECT_GT(playerState.heroX, 100) << "inside the left edge she would be sent back";
  EXPECT_EQ(gameOvers, 0);
}

TEST_F(StoryScenesInField, TheBlackBoxTeachesThePaperModeAndIsGoneForGood) {
  At(Script(30, "-"), 2, 6, kStoryShanghaiJoined);
  ASSERT_EQ(Objects(kBlackBox), 1);
  Place(600, 1174);
  PlayUntilScene();
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryBlackBoxBeaten);
  EXPECT_EQ(playerState.flatModeUnlocked, 1);
  EXPECT_EQ(Objects(kBlackBox), 0);
  EXPECT_EQ(fieldState.mapObjects.size(), 4u);
  // The area loaded again keeps it gone.
  fieldState.mapObjects.clear();
  LoadStageData(0);
  EXPECT_EQ(Objects(kBlackBox), 0);
}

TEST_F(StoryScenesInField, LosingToTheBlackBoxLeavesItWaiting) {
  At(Script(30, "-"), 2, 6, kStoryShanghaiJoined, kBattleLost);
  Place(600, 1174);
  PlayUntilScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  EXPECT_EQ(playerState.flatModeUnlocked, 0);
  EXPECT_EQ(Objects(kBlackBox), 1);
}

struct ChestCase {
  int stage, area;
  size_t object;
  int keyFlag;
  int16_t story, stores;
};

TEST_F(StoryScenesInField, EachChestOpensWithItsKey) {
  const ChestCase cases[] = {{3, 5, 1, kFlagHammerChestKey, kStoryUdongeJoined, kStorySuperHammerFound},
                             {4, 11, 6, kFlagBootsChestKey, kStoryWaterShown, kStorySuperBootsFound}};
  for (const ChestCase& c : cases) {
    SCOPED_TRACE(c.stage);
    At(Script(30, "-", 200), c.stage, c.area, c.story);
    fieldState.storyFlags[c.keyFlag] = 1;
    ASSERT_GT(fieldState.mapObjects.size(), c.object);
    const MapObject chest = fieldState.mapObjects[c.object];
    ASSERT_EQ(chest.kind, kTreasureBox);
    const int power = playerState.hammerPower;
    Place(chest.x, chest.y);
    PlayUntilScene();
    EXPECT_EQ(storyTriggerLog.count, 1);
    EXPECT_EQ(fieldState.storyProgress, c.stores);
    EXPECT_EQ(fieldState.objectFlags[chest.id], 1);
    const bool hammer = c.stores == kStorySuperHammerFound;
    EXPECT_EQ(playerState.hammerGrade, hammer ? 1 : 0);
    EXPECT_EQ(playerState.hammerPower, power + (hammer ? 1 : 0));
    EXPECT_EQ(playerState.superBoots, hammer ? 0 : 1);
    // The opened chest is drawn open, also when the area is loaded again.
    fieldState.mapObjects.clear();
    LoadStageData(0);
    LoadAllGraphics();
    EXPECT_EQ(fieldState.mapObjects[c.object].pictures.size(), 1u);
  }
}

TEST_F(StoryScenesInField, AtTheOpenedHammerChestAJumpsAndTheBootsChestStaysLockedUntilItOpens) {
  // Between the two chests, with the second key or without it: the opened hammer chest
  // of 3-5 takes no A press. No scene, no locked message: she jumps as anywhere else.
  for (uint8_t key : {0, 1}) {
    SCOPED_TRACE(key);
    At(Script(30, "-", 30), 3, 5, kStorySuperHammerFound);
    fieldState.storyFlags[kFlagBootsChestKey] = key;
    ASSERT_GT(fieldState.mapObjects.size(), 1u);
    const MapObject chest = fieldState.mapObjects[1];
    ASSERT_EQ(chest.kind, kTreasureBox);
    fieldState.objectFlags[chest.id] = 1;
    Place(chest.x, chest.y);
    double standing = 0, top = 1e9;
    mirte_test::RunFrames(90, [&] {
      RunFieldFrame();
      if (kit::FrameCount() == 29) standing = playerState.heroY;
      if (kit::FrameCount() > 29) top = std::min(top, playerState.heroY);
    });
    EXPECT_EQ(storyTriggerLog.count, 0);
    EXPECT_LT(top, standing - 30) << "she did not jump";
    EXPECT_EQ(fieldState.storyProgress, kStorySuperHammerFound);
    EXPECT_EQ(playerState.superBoots, 0);
  }
  // The boots chest, still closed, without its key: the locked message, nothing else.
  At(Script(30, "-", 30), 4, 11, kStoryWaterShown);
  ASSERT_GT(fieldState.mapObjects.size(), 6u);
  const MapObject boots = fieldState.mapObjects[6];
  // The key lies at the chest's foot, within her reach there: taken off the floor.
  std::erase_if(fieldState.fieldItems, [](const FieldItem& item) { return item.flag == kFlagBootsChestKey; });
  Place(boots.x, boots.y);
  PlayUntilScene();
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryWaterShown);
  EXPECT_EQ(fieldState.objectFlags[boots.id], 0);
  EXPECT_EQ(playerState.superBoots, 0);
}

TEST_F(StoryScenesInField, TheCaveSpiritWaitsAtTheBottomOfTheFirstArea) {
  for (uint8_t result : {kBattleLost, kBattleWon}) {
    SCOPED_TRACE(result);
    At(Script(40, "right"), 1, 1, kStoryMagicForestEntered, result);
    Place(1150, 673);
    PlayUntilScene();
    EXPECT_EQ(fieldState.area, 2);
    EXPECT_EQ(storyTriggerLog.count, 1);
    EXPECT_EQ(fieldState.sideProgress, result == kBattleWon ? kSideSpiritBeaten : kSideStoryOpen);
    EXPECT_EQ(gameOvers, result == kBattleWon ? 0 : 1);
    EXPECT_EQ(fieldState.storyProgress, kStoryMagicForestEntered);
  }
  // Won once, the same way down has no spirit.
  At(Script(40, "right"), 1, 1, kStoryMagicForestEntered);
  fieldState.sideProgress = kSideSpiritBeaten;
  Place(1150, 673);
  mirte_test::RunFrames(200, [] { RunFieldFrame(); });
  EXPECT_EQ(fieldState.area, 2);
  EXPECT_EQ(storyTriggerLog.count, 0);
}

}  // namespace
