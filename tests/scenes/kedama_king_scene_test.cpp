// The first boss scene: what it stores when the king is beaten, that a lost battle
// stores nothing, and the smoke he bursts in.
#include "scenes/kedama_king_scene.h"

#include <gtest/gtest.h>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_flow_hooks.h"
#include "core/player_state.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

uint8_t kingResult = kBattleWon;
int gameOvers = 0;

class KedamaKingScene : public mirte_test::HeadlessTest {
 protected:
  // Stage 0 area 7 as the walk-in leaves it, the king placed by the area's loading.
  void InKingsField(int16_t story) {
    Start({.frameLimit = 0});
    StartGameState();
    fieldState.area = 7;
    fieldState.storyProgress = story;
    fieldServices.LoadStageData(0);
    playerState.heroX = 100.6;
    playerState.heroY = 774.4;
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kKedamaKing)] = [] { return kingResult; };
  }
};

TEST_F(KedamaKingScene, BeatingTheKingTeachesTheCombo) {
  for (int16_t story : {kStoryStart, kStoryPracticeDone}) {  // the practice may have been declined
    SCOPED_TRACE(story);
    kingResult = kBattleWon;
    InKingsField(story);
    ASSERT_EQ(fieldState.fieldEnemies.size(), 1u) << "the king is the area's only enemy";
    RunKedamaKingScene();
    EXPECT_EQ(fieldState.storyProgress, kStoryKedamaKingBeaten);
    EXPECT_EQ(playerState.comboUnlocked, 1);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(playerState.heroX, 100);  // put back in whole pixels
    EXPECT_EQ(playerState.heroY, 774);
  }
}

TEST_F(KedamaKingScene, LosingToTheKingStoresNothing) {
  kingResult = kBattleLost;
  InKingsField(kStoryPracticeDone);
  RunKedamaKingScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryPracticeDone);
  EXPECT_EQ(playerState.comboUnlocked, 0);
}

TEST_F(KedamaKingScene, TheSmokeReusesItsEightySlotsAndTheKingStopsAtAFifth) {
  Start({.frameLimit = 0});
  kit::QueueRandomDraws({90, 9, 0, 39});  // straight up at 39; flat right at 69
  SmokeBurst burst;
  burst.Launch();
  EXPECT_NEAR(burst.puffs[0].vx, 0, 1e-9);
  EXPECT_NEAR(burst.puffs[0].vy, -3.9, 1e-9);
  burst.Launch();
  EXPECT_NEAR(burst.puffs[1].vx, 6.9, 1e-9);
  EXPECT_NEAR(burst.puffs[1].vy, 0, 1e-9);
  burst.Advance();
  EXPECT_NEAR(burst.puffs[0].y, -3.9, 1e-9);
  for (size_t i = 2; i < kSmokePuffs; ++i) burst.Launch();
  EXPECT_EQ(burst.next, 0u);
  burst.Launch();  // the 81st launch takes the first slot again
  EXPECT_EQ(burst.next, 1u);
  EXPECT_EQ(burst.puffs[0].y, 0);

  double size = 1;
  for (int frame = 0; frame < 200; ++frame) size = ShrinkStep(size);
  EXPECT_DOUBLE_EQ(size, kKingSmallest);
}

}  // namespace
