// The press that ends a scene or a menu over the field is no press in the field. A
// player holds a button for several frames: the A that closes the last window of the
// town's arrival, the underground's tutorials, the where-next talk or Yugi's scene is
// still held when the field goes on, and the heroine must not jump by herself; nor
// does a button held as a doll battle of the chase ends act in the chase.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/doors.h"
#include "field/field_frame.h"
#include "field/pipes.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kHold = 8;          // frames a press is held, and frames between presses
constexpr int kFramesAfter = 40;  // field frames watched after the scene

bool sceneEnded = false;
int fieldFrames = 0;

// The pad of the approach for a frame, or -1 once the approach is over.
using Approach = std::function<int(int frame)>;

// A player: the approach, then A held for kHold frames and let go for as many, over
// and over, until a scene has ended; the hold under way then runs to its end and
// nothing more is pressed. One who mashes B with it holds B from 4 frames before each
// A press to 4 frames into it. A button that joins is pressed with the second A press
// and held with everything else to the end.
std::function<int(int)> HoldingPlayer(Approach approach, bool mashesB = false,
                                      int32_t GameConfig::*joins = nullptr) {
  int start = -1;
  bool letGo = false;
  return [approach, mashesB, joins, start, letGo](int frame) mutable {
    if (start < 0) {
      const int pad = approach(frame);
      if (pad >= 0) return pad;
      start = frame;
    }
    const int step = (frame - start) % (2 * kHold);
    const bool held = step < kHold;
    if (sceneEnded && !held) letGo = true;
    if (letGo) return 0;
    const bool bHeld = mashesB && (step < 4 || (!sceneEnded && step >= 2 * kHold - 4));
    const bool joined = frame - start >= 2 * kHold;
    return (held ? gameConfig.padA : 0) | (bHeld ? gameConfig.padB : 0) | (joined && joins ? gameConfig.*joins : 0);
  };
}

class PressesAfterScenes : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    storyTriggerLog.afterScene = nullptr;
    ResetSceneBattleEntries();
    HeadlessTest::TearDown();
  }
  // A place of the stand-in game at a story point, no field enemies, the scenes'
  // battles won at once, and the player on the pad.
  void At(int stage, int area, int16_t story, Approach approach, bool waterUp = false, bool mashesB = false,
          int32_t GameConfig::*joins = nullptr) {
    Place(stage, area, story, HoldingPlayer(std::move(approach), mashesB, joins), waterUp);
  }
  // The same with a pad of the test's own.
  void Place(int stage, int area, int16_t story, std::function<int(int)> pad, bool waterUp = false) {
    ResetGameRecords();
    Start({.frameLimit = 20000, .padProvider = std::move(pad)});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = story;
    fieldState.waterFlag = waterUp ? 1 : 0;
    playerState.hp = playerState.maxHp = 10;
    LoadStageData(0);
    LoadAllGraphics();
    fieldState.fieldEnemies.clear();
    fieldState.fieldEnemyCount = 0;
    gameFlow.RunGameOver = [] {};
    for (auto& entry : sceneBattleEntries.entry) entry = [] { return uint8_t{kBattleWon}; };
    sceneEnded = false;
    fieldFrames = 0;
    storyTriggerLog.afterScene = [](const StoryTrigger&) { sceneEnded = true; };
  }
  // Field frames until a scene has ended and kFramesAfter more; true when the heroine
  // took off or swung the hammer in one of those.
  static bool TakesOffOrSwingsAfterTheScene() {
    bool jumped = false;
    int after = 0;
    while (KitProcessMessages() == 0 && after < kFramesAfter) {
      RunFieldFrame();
      ++fieldFrames;
      if (sceneEnded) {
        ++after;
        jumped = jumped || playerState.heroVy < -8 || playerState.heroAction != 0;  // a jump starts at -12
      }
      KitFlip();
    }
    EXPECT_TRUE(sceneEnded);
    return jumped;
  }
  // The heroine at the mouth of the first pipe of this area to (stage, area), ready to
  // enter it; the button that takes her in.
  static int32_t AtThePipeTo(int stage, int area) {
    FieldState& f = fieldState;
    PlayerState& p = playerState;
    for (size_t i = 0; i < f.mapObjects.size(); ++i) {
      const MapObject& pipe = f.mapObjects[i];
      if (pipe.kind != kPipe || pipe.id != 0) continue;
      const PipeDestination to = FindPipeDestination(f.stage, f.area, static_cast<int>(i));
      if (to.stage != stage || to.area != area) continue;
      p.heroX = pipe.x;
      p.heroY = pipe.y;
      switch (pipe.param) {
        case 0: p.heroY = pipe.y - 150; return kPadDown;
        case 1: p.heroY = pipe.y + 150; return kPadUp;
        case 2: p.heroX = pipe.x - pipe.halfWidth - 10; return kPadRight;
        default: p.heroX = pipe.x + pipe.halfWidth + 10; return kPadLeft;
      }
    }
    ADD_FAILURE() << "no pipe to " << stage << "-" << area;
    return 0;
  }
};

