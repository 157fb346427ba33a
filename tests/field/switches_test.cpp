// Switches pressing, their events on the objects of fixed places, the colour order
// and the colour switch's gates.
#include "field/switches.h"

#include <gtest/gtest.h>

#include "field/collision_grid.h"
#include "field/stage_data.h"
#include "field/field_test_area.h"
#include "support/heroine_box.h"

namespace {

using field_test::FieldArea;

class Switches : public FieldArea {
 protected:
  // An object with its box stamped solid.
  int Add(int kind, double x, double y, int hw, int hh, int id = 0, int param = 0) {
    MapObject o;
    o.kind = kind;
    o.x = o.originX = static_cast<int32_t>(x);
    o.y = o.originY = static_cast<int32_t>(y);
    o.halfWidth = hw;
    o.halfHeight = hh;
    o.id = id;
    o.param = static_cast<int8_t>(param);
    o.pictures = {KitMakeImage(2 * hw, 2 * hh)};
    fieldState.mapObjects.push_back(o);
    FillMapBox(static_cast<int>(x), static_cast<int>(y), hw, hh, 1);
    return static_cast<int>(fieldState.mapObjects.size()) - 1;
  }
  // Inert fillers up to (not including) place n.
  void FillTo(int n) {
    while (static_cast<int>(fieldState.mapObjects.size()) < n) Add(kMapObject6, 1900, 50, 0, 0);
  }
  int AddSwitch(int id, int colour = 0) { return Add(kSwitch, 300, 375, 25, 25, id, colour); }
};

struct RaiseCase {
  int id;
  int gate;      // the object the event raises
  double rise;   // how far it ends up
  bool flagged;  // the gate's objectFlags entry is set
  int frames;
};

TEST_F(Switches, EachEventRaisesItsGateAtItsFixedPlace) {
  const RaiseCase cases[] = {
      {4, 2, 120, true, 60}, {8, 1, 120, true, 60}, {5, 3, 120, true, 120},
      {37, 9, 120, true, 90}, {18, 2, 180, false, 60}, {20, 1, 180, false, 60},
  };
  for (const RaiseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch id " << c.id);
    Start("");
    FillTo(c.gate);
    Add(kLattice, 800, 200, 20, 200, 100 + c.gate);
    FillTo(10);
    const int button = AddSwitch(c.id);
    const int32_t scrollX = fieldState.scrollX;
    PressFieldSwitch(button);

    const MapObject& gate = fieldState.mapObjects[c.gate];
    EXPECT_DOUBLE_EQ(gate.y, 200 - c.rise);
    EXPECT_EQ(fieldState.objectFlags[100 + c.gate], c.flagged ? 1 : 0);
    EXPECT_EQ(fieldState.objectFlags[c.id], 1);
    EXPECT_EQ(kit::FrameCount(), c.frames);
    EXPECT_EQ(fieldState.mapObjects[button].kind, kPressedSwitch);
    EXPECT_EQ(IsMapCellSolid(300, 375), 0);  // a pressed switch is not solid
    EXPECT_EQ(IsMapCellSolid(800, 390), 0);  // the gate's lowest row is open
    if (c.id == 18 || c.id == 20) {
      EXPECT_EQ(IsMapCellSolid(800, 219), 1);  // the tall gate's upper part stays
      EXPECT_EQ(IsMapCellSolid(800, 220), 0);
    }
    if (c.id != 5 && c.id != 37) {
      EXPECT_EQ(fieldState.scrollX, scrollX);  // the shake ends where it began
    }
  }
}

TEST_F(Switches, Id5PansToItsGateAtTheMapsRightEdgeFirst) {
  // The 2000 x 600 map: from the scroll (40, 120) the pan steps (2000 - 40 - 640) / 60
  // = 22 across and (300 - (600 - 240)) / 60 = -1 down a frame for 60 frames, ending
  // at (1360, 60), with the gate, object 3 at y 300, 240 rows below the window's top;
  // the shake that follows ends where it began.
  FillTo(3);
  Add(kLattice, 1800, 300, 20, 60, 103);
  FillTo(10);
  fieldState.scrollX = 40;
  fieldState.scrollY = 120;
  PressFieldSwitch(AddSwitch(5));
  EXPECT_EQ(fieldState.scrollX, 1360);
  EXPECT_EQ(fieldState.scrollY, 60);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].y, 300 - 120);
  EXPECT_EQ(kit::FrameCount(), 120);
}

