// The deep water of stage 4 areas 5 and 9, played through the real game from saved
// games: she raises the water with the lever one pipe away, comes in by the pipe, walks
// into each basin and is sent back to the dry ground she left; with the water down she
// walks in, takes the pick-up on the basin's floor and climbs out. The floating object
// stands on the raised water.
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
  int leverArea;  // the area one pipe away whose lever lets the water flow
  double pipeX;   // its pipe into this area
};

class DeepWaterPlay : public mirte_test::HeadlessTest {
 protected:
  // Plays the area twice from saved games. First from the lever's area: the water raised
  // there, in by the pipe, and for each basin a walk in that must end back on the dry
  // ground. Then from a game saved in the area, the water down as a loaded game has it:
  // for each basin a walk to its floor and back out.
  void Play(const WaterArea& w) {
    std::vector<int> sinksIn(w.basins.size(), 0);
    int basin = -1;  // the basin she walks into, while she does
    bool stoodInWater = false;
    const auto run = [&](mirte_test::FieldGoals& goals, int frames) {
      Start({.frameLimit = frames, .padProvider = [&](int frame) { return goals.Pad(frame); }});
      mirte_test::ContinueSavedGame(1);
      ASSERT_EQ(fieldState.waterFlag, 0) << "a loaded game starts with the water down";
      fieldState.fieldEnemies.clear();  // the keepers of the first area stay out of these walks
      fieldState.fieldEnemyCount = 0;
      mirte_test::RunFrames(frames, [&] {
        goals.FieldFrame();
        const int before = kit::FrameCount();
        const double x = playerState.heroX;
        if (fieldState.area == w.area) {  // the basins' keepers stay out of them too
          fieldState.fieldEnemies.clear();
          fieldState.fieldEnemyCount = 0;
        }
        RunFieldFrame();
        if (fieldState.area != w.area) return;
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
      EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " (area " << fieldState.area << ", x "
                                   << playerState.heroX << ", y " << playerState.heroY << ", water "
                                   << int(fieldState.waterFlag) << ")";
    };

    {
      SCOPED_TRACE("the water up");
      ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, w.leverArea, kStoryWaterShown));
      mirte_test::FieldGoals goals;
      int lever = -1;
      goals.Add("settle", 100, [](int) { return 0; }, [&] {
        for (size_t i = 0; i < fieldState.mapObjects.size() && lever < 0; ++i)
          if (fieldState.mapObjects[i].kind == kLeverSwitch) lever = static_cast<int>(i);
        return lever >= 0 && kit::FrameCount() > 60;
      });
      goals.Add("to the lever", 1500, [&](int since) { return goals.Toward(fieldState.mapObjects[lever].x, since); },
                [&] { return mirte_test::FieldGoals::StandsAt(fieldState.mapObjects[lever].x); });
      goals.Add("the lever", 600, [&](int since) { return goals.JumpAndAnswer(since); },
                [&goals] { return fieldState.waterFlag == 1 && goals.InField() && !fieldState.airborne; });
      goals.Add("onto the pipe", 2000, [&](int since) { return goals.Toward(w.pipeX, since); },
                [&w] { return mirte_test::FieldGoals::StandsAt(w.pipeX) && playerState.heroY < 300; });
      goals.Add("in by the pipe", 1500,
                [&](int since) {
                  if (!goals.InField()) return since % 16 < 2 ? gameConfig.padA : 0;
                  return since % 4 < 2 ? kPadDown : 0;
                },
                [&] { return fieldState.area == w.area && goals.InField() && !fieldState.airborne; });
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
      goals.Add("out of the water's way", 10, [&](int) {
        basin = -1;
        return 0;
      }, [] { return true; });
      run(goals, 20000);
    }
    {
      SCOPED_TRACE("the water down");
      ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, w.area, kStoryWaterShown));
      mirte_test::FieldGoals goals;
      goals.Add("settle", 100, [](int) { return 0; }, [] { return kit::FrameCount() > 60; });
      for (size_t b = 0; b < w.basins.size(); ++b) {
        const Basin& s = w.basins[b];
        goals.Add("to basin " + std::to_string(b) + "'s floor", 2000,
                  [&goals, s](int since) { return goals.Toward(s.floorX, since); },
                  [s] { return fieldState.storyFlags[s.prizeFlag] != 0 && mirte_test::FieldGoals::StandsAt(s.floorX); });
        goals.Add("out of basin " + std::to_string(b), 2000,
                  [&goals, s](int since) { return goals.Toward(s.dryX, since); },
                  [s] { return mirte_test::FieldGoals::StandsAt(s.dryX); });
      }
      run(goals, 20000);
      for (size_t b = 0; b < w.basins.size(); ++b)
        EXPECT_TRUE(fieldState.storyFlags[w.basins[b].prizeFlag]) << "basin " << b << "'s pick-up not taken";
    }
    for (size_t b = 0; b < w.basins.size(); ++b)
      EXPECT_GE(sinksIn[b], 2) << "basin " << b << ": she was not sent back from the water";
    EXPECT_FALSE(stoodInWater) << "she stood in the raised water";
  }
};

TEST_F(DeepWaterPlay, AreaFiveSendsHerBackUntilTheWaterIsLetDown) {
  Play({5, {{640, 120, 185, 429, true}}, 3, 410});  // 4-3's pipe 1
}

TEST_F(DeepWaterPlay, AreaNineSendsHerBackFromBothBasinsUntilTheWaterIsLetDown) {
  Play({9, {{800, 150, 186, 430, true}, {2120, 2400, 187, 502, false}}, 7, 1050});  // 4-7's pipe 5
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
