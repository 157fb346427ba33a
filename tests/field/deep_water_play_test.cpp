// The deep water of stage 4 areas 5 and 9, played through the real game from a saved
// game: she raises the water with the area's lever, walks into each basin and is sent
// back to the dry ground she left; with the water let down again she walks in, takes the
// pick-up on the basin's floor and climbs out. The floating object stands on the raised
// water.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/field_goals.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

// A basin: where she walks in from (dry ground), a point on its floor, the pick-up's
// storyFlags entry and the zone's line (her y below which she sinks).
struct Basin {
  double dryX, floorX;
  int prizeFlag;
  double sinkY;
  bool left;  // the basin lies left of the dry ground
};

struct WaterArea {
  int area;
  std::vector<Basin> basins;
};

class DeepWaterPlay : public mirte_test::HeadlessTest {
 protected:
  // Plays the area from a game saved there: for each basin, with the water up, a walk in
  // that must end back on the dry ground; then the water down and, for each basin, a
  // walk to its floor and back out.
  void Play(const WaterArea& w) {
    ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, w.area, kStoryWaterShown));
    mirte_test::FieldGoals goals;
    int lever = -1;
    std::vector<int> sinksIn(w.basins.size(), 0);
    int basin = -1;  // the basin she walks into, while she does
    bool stoodInWater = false;
    const auto toLever = [&](const char* name, int raised) {
      goals.Add(std::string("to the lever, ") + name, 1500,
                [&](int since) {
                  basin = -1;
                  return goals.Toward(fieldState.mapObjects[lever].x, since);
                },
                [&] { return mirte_test::FieldGoals::StandsAt(fieldState.mapObjects[lever].x); });
      goals.Add(std::string("the lever, ") + name, 600, [&](int since) { return goals.JumpAndAnswer(since); },
                [&goals, raised] { return fieldState.waterFlag == raised && goals.InField() && !fieldState.airborne; });
    };
    goals.Add("settle", 100, [](int) { return 0; }, [&] {
      for (size_t i = 0; i < fieldState.mapObjects.size() && lever < 0; ++i)
        if (fieldState.mapObjects[i].kind == kLeverSwitch) lever = static_cast<int>(i);
      return lever >= 0 && kit::FrameCount() > 60;
    });
    toLever("up", 1);
    for (size_t b = 0; b < w.basins.size(); ++b) {
      const Basin& s = w.basins[b];
      goals.Add("to the dry ground by basin " + std::to_string(b), 1500,
                [&, s](int since) {
                  basin = -1;
                  return goals.Toward(s.dryX, since);
                },
                [s] { return mirte_test::FieldGoals::StandsAt(s.dryX); });
      // Into the water: she is sent back before she gets far.
      goals.Add("into basin " + std::to_string(b), 400,
                [&, b, s](int since) {
                  basin = static_cast<int>(b);
                  return goals.Toward(s.floorX, since);
                },
                [&, b] { return sinksIn[b] >= 2; });
    }
    toLever("down", 0);
    for (size_t b = 0; b < w.basins.size(); ++b) {
      const Basin& s = w.basins[b];
      goals.Add("to basin " + std::to_string(b) + "'s floor", 2000,
                [&goals, s](int since) { return goals.Toward(s.floorX, since); },
                [s] { return fieldState.storyFlags[s.prizeFlag] != 0 && mirte_test::FieldGoals::StandsAt(s.floorX); });
      goals.Add("out of basin " + std::to_string(b), 2000,
                [&goals, s](int since) { return goals.Toward(s.dryX, since); },
                [s] { return mirte_test::FieldGoals::StandsAt(s.dryX); });
    }

    Start({.frameLimit = 20000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
    mirte_test::ContinueSavedGame(1);
    ASSERT_EQ(fieldState.area, w.area);
    ASSERT_EQ(fieldState.waterFlag, 0) << "a loaded game starts with the water down";
    fieldState.fieldEnemies.clear();  // the basins' keepers stay out of these walks
    fieldState.fieldEnemyCount = 0;
    mirte_test::RunFrames(20000, [&] {
      goals.FieldFrame();
      const int before = kit::FrameCount();
      const double x = playerState.heroX;
      RunFieldFrame();
      const PlayerState& p = playerState;
      // A sink, while she walks into a basin: 60 frames in one field frame, and she
      // stands again where she left the dry ground, above the line.
      if (basin >= 0 && kit::FrameCount() - before >= 60 && fieldState.waterFlag && std::fabs(p.heroX - x) < 80 &&
          p.heroY <= w.basins[basin].sinkY) {
        ++sinksIn[basin];
      }
      for (const Basin& s : w.basins) {
        const bool inside = s.left ? p.heroX < s.dryX - 30 : p.heroX > s.dryX + 30;
        if (fieldState.waterFlag && inside && !fieldState.airborne && p.heroY > s.sinkY) stoodInWater = true;
      }
    });

    EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " (x " << playerState.heroX << ", y "
                                 << playerState.heroY << ", water " << int(fieldState.waterFlag) << ")";
    for (size_t b = 0; b < w.basins.size(); ++b) {
      EXPECT_GE(sinksIn[b], 2) << "basin " << b << ": she was not sent back from the water";
      EXPECT_TRUE(fieldState.storyFlags[w.basins[b].prizeFlag]) << "basin " << b << "'s pick-up not taken";
    }
    EXPECT_FALSE(stoodInWater) << "she stood in the raised water";
  }
};

TEST_F(DeepWaterPlay, AreaFiveSendsHerBackUntilTheWaterIsLetDown) {
  Play({5, {{640, 120, 185, 429, true}}});
}

TEST_F(DeepWaterPlay, AreaNineSendsHerBackFromBothBasinsUntilTheWaterIsLetDown) {
  Play({9, {{800, 150, 186, 430, true}, {2120, 2400, 187, 502, false}}});
}

// Loaded with the water up, the floating object lies over the basin's open water, its
// middle on the water's line: nothing of the ground under or around it.
TEST_F(DeepWaterPlay, TheFloatingObjectStandsOnTheRaisedWater) {
  struct Case {
    int area, object, y;
  };
  for (const Case c : {Case{5, 2, 429}, Case{9, 3, 430}}) {
    SCOPED_TRACE("area 4-" + std::to_string(c.area));
    ResetGameRecords();
    Start({.frameLimit = 100});
    fieldState.stage = 4;
    fieldState.area = static_cast<int16_t>(c.area);
    fieldState.waterFlag = 1;
    LoadStageData(0);
    LoadStageMap();
    ASSERT_GT(fieldState.mapObjects.size(), static_cast<size_t>(c.object));
    const MapObject& o = fieldState.mapObjects[c.object];
    EXPECT_EQ(o.y, c.y);
    int solid = 0;
    for (int x = static_cast<int>(o.x) - o.halfWidth; x < o.x + o.halfWidth; ++x)
      for (int y = c.y - 80; y < c.y + 80; ++y) solid += IsMapCellSolid(static_cast<float>(x), static_cast<float>(y));
    EXPECT_EQ(solid, 0) << "the ground reaches into the water around it";
  }
}

}  // namespace
