// Stage objects swinging on their paths, and the blocks bumped from below.
#include "field/map_objects.h"

#include <gtest/gtest.h>

#include "field/field_test_area.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

// One object's start and what the test expects after a number of MoveMapObjects calls, one call a
// frame, with places measured from an origin of (300, 200).
struct MotionCase {
  const char* name;
  int kind;
  double vx, vy;
  int rangeX, rangeY;
  int bump;    // bumpCounter at the start
  int frames;
  double dx, dy;      // from the origin after the frames
  double vxAfter, vyAfter;
};

TEST(MapObjectMotion, EachObjectSwingsBetweenItsOriginAndItsRange) {
  // As the cases trace it, at 3 a frame 33 frames reach 99, still inside a range of 100, and the
  // 34th reaches 102 and flips the speed; at 7 a frame the 15th frame reaches 105. At 1 a frame
  // with a range of 60 it turns on reaching 60 exactly, so reaching the range is enough, and
  // reaching the origin again turns it back.
  const MotionCase cases[] = {
      {"3 a frame turns 102 right of its origin", kLift, 3, 0, 100, 0, 0, 34, 102, 0, -3, 0},
      {"and comes back to the origin exactly, turning again", kLift, 3, 0, 100, 0, 0, 68, 0, 0, 3, 0},
      {"7 a frame turns at 105", kLift, 7, 0, 100, 0, 0, 15, 105, 0, -7, 0},
      {"-2 a frame swings 50 to the left", kLift, -2, 0, 50, 0, 0, 25, -50, 0, 2, 0},
      {"and back", kLift, -2, 0, 50, 0, 0, 50, 0, 0, -2, 0},
      {"a lift swings up and down", kLift, 0, 1, 0, 60, 0, 60, 0, 60, 0, -1},
      {"no speed never moves, whatever its range", kEmptyBlock, 0, 0, 100, 100, 0, 40, 0, 0, 0, 0},
      {"a push block is left to gravity", kPushBlock, 3, 2, 100, 100, 0, 10, 0, 0, 3, 2},
      {"a bumped block is 20 up after five frames", kItemBlock, 0, 0, 0, 0, 1, 5, 0, -20, 0, 0},
      {"and back in place after ten", kItemBlock, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty field state, so this object is the only one in the list; the
    // reset after the loop leaves it empty for the tests that follow.
    fieldState = FieldState{};
    MapObject o;
    o.kind = c.kind;
    o.x = o.originX = 300;
    o.y = o.originY = 200;
    o.vx = c.vx;
    o.vy = c.vy;
    o.rangeX = c.rangeX;
    o.rangeY = c.rangeY;
    o.bumpCounter = static_cast<uint8_t>(c.bump);
    fieldState.mapObjects.push_back(o);
    for (int n = 0; n < c.frames; ++n) MoveMapObjects();
    const MapObject& moved = fieldState.mapObjects[0];
    EXPECT_NEAR(moved.x - 300, c.dx, 1e-9);
    EXPECT_NEAR(moved.y - 200, c.dy, 1e-9);
    EXPECT_DOUBLE_EQ(moved.vx, c.vxAfter);  // a zero speed only changes its sign
    EXPECT_DOUBLE_EQ(moved.vy, c.vyAfter);
  }
  fieldState = FieldState{};
}

TEST(MapObjectMotion, ABumpRunsItsTenFramesOnce) {
  fieldState = FieldState{};
  MapObject block;
  block.kind = kEmptyBlock;
  block.y = 100;
  block.bumpCounter = 1;
  fieldState.mapObjects.push_back(block);
  // Entry n is the block's y after n frames: 4 up a frame for five frames, to 80, then 4 down a
  // frame back to 100.
  const double expected[11] = {100, 96, 92, 88, 84, 80, 84, 88, 92, 96, 100};
  for (int n = 1; n <= 10; ++n) {
    MoveMapObjects();
    EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].y, expected[n]) << "frame " << n;
  }
  // The counter is back to zero after the tenth frame, so the eleventh call leaves the block where
  // it is.
  EXPECT_EQ(fieldState.mapObjects[0].bumpCounter, 0);
  MoveMapObjects();
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].y, 100);
  fieldState = FieldState{};
}

