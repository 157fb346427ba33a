#include "field/map_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game_records.h"
#include "field/collision_grid.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// A 400 x 200 map: ground from row 150 down, a wall over x 300 to 319 from the top
// to the ground, and a ceiling slab over x 100 to 199 on rows 40 to 49.
class MapCollision : public mirte_test::HeadlessTest {
 protected:
  MapCollision() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    AllocateCollisionGrid(400, 200);
    FillRect(0, 150, 400, 200);
    FillRect(300, 0, 320, 150);
    FillRect(100, 40, 200, 50);
    body_ = KitMakeImage(20, 20);  // layout 0: a box 10 wide (hw 5) and 20 tall (hh 10)
  }
  static void FillRect(int x0, int y0, int x1, int y1, uint8_t value = 1) {
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) SetMapCell(x, y, value);
  }

  int body_ = 0;
};

struct Body {
  double x, y, vx, vy;
};

struct CollisionCase {
  const char* name;
  int mode;
  Body start;
  int result;
  Body end;
  int airborne;
};

TEST_F(MapCollision, MovesBodiesAgainstTheGrid) {
  const CollisionCase cases[] = {
      {"a fall of 20 lands on a floor 7 below", 1, {50, 133, 0, 20}, 0, {50, 140, 0, 7}, 1},
      {"a fall at the save-block cap of 32 lands", 1, {50, 110, 0, 32}, 0, {50, 140, 0, 30}, 1},
      {"a body on the floor stands", 1, {50, 140, 0, 0}, 0, {50, 140, 0, 0}, 0},
      {"a falling body in the open keeps its speed", 1, {50, 60, 0, 20}, 0, {50, 80, 0, 20}, 1},
      {"a wall stops the heroine", 1, {292, 140, 4, 0}, 0, {292, 140, 0, 0}, 0},
      {"a speed of 0.3 probes one pixel ahead", 1, {294, 140, 0.3, 0}, 0, {294, 140, 0, 0}, 0},
      {"a speed of 0.3 away from the wall moves", 1, {294, 140, -0.3, 0}, 0, {293.7, 140, -0.3, 0}, 0},
      {"a ceiling stops a rise where it is", 1, {150, 70, 0, -15}, 0, {150, 70, 0, 0}, 1},
      {"a rise short of the ceiling goes on", 1, {150, 80, 0, -15}, 0, {150, 65, 0, -15}, 1},
      {"left of the map is a wall", 1, {5, 140, -3, 0}, 0, {5, 140, 0, 0}, 0},
      {"right of the map is a wall", 1, {395, 140, 3, 0}, 0, {395, 140, 0, 0}, 0},
      {"below the map a body keeps falling", 1, {50, 300, 0, 10}, 0, {50, 310, 0, 10}, 1},
      {"above the map is open", 1, {50, -100, 0, -10}, 0, {50, -110, 0, -10}, 1},
      {"a thrown body reports a wall and stays", 2, {292, 140, 4, 0}, kCollisionWall, {292, 140, 0, 0}, 0},
      {"a pick-up bounces off a wall", -1, {292, 140, 4, 0}, 0, {288, 140, -4, 0}, 0},
      {"a pick-up stops sliding when it lands", -1, {50, 133, 3, 20}, 0, {50, 140, 0, 7}, 1},
      {"y ends on a whole row", 1, {50, 60.75, 0, 0}, 0, {50, 60, 0, 0}, 1},
  };
  for (const CollisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body b = c.start;
    uint8_t airborne = 7;
    int result = CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, c.mode);
    EXPECT_EQ(result, c.result);
    EXPECT_NEAR(b.x, c.end.x, 1e-6);
    EXPECT_DOUBLE_EQ(b.y, c.end.y);
    EXPECT_NEAR(b.vx, c.end.vx, 1e-6);
    EXPECT_DOUBLE_EQ(b.vy, c.end.vy);
    EXPECT_EQ(airborne, c.airborne);
  }
}

