// The underground's story scenes: Yugi joining after her test battle, the two tutorials
// of the dark and the flooded areas, and the finale with Suika that ends in the town.
// What each stores, where it leaves the party, that a lost battle stores nothing, and
// each reached from the field as a player reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/destination_menu.h"
#include "field/field_frame.h"
#include "field/pipes.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "scenes/underground_view.h"
#include "support/headless_fixture.h"

namespace {

uint8_t battleResult = kBattleWon;
int gameOvers = 0;

// A and nothing in turn, `pairs` times: every step and card goes on at its first chance.
std::string Confirming(int pairs) {
  std::string script;
  for (int i = 0; i < pairs; ++i) script += "1 -\n1 A\n";
  return script;
}

class UndergroundScenes : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  // The records of a game in an area of stage 4 with four partners; `script` empty
  // closes the window at once, so a scene runs through unseen.
  void In(int area, int16_t story, int32_t walking, const std::string& script = "") {
    In(area, story, walking,
       script.empty() ? mirte_test::HeadlessOptions{.frameLimit = 0} : mirte_test::HeadlessOptions{.padScript = script});
  }
  void In(int area, int16_t story, int32_t walking, mirte_test::HeadlessOptions options) {
    Start(std::move(options));
    StartGameState();
    fieldState.stage = 4;
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    playerState.partnerCount = 4;
    playerState.partnerIndex = walking;
    fieldServices.LoadStageData(0);
    gameOvers = 0;
    gameFlow.RunGameOver = [] { ++gameOvers; };
    for (SceneBattle b : {SceneBattle::kYugi, SceneBattle::kSuika})
      sceneBattleEntries.entry[static_cast<int>(b)] = [] { return battleResult; };
  }
  void Stand(double x, double y) {
    playerState.heroX = x;
    playerState.heroY = y;
    fieldState.partnerX = x - 80;
    fieldState.partnerY = y;
  }
};

// ---- Yugi joins ---------------------------------------------------------------------

TEST_F(UndergroundScenes, YugiJoinsAfterHerTestWonOrFled) {
  struct Case {
    uint8_t result;
    int32_t walking;
  };
  for (Case c : {Case{kBattleWon, kPartnerIku}, Case{kBattleFled, kPartnerUdonge}, Case{kBattleWon, kPartnerMokou}}) {
    SCOPED_TRACE(testing::Message() << "result " << int(c.result) << " partner " << c.walking);
    battleResult = c.result;
    In(1, kStoryUndergroundEntered, c.walking);
    Stand(120.7, 354.6);
    playerState.heroVx = 1.5;
    ASSERT_GE(fieldState.mapObjects.size(), 2u);
    RunYugiJoinsScene();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(fieldState.storyProgress, kStoryYugiJoined);
    EXPECT_EQ(playerState.partnerCount, 5);
    EXPECT_EQ(playerState.partnerIndex, kPartnerYugi);
    // The party came 180 pixels closer (the walk is unseen with the window closed), the
    // battle kept her place in whole pixels, then she stepped 100 on; Yugi, now the
    // partner, stands 100 pixels before her at the heroine's y of the scene's start.
    EXPECT_EQ(playerState.heroX, 300 + 100);
    EXPECT_EQ(playerState.heroY, 354);
    EXPECT_EQ(playerState.heroVx, 1.5);
    EXPECT_EQ(fieldState.partnerX, 500);
    EXPECT_EQ(fieldState.partnerY, 354);
    EXPECT_EQ(fieldState.mapObjects[1].y, 800);  // the lid on the pipe that leads on
    EXPECT_EQ(fieldState.stage, 4);
    EXPECT_EQ(fieldState.area, 1);
  }
}

TEST_F(UndergroundScenes, TheHeroinesSurpriseAndHerThoughtAreOneStep) {
  // Her pleased answer to Yugi's offer, the thought in brackets beneath it: one window,
  // one press.
  const std::string said = "あら、話が早いわね　", thought = "（意外といい鬼じゃない）　";
  battleResult = kBattleWon;
  In(1, kStoryUndergroundEntered, kPartnerIku, Confirming(400));
  LoadAllGraphics();
  Stand(120, 354);
  sceneRecords = {};
  int saidStep = -1, thoughtStep = -1, saidY = -1, thoughtY = -1;
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.text == said && saidStep < 0) {
      saidStep = sceneRecords.dialogueSteps;
      saidY = text.y;
    }
    if (text.text == thought && thoughtStep < 0) {
      thoughtStep = sceneRecords.dialogueSteps;
      thoughtY = text.y;
    }
  });
  RunYugiJoinsScene();
  kit::WatchDrawnTexts(nullptr);
  ASSERT_EQ(fieldState.storyProgress, kStoryYugiJoined);
  ASSERT_GE(saidStep, 1);
  EXPECT_EQ(thoughtStep, saidStep) << "the thought stands in a step of its own";
  EXPECT_GT(thoughtY, saidY);  // the second line
}

