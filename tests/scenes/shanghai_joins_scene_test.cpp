// Shanghai's scene: beating the dark dolls makes her the second partner; losing to them
// changes nothing; played with the pad, she stands where she was during the talk.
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
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

uint8_t dollsResult = kBattleWon;
int gameOvers = 0;

class ShanghaiJoinsScene : public mirte_test::HeadlessTest {
 protected:
  // Stage 2 area 3 as the walk-in leaves it, with Iku walking beside the heroine.
  void InArea3(const std::string& script = "") {
    if (script.empty())
      Start({.frameLimit = 0});  // the window closed: the scene runs through unseen
    else
      Start({.padScript = script});
    gameConfig = kDefaultGameConfig;  // A confirms
    StartGameState();
    fieldState.stage = 2;
    fieldState.area = 3;
    fieldState.storyProgress = kStoryMagicForestEntered;
    fieldServices.LoadStageData(0);
    playerState.partnerCount = 1;
    playerState.partnerIndex = kPartnerIku;
    playerState.heroX = 120.7;
    playerState.heroY = 457.2;
    fieldState.partnerX = 40;
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kDolls)] = [] { return dollsResult; };
  }
};

TEST_F(ShanghaiJoinsScene, BeatingTheDollsMakesShanghaiTheSecondPartner) {
  dollsResult = kBattleWon;
  InArea3();
  RunShanghaiJoinsScene();
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  EXPECT_EQ(playerState.partnerCount, 2);
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
  EXPECT_EQ(fieldState.stage, 2);
  EXPECT_EQ(fieldState.area, 3);
  // The closed window skips the walk-in and the moves: the party is put back after the
  // battle in whole pixels, and Shanghai, who never moved, walks on from x 760.
  EXPECT_EQ(playerState.heroX, 120);
  EXPECT_EQ(playerState.heroY, 457);
  EXPECT_EQ(fieldState.partnerX, 760);
  EXPECT_EQ(fieldState.partnerY, 457.2);
}

TEST_F(ShanghaiJoinsScene, LosingToTheDollsChangesNothing) {
  dollsResult = kBattleLost;
  InArea3();
  RunShanghaiJoinsScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryMagicForestEntered);
  EXPECT_EQ(playerState.partnerCount, 1);
  EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
}

TEST_F(ShanghaiJoinsScene, PlayedThroughShanghaiStandsWhereSheTalked) {
  dollsResult = kBattleWon;
  std::string script;
  for (int i = 0; i < 1500; ++i) script += "1 -\n1 A\n";
  InArea3(script);
  LoadAllGraphics();
  RunShanghaiJoinsScene();
  ASSERT_EQ(KitProcessMessages(), 0) << "the scene waited past its script: " << sceneRecords.dialogueSteps
                                     << " steps, " << kit::FrameCount() << " frames";
  EXPECT_EQ(fieldState.storyProgress, kStoryShanghaiJoined);
  // The walk-in of 30 frames at 4 pixels, then the battle puts her back in whole pixels.
  EXPECT_EQ(playerState.heroX, 240);
  // Shanghai flew in to less than 100 pixels before the heroine, then backed away from
  // the dark dolls as far as 130 pixels behind her; she hopped 153 pixels up for joy.
  EXPECT_DOUBLE_EQ(fieldState.partnerX, 240.7 - 130);
  EXPECT_DOUBLE_EQ(fieldState.partnerY, 457.2 - 153);
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
}

}  // namespace
