// The steps scenes are built from: a dialogue step waits for a new press of A, the
// question toggles with Up and Down, a battle fought from a scene that is lost ends
// the scene with the game-over screen, the join jingle gives the area music back, and
// the move to the town fades out from the full picture.
#include "scenes/scene_framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "core/field_services.h"
#include "core/sound_bank.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"

namespace {

class SceneFramework : public mirte_test::HeadlessTest {
 protected:
  SceneFramework() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
};

TEST_F(SceneFramework, HoldingADoesNotSkipADialogueStep) {
  // A held from before the step, released, then pressed on frame 7.
  Start({.padScript = "5 A\n2 -\n3 A\n"});
  SceneContext scene;
  EXPECT_TRUE(RunDialogueStep(scene, {.text = {"テスト　"}}, SceneView{}));
  EXPECT_EQ(kit::FrameCount(), 7);  // the frame of the press is not shown
  EXPECT_EQ(sceneRecords.dialogueSteps, 1);
}

TEST_F(SceneFramework, APressOnTheFirstFrameEndsTheStep) {
  Start({.padScript = "1 A\n"});
  PadEdges before;  // the scene's word from before the press
  SceneContext scene;
  scene.pad = before;
  EXPECT_TRUE(RunDialogueStep(scene, {.text = {"テスト　"}, .narration = true}, SceneView{}));
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(SceneFramework, AFrameLimitedStepEndsByItself) {
  Start({.padScript = "100 -\n"});
  SceneContext scene;
  EXPECT_FALSE(RunDialogueStep(scene, {.text = {"テスト　"}, .frameLimit = 40}, SceneView{}));
  EXPECT_EQ(kit::FrameCount(), 40);
}

TEST_F(SceneFramework, AStepWithoutAWindowIsStillEndedByAAndDrawsItsPicturesEachFrame) {
  Start({.padScript = "3 -\n1 A\n"});
  SceneContext scene;
  int drawn = 0;
  DialogueStep step{.window = false, .overWindow = [&drawn] { ++drawn; }};
  EXPECT_TRUE(RunDialogueStep(scene, step, SceneView{}));
  EXPECT_EQ(kit::FrameCount(), 3);
  EXPECT_EQ(drawn, 4);  // the frame of the press is drawn, not shown
}

TEST_F(SceneFramework, ATimedStepCountsItsFramesWithoutInput) {
  Start({.padScript = "20 A\n"});
  SceneContext scene;
  SceneView view;
  int changes = 0;
  RunTimedStep(scene, 12, view, [&changes](int frame) { EXPECT_EQ(frame, changes++); });
  EXPECT_EQ(changes, 12);
  EXPECT_EQ(kit::FrameCount(), 12);
}

TEST_F(SceneFramework, TheQuestionTogglesWithUpAndDownAndIgnoresB) {
  struct Case {
    const char* script;
    int answer;
  } cases[] = {
      {"1 -\n1 A\n", kYes},
      {"1 -\n1 down\n1 -\n1 A\n", kNo},
      {"1 -\n1 up\n1 -\n1 A\n", kNo},
      {"1 -\n1 up\n1 -\n1 up\n1 -\n1 A\n", kYes},
      {"1 -\n1 up+down\n1 -\n1 A\n", kYes},  // both at once toggle twice
      {"1 -\n1 B\n1 -\n1 A\n", kYes},
      {"1 -\n1 down\n", kYes},  // the window closes: yes, whatever the cursor shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Start({.padScript = c.script});
    SceneContext scene;
    EXPECT_EQ(AskYesNo(scene, "しつもん？　"), c.answer);
  }
}

// Stand-ins for a battle entry and the game-over screen.
struct Outcome {
  int battles = 0, gameOvers = 0;
};
Outcome outcome;
uint8_t nextResult = kBattleWon;

TEST_F(SceneFramework, ALostSceneBattleRunsGameOverAndPutsNothingBack) {
  struct Case {
    uint8_t result;
    bool goesOn;
  } cases[] = {{kBattleWon, true}, {kBattleFled, true}, {kBattleLost, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    outcome = {};
    nextResult = c.result;
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kKedamaKing)] = [] {
      ++outcome.battles;
      playerState.heroX = 999;  // the battle moves her
      return nextResult;
    };
    gameFlow.RunGameOver = [] { ++outcome.gameOvers; };
    Start({.frameLimit = 0});
    playerState.heroX = 100.75;
    playerState.heroY = 300.5;
    SceneContext scene;
    EXPECT_EQ(RunSceneBattle(scene, SceneBattle::kKedamaKing, false, KeepPlace::kWholePixels), c.goesOn);
    EXPECT_EQ(outcome.battles, 1);
    EXPECT_EQ(outcome.gameOvers, c.goesOn ? 0 : 1);
    if (c.goesOn) {
      EXPECT_EQ(playerState.heroX, 100);  // put back in whole pixels
      EXPECT_EQ(playerState.heroY, 300);
    }
  }
}

TEST_F(SceneFramework, TheHeroinesPlaceAndSpeedAreKeptAsAsked) {
  struct Case {
    KeepPlace keep;
    double x, vx;  // after the battle
  } cases[] = {{KeepPlace::kExact, 100.75, 2.5}, {KeepPlace::kWholePixels, 100, 7},
               {KeepPlace::kWholePixelsAndSpeed, 100, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.keep));
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kKaguya1)] = [] {
      playerState.heroX = 999;
      playerState.heroVx = 7;  // the battle moves and speeds her
      return uint8_t{kBattleFled};
    };
    Start({.frameLimit = 0});
    playerState.heroX = 100.75;
    playerState.heroVx = 2.5;
    SceneContext scene;
    EXPECT_TRUE(RunSceneBattle(scene, SceneBattle::kKaguya1, false, c.keep));
    EXPECT_EQ(playerState.heroX, c.x);
    EXPECT_EQ(playerState.heroVx, c.vx);
  }
}