TEST_F(UndergroundScenes, YugisLidClosesThePipeOnUntilSheGrabsAndPushesItOff) {
  // The scene in the area as the field has it, its steps confirmed with A; it drops
  // object 1, a push block, onto pipe 0's mouth, the way on. Then the field: the lid
  // stands where it is drawn, and Yugi moves it.
  struct Case {
    const char* name;
    double dx, dy;  // where she stands, from the pipe's mouth
    std::string pads;
    int area;  // where she is at the end
  };
  const Case cases[] = {
      {"on the lid, Down does nothing", 0, -100, "10 -\n1 down\n60 -\n", 1},
      // Beside it, facing it: C grabs, and with C held Right pushes after half a second,
      // 2 pixels a frame; 40 frames clear the mouth enough for Down.
      {"grabbed and pushed off, the pipe is open", -64, 0, "10 -\n1 C\n70 C+right\n5 -\n1 down\n120 -\n", 2},
  };
  battleResult = kBattleWon;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> pads = mirte_test::ScriptFramePads(c.pads);
    size_t fieldFrame = 0;
    In(1, kStoryUndergroundEntered, kPartnerIku, {.frameLimit = 20000, .padProvider = [&pads, &fieldFrame](int frame) {
         if (fieldState.storyProgress < kStoryYugiJoined) return frame % 2 ? 16 : 0;  // the scene's A
         if (fieldFrame >= pads.size()) kit::RequestClose();
         return fieldFrame < pads.size() ? pads[fieldFrame++] : 0;
       }});
    LoadAllGraphics();
    Stand(120, 354);
    RunYugiJoinsScene();
    ASSERT_EQ(fieldState.storyProgress, kStoryYugiJoined);
    const MapObject& pipe = fieldState.mapObjects[0];
    const MapObject& lid = fieldState.mapObjects[1];
    ASSERT_EQ(pipe.kind, kPipe);
    ASSERT_EQ(lid.kind, kPushBlock);
    EXPECT_EQ(lid.x, pipe.x);
    const double mouthY = pipe.y - pipe.halfHeight;
    EXPECT_EQ(lid.y + lid.halfHeight, mouthY);

    playerState.heroX = pipe.x + c.dx;
    playerState.heroY = mouthY - 46 + c.dy;
    fieldState.facing = 0;
    fieldState.partnerX = playerState.heroX - 40;
    fieldState.partnerY = playerState.heroY;
    while (KitProcessMessages() == 0) {
      RunFieldFrame();
      KitFlip();
    }
    EXPECT_EQ(fieldState.area, c.area) << "x " << playerState.heroX << " y " << playerState.heroY;
  }
}

TEST_F(UndergroundScenes, LosingYugisTestStoresNothing) {
  battleResult = kBattleLost;
  In(1, kStoryUndergroundEntered, kPartnerUdonge);
  Stand(120, 354);
  RunYugiJoinsScene();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryUndergroundEntered);
  EXPECT_EQ(playerState.partnerCount, 4);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);  // put back for the battle
}

TEST_F(UndergroundScenes, YugiWaitsAtTheUndergroundDestinationOnly) {
  struct Case {
    int row;
    int16_t story;
    bool plays;
  };
  for (Case c : {Case{2, kStoryUndergroundEntered, true}, Case{2, kStoryKaguyaBeaten, true},
                 Case{2, kStoryYugiJoined, false}, Case{2, kStorySuikaBeaten, false},
                 Case{1, kStoryUndergroundEntered, false}}) {
    StoryState state{.storyProgress = c.story, .stage = 4, .area = 1};
    const StoryTrigger* row = FindStoryTrigger(TriggerPlace::kDestinationReached, c.row, state);
    EXPECT_EQ(row != nullptr && row->scene == RunYugiJoinsScene, c.plays) << c.row << " " << c.story;
  }
}