TEST_F(Switches, Id37AlsoOpensObjectTwo) {
  FillTo(2);
  Add(kLattice, 600, 200, 20, 100, 50);
  FillTo(9);
  Add(kLattice, 800, 200, 20, 100, 51);
  PressFieldSwitch(AddSwitch(37));
  EXPECT_EQ(fieldState.objectFlags[50], 1);
  EXPECT_EQ(fieldState.objectFlags[51], 1);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 200);  // only its flag: it opens when the area loads again
}

TEST_F(Switches, EventsOfAnAreaWithoutTheirObjectsOnlyPressTheSwitch) {
  for (int id : {4, 5, 8, 11, 14, 18, 20, 24, 37, 6}) {
    SCOPED_TRACE(testing::Message() << "switch id " << id);
    Start("");
    const int button = AddSwitch(id);
    PressFieldSwitch(button);
    EXPECT_EQ(fieldState.mapObjects.size(), 1u);
    EXPECT_EQ(fieldState.mapObjects[button].kind, kPressedSwitch);
    EXPECT_EQ(IsMapCellSolid(300, 375), 0);
    if (id != 11) {
      EXPECT_EQ(kit::FrameCount(), 0);
    }
  }
}

TEST_F(Switches, OnlyASwitchIsPressed) {
  const int colour = Add(kColourSwitch, 300, 375, 25, 25, 4);
  PressFieldSwitch(colour);
  PressFieldSwitch(7);
  EXPECT_EQ(fieldState.mapObjects[colour].kind, kColourSwitch);
  EXPECT_EQ(fieldState.objectFlags[4], 0);
}

TEST_F(Switches, TheSleeveBarAndThePipeEventsPlaceTheirObjects) {
  PressFieldSwitch(AddSwitch(13));
  ASSERT_EQ(fieldState.mapObjects.size(), 2u);
  const MapObject& bar = fieldState.mapObjects[1];
  EXPECT_EQ(bar.kind, kSleeveBar);
  EXPECT_DOUBLE_EQ(bar.x, 295);
  EXPECT_DOUBLE_EQ(bar.y, 60);
  EXPECT_EQ(IsMapCellSolid(295, 60), 1);
  EXPECT_EQ(IsMapCellSolid(300, 375), 0);  // the switch's own box, found again after the list grew

  Start("");
  FillTo(2);
  Add(kPipe, 900, 400, 50, 100);
  fieldState.scrollX = 0;
  PressFieldSwitch(AddSwitch(14));
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 250);
  EXPECT_EQ(IsMapCellSolid(900, 160), 1);  // the upper half of its new place
  EXPECT_EQ(fieldState.scrollX, 540);  // 9.67 a frame, truncated each frame: short of 580
  EXPECT_EQ(kit::FrameCount(), 90);
}

// The events that fill cells where she may stand (a switch struck by the thrown hammer
// from afar): the sleeve bar appearing round her, the pipe rising to row 250 under her.
// She is put out of the new cells; her box holds none once the event is over.
TEST_F(Switches, TheSleeveBarAndThePipeNeverCloseOnHer) {
  struct Case {
    int id;
    double heroX, heroY;  // where she stands as the switch is struck
  };
  const Case cases[] = {
      {13, 295, 60},   // in the air where the bar appears
      {14, 900, 205},  // where she stands on a hill top at row 250, the pipe coming up there
      {14, 940, 205},  // the same, over its right half
  };
  for (const Case& c : cases) {
    Start("");
    FillTo(2);
    Add(kPipe, 900, 400 + 300, 50, 100);  // under the ground until the event raises it
    playerState.heroX = c.heroX;
    playerState.heroY = c.heroY;
    ASSERT_EQ(mirte_test::SolidCellsInHerBox(), "") << "event " << c.id;
    PressFieldSwitch(AddSwitch(c.id));
    EXPECT_EQ(mirte_test::SolidCellsInHerBox(), "") << "event " << c.id << ", she stood at (" << c.heroX << ", "
                                                    << c.heroY << ")";
  }
}

