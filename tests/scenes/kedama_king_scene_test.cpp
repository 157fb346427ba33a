// The first boss scene: what it stores when the king is beaten, that a lost battle
// stores nothing, and the smoke he bursts in.
#include "scenes/kedama_king_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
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

TEST_F(KedamaKingScene, ALostKingBattleLeavesTheLoadedAreaAsItsSaveHasIt) {
  // A game saved in slot 1 at stage 0 area 5; its field enemies as a plain load places
  // them.
  Start({.frameLimit = 0});
  StartGameState();
  fieldState.area = 5;
  fieldState.saveSlot = 1;
  fieldServices.LoadStageData(0);
  const size_t enemiesOfArea5 = fieldState.fieldEnemies.size();
  ASSERT_GT(enemiesOfArea5, 0u);
  ASSERT_TRUE(WriteSaveFile());

  // The king's field reached through its trigger, the battle lost, and the real game
  // over: A through the talk, the game-over screen and the slot of the saved game.
  std::string mashA;
  for (int i = 0; i < 600; ++i) mashA += "1 A\n1 -\n";
  Start({.padScript = mashA});
  gameConfig = kDefaultGameConfig;
  fieldState.area = 7;
  fieldState.storyProgress = kStoryPracticeDone;
  fieldServices.LoadStageData(0);
  playerState.heroX = 100;
  playerState.heroY = 774;
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kKedamaKing)] = [] { return static_cast<uint8_t>(kBattleLost); };
  ASSERT_TRUE(RunStoryTrigger(TriggerPlace::kExitWalkedIn, 9));
  EXPECT_EQ(sceneRecords.battlesLost, 1);
  ASSERT_EQ(fieldState.area, 5) << "the game over did not load the saved game by frame " << kit::FrameCount();
  // The king's after-step (his field emptied) did not follow the lost battle.
  EXPECT_EQ(fieldState.fieldEnemies.size(), enemiesOfArea5) << fieldState.fieldEnemyCount;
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
