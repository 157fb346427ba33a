// Blocks breaking: the cells, the flag, the list and the flying fragments.
#include "field/breakable_blocks.h"

#include <gtest/gtest.h>

#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_test_area.h"

namespace {

using field_test::FieldArea;

class BreakableBlocks : public FieldArea {
 protected:
  // Pushes the block and makes its whole half-extent box solid, so a break can be checked in both
  // the list and the cells; it returns the block's index, which shifts down once an earlier object
  // leaves the list.
  int AddBlock(int kind, int x, int y, int half, int id) {
    MapObject block;
    block.kind = kind;
    block.x = x;
    block.y = y;
    block.halfWidth = block.halfHeight = half;
    block.id = id;
    fieldState.mapObjects.push_back(block);
    FillMapBox(x, y, half, half, 1);
    return static_cast<int>(fieldState.mapObjects.size()) - 1;
  }
};

TEST_F(BreakableBlocks, ABigBlockBreaksIntoFourFragmentsAndLeavesTheList) {
  AddBlock(kEmptyBlock, 100, 100, 25, 1);
  const int big = AddBlock(kBigBlock, 800, 200, 115, 40);
  AddBlock(kSaveBlock, 1200, 100, 25, 2);
  ShatterBlock(big, 1, 1);

  const BlockFragment* f = fieldState.blockFragments;
  // The four pieces sit 57 pixels either side of the centre (800, 200). The upper two start rising
  // at 10 and the lower two at 5, and each flies sideways at 8 away from the centre.
  const double x[4] = {743, 857, 743, 857}, y[4] = {143, 143, 257, 257};
  const double vx[4] = {-8, 8, -8, 8}, vy[4] = {-10, -10, -5, -5};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f[k].kind, kBigBlock);
    EXPECT_DOUBLE_EQ(f[k].x, x[k]);
    EXPECT_DOUBLE_EQ(f[k].y, y[k]);
    EXPECT_DOUBLE_EQ(f[k].vx, vx[k]);
    EXPECT_DOUBLE_EQ(f[k].vy, vy[k]);
    EXPECT_DOUBLE_EQ(f[k].ay, 0.5);
  }
  // Its 230 x 230 cells are free; the ground under it is not touched.
  EXPECT_EQ(IsMapCellSolid(685, 85), 0);
  // 685 and 914 are the box's first and last columns (800 - 115 and 800 + 114), and 85 and 314 its
  // first and last rows.
  EXPECT_EQ(IsMapCellSolid(914, 314), 0);
  EXPECT_EQ(IsMapCellSolid(800, 400), 1);
  // Flag 40 is the block's id, not its index in the list.
  EXPECT_EQ(fieldState.objectFlags[40], 1);
  ASSERT_EQ(fieldState.mapObjects.size(), 2u);
  EXPECT_EQ(fieldState.mapObjects[1].kind, kSaveBlock);  // the later object moved down one place
  EXPECT_GT(spriteBank.fragmentPicture, 0);
}

TEST_F(BreakableBlocks, EachKindLoadsItsFragmentPicture) {
  EXPECT_STREQ(FragmentPicturePath(kBigBlock), ".\\Graphic\\BigBlockNP.png");
  EXPECT_STREQ(FragmentPicturePath(kHardBigBlock), ".\\Graphic\\BigBlockSP.png");
  EXPECT_STREQ(FragmentPicturePath(kBlastRock), ".\\Graphic\\Bakuhatsu-iwaP.png");
  EXPECT_STREQ(FragmentPicturePath(kFloorBlock), ".\\Graphic\\BlockNP.png");
  EXPECT_EQ(FragmentPicturePath(kEmptyBlock), nullptr);
}