// The approach into a pipe: its button held until the arrival's scene starts.
Approach IntoThePipe(const int32_t& button) {
  return [&button](int) { return storyTriggerLog.count == 0 ? button : -1; };
}

TEST_F(PressesAfterScenes, NoJumpAfterAPipesArrivalScene) {
  struct Case {
    const char* scene;
    int fromStage, fromArea, toStage, toArea;
    int16_t story, stores;
    bool waterUp;
  } const cases[] = {
      {"the town's arrival", 0, 7, 0, 8, kStoryKedamaKingBeaten, kStoryTownReached, false},
      {"the dark area's tutorial", 4, 2, 4, 3, kStoryYugiJoined, kStoryDarkAreaShown, false},
      {"the water's tutorial", 4, 3, 4, 5, kStoryDarkAreaShown, kStoryWaterShown, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    int32_t button = 0;
    At(c.fromStage, c.fromArea, c.story, IntoThePipe(button), c.waterUp);
    button = AtThePipeTo(c.toStage, c.toArea);
    EXPECT_FALSE(TakesOffOrSwingsAfterTheScene());
    EXPECT_EQ(fieldState.stage, c.toStage);
    EXPECT_EQ(fieldState.area, c.toArea);
    EXPECT_EQ(fieldState.storyProgress, c.stores);
  }
}

TEST_F(PressesAfterScenes, NoJumpAfterTheWhereNextTalkOutsideTheShop) {
  // In the shop at story point 8; Up at its door, held, takes her out.
  At(kTownStage, kTownArea, kStoryAliceBeaten,
     [](int) { return storyTriggerLog.count > 0 ? -1 : fieldFrames >= 2 ? kPadUp : 0; });
  constexpr int kShopDoor = 3;
  playerState.heroX = fieldState.mapObjects[kShopDoor].x;
  playerState.heroY = fieldState.mapObjects[kShopDoor].y + 11;
  EnterTownBuilding(kShopDoor);
  ASSERT_EQ(fieldState.room, 2);
  EXPECT_FALSE(TakesOffOrSwingsAfterTheScene());
  EXPECT_EQ(fieldState.room, 0);
  EXPECT_EQ(fieldState.storyProgress, kStoryEienteiChosen);
}

TEST_F(PressesAfterScenes, NoJumpOrSwingAfterYugiJoinsAtTheUnderground) {
  // At the town's right edge: the destination menu opens; Up puts the cursor on the
  // underground (the cursor wraps) and A chooses it (its title card was seen before);
  // the player mashes A and B through the scene.
  At(
      kTownStage, kTownArea, kStoryUndergroundEntered,
      [](int frame) {
        if (frame >= 40) return -1;
        if (frame >= 4 && frame < 4 + kHold) return kPadUp;
        return frame >= 20 && frame < 20 + kHold ? gameConfig.padA : 0;
      },
      false, true);
  playerState.heroX = fieldState.mapWidth - 10;
  playerState.heroY = 300;
  EXPECT_FALSE(TakesOffOrSwingsAfterTheScene());
  EXPECT_EQ(fieldState.stage, 4);
  EXPECT_EQ(fieldState.storyProgress, kStoryYugiJoined);
}

TEST_F(PressesAfterScenes, NoThrowAfterATownTalkClosedWithDHeld) {
  // Beside the town's first character with the hammer that throws: A talks and closes
  // each window, and from the second window on the player holds D as well. What is held
  // as the last window closes is no throw.
  At(
      kTownStage, kTownArea, kStoryAliceBeaten, [](int frame) { return frame < 20 ? 0 : -1; }, false, false,
      &GameConfig::padD);
  playerState.hammerGrade = 1;
  playerState.heroX = fieldState.fieldNpcs[0].x + 10;
  playerState.heroY = fieldState.fieldNpcs[0].y;
  EXPECT_FALSE(TakesOffOrSwingsAfterTheScene());
  EXPECT_EQ(storyTriggerLog.count, 1);
  EXPECT_EQ(fieldState.area, kTownArea);
}

TEST_F(PressesAfterScenes, NoStripAfterAHealBlockForSelectPressedInItsSparkle) {
  // Under the heal block of the cave's end: she lands, A held jumps her into it, and
  // SELECT pressed while it sparkles is held on. SELECT pressed in the field would
  // show the status strip.
  At(1, 2, kStoryShanghaiJoined, [](int frame) {
    if (frame >= 20 && frame < 20 + kHold) return gameConfig.padA;
    return frame >= 50 ? gameConfig.padSelect : 0;
  });
  const MapObject* block = nullptr;
  for (const MapObject& object : fieldState.mapObjects) {
    if (object.kind == kHealBlock) block = &object;
  }
  ASSERT_NE(block, nullptr);
  playerState.heroX = block->x;
  playerState.heroY = block->y + 100;
  playerState.hp = 1;
  for (int frame = 0; frame < 200 && KitProcessMessages() == 0; ++frame) {
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_EQ(playerState.hp, playerState.maxHp);  // it healed her
  EXPECT_EQ(fieldState.hudShown, 0);
}

TEST_F(PressesAfterScenes, NoJumpAfterThePartnerWindowForTheAThatChose) {
  // In the meadow with two partners, once she has landed: L held opens the window, Down
  // moves its cursor to Shanghai, and A, held as a player holds it, takes her. A still
  // held after the swap is no jump.
  At(0, 1, kStoryShanghaiJoined, [](int frame) {
    int pad = frame >= 40 && frame < 90 ? gameConfig.padL : 0;
    if (frame >= 50 && frame < 50 + kHold) pad |= kPadDown;
    if (frame >= 65 && frame < 170) pad |= gameConfig.padA;
    return pad;
  });
  playerState.partnerCount = 2;
  playerState.partnerIndex = kPartnerIku;
  playerState.heroX = 400;
  bool jumped = false;
  while (KitProcessMessages() == 0 && kit::FrameCount() < 220) {
    RunFieldFrame();
    if (playerState.partnerIndex == kPartnerShanghai) jumped = jumped || playerState.heroVy < -8;
    KitFlip();
  }
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
  EXPECT_FALSE(jumped);
}

TEST_F(PressesAfterScenes, NoActionInTheChaseForWhatADollBattleLeavesHeld) {
  // From stage 2 area 6's right edge on the chase's story step, Right held takes her
  // into the chase and along it until a doll meets her. Its battle (weak dolls, her
  // strong hammer) is fought with A held for 12 frames and let go for 2, over and over.
  // The case's button is held from the moment the last doll falls (A: the hold that
  // closes the battle) to 12 frames into the chase, then nothing is pressed. In the
  // chase, A would jump, B swing, D throw, L open the partner window, SELECT show the
  // status strip.
  constexpr int kHeldAfter = 12;
  constexpr int kWatched = 40;  // chase frames watched after the battle
  std::string list = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) list += "E 1 1 1 0 0 0 0 0 0\n";
  folder_.Write("Data/EnemyList.txt", list);
  const std::pair<const char*, int32_t GameConfig::*> cases[] = {{"A", &GameConfig::padA},
                                                                 {"B", &GameConfig::padB},
                                                                 {"D", &GameConfig::padD},
                                                                 {"L", &GameConfig::padL},
                                                                 {"SELECT", &GameConfig::padSelect}};
  for (const auto& [name, button] : cases) {
    SCOPED_TRACE(name);
    struct Seen {
      bool fighting = false, ended = false, heldAcrossTheEnd = false;
      int battles = 0, lastPad = 0, afterFrames = 0;
      bool jumped = false, acted = false, strip = false, window = false;
    } seen;
    Place(2, 6, kStoryBlackBoxBeaten, [&seen, button](int frame) {
      const int32_t held = gameConfig.*button;
      const int a = frame % 14 < 12 ? gameConfig.padA : 0;
      const bool fighting = battleState.underway != 0;
      int pad = 0;
      if (fighting && !seen.ended) {
        seen.battles += !seen.fighting;
        const bool won = battleState.enemyCount > 0 && battleState.defeatedCount >= battleState.enemyCount;
        pad = !won ? a : held == gameConfig.padA ? (seen.lastPad & held ? held : a) : a | held;
      } else if (seen.battles > 0) {
        if (!seen.ended) seen.heldAcrossTheEnd = (seen.lastPad & held) != 0;
        seen.ended = true;
        const PlayerState& p = playerState;
        seen.jumped = seen.jumped || p.heroVy < -8;  // a jump starts at -12
        seen.acted = seen.acted || p.heroAction != 0;
        seen.strip = seen.strip || fieldState.hudShown != 0;
        if (++seen.afterFrames <= kHeldAfter) pad = held;
        if (seen.afterFrames >= kWatched || fighting) kit::RequestClose();
      } else {
        pad = kPadRight;
      }
      seen.fighting = fighting;
      seen.lastPad = pad;
      return pad;
    });
    playerState.hammerGrade = 1;  // D throws the hammer
    playerState.hammerPower = 50;
    playerState.partnerCount = 2;
    playerState.partnerIndex = kPartnerShanghai;
    playerState.heroX = fieldState.mapWidth - 10;
    playerState.heroY = 2835;  // on the ground at the area's right edge
    kit::WatchDrawnTexts([&seen](const kit::DrawnText& text) {
      // After the battle the chase writes only its frame rate; a window writes its lines.
      if (seen.ended && text.text.find("fps") == std::string::npos) seen.window = true;
    });
    while (KitProcessMessages() == 0) {
      RunFieldFrame();
      KitFlip();
    }
    kit::WatchDrawnTexts(nullptr);
    EXPECT_EQ(seen.battles, 1);
    EXPECT_TRUE(seen.heldAcrossTheEnd);
    EXPECT_GE(seen.afterFrames, kWatched) << "another doll met her";
    EXPECT_EQ(fieldState.area, 7);
    EXPECT_FALSE(seen.jumped);
    EXPECT_FALSE(seen.acted);
    EXPECT_FALSE(seen.strip);
    EXPECT_FALSE(seen.window);
  }
}

}  // namespace
