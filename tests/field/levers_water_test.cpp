// The lever bumped from below: valves turning, the gates of stage 4 area 8 and the water.
#include "field/levers_water.h"

#include <gtest/gtest.h>

#include "field/collision_grid.h"
#include "field/field_test_area.h"
#include "field/stage_map.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

class Levers : public FieldArea {
 protected:
  int Add(int kind, double x, double y, int hw, int hh, int id = 0, int param = 0) {
    MapObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.halfWidth = hw;
    o.halfHeight = hh;
    o.id = id;
    o.param = static_cast<int8_t>(param);
    fieldState.mapObjects.push_back(o);
    const size_t index = fieldState.mapObjects.size() - 1;
    if (kind != kMapObject6) StampMapObject(index);
    return static_cast<int>(index);
  }
  // The lever as object 0, right over the standing heroine.
  void AddLever(int id) { Add(kLeverSwitch, 500, kStandingY - 120, 25, 25, id); }
  void FillTo(int n) {
    while (static_cast<int>(fieldState.mapObjects.size()) < n) Add(kMapObject6, 1900, 50, 0, 0);
  }
};

TEST(LeverValves, EachLeverIdTurnsItsPair) {
  const int expected[5][2] = {{8, 10}, {8, 9}, {7, 10}, {11, 12}, {7, 12}};
  for (int id = 0; id < 5; ++id) {
    int first = -1, second = -1;
    ASSERT_TRUE(LeverValvePair(id, first, second));
    EXPECT_EQ(first, expected[id][0]);
    EXPECT_EQ(second, expected[id][1]);
  }
  int first = 0, second = 0;
  EXPECT_FALSE(LeverValvePair(5, first, second));
  EXPECT_FALSE(LeverValvePair(-1, first, second));
}

TEST_F(Levers, TheLeverTurnsItsValvesAQuarterTurnAndBack) {
  fieldState.stage = 3;
  fieldState.area = 2;
  AddLever(3);
  FillTo(11);
  Add(kValve, 900, 200, 25, 25, 0, 0);   // rising to the right
  Add(kValve, 1400, 200, 25, 25, 0, 1);  // falling to the right
  EXPECT_EQ(IsMapCellSolid(950, 150), 1);
  EXPECT_EQ(IsMapCellSolid(1450, 250), 1);

  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.mapObjects[11].param, 1);
  EXPECT_EQ(fieldState.mapObjects[12].param, 0);
  EXPECT_EQ(IsMapCellSolid(950, 250), 1);  // solid along the new diagonals at once
  EXPECT_EQ(IsMapCellSolid(950, 150), 0);
  EXPECT_EQ(IsMapCellSolid(1450, 150), 1);
  EXPECT_EQ(IsMapCellSolid(1450, 250), 0);
  EXPECT_EQ(kit::FrameCount(), 60);

  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.mapObjects[11].param, 0);
  EXPECT_EQ(fieldState.mapObjects[12].param, 1);
  EXPECT_EQ(IsMapCellSolid(950, 150), 1);
  EXPECT_EQ(IsMapCellSolid(950, 250), 0);
  EXPECT_EQ(fieldState.mapObjects[0].kind, kLeverSwitch);  // the lever never changes
}

TEST_F(Levers, ValvesLaidOverEachOtherKeepEveryBoxOfTheirNewDiagonals) {
  // Valve 12 lies 50 pixels over valve 11: each one's square holds boxes of the other.
  fieldState.stage = 3;
  AddLever(3);
  FillTo(11);
  Add(kValve, 1000, 275, 25, 25, 0, 0);
  Add(kValve, 1000, 225, 25, 25, 0, 0);
  HitLeverSwitch(0);
  for (int k = -100; k <= 100; k += 50) {
    SCOPED_TRACE(k);
    EXPECT_EQ(IsMapCellSolid(1000 + k, 275 + k), 1);  // valve 11 falling to the right
    EXPECT_EQ(IsMapCellSolid(1000 + k, 225 + k), 1);  // valve 12 falling to the right
    if (k == 0) continue;
    EXPECT_EQ(IsMapCellSolid(1000 + k, 275 - k), 0);  // the rising diagonals are gone
    EXPECT_EQ(IsMapCellSolid(1000 + k, 225 - k), 0);
  }
}