TEST_F(Switches, Id11BringsTheFirstPickUpIntoView) {
  FieldItem item;
  item.y = 100;
  fieldState.fieldItems.push_back(item);
  fieldState.scrollX = 600;
  fieldState.scrollY = 0;
  PressFieldSwitch(AddSwitch(11));
  EXPECT_DOUBLE_EQ(fieldState.fieldItems[0].y, 546);
  EXPECT_EQ(fieldState.scrollX, 0);
  EXPECT_EQ(fieldState.scrollY, 300);  // 5.1 a frame, truncated: short of 306
  EXPECT_EQ(kit::FrameCount(), 90);
}

TEST(SwitchOrder, OnlyGreenPurpleRedBlueOpensTheBall) {
  EXPECT_TRUE(IsPartyBallOrder({kSwitchGreen, kSwitchPurple, kSwitchRed, kSwitchBlue}));
  EXPECT_FALSE(IsPartyBallOrder({kSwitchPurple, kSwitchGreen, kSwitchRed, kSwitchBlue}));
  EXPECT_FALSE(IsPartyBallOrder({kSwitchGreen, kSwitchPurple, kSwitchRed}));
  EXPECT_FALSE(IsPartyBallOrder({kSwitchGreen, kSwitchPurple, kSwitchRed, kSwitchBlue, kSwitchBlue}));
}

class ColourOrder : public Switches {
 protected:
  // Stage 4 area 6: object 2 the floor line, 3 to 6 the blue, red, green and purple
  // switches, 7 the party ball, 8 its prize; field enemy 0 waits inside the ball.
  void BuildPuzzle() {
    fieldState.stage = 4;
    fieldState.area = 6;
    FillTo(2);
    Add(kMapObject6, 1200, 380, 0, 0);
    for (int colour = 0; colour < 4; ++colour) Add(kSwitch, 300 + 60 * colour, 375, 25, 25, 24, colour);
    Add(kPartyBall, 1000, 100, 0, 0, 60);
    Add(kEmptyBlock, 1000, 60, 25, 25);
    FieldEnemy guard;
    guard.kind = 32;
    guard.state = 0;
    fieldState.fieldEnemies.push_back(guard);
    fieldState.fieldEnemyCount = 1;
  }
  int BallPicture() const { return fieldState.mapObjects[7].pictures[0]; }
};

TEST_F(ColourOrder, TheRightOrderOpensTheBallAndDropsThePrize) {
  BuildPuzzle();
  const int closed = BallPicture();
  const int presses[4] = {5, 6, 4, 3};  // green, purple, red, blue
  for (int k = 0; k < 3; ++k) {
    PressFieldSwitch(presses[k]);
    EXPECT_EQ(switchOrder.size(), static_cast<size_t>(k + 1));
    EXPECT_EQ(BallPicture(), closed);
    EXPECT_EQ(kit::FrameCount(), 180 * (k + 1));  // the pan and the drum roll every time
  }
  PressFieldSwitch(presses[3]);
  EXPECT_TRUE(switchOrder.empty());
  EXPECT_NE(BallPicture(), closed);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[8].y, 380);  // dropped onto object 2's line
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 0);
  EXPECT_EQ(fieldState.objectFlags[24], 0);  // the puzzle's switches are pressed only for this visit
  EXPECT_EQ(kit::FrameCount(), 4 * 180 + 60);
  for (int k = 3; k <= 6; ++k) EXPECT_EQ(fieldState.mapObjects[k].kind, kPressedSwitch);
}

TEST_F(ColourOrder, AWrongOrderReleasesTheGuardAndClosesTheBall) {
  BuildPuzzle();
  for (int button : {3, 4, 5, 6}) PressFieldSwitch(button);
  EXPECT_TRUE(switchOrder.empty());
  const FieldEnemy& guard = fieldState.fieldEnemies[0];
  EXPECT_EQ(guard.state, 1);
  EXPECT_DOUBLE_EQ(guard.x, 1000);
  EXPECT_GT(guard.y, 120);  // it fell out of the ball
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[8].y, 60);
  EXPECT_EQ(kit::FrameCount(), 4 * 180 + 60);
}

