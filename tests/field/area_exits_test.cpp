// The exit table: which edge, at which camera height, leads where, also against a list
// of every edge written on its own; and one whole crossing played headless.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "field/area_exits.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "field/stage_area_test.h"

namespace {

// Marks a row that expects no exit; such rows stop after the code field, so every later expected
// field stays zero or false and is never read.
constexpr int kNone = -999;

// The first six fields are the query handed to FindAreaExit, in the same order and with the same
// brace layout, so each row's leading values can be passed straight through.
struct ExitCase {
  int stage, area;
  bool right;
  int scrollY, mapHeight;
  double heroY;
  // Expected: code (kNone: no exit), destination, entry y, camera at right, camera y.
  int code, toStage, toArea, entryY;
  bool cameraAtRight;
  int cameraY;
  bool music;
};

// Short names that keep the table rows narrow: R and L for the side being left, B and K for
// kCameraBottom and kKeep in the entry-y and camera-y columns.
constexpr bool R = true, L = false;
constexpr int B = kCameraBottom, K = kKeep;

// Pairs of rows one pixel apart pin each threshold; for example 1-1's right edge matches at
// scrollY 320 but not at 319, and 0-3's right edge matches only at scrollY 0, not at 1.
const ExitCase kCases[] = {
    {0, 0, R, 0, 480, 300, -1, 0, 1, 215, false, 0, false},
    {0, 0, L, 0, 480, 300, kNone},
    {0, 2, R, 0, 700, 300, 3, 0, 3, kEntryAboveBottom, false, B, false},
    // Stage 0 area 3: the right edge only with the camera at the top, the left only at the bottom.
    {0, 3, R, 0, 1200, 100, 5, 0, 4, 465, false, B, false},
    {0, 3, R, 1, 1200, 100, kNone},
    {0, 3, L, 720, 1200, 900, 4, 0, 2, 366, true, B, false},
    {0, 3, L, 719, 1200, 900, kNone},
    {0, 6, R, 0, 480, 300, kNone},
    {0, 8, R, 0, 480, 300, kNone},
    {0, 8, L, 0, 480, 300, kNone},
    {1, 1, R, 320, 800, 600, 201, 1, 2, 353, false, B, false},
    {1, 1, R, 319, 800, 600, kNone},
    {2, 1, L, 0, 480, 300, 12, 0, 8, 373, true, B, true},
    {2, 2, R, 280, 760, 600, 13, 2, 3, 457, false, B, true},
    {2, 3, L, 120, 600, 500, 16, 2, 2, 505, true, B, true},
    {2, 4, R, 120, 2920, 300, 17, 2, 5, 354, false, kCameraFromHeroY, false},
    {2, 4, R, 121, 2920, 300, kNone},
    // Stage 2 areas 5 and 6 meet at three heights, the middle one exactly at 1300.
    {2, 5, R, 120, 2920, 300, 19, 2, 6, K, false, K, false},
    {2, 5, R, 1300, 2920, 1540, 20, 2, 6, K, false, K, false},
    {2, 5, R, 2440, 2920, 2700, 21, 2, 6, K, false, K, false},
    {2, 5, R, 1299, 2920, 1540, kNone},
    {2, 6, L, 1300, 2920, 1540, 25, 2, 5, K, true, K, false},
    {2, 6, R, 0, 2920, 300, 23, 2, 7, 336, false, 0, false},
    {2, 8, L, 0, 480, 300, 30, 2, 7, K, true, K, false},
    {2, 8, R, 0, 480, 300, kNone},
    // Stage 3 areas 1 and 2: one height leads on, the others loop back.
    {3, 1, R, 50, 600, 200, 31, 3, 2, 239, false, 0, false},
    {3, 1, R, 51, 600, 300, 29, 3, 1, 149, false, 0, false},
    {3, 1, L, 0, 600, 200, 12, 0, 8, 373, true, B, true},
    {3, 1, L, 1, 600, 300, kNone},
    {3, 2, R, 20, 1040, 200, 31, 3, 2, 239, false, 0, false},
    {3, 2, R, 21, 1040, 300, 33, 3, 4, 1893, false, B, false},
    {3, 2, R, 340, 1040, 600, 33, 3, 4, 1893, false, B, false},
    {3, 2, R, 341, 1040, 600, 29, 3, 1, 149, false, 0, false},
    {3, 2, L, 560, 1040, 900, 35, 3, 3, 385, true, 0, false},
    {3, 2, L, 50, 1040, 290, 34, 3, 1, 239, true, K, false},
    {3, 2, L, 51, 1040, 290, kNone},
    {3, 3, R, 0, 480, 359, kNone},
    {3, 3, R, 0, 480, 360, 36, 3, 2, 915, false, B, false},
    {3, 5, R, 0, 480, 300, 39, 3, 6, 302, false, B, true},
    {3, 6, L, 0, 480, 300, 42, 3, 5, 298, true, B, true},
    {3, 8, R, 0, 480, 300, kNone},
    {3, 10, R, 0, 480, 300, 47, 3, 11, 352, false, B, false},
    {3, 12, L, 0, 480, 300, kNone},
    {3, 15, R, 0, 480, 300, kNone},
    {4, 1, L, 0, 480, 300, 32, 0, 8, 373, true, B, true},
    {4, 12, R, 0, 480, 300, 57, 4, 13, 351, false, 0, false},
    {4, 13, L, 0, 480, 300, 58, 4, 12, 351, false, 0, false},
    {4, 5, R, 0, 480, 300, kNone},
};

// Each row is checked on its own; SCOPED_TRACE tags any failure with that row's query so a bad row
// can be found.
TEST(AreaExitTable, EdgesLeadWhereTheTableSays) {
  for (const ExitCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " area " << c.area << (c.right ? " right" : " left")
                                    << " scrollY " << c.scrollY << " heroY " << c.heroY);
    // The query is the row's first six fields, so a wrong row order in ExitCase would silently
    // test the wrong inputs.
    const AreaExit* exit = FindAreaExit({c.stage, c.area, c.right, c.scrollY, c.mapHeight, c.heroY});
    if (c.code == kNone) {
      EXPECT_EQ(exit, nullptr);
      continue;
    }
    // ASSERT returns from the whole test on a null result, which both keeps the dereferences below
    // from crashing and skips every later row.
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->code, c.code);
    EXPECT_EQ(exit->stage, c.toStage);
    EXPECT_EQ(exit->area, c.toArea);
    // The exit must lead out over the same side the query asked about.
    EXPECT_EQ(exit->toRight, c.right);
    EXPECT_EQ(exit->entryY, c.entryY);
    EXPECT_EQ(exit->cameraAtRight, c.cameraAtRight);
    EXPECT_EQ(exit->cameraY, c.cameraY);
    EXPECT_EQ(exit->music, c.music);
  }
}

