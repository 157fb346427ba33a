// The pick-ups of the item blocks of every area, played through the field frame of the
// stand-in game: a player stands under a block, jumps as anyone does (a tap of A, or A
// held), and then walks on to the right, where the pick-up jumped out; she gets it. A
// popped pick-up drifts to the right as it falls, so nothing may stand beside a block to
// catch it where she cannot reach. The blocks are found in the game folder's object
// lists, one test an area.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "field/stage_area_test.h"
#include "flow/new_game.h"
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

struct BlockPlace {
  int x, y;
};

// An area with item blocks, and where its object list puts them.
struct AreaBlocks {
  int stage, area;
  std::vector<BlockPlace> blocks;
};

// Every area of the game folder whose object list holds an item block.
std::vector<AreaBlocks> AreasWithItemBlocks() {
  std::vector<AreaBlocks> out;
  for (const content_test::ObjectRowPlace& row : content_test::GameFolderObjectRows(kItemBlock)) {
    if (out.empty() || out.back().stage != row.stage || out.back().area != row.area)
      out.push_back({row.stage, row.area, {}});
    out.back().blocks.push_back({row.x, row.y});
  }
  return out;
}

void PrintTo(const AreaBlocks& a, std::ostream* out) {
  *out << "stage " << a.stage << " area " << a.area << ", " << a.blocks.size() << " item block(s)";
}

using field_test::StoryPointOfStage;

class ItemBlockReach : public mirte_test::HeadlessTest, public testing::WithParamInterface<AreaBlocks> {
 protected:
  ItemBlockReach() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  // The area of a new game loaded with its pictures, its enemies away; the pad is
  // asked of `pads_`.
  void EnterArea(int stage, int area) {
    Start({.frameLimit = 100000, .padProvider = [this](int frame) { return pads_ ? pads_(frame) : 0; }});
    field_test::EnterStandInArea(stage, area);  // the default keys: A jumps
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  }
  // Whether she has the pick-up of the item block at `place` after `jump` under it at
  // `offset` pixels from its centre and a walk of two seconds to the right.
  bool GetsThePickUp(int stage, int area, const BlockPlace& place, int offset, const Jump& jump) {
    bool jumping = false;
    int since = 0;  // frames since she began her jump
    int flag = -1;  // the pick-up's story flag, set as she takes it
    pads_ = [&jumping, &since, &jump, &flag](int) {
      // The pick-up's banner waits for A: a tap, and she stands.
      if (flag >= 0 && fieldState.storyFlags[flag]) return since++ % 2 ? 0 : kA;
      if (!jumping) return 0;
      if (since++ < jump.heldFrames) return kA;
      if (since < 90) return 0;  // she lands and watches the pick-up come down
      return kRight;
    };
    EnterArea(stage, area);
    size_t index = fieldState.mapObjects.size();
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
      if (fieldState.mapObjects[i].originX == place.x && fieldState.mapObjects[i].originY == place.y) index = i;
    EXPECT_LT(index, fieldState.mapObjects.size()) << "no object at its list's place";
    if (index == fieldState.mapObjects.size()) return false;
    const MapObject block = fieldState.mapObjects[index];
    EXPECT_EQ(block.kind, kItemBlock);
    flag = block.id;
    playerState.heroX = block.x + offset;
    playerState.heroY = block.y + kBlockLift - kHalfHeight - 20;  // she drops onto the ground
    mirte_test::RunFrames(40, [] { RunFieldFrame(); });
    EXPECT_EQ(fieldState.airborne, 0) << "she stands under the block";
    jumping = true;
    mirte_test::RunFrames(90 + 120, [] { RunFieldFrame(); });
    pads_ = nullptr;
    // Her walk may go on out of the area (past the pick-up, or short of it).
    if (fieldState.stage == stage && fieldState.area == area) {
      EXPECT_EQ(fieldState.mapObjects.at(index).kind, kEmptyBlock) << "the jump did not bump the block";
    }
    return fieldState.storyFlags[block.id] != 0;
  }

  std::function<int(int)> pads_;
};

TEST_P(ItemBlockReach, AnOrdinaryJumpUnderEveryItemBlockGetsItsPickUp) {
  const AreaBlocks& a = GetParam();
  for (const BlockPlace& place : a.blocks) {
    for (const Jump& jump : kJumps) {
      for (int offset : {-15, 15}) {  // anywhere under it
        const std::string where = "stage " + std::to_string(a.stage) + " area " + std::to_string(a.area) +
                                  ", the item block at (" + std::to_string(place.x) + ", " + std::to_string(place.y) +
                                  "), " + jump.name + " at " + std::to_string(offset) + " from its centre";
        SCOPED_TRACE(where);
        EXPECT_TRUE(GetsThePickUp(a.stage, a.area, place, offset, jump)) << where << ": she does not get the pick-up";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, ItemBlockReach, testing::ValuesIn(AreasWithItemBlocks()),
                         [](const testing::TestParamInfo<AreaBlocks>& info) {
                           return "Stage" + std::to_string(info.param.stage) + "_" + std::to_string(info.param.area);
                         });

// The list the tests above are made from is the game folder's: it finds the blocks of
// stage 0's meadow and pipe field, which a new player meets first.
TEST(ItemBlockList, FindsTheItemBlocksOfTheGameFolder) {
  const std::vector<AreaBlocks> areas = AreasWithItemBlocks();
  int blocks = 0;
  bool meadow = false, pipeField = false;
  for (const AreaBlocks& a : areas) {
    blocks += static_cast<int>(a.blocks.size());
    meadow = meadow || (a.stage == 0 && a.area == 1);
    pipeField = pipeField || (a.stage == 0 && a.area == 5);
  }
  EXPECT_TRUE(meadow);
  EXPECT_TRUE(pipeField);
  EXPECT_GT(blocks, 10);
}

}  // namespace