TEST_F(ColourOrder, LoadingTheAreaStartsTheOrderAgain) {
  switchOrder = {kSwitchGreen, kSwitchPurple};
  fieldState.stage = 4;
  fieldState.area = 6;
  LoadStageData(0);
  EXPECT_TRUE(switchOrder.empty());
}

class ColourSwitch : public Switches {
 protected:
  // Object 3 a gate hanging from above, object 4 a gate 200 wide standing on the ground.
  void BuildGates(int id) {
    FillTo(3);
    Add(kWall, 600, 150, 20, 60);
    Add(kWall, 1000, 340, 100, 60);
    button_ = Add(kColourSwitch, 300, 375, 25, 25, id, 0);
  }
  int button_ = 0;
};

TEST_F(ColourSwitch, Id0DropsOneGateAndSlidesTheOtherAndBack) {
  BuildGates(0);
  const int32_t scrollX = fieldState.scrollX;
  ToggleColourSwitch(button_);
  EXPECT_EQ(fieldState.mapObjects[button_].param, 1);  // blue
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].y, 270);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[4].x, 820);
  EXPECT_EQ(IsMapCellSolid(600, 320), 1);   // the dropped gate's new lower part
  EXPECT_EQ(IsMapCellSolid(600, 100), 1);   // its upper cells stay
  EXPECT_EQ(IsMapCellSolid(1050, 340), 0);  // where the sliding gate was
  EXPECT_EQ(IsMapCellSolid(750, 340), 1);   // where it is now
  EXPECT_EQ(fieldState.scrollX, scrollX);
  EXPECT_EQ(kit::FrameCount(), 60);

  ToggleColourSwitch(button_);
  EXPECT_EQ(fieldState.mapObjects[button_].param, 0);  // red again
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].y, 150);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[4].x, 1000);
  EXPECT_EQ(IsMapCellSolid(600, 320), 0);
  EXPECT_EQ(IsMapCellSolid(1050, 340), 1);
  EXPECT_EQ(IsMapCellSolid(750, 340), 0);
}

// Struck from afar (a throw, the doll), the colour switch brings its gates down onto her
// or slides one over where she stands: she is put out of their cells once they have come.
TEST_F(ColourSwitch, ItsGatesNeverCloseOnHer) {
  for (double x : {600.0, 800.0, 880.0}) {  // under the hanging gate; where the other slides to
    Start("");
    BuildGates(0);
    playerState.heroX = x;
    ASSERT_EQ(mirte_test::SolidCellsInHerBox(), "");
    ToggleColourSwitch(button_);
    EXPECT_EQ(mirte_test::SolidCellsInHerBox(), "") << "she stood at x " << x;
  }
}

TEST_F(ColourSwitch, OtherIdsOnlyChangeColour) {
  BuildGates(2);
  ToggleColourSwitch(button_);
  EXPECT_EQ(fieldState.mapObjects[button_].param, 1);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[4].x, 1000);
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(ColourSwitch, OneThrowOfTheHammerStrikesOnce) {
  BuildGates(2);
  FieldState& f = fieldState;
  f.shotAlive = 1;
  f.shotX = 280;
  f.shotY = 375;
  f.shotVx = 15;
  ToggleColourSwitch(button_);
  f.shotVx = 14;  // the same throw, still overlapping the switch
  ToggleColourSwitch(button_);
  EXPECT_EQ(f.mapObjects[button_].param, 1);
  f.shotVx = 19;  // a new throw
  ToggleColourSwitch(button_);
  EXPECT_EQ(f.mapObjects[button_].param, 0);
  f.shotAlive = 0;  // partner 1's shot
  ToggleColourSwitch(button_);
  EXPECT_EQ(f.mapObjects[button_].param, 1);
}

TEST_F(ColourSwitch, GatesMissingFromTheAreaAreLeftAlone) {
  button_ = Add(kColourSwitch, 300, 375, 25, 25, 0, 0);
  ToggleColourSwitch(button_);
  EXPECT_EQ(fieldState.mapObjects[button_].param, 1);
  EXPECT_EQ(kit::FrameCount(), 0);
  ToggleColourSwitch(-1);
  ToggleColourSwitch(3);
}

}  // namespace
