// The way into Eientei while it is closed: the heroine who reaches the right edge of
// stage 3 area 10 is told to turn back, once, and plays on in the area, however deep
// into the edge's zone she stood.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"

namespace {

// A pressed every other frame for 600 frames.
std::string TappingA() {
  std::string script;
  for (int i = 0; i < 300; ++i) script += "1 -\n1 A\n";
  return script;
}

class TurnBackEdge : public mirte_test::HeadlessTest {
 protected:
  TurnBackEdge() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.padScript = TappingA()}) {}

  // A game started afresh in stage 3 area 10 at `story`, with the pad `script`.
  void StartAtTheEdge(const std::string& script, StoryPoint story) {
    ResetGameRecords();
    Start({.padScript = script});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    StartGameState();
    LoadAllGraphics();
    LoadSoundBank();
    fieldState.stage = 3;
    fieldState.area = 10;
    fieldState.storyProgress = story;
    LoadStageData(0);
    LoadStageMap();
  }
};

TEST_F(TurnBackEdge, TheTalkEndsOnceAndSheStaysInTheArea) {
  // How far into the zone she stands: a step in, and deeper than one push back.
  for (int intoZone : {2, 40, 99}) {
    SCOPED_TRACE(intoZone);
    StartAtTheEdge(TappingA(), kStoryKaguyaFirstMet);
    playerState.heroX = fieldState.mapWidth - 100 + intoZone;
    playerState.heroY = 352;
    storyTriggerLog = StoryTriggerLog{};
    const int frames = mirte_test::RunFrames(600, [] { RunFieldFrame(); });
    EXPECT_GT(frames, 590);  // the script's 600 frames, less the few the talk showed
    EXPECT_EQ(storyTriggerLog.count, 1);
    ASSERT_NE(storyTriggerLog.last, nullptr);
    EXPECT_EQ(storyTriggerLog.last->scene, RunTurnBackTalk);
    EXPECT_EQ(fieldState.area, 10);
    EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);
    EXPECT_EQ(fieldState.storyProgress, kStoryKaguyaFirstMet);
  }
}

// She walks right into the zone (Right held); two talks follow, each its own window of
// one line, each closed by A held for a few frames with the select sound.
TEST_F(TurnBackEdge, TwoTalksEachClosedByAWithTheSelectSound) {
  const std::string script = "5 -\n30 right\n30 -\n4 A\n30 -\n4 A\n60 -\n";
  StartAtTheEdge(script, kStoryMokouJoined);
  playerState.heroX = fieldState.mapWidth - 104;
  playerState.heroY = 296;  // standing on the ground
  const std::string first = "めんどいのはわかるが、おとなしく戻ってくれ　　　";
  const std::string second = "ゲームが進まんだろ　";
  const int select = soundBank.handles[kSeSelect];
  // The talk lines in the order they were drawn, a run of frames for each window.
  std::vector<std::string> runs;
  std::map<std::string, int> drawn;
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.text != first && text.text != second) return;
    ++drawn[text.text];
    if (runs.empty() || runs.back() != text.text) runs.push_back(text.text);
  });
  const int playsBefore = mirte_test::Hear(select).plays;
  const int steps = sceneRecords.dialogueSteps;
  mirte_test::RunFrames(200, [] { RunFieldFrame(); });
  kit::WatchDrawnTexts(nullptr);
  EXPECT_EQ(sceneRecords.dialogueSteps - steps, 2);
  EXPECT_EQ(mirte_test::Hear(select).plays - playsBefore, 2) << "each talk ends with the select sound";
  // The first talk stands until the first A (frame 65 on), the second until the next.
  EXPECT_EQ(runs, (std::vector<std::string>{first, second}));
  EXPECT_GT(drawn[first], 40);
  EXPECT_GT(drawn[second], 20);
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(fieldState.area, 10);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);
}

}  // namespace