TEST_F(SceneFramework, UdongeIsShownOnTheGroundBelowTheFloatingPartners) {
  struct Case {
    int from, to;
    double partnerY;
  } cases[] = {{0, 2, 330}, {2, 0, 270}, {2, 2, 300}, {0, 3, 300}, {3, 2, 330}};
  Start({.frameLimit = 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.to);
    playerState.partnerIndex = c.from;
    fieldState.partnerY = 300;
    ShowPartner(c.to);
    EXPECT_EQ(playerState.partnerIndex, c.to);
    EXPECT_EQ(fieldState.partnerY, c.partnerY);
  }
}

TEST_F(SceneFramework, ThePracticeBattleEndsWithTheFieldsAfterBattleRules) {
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kPractice)] = [] { return uint8_t{kBattleWon}; };
  Start({.frameLimit = 0});
  playerState.partnerIndex = 0;
  fieldState.partnerVx = 3;
  fieldState.partnerAbilityState = 2;
  playerState.heroX = 120.5;
  playerState.heroVx = 2.5;
  SceneContext scene;
  EXPECT_TRUE(RunSceneBattle(scene, SceneBattle::kPractice, true));
  EXPECT_EQ(fieldState.bgmFadeStep, 1);
  EXPECT_EQ(fieldState.partnerAbilityState, 0);
  EXPECT_EQ(fieldState.partnerVx, 0);
  EXPECT_EQ(fieldState.partnerBobStep, 0.05);
  EXPECT_EQ(playerState.heroX, 120.5);  // kept exactly, with her speed
  EXPECT_EQ(playerState.heroVx, 2.5);
}

// ---- music and the move to the town, with the game's own files --------------------------

class SceneInTheField : public mirte_test::HeadlessTest {
 protected:
  // The kit restarted with `script` (the window closes when it ends), `watch` called
  // after every frame; the heroine in stage 0 area 1, whose music has played for 90
  // frames.
  void Begin(const std::string& script, std::function<void(int)> watch) {
    Start({.padScript = "90 -\n" + script, .watch = std::move(watch)});
    gameConfig = kDefaultGameConfig;
    fieldState.stage = 0;
    fieldState.area = 1;
    fieldServices.PlayAreaMusic();
    mirte_test::RunFrames(90);
  }
  static int AreaMusic() { return soundBank.handles[kAreaBgm]; }
};