TEST_F(BreakableBlocks, FragmentsRiseThenFallAndDriftSideways) {
  // The fields are kind, x, y, vx, vy and ay, the same order the first test checks them in.
  BlockFragment upper{kBigBlock, 0, 300, 8, -10, 0.5};
  BlockFragment lower{kBigBlock, 0, 300, -8, -5, 0.5};
  double top = 300;
  for (int n = 0; n < 20; ++n) {
    MoveFragment(upper);
    top = std::min(top, upper.y);
  }
  // Each move adds the velocity to the position before ay is added: 300 - (10 + 9.5 + ... + 0.5) =
  // 195. After 20 steps of 0.5, vy is back to 0, and x has gone 20 × 8.
  EXPECT_DOUBLE_EQ(top, 195);  // 105 pixels up in 20 frames
  EXPECT_DOUBLE_EQ(upper.vy, 0);
  EXPECT_DOUBLE_EQ(upper.x, 160);
  for (int n = 0; n < 10; ++n) MoveFragment(lower);
  // The lower piece falls 300 - (5 + 4.5 + ... + 0.5) = 272.5 in 10 frames, and x goes 10 × -8.
  EXPECT_DOUBLE_EQ(lower.y, 272.5);
  EXPECT_DOUBLE_EQ(lower.x, -80);
}

TEST_F(BreakableBlocks, TheBigFragmentsStopOnceOneFallsPastTheLine) {
  const int big = AddBlock(kBigBlock, 800, 560, 40, 3);
  ShatterBlock(big, 1, 1);
  fieldState.fragmentsLive = 1;
  int frames = 0;
  // With 0 as the last argument, ShatterBlock only moves the live pieces. The 200-frame cap ends
  // the loop if they never stop.
  while (fieldState.fragmentsLive && frames < 200) {
    ShatterBlock(0, fieldState.fragmentsLive, 0);
    ++frames;
  }
  EXPECT_EQ(fieldState.fragmentsLive, 0);
  EXPECT_GE(fieldState.blockFragments[2].y, 800);  // a lower piece went first
  const double y = fieldState.blockFragments[0].y;
  ShatterBlock(0, fieldState.fragmentsLive, 0);
  EXPECT_DOUBLE_EQ(fieldState.blockFragments[0].y, y);  // nothing moves any more
}

TEST_F(BreakableBlocks, FloorBurstsFallTogetherAndAFallenOneLeavesTheList) {
  const int first = AddBlock(kFloorBlock, 600, 380, 25, 10);
  // The first break empties the list, so the second block is added at index 0 again.
  ShatterFloorBlock(first, 1, 1);
  const int second = AddBlock(kFloorBlock, 700, 380, 25, 11);
  ShatterFloorBlock(second, 1, 1);
  ASSERT_EQ(fieldState.fragmentBursts.size(), 2u);
  EXPECT_TRUE(fieldState.mapObjects.empty());
  EXPECT_EQ(fieldState.objectFlags[10] + fieldState.objectFlags[11], 2);

  // The first burst falls away; the second takes its place and still moves once.
  fieldState.fragmentBursts[0].pieces[1].y = 900;
  const double before = fieldState.fragmentBursts[1].pieces[0].y;
  // Once burst 0 leaves, the loop's bound drops to 1 and j = 1 ends it. So the second burst's
  // single move has to come from the call made for index 0.
  for (size_t j = 0; j < fieldState.fragmentBursts.size(); ++j) {
    ShatterFloorBlock(static_cast<int>(j), fieldState.fragmentBursts[j].live, 0);
  }
  ASSERT_EQ(fieldState.fragmentBursts.size(), 1u);
  EXPECT_DOUBLE_EQ(fieldState.fragmentBursts[0].pieces[0].y, before - 10);
  // Its first piece starts 12 pixels left of x 700, then moves 8 left and 10 up in that one frame.
  EXPECT_DOUBLE_EQ(fieldState.fragmentBursts[0].pieces[0].x, 700 - 12 - 8);
}

TEST_F(BreakableBlocks, BreakingOutsideTheListDoesNothing) {
  AddBlock(kBigBlock, 800, 200, 115, 4);
  // Index 3 lies past the one-object list, and -2 is negative. None of these calls may remove the
  // block or set its flag 4.
  ShatterBlock(3, 1, 1);
  ShatterFloorBlock(-2, 1, 1);
  ShatterFloorBlock(5, 1, 0);
  EXPECT_EQ(fieldState.mapObjects.size(), 1u);
  EXPECT_EQ(fieldState.objectFlags[4], 0);
}

}  // namespace