class BumpedBlocks : public FieldArea {
 protected:
  // Adds a block with half extents of 25 (a 50 by 50 box) at x 500, its centre 120 above
  // kStandingY, and returns its index in the object list.
  int AddBlock(int kind, int param, int id) {
    MapObject block;
    block.kind = kind;
    block.x = 500;
    block.y = kStandingY - 120;
    block.halfWidth = block.halfHeight = 25;
    block.param = static_cast<int8_t>(param);
    block.id = id;
    block.pictures = {KitMakeImage(100, 100)};
    fieldState.mapObjects.push_back(block);
    return static_cast<int>(fieldState.mapObjects.size()) - 1;
  }
};

TEST_F(BumpedBlocks, AnEmptyBlockOnlyJumps) {
  int i = AddBlock(kEmptyBlock, 0, 0);
  BumpItemBlock(i);
  EXPECT_EQ(fieldState.mapObjects[i].bumpCounter, 1);
  EXPECT_TRUE(fieldState.fieldItems.empty());
}

TEST_F(BumpedBlocks, AnItemBlockPopsItsItemOnceAndIsEmptyAtOnce) {
  int i = AddBlock(kItemBlock, 2, 77);
  const int oldPicture = fieldState.mapObjects[i].pictures[0];
  BumpItemBlock(i);
  const MapObject& block = fieldState.mapObjects[i];
  EXPECT_EQ(block.kind, kEmptyBlock);
  EXPECT_NE(block.pictures[0], oldPicture);
  ASSERT_EQ(fieldState.fieldItems.size(), 1u);
  const FieldItem& item = fieldState.fieldItems[0];
  EXPECT_EQ(item.kind, kFieldItemItem);
  // The item's id is taken from the block's param, and its flag from the block's id.
  EXPECT_EQ(item.id, 2);
  EXPECT_EQ(item.flag, 77);
  EXPECT_DOUBLE_EQ(item.x, 500);
  // The item appears 50 above the block's centre (kStandingY - 120 - 50) and flies up and to the
  // right at 4 and -15.
  EXPECT_DOUBLE_EQ(item.y, kStandingY - 170);
  EXPECT_DOUBLE_EQ(item.vx, 4.0);
  EXPECT_DOUBLE_EQ(item.vy, -15.0);
  EXPECT_GT(item.picture, 0);  // the large peach

  // Now an empty block, it pops nothing; its bump counter reads 2 after two bumps with no frame
  // run between them.
  BumpItemBlock(i);  // a second bump only makes it jump
  EXPECT_EQ(fieldState.fieldItems.size(), 1u);
  EXPECT_EQ(fieldState.mapObjects[i].bumpCounter, 2);
}

// Each bumped block of these kinds gives exactly one pick-up whose id is the block's param. It
// gets a picture only for a param that has one, and the block becomes empty.
TEST_F(BumpedBlocks, EachFullBlockGivesItsKindOfPickUp) {
  struct Case {
    int kind, param;
    uint8_t itemKind;
    bool picture;
  } cases[] = {
      {kHiddenItemBlock, 3, kFieldItemKey, true},
      {kHiddenItemBlock, 5, kFieldItemKey, false},  // no badge fragment 5
      {kItemBlock, 6, kFieldItemItem, true},
      {kItemBlock, 9, kFieldItemItem, false},      // no item type 9
      {kBadgeBlock, 4, kFieldItemBadge, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " param " << c.param);
    fieldState.fieldItems.clear();
    int i = AddBlock(c.kind, c.param, 5);
    BumpItemBlock(i);
    ASSERT_EQ(fieldState.fieldItems.size(), 1u);
    EXPECT_EQ(fieldState.fieldItems[0].kind, c.itemKind);
    EXPECT_EQ(fieldState.fieldItems[0].id, c.param);
    EXPECT_EQ(fieldState.fieldItems[0].picture > 0, c.picture);
    EXPECT_EQ(fieldState.mapObjects[i].kind, kEmptyBlock);
  }
}

