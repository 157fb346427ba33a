// Where the heroine arrives in an area, she has time to look before anything reaches
// her: standing still (no press) at a save block after a continued game, or where any
// way into the area puts her (an edge, a pipe, a linked door, a row of the destination
// menu), no field enemy starts a battle and no shot hurts her in her first three
// seconds. Played through the real field frame of the stand-in game, one test an area.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/area_arrivals.h"
#include "field/stage_area_test.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/heroine_box.h"

namespace {

constexpr int kFirstSeconds = 3;
constexpr int kFramesPerSecond = 60;  // the field runs a frame a display refresh
constexpr int kSaveSlot = 1;

using Place = std::pair<int, int>;

using field_test::Arrival;
using field_test::ArrivalsHere;
using field_test::StoryPointOfStage;

// What happened in her first seconds there.
struct Outcome {
  int battleFrame = -1, hurtFrame = -1;  // -1: none
  std::string who;                       // the enemies near her when it happened
};

class ArrivalSafety : public mirte_test::HeadlessTest, public testing::WithParamInterface<Place> {
 protected:
  ArrivalSafety() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  // The area of a game continued from slot 1, saved there with the heroine at `heroY`
  // (at its save block when there is one), with its pictures.
  void Continue(int stage, int area, double heroY) {
    ResetGameRecords();
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = StoryPointOfStage(stage);
    fieldState.saveSlot = kSaveSlot;
    playerState.heroY = heroY;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
    Start({.frameLimit = 100000, .padProvider = [this](int) { return Watch(); }});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = kSaveSlot;
    fieldState.continueGame = 1;
    StartGameState();
    LoadAllGraphics();
  }

  // Called after every flip: a battle that begins ends the run.
  int Watch() {
    if (battleState.underway && outcome_.battleFrame < 0) {
      outcome_.battleFrame = fieldFrame_;
      outcome_.who = Near();
      kit::RequestClose();
    }
    if (++flips_ > 20 * kFramesPerSecond) kit::RequestClose();  // a scene waiting for a press
    return 0;
  }

  // The field enemies still about, and where.
  static std::string Near() {
    std::string who;
    for (const FieldEnemy& e : fieldState.fieldEnemies)
      if (e.state != 0)
        who += " enemy kind " + std::to_string(e.kind) + " at (" + std::to_string(int(e.x)) + ", " +
               std::to_string(int(e.y)) + ")";
    return who;
  }

  // Her first seconds at `arrival`, standing still.
  Outcome Stand(int stage, int area, const Arrival& arrival) {
    outcome_ = {};
    fieldFrame_ = 0;
    flips_ = 0;
    Continue(stage, area, arrival.y);
    if (!arrival.saveBlock) {
      playerState.heroX = arrival.x;
      playerState.heroY = arrival.y;
      fieldState.partnerX = arrival.x - (arrival.facing == 0 ? 80 : -80);
      fieldState.partnerY = arrival.y - 30;
    }
    startX_ = playerState.heroX;
    fieldState.facing = static_cast<uint8_t>(arrival.facing);
    fieldState.scrollX = static_cast<int32_t>(playerState.heroX) - 320;
    fieldState.scrollY = static_cast<int32_t>(playerState.heroY) - 240;
    while (fieldFrame_ < kFirstSeconds * kFramesPerSecond && KitProcessMessages() == 0) {
      RunFieldFrame();
      if (outcome_.battleFrame >= 0) break;
      if (spriteBank.hurtTimer > 0 && outcome_.hurtFrame < 0) {
        outcome_.hurtFrame = fieldFrame_;
        outcome_.who = Near();
      }
      KitFlip();
      ++fieldFrame_;
    }
    return outcome_;
  }

  Outcome outcome_;
  int fieldFrame_ = 0, flips_ = 0;
  double startX_ = 0;
};

TEST_P(ArrivalSafety, NothingReachesHerInHerFirstThreeSecondsWhereSheArrives) {
  const auto [stage, area] = GetParam();
  Continue(stage, area, 0);
  if (fieldState.fieldEnemyCount == 0) return;  // nothing in the area can reach her
  const std::vector<Arrival> arrivals = ArrivalsHere(stage, area);
  EXPECT_FALSE(arrivals.empty()) << "no way into the area";
  for (const Arrival& arrival : arrivals) {
    const Outcome o = Stand(stage, area, arrival);
    const std::string where = "stage " + std::to_string(stage) + " area " + std::to_string(area) + ", " +
                              arrival.how + " (" + std::to_string(int(startX_)) + ", " +
                              std::to_string(int(arrival.y)) + ")";
    EXPECT_LT(o.battleFrame, 0) << where << ": a battle began " << o.battleFrame << " frames after she arrived;"
                                << o.who;
    EXPECT_LT(o.hurtFrame, 0) << where << ": a shot hit her " << o.hurtFrame << " frames after she arrived;" << o.who;
  }
}

// A scene that plays where she walks in over an edge and walks her on further, with no
// collision, before the field takes her again.
struct SceneWalkOn {
  Place area, from;
  int pixels;
  const char* scene;
};
constexpr SceneWalkOn kSceneWalkOns[] = {
    {{3, 5}, {3, 4}, 50 * 4, "Udonge's arrival walks her on 50 steps of 4"},
};

// Wherever a way in sets her down (an edge's walk-in is made with no collision), and
// where a scene at an edge walks her on to, her collision box holds no solid cell: the
// field takes her from there and would never let her out of a wall she stands in.
TEST_P(ArrivalSafety, HerBoxIsInNoSolidCellWhereSheArrives) {
  const auto [stage, area] = GetParam();
  Continue(stage, area, 0);
  const std::vector<Arrival> arrivals = ArrivalsHere(stage, area);
  EXPECT_FALSE(arrivals.empty()) << "no way into the area";
  for (const Arrival& arrival : arrivals) {
    if (arrival.saveBlock) continue;  // the save block's ground has its own tests
    // A pipe that lies under the map's bottom (3-7's, until its switch raises it onto the
    // hill) lets no one out where it lies.
    if (arrival.pipe >= 0 && fieldState.mapObjects[arrival.pipe].y >= fieldState.mapHeight) continue;
    const std::string where = "stage " + std::to_string(stage) + " area " + std::to_string(area) + ", " + arrival.how;
    EXPECT_EQ(mirte_test::SolidCellsInHerBox(arrival.x, arrival.y), "") << where;
    if (!arrival.byEdge) continue;
    for (const SceneWalkOn& walk : kSceneWalkOns) {
      if (walk.area != GetParam() || walk.from != arrival.from) continue;
      const double x = arrival.x + (arrival.facing == 0 ? walk.pixels : -walk.pixels);
      EXPECT_EQ(mirte_test::SolidCellsInHerBox(x, arrival.y), "") << where << ", where " << walk.scene;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, ArrivalSafety, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