TEST_F(SceneInTheField, TheAreaMusicComesBackFromItsStartWhenTheJingleEnds) {
  // The jingle lasts a second; its announcement stays for two.
  SceneContext scene;
  std::vector<mirte_test::Heard> area, jingle;
  Begin("120 -\n1 A\n30 -\n", [&](int frame) {
    if (frame <= 90) return;
    area.push_back(mirte_test::Hear(AreaMusic()));
    jingle.push_back(mirte_test::Hear(scene.jingle.Handle()));
  });
  PlayJoinJingle(scene, SceneView{}, "なかまになった！　");
  ASSERT_EQ(area.size(), 120u);
  for (int f : {0, 30, 55}) {
    EXPECT_FALSE(area[f].playing) << f;  // the jingle alone
    EXPECT_TRUE(jingle[f].playing) << f;
  }
  for (int f : {70, 119}) {
    EXPECT_FALSE(jingle[f].playing) << f;
    EXPECT_TRUE(area[f].playing) << f;
    EXPECT_TRUE(area[f].looping) << f;
  }
  EXPECT_LT(area[70].seconds, 0.3);  // from its start, not from where it stopped
  EndJoinJingle(scene);
  const mirte_test::Heard after = mirte_test::Hear(AreaMusic());
  EXPECT_TRUE(after.playing);
  EXPECT_GT(after.seconds, 0.5);  // not started again
  EXPECT_FALSE(mirte_test::Hear(scene.jingle.Handle()).loaded);
}

TEST_F(SceneInTheField, AJingleCutShortStopsAndTheAreaMusicStartsAgainFromItsStart) {
  SceneContext scene;
  Begin("10 -\n1 A\n30 -\n", {});
  PlayJoinJingle(scene, SceneView{}, "なかまになった！　");
  const int jingle = scene.jingle.Handle();
  EXPECT_TRUE(mirte_test::Hear(jingle).playing);
  EndJoinJingle(scene);
  EXPECT_FALSE(mirte_test::Hear(jingle).playing);
  const mirte_test::Heard area = mirte_test::Hear(AreaMusic());
  EXPECT_TRUE(area.playing);
  EXPECT_TRUE(area.looping);
  EXPECT_LT(area.seconds, 0.1);
}

// The join jingle is a tune like any other: heard at the music volume, muted too.
TEST_F(SceneInTheField, TheJingleIsAtTheMusicVolume) {
  for (int music : {0, 40, 250}) {
    SCOPED_TRACE(music);
    SceneContext scene;
    Begin("10 -\n1 A\n30 -\n", {});
    gameConfig.bgmVolume = music;
    PlayJoinJingle(scene, SceneView{}, "なかまになった！　");
    EXPECT_EQ(mirte_test::Hear(scene.jingle.Handle()).volume, music);
    EndJoinJingle(scene);
  }
}

TEST_F(SceneInTheField, TheMoveToTheTownFadesFromTheFullPictureToBlackInThirtyFrames) {
  // The scene's picture is white; the centre pixel's red of each frame of the fade.
  std::vector<int> red;
  Begin("60 -\n", [&red](int frame) {
    if (frame > 90 && frame <= 120) red.push_back(kit::BackBuffer()[300 * 640 + 320] >> 11);
  });
  SceneContext scene;
  SceneView white{.layers = {}, .own = [] { KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1); }};
  MoveToTown(scene, white, {});
  ASSERT_EQ(red.size(), 30u);
  EXPECT_EQ(red.front(), 31);  // opacity 0 on the first frame
  for (size_t i = 1; i < red.size(); ++i) {
    if (red[i - 1] > 0) {
      EXPECT_LT(red[i], red[i - 1]) << i;
    }
  }
  EXPECT_EQ(red.back(), 0);
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_TRUE(mirte_test::Hear(AreaMusic()).playing);
}

}  // namespace
