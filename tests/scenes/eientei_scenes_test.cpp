// The way through Eientei: the two visits to Kaguya, Mokou joining and Erin's peach.
// What each scene stores, where it leaves the party and who walks with the heroine;
// a lost battle stores nothing; the crossings start them from the field.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"

namespace {

uint8_t battleResult = kBattleWon;
int gameOvers = 0;

class EienteiScenes : public mirte_test::HeadlessTest {
 protected:
  // Every test starts from the default game configuration, so a setting changed by one test cannot
  // carry into the next.
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  // The records of a game in an area as the crossing loads it, with the window closed
  // (a scene runs through unseen) or a pad script; the scripted battles replaced.
  void At(int stage, int area, int16_t story, const std::string& script = "") {
    Start({.padScript = script, .frameLimit = script.empty() ? 0 : -1});
    StartGameState();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    fieldServices.LoadStageData(0);
    // Pictures are loaded only for scripted runs; with the window closed nothing is drawn.
    if (!script.empty()) LoadAllGraphics();
    // Game overs are only counted here: the hook replaces the real game over, so a lost battle
    // returns into the test with the records as the scene left them.
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    // Only the two Kaguya battles are stubbed; the Mokou and Erin scenes start no battle here. The
    // lambdas capture nothing, so they read `battleResult` when the battle runs, and a test must
    // set it before the scene starts.
    for (SceneBattle battle : {SceneBattle::kKaguya1, SceneBattle::kKaguya2})
      sceneBattleEntries.entry[static_cast<int>(battle)] = [] { return battleResult; };
  }
  // Field frames until the story reaches `story` (then the script idles out).
  static void PlayFieldUntil(int16_t story) {
    // Once the story point is reached, the lambda runs no more field frames, so the frames left
    // only use up the pad script.
    mirte_test::RunFrames(mirte_test::kSafetyFrames, [story] {
      if (fieldState.storyProgress < story) RunFieldFrame();
    });
  }
  // Each press is a frame without A and then a frame with it, so the game sees a fresh press each
  // time. `Presses(200)` is 400 frames.
  static std::string Presses(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "1 -\n1 A\n";
    return script;
  }
};

// ---- the first visit -------------------------------------------------------------

TEST_F(EienteiScenes, TheFirstVisitEndsBeforeEienteiWithUdongeWhateverTheBattle) {
  // Both a fled and a won battle end the same way, and one case already walks with Udonge, so the
  // test checks that the scene always swaps her in.
  struct Case {
    int partner;
    uint8_t result;
  } cases[] = {{kPartnerIku, kBattleFled}, {kPartnerShanghai, kBattleWon}, {kPartnerUdonge, kBattleFled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner);
    battleResult = c.result;
    At(3, 11, kStorySuperHammerFound);
    playerState.partnerCount = 3;
    playerState.partnerIndex = c.partner;
    // The scene sets the heroine's place itself: she starts at x 0 with a fractional y and must
    // end at y 295.
    playerState.heroX = 0;
    playerState.heroY = 352.75;
    playerState.heroVx = 1.5;
    RunEienteiScene1();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(fieldState.storyProgress, kStoryKaguyaFirstMet);
    EXPECT_EQ(fieldState.stage, 3);
    EXPECT_EQ(fieldState.area, 10);
    EXPECT_EQ(fieldState.room, 0);
    // At the right edge, out of the exit's reach, facing the way back.
    EXPECT_EQ(playerState.heroX, fieldState.mapWidth - 160);
    EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);
    EXPECT_EQ(playerState.heroY, 295);
    EXPECT_EQ(fieldState.partnerX, fieldState.mapWidth - 80);
    EXPECT_EQ(fieldState.partnerY, 285);  // Udonge on the ground
    EXPECT_EQ(fieldState.facing, 1);
    // The 640 by 480 view is pinned to the map's bottom right corner.
    EXPECT_EQ(fieldState.scrollX, fieldState.mapWidth - 640);
    EXPECT_EQ(fieldState.scrollY, fieldState.mapHeight - 480);
    EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
    EXPECT_EQ(playerState.partnerCount, 3);
  }
}

TEST_F(EienteiScenes, LosingToKaguyaTheFirstTimeStoresNothing) {
  battleResult = kBattleLost;
  At(3, 11, kStorySuperHammerFound);
  playerState.partnerIndex = kPartnerIku;
  RunEienteiScene1();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStorySuperHammerFound);
  EXPECT_EQ(fieldState.area, 11);
  // A lost first visit keeps area 11 and leaves Iku walking.
  EXPECT_EQ(playerState.partnerIndex, kPartnerIku);  // Udonge only spoke for the talk
}