TEST_F(UndergroundScenes, YugiJoinsWhenThePlayerChoosesTheUnderground) {
  // The menu at the town's right edge: up (round to the third row), A; then the title
  // card, the walk-in and every step of the scene confirmed as soon as they allow.
  battleResult = kBattleWon;
  Start({.padScript = "3 -\n1 up\n3 -\n1 A\n" + Confirming(700)});
  StartGameState();
  fieldState.area = 8;
  fieldState.storyProgress = kStoryKaguyaBeaten;
  playerState.partnerCount = 4;
  playerState.partnerIndex = kPartnerShanghai;
  fieldServices.LoadStageData(0);
  LoadAllGraphics();
  playerState.heroX = fieldState.mapWidth - 10;
  playerState.heroY = 373;
  sceneBattleEntries.entry[static_cast<int>(SceneBattle::kYugi)] = [] { return battleResult; };
  sceneRecords = {};
  ChooseDestination();
  ASSERT_EQ(KitProcessMessages(), 0) << "the scene waited past its script: " << sceneRecords.dialogueSteps
                                     << " steps, " << kit::FrameCount() << " frames";
  EXPECT_EQ(fieldState.stage, 4);
  EXPECT_EQ(fieldState.area, 1);
  EXPECT_EQ(fieldState.storyProgress, kStoryYugiJoined);
  EXPECT_EQ(playerState.partnerCount, 5);
  EXPECT_EQ(playerState.partnerIndex, kPartnerYugi);
  EXPECT_GT(sceneRecords.dialogueSteps, 20);
  // The walk-in brought her to x 120, the scene 180 + 160 more, the battle 100.
  EXPECT_EQ(playerState.heroX, 120 + 340 + 100);
  EXPECT_EQ(fieldState.partnerX, 660);
  EXPECT_EQ(fieldState.scrollX, 300);
}


// ---- the tutorials ------------------------------------------------------------------

TEST_F(UndergroundScenes, MokouLightsTheDarkAndStaysTheWalkingPartner) {
  struct Case {
    int32_t walking;
    double partnerY;  // the partners who stand at another height are put at the usual one
  };
  for (Case c : {Case{kPartnerIku, 300}, Case{kPartnerUdonge, 314}, Case{kPartnerYugi, 314},
                 Case{kPartnerMokou, 300}}) {
    SCOPED_TRACE(c.walking);
    In(3, kStoryYugiJoined, c.walking);
    playerState.partnerCount = 5;
    Stand(400, 354);
    fieldState.partnerY = 300;
    RunDarkAreaTutorial();
    EXPECT_EQ(fieldState.storyProgress, kStoryDarkAreaShown);
    EXPECT_EQ(playerState.partnerIndex, kPartnerMokou);
    EXPECT_EQ(fieldState.partnerY, c.partnerY);
    EXPECT_EQ(playerState.heroX, 400);
    EXPECT_EQ(fieldState.area, 3);
  }
}

TEST_F(UndergroundScenes, IkuWarnsOfTheWaterAndHandsTheWalkBack) {
  for (int32_t walking : {kPartnerMokou, kPartnerYugi}) {
    SCOPED_TRACE(walking);
    In(5, kStoryDarkAreaShown, walking);
    fieldState.waterFlag = 1;
    Stand(250, 354);
    fieldState.partnerY = 300;
    RunWaterTutorial();
    EXPECT_EQ(fieldState.storyProgress, kStoryWaterShown);
    EXPECT_EQ(playerState.partnerIndex, walking);
    EXPECT_EQ(fieldState.partnerY, walking == kPartnerYugi ? 314 : 300);  // kept from the talk
  }
}

TEST_F(UndergroundScenes, TheWaterTalkWaitsForTheWater) {
  struct Case {
    int area;
    int16_t story;
    bool waterUp;
    void (*scene)();
  };
  for (Case c : {Case{5, kStoryDarkAreaShown, false, nullptr}, Case{5, kStoryDarkAreaShown, true, RunWaterTutorial},
                 Case{5, kStoryYugiJoined, true, RunWaterTutorial}, Case{5, kStoryWaterShown, true, nullptr},
                 Case{3, kStoryYugiJoined, false, RunDarkAreaTutorial}, Case{3, kStoryDarkAreaShown, false, nullptr},
                 Case{3, kStorySuikaBeaten, false, nullptr}}) {
    StoryState state{.storyProgress = c.story, .stage = 4, .area = c.area, .waterUp = c.waterUp};
    const StoryTrigger* row = FindStoryTrigger(TriggerPlace::kPipeArrival, kAnyKey, state);
    EXPECT_EQ(row ? row->scene : nullptr, c.scene) << "area " << c.area << " story " << c.story;
  }
}

