// Blocks broken during a field frame: every block the hammer's swing reaches breaks,
// and every floor block under a drop attack, also when they stand side by side in the
// object list (a broken block leaves the list and the next one takes its place).
#include <gtest/gtest.h>

#include <vector>

#include "field/field_input.h"
#include "field_test_area.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

class BreakingInTheFrame : public FieldArea {
 protected:
  // A block of `kind` centred at (x, y) whose picture is `size` pixels square (a
  // half extent of size / 4 in the field), with flag `id`.
  void Add(int kind, double x, double y, int size, int id) {
    MapObject block;
    block.kind = kind;
    block.x = x;
    block.y = y;
    block.halfWidth = block.halfHeight = size / 4;
    block.pictures = {KitMakeImage(size, size)};
    block.id = id;
    fieldState.mapObjects.push_back(block);
  }
  std::vector<int> IdsLeft() const {
    std::vector<int> ids;
    for (const MapObject& o : fieldState.mapObjects) ids.push_back(o.id);
    return ids;
  }
};

TEST_F(BreakingInTheFrame, OneSwingBreaksTwoBigBlocksSideBySide) {
  // Half extents 20: near edges 10 and 50 pixels ahead of her (reach 65), the third
  // 130 pixels ahead; all sit on the ground level with her feet.
  Add(kBigBlock, 530, kStandingY + 20, 80, 11);
  Add(kBigBlock, 570, kStandingY + 20, 80, 12);
  Add(kBigBlock, 650, kStandingY + 20, 80, 13);
  playerState.heroAction = kHammerSwing;
  fieldState.actionTimer = 8;
  RunFieldFrame();
  EXPECT_EQ(IdsLeft(), std::vector<int>{13});
  EXPECT_EQ(fieldState.objectFlags[11], 1);
  EXPECT_EQ(fieldState.objectFlags[12], 1);
  EXPECT_EQ(fieldState.objectFlags[13], 0);
  EXPECT_EQ(fieldState.fragmentsLive, 1);
}

TEST_F(BreakingInTheFrame, OneDropBreaksTwoFloorBlocksSideBySide) {
  // Half extents 10, resting on the ground: two under her falling feet, one 100
  // pixels aside.
  Add(kFloorBlock, 490, 390, 40, 21);
  Add(kFloorBlock, 510, 390, 40, 22);
  Add(kFloorBlock, 600, 390, 40, 23);
  playerState.heroY = 340;
  playerState.heroAction = kDropAttack;
  fieldState.actionTimer = 12;
  RunFieldFrame();
  EXPECT_EQ(IdsLeft(), std::vector<int>{23});
  EXPECT_EQ(fieldState.objectFlags[21], 1);
  EXPECT_EQ(fieldState.objectFlags[22], 1);
  EXPECT_EQ(fieldState.objectFlags[23], 0);
  EXPECT_EQ(fieldState.fragmentBursts.size(), 2u);
}

}  // namespace