TEST_F(EienteiScenes, WalkingIntoEienteiPlaysTheFirstVisitAndTheEdgeThenTurnsHerBack) {
  battleResult = kBattleFled;
  // After one idle frame the heroine walks right for 80 frames from 180 pixels before the edge,
  // into the crossing. The presses then carry her through the talk.
  At(3, 10, kStorySuperHammerFound, "1 -\n80 right\n" + Presses(200));
  playerState.partnerCount = 3;
  playerState.partnerIndex = kPartnerIku;
  playerState.heroX = fieldState.mapWidth - 180;
  playerState.heroY = 295;
  PlayFieldUntil(kStoryKaguyaFirstMet);
  ASSERT_EQ(fieldState.storyProgress, kStoryKaguyaFirstMet);
  // The trigger log's last entry names the scene the crossing ran.
  EXPECT_EQ(storyTriggerLog.last->scene, RunEienteiScene1);
  EXPECT_EQ(fieldState.area, 10);
  // After the scene she is put back 160 pixels from the edge, which does not start the crossing
  // again.
  EXPECT_EQ(playerState.heroX, fieldState.mapWidth - 160);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
  EXPECT_EQ(gameOvers, 0);
}

// ---- Mokou joins ---------------------------------------------------------------------

TEST_F(EienteiScenes, MokouJoinsWhereSheStoodWhoeverWalkedBefore) {
  struct Case {
    const char* name;
    int partner;
    // Both offsets are measured back from the map's right edge. For example, 120 puts the heroine
    // at `mapWidth - 120`.
    double heroX;    // from the right edge
    int32_t mokouX;  // from the right edge: where her walk stopped
  } cases[] = {
      {"Iku, the walk-in's place", kPartnerIku, 120, 240},
      {"Udonge, the walk-in's place", kPartnerUdonge, 120, 240},
      {"Mokou starts past her mark: one step", kPartnerShanghai, 800, 736},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(3, 6, kStoryKaguyaFirstMet);
    playerState.partnerCount = 3;
    playerState.partnerIndex = c.partner;
    playerState.heroX = fieldState.mapWidth - c.heroX;
    playerState.heroY = 351.5;
    // Whoever walked before stands 80 pixels to the heroine's right. Only Mokou's end place is
    // checked against the case.
    fieldState.partnerX = playerState.heroX + 80;
    fieldState.partnerY = 300;
    RunMokouJoinsScene();
    EXPECT_EQ(fieldState.storyProgress, kStoryMokouJoined);
    EXPECT_EQ(playerState.partnerCount, 4);
    EXPECT_EQ(playerState.partnerIndex, kPartnerMokou);
    EXPECT_EQ(fieldState.partnerX, fieldState.mapWidth - c.mokouX);
    EXPECT_EQ(fieldState.partnerY, 281);
    // The scene never moves the heroine; only the partner's place and the party change.
    EXPECT_EQ(playerState.heroX, fieldState.mapWidth - c.heroX);
    EXPECT_EQ(fieldState.area, 6);
  }
}

TEST_F(EienteiScenes, ComingBackThroughTheBambooForestMeetsMokouAfterTheWalkIn) {
  // She walks left for 60 frames from x 160 in area 7, crosses into area 6, and the walk-in there
  // meets Mokou.
  At(3, 7, kStoryKaguyaFirstMet, "1 -\n60 left\n" + Presses(200));
  playerState.partnerCount = 3;
  playerState.partnerIndex = kPartnerUdonge;
  playerState.heroX = 160;
  playerState.heroY = 352;
  PlayFieldUntil(kStoryMokouJoined);
  ASSERT_EQ(fieldState.storyProgress, kStoryMokouJoined);
  EXPECT_EQ(storyTriggerLog.last->scene, RunMokouJoinsScene);
  EXPECT_EQ(fieldState.area, 6);
  EXPECT_EQ(playerState.partnerIndex, kPartnerMokou);
  EXPECT_EQ(playerState.partnerCount, 4);
  // The heroine ends more than 100 pixels from the right edge, out of the exit's reach.
  EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);  // not sent back to area 7
}

// ---- Erin's peach ---------------------------------------------------------------------

TEST_F(EienteiScenes, ErinsPeachIsOnlyShownAndUdongeWalksOn) {
  // Udonge keeps her own height of 314; any other partner is replaced by Udonge at 344.
  for (int partner : {kPartnerIku, kPartnerUdonge, kPartnerMokou}) {
    SCOPED_TRACE(partner);
    At(3, 15, kStoryMokouJoined);
    playerState.partnerCount = 4;
    playerState.partnerIndex = partner;
    playerState.heroX = 0;
    playerState.heroY = 354;
    // The partner starts off the map's left side, 80 pixels behind the heroine.
    fieldState.partnerX = -80;
    fieldState.partnerY = 314;
    // The peach is only shown, so the inventory's size must stay the same.
    const Inventory before = playerState.inventory;
    RunErinScene();
    EXPECT_EQ(fieldState.storyProgress, kStoryErinsPeachGot);
    EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
    EXPECT_EQ(fieldState.partnerY, partner == kPartnerUdonge ? 314 : 344);
    EXPECT_EQ(playerState.heroX, 400);  // 400 pixels in, clear of the way back
    EXPECT_EQ(fieldState.partnerX, 320);
    EXPECT_EQ(playerState.inventory.size(), before.size());
    EXPECT_EQ(playerState.partnerCount, 4);
  }
}