// Walks the whole exit table rather than the sample rows. The camera starts at the right exactly
// when she leaves by the left edge (and so enters at the right), except codes 0 and 58.
TEST(AreaExitTable, AnExitToTheRightEntersAtTheLeft) {
  for (const AreaExitRoute& route : AllAreaExits()) {
    EXPECT_EQ(route.rightEdge, route.exit.toRight) << route.exit.code;
    const bool oneScreen = route.exit.code == 0 || route.exit.code == 58;  // into a 640-wide area
    EXPECT_EQ(route.exit.cameraAtRight, !route.rightEdge && !oneScreen) << route.exit.code;
  }
}

// With a 1280-wide map the right zone starts at 1280 - 100 = 1180 and the left zone ends at 100;
// both bounds are inclusive, and anything strictly between them is 0.
TEST(AreaExitTable, EdgeZonesAreAHundredPixels) {
  EXPECT_EQ(EdgeAt(1180, 1280), 1);
  EXPECT_EQ(EdgeAt(1179.9, 1280), 0);
  EXPECT_EQ(EdgeAt(100, 1280), -1);
  EXPECT_EQ(EdgeAt(100.1, 1280), 0);
  // With width 120, x 50 is both at most 100 and at least 20, so both zones hold and the result is
  // 1.
  EXPECT_EQ(EdgeAt(50, 120), 1);  // a map too narrow for both: the right edge wins
}

// Only the values 13 and 14 of the last argument turn her back, and only at 3-10's right edge; the
// neighbouring values 12 and 15, the left edge, and area 9 do not.
TEST(AreaExitTable, TheTurnBackHoldsOnlyAtItsStoryPoints) {
  EXPECT_TRUE(TurnsBackAtEdge(3, 10, true, 13));
  EXPECT_TRUE(TurnsBackAtEdge(3, 10, true, 14));
  EXPECT_FALSE(TurnsBackAtEdge(3, 10, true, 12));
  EXPECT_FALSE(TurnsBackAtEdge(3, 10, true, 15));
  EXPECT_FALSE(TurnsBackAtEdge(3, 10, false, 13));
  EXPECT_FALSE(TurnsBackAtEdge(3, 9, true, 13));
}