// The list holds only index 0, so 1, -1, 4 and 9 are all outside it. There is no item and no
// change of kind, and FrameCount staying 0 shows that no frame ran.
TEST_F(BumpedBlocks, AnIndexOutsideTheListChangesNothing) {
  AddBlock(kItemBlock, 1, 0);
  BumpItemBlock(1);
  BumpItemBlock(-1);
  UseHealBlock(4);
  RunBlockBump(9);
  EXPECT_TRUE(fieldState.fieldItems.empty());
  EXPECT_EQ(fieldState.mapObjects[0].kind, kItemBlock);
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(BumpedBlocks, TheHealBlockFillsSpiritAtOnceAndHitPointsAPointAFrame) {
  struct Case {
    int hp, maxHp, hpAfter;
  } cases[] = {
      {3, 10, 10},   // the seven points come in the first seven frames
      {10, 10, 10},  // already full: the pose still shows 61 frames
      {12, 10, 12},  // above the maximum: it ends like a full one, nothing taken away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " of " << c.maxHp);
    // A fresh start for each case, so every case's frame count starts from zero.
    Start("");
    int i = AddBlock(kHealBlock, 0, 0);
    playerState.hp = c.hp;
    playerState.maxHp = c.maxHp;
    playerState.spirit = 0.5;
    playerState.maxSpirit = 5;
    // Spirit goes from 0.5 to its maximum of 5 at once. Hit points rise one a frame, so 3 of 10 is
    // full after seven frames.
    UseHealBlock(i);
    EXPECT_EQ(playerState.hp, c.hpAfter);
    EXPECT_DOUBLE_EQ(playerState.spirit, 5);
    EXPECT_EQ(kit::FrameCount(), 61);  // she stood already: no landing frames
    EXPECT_EQ(fieldState.mapObjects[i].kind, kHealBlock);  // it can be used again
  }
}

// She starts 40 above the ground, rising at 6 a frame. The loop runs frames until she lands, more
// than 5 of them, and sets the block back to its starting y.
TEST_F(BumpedBlocks, TheBumpLoopLandsTheHeroineAndPutsTheBlockBack) {
  int i = AddBlock(kLeverSwitch, 0, 0);
  playerState.heroY = kStandingY - 40;
  playerState.heroVy = -6;
  RunBlockBump(i);
  EXPECT_DOUBLE_EQ(playerState.heroY, kStandingY);
  EXPECT_EQ(fieldState.airborne, 0);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[i].y, kStandingY - 120);
  EXPECT_GT(kit::FrameCount(), 5);
}

TEST_F(BumpedBlocks, TheBumpLoopCapsTheFallAt32AndEndsBelowTheMap) {
  int i = AddBlock(kLeverSwitch, 0, 0);
  // Over a hole with nothing below: she falls out of the map and the loop lets go.
  for (int x = 450; x < 550; ++x)
    for (int y = 0; y < 600; ++y) SetMapCell(x, y, 0);
  // A fall speed of 31 grows in the loop and is held at 32. With the columns x 450 to 549 cleared
  // down to row 599 she drops out of the map, so the falling flag is set and the loop ends with
  // her at least 900 down.
  playerState.heroVy = 31;
  RunBlockBump(i);
  EXPECT_DOUBLE_EQ(playerState.heroVy, 32);
  EXPECT_EQ(fieldState.falling, 1);
  EXPECT_GE(playerState.heroY, 900);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[i].y, kStandingY - 120);
}

TEST_F(BumpedBlocks, ClosingTheWindowEndsTheBumpLoop) {
  // A pad script of three frames and then no more. Starting 5000 above the map she would still be
  // falling, so a frame count of 3 shows that the loop stopped when the window closed.
  Start("3 -\n");
  int i = AddBlock(kLeverSwitch, 0, 0);
  for (int x = 450; x < 550; ++x)
    for (int y = 0; y < 600; ++y) SetMapCell(x, y, 0);
  playerState.heroY = -5000;  // a long way to fall
  RunBlockBump(i);
  EXPECT_EQ(kit::FrameCount(), 3);
}

}  // namespace
