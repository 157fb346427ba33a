// The talks of the town and the way to Eientei: where they leave the party, what they
// store, and what the town's character says at each stage of the story.
#include <gtest/gtest.h>

#include <string>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "support/headless_fixture.h"

namespace {

class TownScenes : public mirte_test::HeadlessTest {
 protected:
  // The game's records in an area, the window closed: a scene runs through unseen.
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  void At(int stage, int area, int16_t story) {
    Start({.frameLimit = 0});
    StartGameState();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    fieldServices.LoadStageData(0);
  }
};

TEST_F(TownScenes, TheWhereNextTalkStandsAtTheShopDoorAndOpensEientei) {
  At(0, 8, kStoryAliceBeaten);
  ASSERT_GT(fieldState.mapObjects.size(), 3u);
  playerState.heroX = 200;
  playerState.partnerIndex = kPartnerMokou;
  RunWhereNextTalk();
  EXPECT_EQ(fieldState.storyProgress, kStoryEienteiChosen);
  EXPECT_EQ(playerState.heroX, fieldState.mapObjects[3].x);
  EXPECT_EQ(playerState.heroY, 373);
  EXPECT_EQ(fieldState.partnerX, playerState.heroX - 80);
  EXPECT_EQ(fieldState.scrollX, static_cast<int32_t>(playerState.heroX - 320));
  EXPECT_EQ(playerState.partnerIndex, kPartnerMokou);  // Iku spoke for the talk only
  EXPECT_EQ(sceneRecords.dialogueSteps, 5);
}

TEST_F(TownScenes, TheTurnBackTalkPushesHerOutOfTheExitAndStoresNothing) {
  At(3, 10, kStoryKaguyaFirstMet);
  playerState.heroX = 1500;
  playerState.heroVx = 4;
  playerState.partnerIndex = kPartnerUdonge;
  RunTurnBackTalk();
  EXPECT_EQ(playerState.heroX, 1480);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_EQ(fieldState.storyProgress, kStoryKaguyaFirstMet);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
}

// Whatever the story point, she stops and she and her partner turn to the character
// first; only then does the story point choose the lines (none from the story's end).
TEST_F(TownScenes, TheTownCharacterTalksByTheStory) {
  struct Case {
    int16_t story;
    int lines;  // 3 the peach hint, 5 the card tips, 0 nothing
    uint8_t npcFacing;  // 0 she looks right: the party turns left to her (1)
  } cases[] = {{kStoryTownReached, 3, 1},     {kStoryErinsPeachGot, 3, 0}, {kStoryKaguyaBeaten, 5, 1},
               {kStorySuperBootsFound, 5, 0}, {kStorySuikaBeaten, 0, 1},   {kStorySuikaBeaten, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "story " << c.story << ", her facing " << int(c.npcFacing));
    At(0, 8, c.story);
    ASSERT_FALSE(fieldState.fieldNpcs.empty());
    sceneRecords = SceneRecords{};
    fieldState.fieldNpcs[0].facing = c.npcFacing;
    const uint8_t toHer = c.npcFacing == 0 ? 1 : 0;
    fieldState.facing = fieldState.partnerFacing = static_cast<uint8_t>(1 - toHer);  // turned away from her
    playerState.heroVx = 4;
    TalkToTownNpc();
    EXPECT_EQ(sceneRecords.dialogueSteps, c.lines);
    EXPECT_EQ(playerState.heroVx, 0);
    EXPECT_EQ(fieldState.facing, toHer);
    EXPECT_EQ(fieldState.partnerFacing, toHer);
    EXPECT_EQ(fieldState.storyProgress, c.story);
  }
}

TEST_F(TownScenes, TheTownArrivalTellsWhereThePeachFled) {
  At(0, 8, kStoryKedamaKingBeaten);
  ASSERT_FALSE(fieldState.fieldNpcs.empty());
  RunRunawayPeachScene();
  EXPECT_EQ(fieldState.storyProgress, kStoryTownReached);
  EXPECT_EQ(playerState.heroX, 1150);  // placed for the walk, which a closed window skips
  EXPECT_EQ(fieldState.fieldNpcs[0].y, 343);
}

TEST_F(TownScenes, TheTownArrivalPlayedThroughLeavesTheHeroineBesideTheCharacter) {
  std::string script = "1 -\n";  // the area's loading screen
  for (int i = 0; i < 400; ++i) script += "1 -\n1 A\n";
  Start({.padScript = script});
  StartGameState();
  fieldState.area = 8;
  fieldState.storyProgress = kStoryKedamaKingBeaten;
  fieldServices.LoadStageData(0);
  LoadAllGraphics();
  RunRunawayPeachScene();
  ASSERT_EQ(KitProcessMessages(), 0) << "the scene waited past its script: " << sceneRecords.dialogueSteps
                                     << " steps, " << kit::FrameCount() << " frames";
  EXPECT_EQ(fieldState.storyProgress, kStoryTownReached);
  EXPECT_EQ(playerState.heroX, 1150 + 60 * 4);
  EXPECT_EQ(fieldState.partnerX, 1070 + 60 * 4);
  // She stands facing left, toward the party that came from her left: drawn mirrored.
  EXPECT_EQ(fieldState.fieldNpcs[0].facing, 1);
}

}  // namespace