TEST_F(UndergroundScenes, RidingMokouTheTutorialShowsNoDarkness) {
  // The darkness covers the screen's corner, far from the party; riding lifts it.
  auto cornerAfterDarkTalk = [this](uint8_t riding) {
    In(3, kStoryYugiJoined, kPartnerIku, "3 -\n");
    LoadAllGraphics();
    Stand(400, 354);
    fieldState.riding = riding;
    RedrawSceneField(UndergroundView());
    int lit = 0;  // pixels that are not black in the screen's top rows
    for (int i = 0; i < 640 * 40; ++i) lit += kit::BackBuffer()[i] != 0;
    return lit;
  };
  const int dark = cornerAfterDarkTalk(0);
  EXPECT_EQ(fieldState.darkMode, 1);
  const int ridden = cornerAfterDarkTalk(1);
  EXPECT_EQ(dark, 0);
  EXPECT_GT(ridden, 0);
}

TEST_F(UndergroundScenes, TheWaterTalkPlaysOnComingOutOfThePipeIntoTheFlood) {
  // From the dark area 3 through its pipe 1 into area 5, the water up, every step
  // confirmed: the talk plays once and the walking partner comes back.
  In(3, kStoryDarkAreaShown, kPartnerMokou, Confirming(300));
  LoadAllGraphics();
  fieldState.waterFlag = 1;
  ASSERT_GT(fieldState.mapObjects.size(), 1u);
  playerState.heroX = fieldState.mapObjects[1].x;
  playerState.heroY = fieldState.mapObjects[1].y - 146;
  sceneRecords = {};
  TakePipeToArea(1);
  ASSERT_EQ(KitProcessMessages(), 0) << sceneRecords.dialogueSteps << " steps";
  EXPECT_EQ(fieldState.area, 5);
  EXPECT_EQ(sceneRecords.dialogueSteps, 4);
  EXPECT_EQ(fieldState.storyProgress, kStoryWaterShown);
  EXPECT_EQ(playerState.partnerIndex, kPartnerMokou);
}


TEST_F(UndergroundScenes, TheWayToTheLastRoomNeedsTheBootsFromTheChest) {
  // Pipe 2 of area 10 leads on to area 12 and the finale's edge; a floor block covers
  // its mouth. Standing on it she jumps, drops with Down and A, then holds Down.
  for (int boots : {0, 1}) {
    SCOPED_TRACE(boots);
    In(10, kStoryWaterShown, kPartnerMokou, "40 -\n1 A\n8 -\n1 down\n1 down+A\n40 -\n150 down\n");
    LoadAllGraphics();
    playerState.partnerCount = 5;
    playerState.superBoots = static_cast<uint8_t>(boots);
    ASSERT_GT(fieldState.mapObjects.size(), 6u);
    ASSERT_EQ(fieldState.mapObjects[6].kind, kFloorBlock);
    ASSERT_EQ(fieldState.mapObjects[2].kind, kPipe);
    Stand(fieldState.mapObjects[2].x, 150);
    while (KitProcessMessages() == 0 && fieldState.area == 10) {
      RunFieldFrame();
      KitFlip();
    }
    EXPECT_EQ(fieldState.area, boots ? 12 : 10);
  }
}

// ---- the finale ---------------------------------------------------------------------

TEST_F(UndergroundScenes, BeatingSuikaEndsTheStoryInTheTownWithYugi) {
  struct Case {
    uint8_t result;
    int32_t walking;
  };
  for (Case c : {Case{kBattleWon, kPartnerIku}, Case{kBattleFled, kPartnerUdonge}, Case{kBattleWon, kPartnerYugi}}) {
    SCOPED_TRACE(testing::Message() << "result " << int(c.result) << " partner " << c.walking);
    battleResult = c.result;
    In(13, kStorySuperBootsFound, c.walking);
    playerState.partnerCount = 5;
    playerState.superBoots = 1;
    Stand(0, 351.5);
    const double bShot = playerState.bShotPower;
    RunUndergroundFinale();
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(fieldState.storyProgress, kStorySuikaBeaten);
    EXPECT_EQ(fieldState.stage, kTownStage);
    EXPECT_EQ(fieldState.area, kTownArea);
    EXPECT_EQ(playerState.partnerIndex, kPartnerYugi);
    EXPECT_EQ(playerState.partnerCount, 5);
    EXPECT_EQ(playerState.superBoots, 1);
    EXPECT_GT(playerState.bShotPower, bShot);  // the closed window's menu raises its first row
    // At the town's right edge facing left (the walk-in is unseen with the window closed).
    EXPECT_EQ(playerState.heroX, fieldState.mapWidth);
    EXPECT_EQ(playerState.heroY, 373);
    EXPECT_EQ(fieldState.partnerX, fieldState.mapWidth + 60);
    EXPECT_EQ(fieldState.partnerY, 373);
    EXPECT_EQ(fieldState.facing, 1);
    EXPECT_EQ(fieldState.scrollX, fieldState.mapWidth - 640);
    EXPECT_EQ(fieldState.scrollY, fieldState.mapHeight - 480);
  }
}