TEST_F(EienteiScenes, TheLaboratoryCrossingPlaysErinsSceneAndAPressPutsThePeachAway) {
  // She walks right from 160 pixels before the edge of area 14 into the laboratory, area 15.
  At(3, 14, kStoryMokouJoined, "1 -\n60 right\n" + Presses(200));
  playerState.partnerCount = 4;
  playerState.partnerIndex = kPartnerMokou;
  playerState.heroX = fieldState.mapWidth - 160;
  playerState.heroY = 354;
  PlayFieldUntil(kStoryErinsPeachGot);
  ASSERT_EQ(fieldState.storyProgress, kStoryErinsPeachGot);
  EXPECT_EQ(storyTriggerLog.last->scene, RunErinScene);
  EXPECT_EQ(fieldState.area, 15);
  EXPECT_EQ(playerState.heroX, 400);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
}

// ---- the second visit -----------------------------------------------------------------

TEST_F(EienteiScenes, BeatingKaguyaPowersUpAndEndsInTheTownWithIku) {
  for (int partner : {kPartnerUdonge, kPartnerMokou}) {
    SCOPED_TRACE(partner);
    battleResult = kBattleWon;
    At(3, 11, kStoryErinsPeachGot);
    playerState.partnerCount = 4;
    playerState.partnerIndex = partner;
    playerState.heroX = 0;
    playerState.heroY = 352.75;
    // With the window closed, the scene's menu takes its first row, which raises the B shot's
    // power.
    const double bShot = playerState.bShotPower;
    RunEienteiScene2();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(fieldState.storyProgress, kStoryKaguyaBeaten);
    EXPECT_GT(playerState.bShotPower, bShot);  // the menu's first row, the window closed
    EXPECT_EQ(fieldState.stage, kTownStage);
    EXPECT_EQ(fieldState.area, kTownArea);
    EXPECT_EQ(fieldState.room, 0);
    // At the town's right edge, facing left, out of the exit's reach.
    EXPECT_EQ(playerState.heroX, fieldState.mapWidth - 120);
    EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);
    EXPECT_EQ(playerState.heroY, 373);
    EXPECT_EQ(fieldState.facing, 1);
    // Iku stands 60 pixels right of the heroine and 40 pixels above her.
    EXPECT_EQ(fieldState.partnerX, playerState.heroX + 60);
    EXPECT_EQ(fieldState.partnerY, 333);
    EXPECT_EQ(fieldState.scrollX, fieldState.mapWidth - 640);
    EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
    EXPECT_EQ(playerState.partnerCount, 4);
  }
}

TEST_F(EienteiScenes, LosingToKaguyaTheSecondTimeStoresNothing) {
  battleResult = kBattleLost;
  At(3, 11, kStoryErinsPeachGot);
  playerState.partnerIndex = kPartnerUdonge;
  const double bShot = playerState.bShotPower;
  RunEienteiScene2();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryErinsPeachGot);
  // The B shot's power is unchanged after the loss.
  EXPECT_EQ(playerState.bShotPower, bShot);  // no Power Peach, no menu
  EXPECT_EQ(fieldState.stage, 3);
  EXPECT_EQ(fieldState.area, 11);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
}

TEST_F(EienteiScenes, WalkingIntoEienteiWithErinsPeachPlaysTheSecondVisitToTheTown) {
  battleResult = kBattleWon;
  // The script has twice as many presses as the first visit's walk-in, enough to cover the talk,
  // the battle and the menu before the town.
  At(3, 10, kStoryErinsPeachGot, "1 -\n80 right\n" + Presses(400));
  playerState.partnerCount = 4;
  playerState.partnerIndex = kPartnerUdonge;
  playerState.heroX = fieldState.mapWidth - 180;
  playerState.heroY = 295;
  PlayFieldUntil(kStoryKaguyaBeaten);
  ASSERT_EQ(fieldState.storyProgress, kStoryKaguyaBeaten);
  EXPECT_EQ(storyTriggerLog.last->scene, RunEienteiScene2);
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_EQ(playerState.heroX, fieldState.mapWidth - 120);
  EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
}

}  // namespace
