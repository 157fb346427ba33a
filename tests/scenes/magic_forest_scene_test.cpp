// The magic forest's boss scene: where it leaves the party (inside the town's shop with
// its keeper and Alice), what it stores, that a lost battle stores nothing, the Power
// Peach's bounce, and the crossing into the forest's clearing that starts it.
#include "scenes/magic_forest_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "core/enemy_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/field_frame.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "scenes/magic_forest_clearing.h"
#include "support/headless_fixture.h"

namespace {

uint8_t aliceResult = kBattleWon;
int gameOvers = 0;
// Where the party stood when the battle began.
struct AtBattle {
  double heroX = 0, heroY = 0, partnerX = 0;
  int32_t partnerIndex = -1;
  int battles = 0;
} atBattle;

// A pad script that confirms every other frame.
std::string Confirming(int pairs) {
  std::string script = "1 -\n";
  for (int i = 0; i < pairs; ++i) script += "1 -\n1 A\n";
  return script;
}

class MagicForestScene : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  // The records as the crossing leaves them: stage 2 area 8 loaded, the heroine at its
  // entry point, Shanghai walking.
  void InTheClearing(mirte_test::HeadlessOptions options, uint8_t result) {
    Start(options);
    magic_forest_test::EnterTheClearing();
    StubTheBattle(result);
  }
  static void StubTheBattle(uint8_t result) {
    aliceResult = result;
    atBattle = AtBattle{};
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kAlice)] = [] {
      atBattle = {playerState.heroX, playerState.heroY, fieldState.partnerX, playerState.partnerIndex,
                  atBattle.battles + 1};
      return aliceResult;
    };
  }
  // The party stands in the shop with its keeper and Alice, Iku walking.
  static void ExpectInTheShop() {
    EXPECT_EQ(fieldState.storyProgress, kStoryAliceBeaten);
    EXPECT_EQ(fieldState.stage, kTownStage);
    EXPECT_EQ(fieldState.area, kTownArea);
    EXPECT_EQ(fieldState.room, kShopRoom);
    EXPECT_EQ(fieldState.scrollX, kShopScrollX);
    EXPECT_GE(fieldState.mapWidth, kShopScrollX + 640) << "the town is wide enough for the shop's view";
    EXPECT_EQ(playerState.heroX, 1430);
    EXPECT_EQ(playerState.heroY, 373);
    EXPECT_EQ(fieldState.partnerX, 1490);
    EXPECT_EQ(fieldState.partnerY, 333);
    EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
    EXPECT_EQ(playerState.partnerCount, 2);
    ASSERT_EQ(fieldState.fieldNpcs.size(), 2u) << "the keeper and Alice";
    EXPECT_EQ(fieldState.fieldNpcs[0].x, 1330);
    EXPECT_EQ(fieldState.fieldNpcs[1].x, 1170);
    EXPECT_EQ(fieldState.fieldNpcs[1].y, 376);
  }
};

TEST_F(MagicForestScene, BeatingOrFleeingAliceEndsInTheShop) {
  for (uint8_t result : {kBattleWon, kBattleFled}) {
    SCOPED_TRACE(static_cast<int>(result));
    InTheClearing({.frameLimit = 0}, result);  // the window closed: the scene runs through unseen
    RunMagicForestScene();
    EXPECT_EQ(atBattle.battles, 1);
    EXPECT_EQ(gameOvers, 0);
    ExpectInTheShop();
  }
}

TEST_F(MagicForestScene, TheForestLoadsEveryFrameOfAliceAndGoliath) {
  InTheClearing({}, kBattleWon);
  EXPECT_GE(spriteBank.enemyA[kEnemyAlice][0].size(), 6u);
  EXPECT_GE(spriteBank.enemyA[kEnemyGoliath][0].size(), 6u);
  EXPECT_GE(spriteBank.enemyB[kEnemyGoliath][0].size(), 4u);
}

TEST_F(MagicForestScene, LosingToAliceStoresNothing) {
  InTheClearing({.frameLimit = 0}, kBattleLost);
  RunMagicForestScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryDollChaseWon);
  EXPECT_EQ(fieldState.stage, 2);
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(fieldState.room, 0);
}

TEST_F(MagicForestScene, PlayedThroughTheHeroineLeapsInAndTheWalkingPartnerFights) {
  InTheClearing({.padScript = Confirming(1500)}, kBattleWon);
  const double powers = playerState.bShotPower + playerState.cShotPower + playerState.skillLevel;
  RunMagicForestScene();
  ASSERT_EQ(KitProcessMessages(), 0) << "the scene waited past its script: " << sceneRecords.dialogueSteps
                                     << " steps, " << kit::FrameCount() << " frames";
  EXPECT_EQ(atBattle.battles, 1);
  EXPECT_EQ(atBattle.heroX, -110 + 30 * 9);  // the leap
  EXPECT_EQ(atBattle.heroY, 336);
  EXPECT_EQ(atBattle.partnerX, -40 + 30 * 4);
  EXPECT_EQ(atBattle.partnerIndex, kPartnerShanghai);
  ExpectInTheShop();
  // One of the shots or the skill was raised by the Power Peach.
  EXPECT_GT(playerState.bShotPower + playerState.cShotPower + playerState.skillLevel, powers);
}

TEST_F(MagicForestScene, ThePowerPeachBouncesOnTheGroundAndDriftsLeft) {
  PowerPeachBounce peach{400, 339 + 18, -10};
  int lowest = peach.y, landed = -1;
  for (int frame = 0; frame < 60; ++frame) {
    peach.Step();
    lowest = std::min(lowest, peach.y);
    if (landed < 0 && peach.y == kPowerPeachGround) landed = frame;
    EXPECT_LE(peach.y, kPowerPeachGround);
  }
  EXPECT_EQ(peach.x, 400 - 240);
  EXPECT_EQ(lowest, 357 - 55);  // rising for ten frames: 10 + 9 + ... + 1
  EXPECT_GT(landed, 10);

  PowerPeachBounce bounce{0, 350, 12};
  bounce.Step();
  EXPECT_EQ(bounce.y, kPowerPeachGround);
  EXPECT_DOUBLE_EQ(bounce.speed, 13 * -0.6);
}

// Walking off the right edge of the forest's last path starts the scene; afterwards she
// stands in the shop, far from the town's exits.
TEST_F(MagicForestScene, WalkingOffTheForestPathStartsItAndSheStaysInTheShop) {
  std::string script = "40 right\n";
  script += Confirming(1500);
  Start({.padScript = script});
  StartGameState();
  fieldState.stage = 2;
  fieldState.area = 7;
  fieldState.storyProgress = kStoryDollChaseWon;
  playerState.partnerCount = 2;
  fieldServices.LoadStageData(0);
  LoadAllGraphics();
  playerState.heroX = fieldState.mapWidth - 140;
  playerState.heroY = 336;
  StubTheBattle(kBattleWon);
  storyTriggerLog = StoryTriggerLog{};
  for (int frame = 0; frame < 60 && storyTriggerLog.count == 0 && KitProcessMessages() == 0; ++frame) {
    RunFieldFrame();
    KitFlip();
  }
  ASSERT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(storyTriggerLog.last->scene, RunMagicForestScene);
  ExpectInTheShop();
  EXPECT_EQ(EdgeAt(playerState.heroX, fieldState.mapWidth), 0);
  EXPECT_EQ(playerState.heroVx, 0);
  mirte_test::RunFrames(30, [] { RunFieldFrame(); });  // the script's presses make her hop
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(fieldState.room, kShopRoom);
}

}  // namespace
