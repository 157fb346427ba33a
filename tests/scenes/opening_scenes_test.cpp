// The prologue and the first talk of a new game: where they leave the party, and the
// story point the practice battle's answer stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

// `count` presses of A, each after a frame without it.
std::string Presses(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "1 -\n1 A\n";
  return script;
}

int practiceBattles = 0;

class OpeningScenes : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
    practiceBattles = 0;
    sceneBattleEntries.entry[static_cast<int>(SceneBattle::kPractice)] = [] {
      ++practiceBattles;
      return uint8_t{kBattleWon};
    };
  }
  // A new game's records in stage 0 area 0, with its pictures (the area's loading
  // shows one frame before the script's own).
  void NewGame(const std::string& script, int frameLimit = -1) {
    Start({.padScript = script.empty() ? script : "1 -\n" + script, .frameLimit = frameLimit});
    StartGameState();
    LoadAllGraphics();
  }
};

TEST_F(OpeningScenes, ThePrologueEndsWalkingIntoAreaOneWithItsMusic) {
  NewGame(Presses(1000));
  RunPrologue();
  ASSERT_EQ(KitProcessMessages(), 0) << "the prologue waited past its script";
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 1);
  EXPECT_EQ(playerState.heroX, 120);
  EXPECT_EQ(fieldState.partnerX, 60);
  EXPECT_EQ(fieldState.storyProgress, kStoryStart);
  EXPECT_EQ(KitIsSoundPlaying(soundBank.handles[kAreaBgm]), 1);
}

TEST_F(OpeningScenes, TheTitleCardsTitleFadesInBesideTheWipedInLogo) {
  // The logo is wiped in at (40, 40); then the title fades in on a cleared screen with
  // the logo still at (40, 40), as the wipe left it (the rows above the title compared).
  const std::string title = "ドMが消えた日";
  std::vector<uint16_t> logoRows, lastRows;
  int titleFrames = 0;
  bool compared = false, logoKept = false, logoShown = false;
  auto rows = [] {
    const uint16_t* screen = kit::BackBuffer();
    return std::vector<uint16_t>(screen + 40 * kit::kScreenWidth, screen + 140 * kit::kScreenWidth);
  };
  Start({.padScript = "1 -\n" + Presses(1000), .watch = [&](int) {
           if (titleFrames == 0) {
             lastRows = rows();
           } else if (!compared) {
             compared = true;
             logoRows = rows();
             logoKept = logoRows == lastRows;
             for (uint16_t pixel : logoRows) logoShown = logoShown || pixel != 0;
           }
         }});
  StartGameState();
  LoadAllGraphics();
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.text == title) ++titleFrames;
  });
  RunPrologue();
  kit::WatchDrawnTexts(nullptr);
  ASSERT_EQ(KitProcessMessages(), 0) << "the prologue waited past its script";
  ASSERT_TRUE(compared) << "the title was never drawn";
  EXPECT_TRUE(logoShown) << "no logo on the title's first frame";
  EXPECT_TRUE(logoKept) << "the logo changed as the title began to fade in";
  EXPECT_EQ(fieldState.area, 1);
}

TEST_F(OpeningScenes, AClosedWindowStillMovesThePrologueToAreaOne) {
  NewGame("", 0);
  const int shown = kit::FrameCount();
  RunPrologue();
  EXPECT_EQ(fieldState.area, 1);
  EXPECT_EQ(playerState.heroX, 0);  // the walk-in is not shown
  EXPECT_EQ(kit::FrameCount(), shown);  // nor the area's loading screen
}

TEST_F(OpeningScenes, ThePracticeAnswerDecidesTheStoryPoint) {
  // Five lines, the jingle and two tutorials, then the question.
  struct Case {
    std::string answer;
    int16_t story;
    int battles;
  } cases[] = {
      {"1 -\n1 A\n", kStoryPracticeDone, 1},
      {"1 -\n1 down\n1 -\n1 A\n", kStoryStart, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    practiceBattles = 0;
    NewGame(Presses(8) + c.answer + "100 -\n");  // the battle transition takes 60
    RunIkuJoinsScene();
    EXPECT_EQ(KitProcessMessages(), 0) << sceneRecords.dialogueSteps << " steps, " << kit::FrameCount() << " frames";
    EXPECT_EQ(fieldState.storyProgress, c.story);
    EXPECT_EQ(practiceBattles, c.battles);
  }
}

TEST_F(OpeningScenes, AClosedWindowTakesThePracticeAndStoresItsPoint) {
  NewGame("", 0);
  RunIkuJoinsScene();
  EXPECT_EQ(practiceBattles, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryPracticeDone);
}

}  // namespace