TEST_F(Levers, ALeverWithoutItsValvesOnlyJumps) {
  fieldState.stage = 3;
  for (int id : {3, 9}) {
    SCOPED_TRACE(id);
    Start("");
    fieldState.stage = 3;
    AddLever(id);
    FillTo(11);
    Add(kLift, 900, 200, 25, 25);  // object 11 is not a valve: it stays as it is
    HitLeverSwitch(0);
    EXPECT_EQ(fieldState.mapObjects[11].param, 0);
    EXPECT_EQ(IsMapCellSolid(950, 150), 0);
    EXPECT_EQ(kit::FrameCount(), 0);
  }
}

class Gates : public Levers {
 protected:
  // Stage 4 area 8: gates at objects 3, 5 and 11; object 9 holds their place.
  void BuildGates(double gate3X) {
    fieldState.stage = 4;
    fieldState.area = 8;
    AddLever(0);
    FillTo(3);
    Add(kWall, gate3X, 200, 20, 40);
    FillTo(5);
    Add(kWall, 700, 200, 20, 40);
    FillTo(9);
    Add(kMapObject6, 1900, 50, 0, 0, 0, 0);
    FillTo(11);
    Add(kWall, 1000, 200, 20, 40);
  }
};

TEST_F(Gates, TheGatesSlide210RightAndBack) {
  BuildGates(400);
  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.mapObjects[9].param, 1);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[5].x, 910);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[11].x, 1210);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].x, 610);
  EXPECT_EQ(IsMapCellSolid(700, 200), 0);
  EXPECT_EQ(IsMapCellSolid(910, 200), 1);
  EXPECT_EQ(IsMapCellSolid(610, 200), 1);
  EXPECT_EQ(IsMapCellSolid(400, 200), 0);
  EXPECT_EQ(kit::FrameCount(), 60);

  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.mapObjects[9].param, 0);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[5].x, 700);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].x, 400);
  EXPECT_EQ(IsMapCellSolid(700, 200), 1);
  EXPECT_EQ(IsMapCellSolid(910, 200), 0);
}

TEST_F(Gates, GateThreeStopsAtTheLineAndNeverMovesFromLeftOfIt) {
  BuildGates(300);
  HitLeverSwitch(0);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].x, 300);
  EXPECT_EQ(IsMapCellSolid(300, 200), 1);  // its cells never change

  Start("");
  BuildGates(330);
  fieldState.mapObjects[9].param = 1;  // the gates stand right: they go left
  HitLeverSwitch(0);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].x, 323);
  EXPECT_EQ(IsMapCellSolid(330, 200), 0);  // cleared before the slide, not filled again
}

TEST_F(Gates, AnAreaWithoutItsGatesOnlyJumps) {
  fieldState.stage = 4;
  fieldState.area = 8;
  AddLever(0);
  FillTo(6);
  HitLeverSwitch(0);
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(Levers, TheWaterLeverTogglesTheWaterAndItsMessageWaitsForAFreshA) {
  // A held from before the bump does not close the message; the next press does.
  Start("70 A\n5 -\n1 A\n20 -\n");
  fieldState.stage = 4;
  fieldState.area = 5;
  AddLever(0);
  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.waterFlag, 1);
  EXPECT_EQ(kit::FrameCount(), 75);
  EXPECT_EQ(KitProcessMessages(), 0);

  Start("61 -\n1 A\n20 -\n");
  fieldState.stage = 4;
  fieldState.area = 9;
  fieldState.waterFlag = 1;
  AddLever(0);
  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.waterFlag, 0);
  EXPECT_EQ(kit::FrameCount(), 61);
}

TEST_F(Levers, OnOtherStagesTheLeverOnlyJumps) {
  fieldState.stage = 2;
  AddLever(0);
  HitLeverSwitch(0);
  EXPECT_EQ(fieldState.waterFlag, 0);
  EXPECT_EQ(kit::FrameCount(), 0);
  HitLeverSwitch(4);  // outside the list
}

}  // namespace