TEST_F(MapCollision, CellsOutsideTheMapAreWallsAtTheSidesAndOpenAboveAndBelow) {
  EXPECT_EQ(IsMapCellSolid(-1.0f, 160.0f), 1);
  EXPECT_EQ(IsMapCellSolid(-0.5f, 160.0f), 1);  // truncates to column 0, which is ground
  EXPECT_EQ(IsMapCellSolid(-0.5f, 100.0f), 0);
  EXPECT_EQ(IsMapCellSolid(400.0f, 100.0f), 1);
  EXPECT_EQ(IsMapCellSolid(399.9f, 100.0f), 0);
  EXPECT_EQ(IsMapCellSolid(50.0f, -5.0f), 0);
  EXPECT_EQ(IsMapCellSolid(50.0f, 200.0f), 0);
  EXPECT_EQ(IsMapCellSolid(50.0f, 199.0f), 1);
  EXPECT_EQ(IsMapCellSolid(NAN, 100.0f), 1);
  EXPECT_EQ(IsMapCellSolid(50.0f, NAN), 0);
  FreeCollisionGrid();
  EXPECT_EQ(IsMapCellSolid(50.0f, 100.0f), 1);  // no grid: everything is outside
}

TEST_F(MapCollision, LandingUpdatesTheHeroinesRespawnPoint) {
  Body b{50, 140, 0, 3};
  uint8_t airborne = 0;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
  EXPECT_EQ(fieldState.respawnX, 50);
  EXPECT_EQ(fieldState.respawnY, 140);
  // Another mode leaves it.
  fieldState.respawnX = fieldState.respawnY = 0;
  b = {50, 140, 0, 3};
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeBouncing);
  EXPECT_EQ(fieldState.respawnX, 0);
}

// The solid cells in the box of the test body (hw 5, hh 10) centred on (x, y): the
// columns x - 5 to x + 4 and the rows y - 9 to y + 9, those the walls and the floor keep
// it out of.
int SolidCellsInTheBody(double x, double y) {
  int count = 0;
  for (int c = -5; c < 5; ++c)
    for (int r = -9; r <= 9; ++r) count += IsMapCellSolid(static_cast<float>(x + c), static_cast<float>(y + r));
  return count;
}

TEST_F(MapCollision, AStepIsClimbedWhileDroppingOntoIt) {
  // A step 15 rows high a little ahead of the body: rows 135 to 149 from x 261, 6 pixels
  // past its leading side.
  FillRect(261, 135, 300, 150);
  Body b{250, 130, 6, 6};
  uint8_t airborne = 0;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
  EXPECT_DOUBLE_EQ(b.vx, 0);
  EXPECT_DOUBLE_EQ(b.x, 255);  // stopped, then nudged 5 toward the step
  EXPECT_EQ(SolidCellsInTheBody(b.x, b.y), 0);
  // Falling faster than 7 gets no nudge.
  b = {250, 130, 6, 9};
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
  EXPECT_DOUBLE_EQ(b.x, 250);
}

// The nudge's probe looks 2 pixels past the body's side, the wall's as far as the speed
// reaches: a wall or a step 3 or 4 pixels ahead passes the first and stops the second.
// The move of 5 would carry the body 1 or 2 columns into it; it stays where it is, with
// its box in no solid cell.
TEST_F(MapCollision, AWallOrStepAFewPixelsAheadTakesNoNudgeIntoIt) {
  FillRect(250, 135, 258, 150);  // a step 15 rows high, x 250 to 257, left of the wall
  struct NudgeCase {
    const char* name;
    Body start;
    double endX;
  };
  const NudgeCase cases[] = {
      {"the wall 3 pixels right", {292, 100, 4, 6}, 292},
      {"the wall 4 pixels right", {291, 100, 4, 6}, 291},
      {"the wall 3 pixels left", {328, 100, -4, 6}, 328},
      {"the wall 4 pixels left, running", {329, 100, -6, 5}, 329},
      {"the wall 4 pixels right, running at 6", {291, 100, 6, 7}, 291},
      {"the step 3 pixels right, dropping onto it", {242, 130, 6, 6}, 242},
      {"the step 4 pixels left, running and dropping onto it", {267, 130, -6, 6}, 267},
  };
  for (const NudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body b = c.start;
    ASSERT_EQ(SolidCellsInTheBody(b.x, b.y), 0);
    uint8_t airborne = 0;
    CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
    EXPECT_DOUBLE_EQ(b.x, c.endX);
    EXPECT_DOUBLE_EQ(b.vx, 0);
    EXPECT_DOUBLE_EQ(b.y, c.start.y + c.start.vy);  // the fall goes on
    EXPECT_EQ(SolidCellsInTheBody(b.x, b.y), 0);
  }
}