TEST_F(UndergroundScenes, TheFinaleAnnouncesThePowerPeachBeforeThePowerUpMenu) {
  // After the battle Suika spits out the peach: its two narration steps come first,
  // then the menu that spends it.
  battleResult = kBattleWon;
  In(13, kStorySuperBootsFound, kPartnerIku, Confirming(500));
  LoadAllGraphics();
  playerState.partnerCount = 5;
  Stand(0, 351);
  std::vector<std::string> order;  // the announcements and the menu, each as first drawn
  auto first = [&order](const std::string& what) {
    if (std::find(order.begin(), order.end(), what) == order.end()) order.push_back(what);
  };
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.text == "パワーピーチをゲット！　　　") first("got");
    if (text.text == "みるての攻撃力が強化されるぞ！　") first("stronger");
    if (text.box.name && std::string(text.box.name) == "the power-up menu's frame") first("menu");
  });
  RunUndergroundFinale();
  kit::WatchDrawnTexts(nullptr);
  EXPECT_EQ(fieldState.storyProgress, kStorySuikaBeaten);
  EXPECT_EQ(order, (std::vector<std::string>{"got", "stronger", "menu"}));
}

TEST_F(UndergroundScenes, LosingToSuikaStoresNothing) {
  battleResult = kBattleLost;
  In(13, kStorySuperBootsFound, kPartnerUdonge);
  Stand(0, 351);
  const double bShot = playerState.bShotPower;
  RunUndergroundFinale();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, kStorySuperBootsFound);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
  EXPECT_EQ(playerState.bShotPower, bShot);
  EXPECT_EQ(fieldState.stage, 4);
  EXPECT_EQ(fieldState.area, 13);
}

TEST_F(UndergroundScenes, TheFinalePlaysOnlyOnceTheBootsAreFound) {
  for (int16_t story : {kStoryWaterShown, kStorySuperBootsFound, kStorySuikaBeaten}) {
    StoryState state{.storyProgress = story, .stage = 4, .area = 13};
    const StoryTrigger* row = FindStoryTrigger(TriggerPlace::kExitLoaded, 57, state);
    EXPECT_EQ(row ? row->scene : nullptr, story == kStorySuperBootsFound ? RunUndergroundFinale : nullptr) << story;
  }
}

TEST_F(UndergroundScenes, TheFinaleFromTheDeepestEdgeLeavesTheHeroineFreeInTheTown) {
  // Walking out of area 12 by its right edge with the boots found: the finale plays
  // through with every step confirmed, the power-up menu's first row chosen, and the
  // heroine then stands in the town, where the field goes on without her walking into
  // the town's exit.
  battleResult = kBattleWon;
  In(12, kStorySuperBootsFound, kPartnerMokou, Confirming(500) + "120 -\n");
  LoadAllGraphics();
  playerState.partnerCount = 5;
  Stand(fieldState.mapWidth - 60, 351);
  playerState.heroVx = 4;
  sceneRecords = {};
  TakeAreaExit();
  EXPECT_EQ(fieldState.storyProgress, kStorySuikaBeaten);
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_GT(sceneRecords.dialogueSteps, 20);
  EXPECT_EQ(playerState.heroX, fieldState.mapWidth - 120);
  EXPECT_EQ(fieldState.partnerX, fieldState.mapWidth - 60);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_EQ(playerState.partnerIndex, kPartnerYugi);
  for (int i = 0; i < 100 && KitProcessMessages() == 0; ++i) {
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_EQ(fieldState.stage, kTownStage);
  EXPECT_EQ(fieldState.area, kTownArea);
  EXPECT_LT(playerState.heroX, fieldState.mapWidth - 100);
}

}  // namespace