// Where each edge leads, written out from the travel rules on their own: the camera she
// stands with at the edge and the area she arrives in.
enum Camera { kTop, kBottom, kAt1300, kAt200 };
// One edge crossing: where she leaves, with which camera, and the area she must reach; `camera`
// indexes the scroll heights built in the test below.
struct Walk {
  int stage, area;
  bool right;
  Camera camera;
  int toStage, toArea;
};
// An area side may appear several times with different cameras; 2-5's right edge is listed at the
// top, at 1300 and at the bottom, all leading to 2-6.
const Walk kWalks[] = {
    {0, 0, R, kTop, 0, 1},      {0, 1, R, kTop, 0, 2},      {0, 1, L, kTop, 0, 0},      {0, 2, R, kTop, 0, 3},
    {0, 2, L, kTop, 0, 1},      {0, 3, R, kTop, 0, 4},      {0, 3, L, kBottom, 0, 2},   {0, 4, R, kTop, 0, 5},
    {0, 4, L, kTop, 0, 3},      {0, 5, R, kTop, 0, 7},      {0, 5, L, kTop, 0, 4},      {0, 7, L, kTop, 0, 5},
    {1, 1, R, kBottom, 1, 2},   {1, 2, L, kTop, 1, 1},      {2, 1, R, kTop, 2, 2},      {2, 1, L, kTop, 0, 8},
    {2, 2, R, kTop, 2, 3},      {2, 2, L, kTop, 2, 1},      {2, 3, R, kBottom, 2, 4},   {2, 3, L, kBottom, 2, 2},
    {2, 4, R, kTop, 2, 5},      {2, 4, L, kBottom, 2, 3},   {2, 5, R, kTop, 2, 6},      {2, 5, R, kAt1300, 2, 6},
    {2, 5, R, kBottom, 2, 6},   {2, 5, L, kTop, 2, 4},      {2, 6, R, kTop, 2, 7},      {2, 6, L, kTop, 2, 5},
    {2, 6, L, kAt1300, 2, 5},   {2, 6, L, kBottom, 2, 5},   {2, 7, R, kTop, 2, 8},      {2, 7, L, kTop, 2, 6},
    {2, 8, L, kTop, 2, 7},      {3, 1, R, kTop, 3, 2},      {3, 1, R, kBottom, 3, 1},   {3, 1, L, kTop, 0, 8},
    {3, 2, R, kTop, 3, 2},      {3, 2, R, kAt200, 3, 4},    {3, 2, R, kBottom, 3, 1},   {3, 2, L, kBottom, 3, 3},
    {3, 2, L, kTop, 3, 1},      {3, 3, R, kTop, 3, 2},      {3, 4, R, kBottom, 3, 5},   {3, 4, L, kBottom, 3, 2},
    {3, 5, R, kTop, 3, 6},      {3, 5, L, kTop, 3, 4},      {3, 6, R, kTop, 3, 7},      {3, 6, L, kTop, 3, 5},
    {3, 7, R, kTop, 3, 9},      {3, 7, L, kTop, 3, 6},      {3, 9, R, kTop, 3, 10},     {3, 9, L, kTop, 3, 7},
    {3, 10, R, kTop, 3, 11},    {3, 10, L, kTop, 3, 9},     {3, 11, L, kTop, 3, 10},    {3, 12, R, kTop, 3, 13},
    {3, 13, R, kTop, 3, 14},    {3, 13, L, kTop, 3, 12},    {3, 14, R, kTop, 3, 15},    {3, 14, L, kTop, 3, 13},
    {3, 15, L, kTop, 3, 14},    {4, 1, L, kTop, 0, 8},      {4, 12, R, kTop, 4, 13},    {4, 13, L, kTop, 4, 12},
};

TEST(AreaExitTable, EveryEdgeLeadsWhereTheTravelRulesSay) {
  for (const Walk& w : kWalks) {
    SCOPED_TRACE(testing::Message() << w.stage << "-" << w.area << (w.right ? " right" : " left") << ", camera "
                                    << w.camera);
    // The camera as it stands in the stand-in area, whose height its mask gives.
    const std::string mask = "Graphic/Stage" + std::to_string(w.stage) + "-" + std::to_string(w.area) + "M.png";
    int width = 0, height = 0;
    // The mask picture's height is taken as the map height, so the query sees the same height the
    // loaded area would have.
    ASSERT_TRUE(content_test::PictureSize(content_test::GamePath(mask), width, height)) << mask;
    // The lowest scroll is the map height minus one 480-pixel screen.
    const int bottom = height - 480;
    // Indexed by Camera in its declared order: kTop 0, kBottom the lowest scroll, kAt1300 1300,
    // kAt200 200.
    const int scrollY[] = {0, bottom, 1300, 200};
    // A fixed camera height must fit the map; kAt1300 needs a map at least 1780 tall.
    ASSERT_LE(scrollY[w.camera], bottom);
    // Low enough for stage 3 area 3's right edge.
    const AreaExit* exit = FindAreaExit({w.stage, w.area, w.right, scrollY[w.camera], height, 400});
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->stage, w.toStage);
    EXPECT_EQ(exit->area, w.toArea);
  }
}

