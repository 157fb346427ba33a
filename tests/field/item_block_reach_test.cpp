// The pick-ups of stage 0's item blocks, played through the field frame of the stand-in
// game: a player stands under a block, jumps as anyone does (a tap of A, or A held),
// and then walks on to the right, where the pick-up jumped out; she gets it. A popped
// pick-up drifts to the right as it falls, so nothing may stand beside a block to
// catch it where she cannot reach.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/player_state.h"
#include "field/field_frame.h"
#include "field/stage_zero_field.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kRight = 4, kA = 16;
constexpr int kBlockLift = 150;  // a block hangs this far above the ground it is bumped from
constexpr int kHalfHeight = 45;  // the heroine's

// How she jumps: A for one frame, or held until she comes down.
struct Jump {
  const char* name;
  int heldFrames;
};
constexpr Jump kJumps[] = {{"a tap", 1}, {"a held jump", 30}};

class ItemBlockReach : public StageZeroField {
 protected:
  // Stage 0 `area` loaded, its enemies away.
  void EnterQuietArea(int area, std::function<int(int)> pads) {
    EnterArea(area, std::move(pads));
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  }

  // Whether she has the pick-up of item block `index` of `area` after `jump` under it
  // at `offset` pixels from its centre and a walk of two seconds to the right.
  bool GetsThePickUp(int area, size_t index, int offset, const Jump& jump) {
    bool jumping = false;
    int since = 0;  // frames since she began her jump
    EnterQuietArea(area, [&jumping, &since, &jump](int) {
      if (!jumping) return 0;
      if (since++ < jump.heldFrames) return kA;
      if (since < 90) return 0;  // she lands and watches the pick-up come down
      return kRight;
    });
    const MapObject block = fieldState.mapObjects.at(index);
    EXPECT_EQ(block.kind, kItemBlock);
    playerState.heroX = block.x + offset;
    playerState.heroY = block.y + kBlockLift - kHalfHeight - 20;  // she drops onto the ground
    mirte_test::RunFrames(40, [] { RunFieldFrame(); });
    EXPECT_EQ(fieldState.airborne, 0) << "she stands under the block";
    jumping = true;
    mirte_test::RunFrames(90 + 120, [] { RunFieldFrame(); });
    EXPECT_EQ(fieldState.mapObjects.at(index).kind, kEmptyBlock) << "the jump did not bump the block";
    return fieldState.storyFlags[block.id] != 0;
  }
};

// The meadow's first item block, the first a new player meets, and the one of area 5
// that has an empty block beside it too.
TEST_F(ItemBlockReach, AnOrdinaryJumpUnderTheFirstItemBlocksGetsTheirPickUp) {
  constexpr int kAreas[] = {1, 5};
  for (int area : kAreas) {
    EnterQuietArea(area, [](int) { return 0; });
    size_t first = fieldState.mapObjects.size();
    for (size_t i = 0; i < fieldState.mapObjects.size() && first == fieldState.mapObjects.size(); ++i)
      if (fieldState.mapObjects[i].kind == kItemBlock) first = i;
    ASSERT_LT(first, fieldState.mapObjects.size()) << "no item block in area " << area;
    for (const Jump& jump : kJumps) {
      for (int offset : {-15, 15}) {  // anywhere under it
        SCOPED_TRACE("stage 0 area " + std::to_string(area) + ", " + jump.name + " at " + std::to_string(offset) +
                     " from the block's centre");
        EXPECT_TRUE(GetsThePickUp(area, first, offset, jump));
      }
    }
  }
}

}  // namespace
