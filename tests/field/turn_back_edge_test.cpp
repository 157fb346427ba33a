// The way into Eientei while it is closed: the heroine who reaches the right edge of
// stage 3 area 10 is told to turn back, once, and plays on in the area, however deep
// into the edge's zone she stood.
#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"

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
};

TEST_F(TurnBackEdge, TheTalkEndsOnceAndSheStaysInTheArea) {
  // How far into the zone she stands: a step in, and deeper than one push back.
  for (int intoZone : {2, 40, 99}) {
    SCOPED_TRACE(intoZone);
    ResetGameRecords();
    Start({.padScript = TappingA()});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    StartGameState();
    LoadAllGraphics();
    fieldState.stage = 3;
    fieldState.area = 10;
    fieldState.storyProgress = kStoryKaguyaFirstMet;
    LoadStageData(0);
    LoadStageMap();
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

}  // namespace