// A body that passes a corner in a move (its side past the step's edge and its feet past
// the step's top, or its head past a slab's edge and underside) meets the corner: the
// fall and the rise are probed under and over the columns it moves into.
TEST_F(MapCollision, ABodyPassingACornerInAMoveStopsAtIt) {
  FillRect(260, 140, 300, 150);  // a step 10 rows high from x 260
  struct CornerCase {
    const char* name;
    Body start, end;
  };
  const CornerCase cases[] = {
      {"falling onto a step's corner lands on it", {252, 125, 4, 8}, {256, 130, 4, 5}},
      {"rising into a slab's corner stops under it", {92, 65, 4, -10}, {96, 65, 4, 0}},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Body b = c.start;
    ASSERT_EQ(SolidCellsInTheBody(b.x, b.y), 0);
    uint8_t airborne = 0;
    CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
    EXPECT_DOUBLE_EQ(b.x, c.end.x);
    EXPECT_DOUBLE_EQ(b.y, c.end.y);
    EXPECT_DOUBLE_EQ(b.vy, c.end.vy);
    EXPECT_EQ(SolidCellsInTheBody(b.x, b.y), 0);
  }
}

TEST_F(MapCollision, EnemiesTurnAtLedgesUnlessTheyNoticedTheHeroineOrFly) {
  FillRect(200, 150, 240, 200, 0);  // a pit over x 200 to 239
  struct LedgeCase {
    const char* name;
    uint8_t noticed, flying;
    double vx, facing;
    int turnCounter;
  } cases[] = {
      {"a wandering enemy turns back", 0, 0, -2, 1, 1},
      {"an alarmed enemy stops", 1, 0, 0, 0, 0},
      {"a flying enemy goes on", 0, 1, 2, 0, 0},
  };
  for (const LedgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FieldEnemy enemy;
    enemy.noticed = c.noticed;
    enemy.flying = c.flying;
    fieldState.fieldEnemies = {enemy};
    Body b{194, 140, 2, 0};
    uint8_t airborne = 0;
    CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeEnemy);
    EXPECT_DOUBLE_EQ(b.vx, c.vx);
    EXPECT_EQ(fieldState.fieldEnemies[0].facing, c.facing);
    EXPECT_EQ(fieldState.fieldEnemies[0].turnCounter, c.turnCounter);
  }
}

TEST_F(MapCollision, EnemiesBounceOffWallsAndTurn) {
  fieldState.fieldEnemies = {FieldEnemy{}};
  Body b{292, 140, 4, 0};
  uint8_t airborne = 0;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeEnemy);
  EXPECT_DOUBLE_EQ(b.vx, -4);
  EXPECT_DOUBLE_EQ(b.x, 288);
  EXPECT_EQ(fieldState.fieldEnemies[0].facing, 1);
  EXPECT_EQ(fieldState.fieldEnemies[0].turnCounter, 1);
}

MapObject Object(int kind, double x, double y, int hw, int hh) {
  MapObject object;
  object.kind = kind;
  object.x = x;
  object.y = y;
  object.halfWidth = hw;
  object.halfHeight = hh;
  return object;
}

TEST_F(MapCollision, ARisingHeroineBumpsABlockAndStays) {
  fieldState.mapObjects = {Object(kHealBlock, 20, 40, 25, 25), Object(kItemBlock, 50, 40, 25, 25)};
  // Block 1 spans rows 15 to 65; the head (y - 10) rises from 80 to 62.
  Body b{60, 90, 0, -18};
  uint8_t airborne = 0;
  EXPECT_EQ(CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine), 2);
  EXPECT_DOUBLE_EQ(b.y, 90);
  // A thrown body passes blocks; other bodies do not strike them.
  b = {60, 90, 0, -18};
  EXPECT_EQ(CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeThrown), 0);
  EXPECT_DOUBLE_EQ(b.y, 72);
}

TEST_F(MapCollision, AThrownBodyStrikesSwitchesAndBlastRocks) {
  fieldState.mapObjects = {Object(kLift, 60, 100, 35, 20), Object(kSwitch, 80, 125, 25, 25)};
  Body b{60, 130, 5, 0};
  uint8_t airborne = 0;
  EXPECT_EQ(CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeThrown), 2);
  EXPECT_DOUBLE_EQ(b.x, 60);
  b = {60, 130, 5, 0};
  EXPECT_EQ(CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine), 0);
}

