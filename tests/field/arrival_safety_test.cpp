// Where the heroine arrives in an area, she has time to look before anything reaches
// her: standing still (no press) at a save block after a continued game, or where any
// way into the area puts her (an edge, a pipe, a linked door, a row of the destination
// menu), no field enemy starts a battle and no shot hurts her in her first three
// seconds. Played through the real field frame of the stand-in game, one test an area.
#include <gtest/gtest.h>

#include <set>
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
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "field/destination_menu.h"
#include "field/doors.h"
#include "field/field_frame.h"
#include "field/pipes.h"
#include "field/stage_area_test.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kFirstSeconds = 3;
constexpr int kFramesPerSecond = 60;  // the field runs a frame a display refresh
constexpr int kBlockLift = 150;       // a block hangs this far above the ground it is bumped from
constexpr int kEntryHeight = 46;      // an entry puts her this far above the ground
constexpr int kHeroHeight = 90;
constexpr int kSaveSlot = 1;

using Place = std::pair<int, int>;

using field_test::StoryPointOfStage;

struct Arrival {
  std::string how;
  double x = 0, y = 0;
  int facing = 0;          // 0 right, 1 left
  bool saveBlock = false;  // a continued game, at the area's save block
};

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

  // The heights at which she can stand in column x: 46 above every open ground top.
  static std::vector<int> StandingHeights(int x) {
    std::vector<int> heights;
    for (int row = 1; row < fieldState.mapHeight; ++row) {
      if (!IsMapCellSolid(x, row) || IsMapCellSolid(x, row - 1)) continue;
      bool clear = true;
      for (int k = row - kHeroHeight; k < row && clear; ++k) clear = !IsMapCellSolid(x, k);
      if (clear) heights.push_back(row - kEntryHeight);
    }
    return heights;
  }

  // Every place the game puts her in this area (loaded): its save block, and where each
  // edge, pipe, linked door and destination row leads into it.
  static std::vector<Arrival> ArrivalsHere(int stage, int area) {
    std::vector<Arrival> out;
    const std::vector<MapObject> objects = fieldState.mapObjects;
    const int width = fieldState.mapWidth, height = fieldState.mapHeight;
    for (const MapObject& o : objects)
      if (o.kind == kSaveBlock) {
        out.push_back({"at its save block", o.x, o.y + kBlockLift - kEntryHeight, 0, true});
        break;  // a continued game stands her at one
      }
    std::set<std::pair<int, int>> edgePlaces;
    for (const AreaExitRoute& route : AllAreaExits()) {
      const AreaExit& exit = route.exit;
      if (exit.stage != stage || exit.area != area) continue;
      const int x = exit.toRight ? 120 : width - 120;
      std::vector<int> ys;
      if (exit.entryY == kEntryAboveBottom)
        ys = {height - 198};
      else if (exit.entryY == kKeep)
        ys = StandingHeights(x);
      else
        ys = {exit.entryY};
      for (int y : ys)
        if (edgePlaces.insert({x, y}).second)
          out.push_back({std::string("by its ") + (exit.toRight ? "left" : "right") + " edge from " +
                             std::to_string(route.stage) + "-" + std::to_string(route.area),
                         double(x), double(y), exit.toRight ? 0 : 1, false});
    }
    std::set<int> pipes;
    for (const PipeRoute& route : AllPipeRoutes())
      if (!route.to.thirdBuilding && route.to.stage == stage && route.to.area == area) pipes.insert(route.to.arrivalPipe);
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].kind != kPipe) continue;
      if (objects[i].id != 0) {
        pipes.insert(objects[i].id - 1);
        continue;
      }
      const PipeDestination to = FindPipeDestination(stage, area, static_cast<int>(i));
      if (!to.thirdBuilding && to.stage == stage && to.area == area) pipes.insert(to.arrivalPipe);
    }
    for (int pipe : pipes) {
      if (pipe < 0 || static_cast<size_t>(pipe) >= objects.size() || objects[pipe].kind != kPipe) continue;
      const MapObject& p = objects[pipe];
      const PipeMotion m = PipeExitMotion(p.param, p.x, p.y);
      out.push_back({"out of its pipe " + std::to_string(pipe), m.x + 45 * m.dx, m.y + 45 * m.dy, m.dx < 0 ? 1 : 0,
                     false});
    }
    if (stage == 3)
      for (int from : {6, 12}) {
        int toArea = 0, toDoor = 0;
        LinkedDoorDestination(3, from, 0, toArea, toDoor);
        if (toArea == area && static_cast<size_t>(toDoor) < objects.size())
          out.push_back({"through its door from 3-" + std::to_string(from), objects[toDoor].x, objects[toDoor].y + 11, 0,
                         false});
      }
    for (int row = 0; row < DestinationRowCount(99); ++row)
      if (DestinationStage(row) == stage && area == 1)
        out.push_back({"from the destination menu", 120, double(DestinationEntryY(row)), 0, false});
    return out;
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

INSTANTIATE_TEST_SUITE_P(EveryArea, ArrivalSafety, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