// Every stage-and-side pair not named in kWalks must give no exit at any of the probed camera
// heights; together with the test above, kWalks then covers the whole table.
TEST(AreaExitTable, EdgesTheTravelRulesLeaveOutLeadNowhere) {
  std::set<std::tuple<int, int, bool>> named;
  for (const Walk& w : kWalks) named.insert({w.stage, w.area, w.right});
  // The highest area number per stage, indexed by stage 0 through 4.
  const int lastArea[] = {8, 2, 8, 15, 13};
  for (int stage = 0; stage <= 4; ++stage) {
    for (int area = 0; area <= lastArea[stage]; ++area) {
      for (bool right : {L, R}) {
        if (named.count({stage, area, right})) continue;
        // The probed heights include the top, 200, and 1300 and 2440, the heights at which 2-5 and
        // 2-6 meet in the sample rows; map height 2920 lets all of them stand.
        for (int scrollY : {0, 200, 1300, 2440}) {
          EXPECT_EQ(FindAreaExit({stage, area, right, scrollY, 2920, 400}), nullptr)
              << stage << "-" << area << (right ? " right" : " left") << " scrollY " << scrollY;
        }
      }
    }
  }
}

// The crossing tests need a loaded area, so they take StageAreaTest's LoadArea.
class AreaExitCrossing : public field_test::StageAreaTest {};

// She stands 60 pixels in from the right edge, inside its 100-pixel zone, so the exit fires and
// plays its walks and the loading screen.
TEST_F(AreaExitCrossing, WalksOutLoadsAndWalksInAHundredAndTwentyPixels) {
  LoadArea(0, 1);
  fieldState.storyProgress = 5;
  playerState.heroX = fieldState.mapWidth - 60;
  playerState.heroY = 296;
  const int before = kit::FrameCount();
  TakeAreaExit();
  EXPECT_GE(kit::FrameCount() - before, 60);  // the walks, and the loading screen
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 2);
  EXPECT_DOUBLE_EQ(playerState.heroX, 120);
  EXPECT_DOUBLE_EQ(playerState.heroY, 370);
  EXPECT_EQ(fieldState.scrollX, 0);
  EXPECT_EQ(fieldState.scrollY, 0);
  EXPECT_EQ(fieldState.facing, 0);
  EXPECT_DOUBLE_EQ(fieldState.partnerX, 40);
  // Now well inside the area: no exit at once.
  const int after = kit::FrameCount();
  // She now stands at x 120, which is past the 100-pixel left zone, so no exit fires and no frame
  // is spent.
  TakeAreaExit();
  EXPECT_EQ(kit::FrameCount(), after);
}

// With a close already requested, the walks and the wait are skipped but the area change still
// happens.
TEST_F(AreaExitCrossing, AClosingWindowCutsTheWalksShort) {
  LoadArea(0, 1);
  fieldState.storyProgress = 5;
  playerState.heroX = fieldState.mapWidth - 60;
  playerState.heroY = 296;
  kit::RequestClose();
  const int before = kit::FrameCount();
  TakeAreaExit();
  EXPECT_LE(kit::FrameCount() - before, 1);  // at most the loading screen
  EXPECT_EQ(fieldState.area, 2);             // the crossing itself is complete
}

// Leaving 0-2 at x 40, inside the left zone, sets her 120 pixels inside 0-1's right edge, with the
// camera at the map's right and bottom.
TEST_F(AreaExitCrossing, LeavingLeftFacesLeftAndEndsInsideTheRightEdge) {
  LoadArea(0, 2);
  fieldState.storyProgress = 5;
  playerState.heroX = 40;
  playerState.heroY = 370;
  TakeAreaExit();
  EXPECT_EQ(fieldState.area, 1);
  EXPECT_DOUBLE_EQ(playerState.heroX, fieldState.mapWidth - 120);
  EXPECT_DOUBLE_EQ(playerState.heroY, 296);
  EXPECT_EQ(fieldState.facing, 1);
  EXPECT_EQ(fieldState.scrollX, fieldState.mapWidth - 640);
  EXPECT_EQ(fieldState.scrollY, fieldState.mapHeight - 480);
}

// Neither the sample rows nor kWalks list an exit for 0-6, so standing at x 20 does nothing: no
// frame passes and the area stays loaded.
TEST_F(AreaExitCrossing, AnEdgeWithoutAnExitDoesNothing) {
  LoadArea(0, 6);
  playerState.heroX = 20;
  const int before = kit::FrameCount();
  TakeAreaExit();
  EXPECT_EQ(kit::FrameCount(), before);
  EXPECT_EQ(fieldState.area, 6);
}

}  // namespace