// A thrown shot or doll flying sideways along the ground into a grounded switch or
// rock strikes it: its side probe meets the object's cells before the body overlaps
// the object, and that is a strike, not a wall.
TEST_F(MapCollision, AThrownBodyFlyingSidewaysStrikesAGroundedSwitchOrRock) {
  // The object stands on the ground (row 150): columns 185 to 214, rows 120 to 149.
  FillRect(185, 120, 215, 150);
  struct Case {
    const char* name;
    Body start;
    int result;
    double endX;
  };
  const Case cases[] = {
      {"speed 4 whose probe meets the first column", {176, 140, 4, 0}, 1, 176},
      {"speed 2.5 from a fractional place", {177.7, 140, 2.5, 0}, 1, 177.7},
      {"speed 0.5 probing the next pixel", {179, 140, 0.5, 0}, 1, 179},
      {"speed -4 from the right meets the last column", {223, 140, -4, 0}, 1, 223},
      {"a column short of it flies on", {175, 140, 4, 0}, 0, 179},
      {"the plain wall still bursts it", {292, 140, 4, 0}, kCollisionWall, 292},
  };
  for (int kind : {kColourSwitch, kSwitch, kBlastRock}) {
    for (const Case& c : cases) {
      fieldState.mapObjects = {Object(kind, 200, 135, 15, 15)};
      Body b = c.start;
      uint8_t airborne = 0;
      EXPECT_EQ(CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeThrown), c.result)
          << "kind " << kind << ": " << c.name;
      EXPECT_DOUBLE_EQ(b.x, c.endX) << "kind " << kind << ": " << c.name;
    }
  }
}

TEST_F(MapCollision, ALiftCarriesWhatLandsOnIt) {
  MapObject lift = Object(kLift, 60, 100, 35, 20);  // top at row 80
  lift.vx = 2;
  lift.vy = 1;
  fieldState.mapObjects = {lift};
  Body b{60, 69, 0, 3};  // bottom 79 falls to 82, inside the lift
  uint8_t airborne = 1;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeHeroine);
  EXPECT_EQ(airborne, 0);
  EXPECT_DOUBLE_EQ(b.vy, 0);
  EXPECT_DOUBLE_EQ(b.y, 71);  // on top (70), moved down with the lift by 1
  EXPECT_DOUBLE_EQ(b.x, 62);
  EXPECT_EQ(fieldState.actionTimer, 51);  // a landing faster than 1.5 ends a drop attack

  // Another body's landing leaves the heroine's action alone.
  fieldState.actionTimer = 3;
  b = {60, 69, 0, 3};
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, body_, airborne, kLayoutPickUp, kModeBouncing);
  EXPECT_DOUBLE_EQ(b.y, 71);
  EXPECT_EQ(fieldState.actionTimer, 3);
}

TEST_F(MapCollision, AFallingPushBlockMovesItsCellsWithIt) {
  int picture = KitMakeImage(200, 200);  // layout 3: a box 100 wide and 100 tall
  MapObject block = Object(kPushBlock, 100, 93, 50, 50);  // rows 43 to 142
  fieldState.mapObjects = {block};
  FillRect(100, 40, 200, 50, 0);  // out of the ceiling slab's way
  for (int x = 50; x < 150; ++x)
    for (int y = 43; y < 143; ++y) SetMapCell(x, y, 1);
  MapObject& b = fieldState.mapObjects[0];
  uint8_t airborne = 0;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, picture, airborne, kLayoutFallingBlock, kModeBouncing);
  EXPECT_DOUBLE_EQ(b.y, 93);  // at rest it stays
  b.vy = 20;
  CollideWithMap(b.x, b.y, b.vx, b.vy, 0, picture, airborne, kLayoutFallingBlock, kModeBouncing);
  EXPECT_DOUBLE_EQ(b.vy, 7);
  EXPECT_DOUBLE_EQ(b.y, 100);
  for (int x : {50, 100, 149}) {
    EXPECT_EQ(IsMapCellSolid(x, 49), 0) << x;
    EXPECT_EQ(IsMapCellSolid(x, 50), 1) << x;
    EXPECT_EQ(IsMapCellSolid(x, 149), 1) << x;
  }
  EXPECT_EQ(IsMapCellSolid(49, 100), 0);
  EXPECT_EQ(IsMapCellSolid(150, 100), 0);
}

}  // namespace
