// Where the save blocks hang: a save block asks "セーブしますか？" whenever a jump under it
// bumps it, so it hangs where a player stops for it, over flat ground, and never where the
// way on needs a jump. For every save block of every area, as the area loads: the ground
// under it, and within a run-up of the place where a jump bumps it, is level with the
// ground under it: no step or ledge she can jump onto, no pit or drop to jump over or back
// up from. Walls higher than any jump are no way on and do not count. Nor does one hang
// where she stands, to bump it, inside a band of the map's edge that leads out of the
// area: walking to it she would leave. And where she stands to bump it, with the camera on
// her, the block stands whole on the screen, under the HP strip's band; in the town, each
// building's room shows a save block whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using Place = std::pair<int, int>;

// A held jump rises for 23 frames, from 11.5 pixels a frame down by 0.5 a frame: 138
// pixels, the highest step her feet get onto.
constexpr int kJumpRise = 138;
// The way she walks (4 pixels a frame) while she rises: a jump started that far before
// a step or a gap still clears it.
constexpr int kRunUp = 23 * 4;

class SaveBlockGround : public mirte_test::HeadlessTest, public testing::WithParamInterface<Place> {
 protected:
  SaveBlockGround() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  void EnterArea(int stage, int area) {
    Start({.frameLimit = 100000});
    field_test::EnterStandInArea(stage, area);
  }

  static bool Solid(int x, int row) { return IsMapCellSolid(float(x), float(row)) != 0; }

  // Half the width of her collision box.
  static int HeroHalfWidth() {
    int w = 0, h = 0;
    KitGetImageSize(spriteBank.heroinePoses[kStandingPose].at(0), &w, &h);
    return (w / 4) / 4;
  }

  // Half the height of her collision box.
  static int HeroHalfHeight() {
    int w = 0, h = 0;
    KitGetImageSize(spriteBank.heroinePoses[kStandingPose].at(0), &w, &h);
    return (h / 4) / 2;
  }

  // Where a block's box lies off the screen's rectangle (x0, y0)-(x1, y1) with the camera
  // at (sx, sy), or "" when it lies within.
  static std::string OffTheScreen(const MapObject& block, int sx, int sy, int x0, int y0, int x1, int y1) {
    const int left = static_cast<int>(block.x) - block.halfWidth - sx, right = static_cast<int>(block.x) + block.halfWidth - sx;
    const int top = static_cast<int>(block.y) - block.halfHeight - sy, bottom = static_cast<int>(block.y) + block.halfHeight - sy;
    std::string where;
    if (left < x0) where += " its left edge at x " + std::to_string(left);
    if (right > x1) where += " its right edge at x " + std::to_string(right);
    if (top < y0) where += " its top at y " + std::to_string(top);
    if (bottom > y1) where += " its foot at y " + std::to_string(bottom);
    return where;
  }

  // The first ground top (a solid cell under a free one) in column x at or below `from`;
  // -1 when there is none.
  static int TopFrom(int x, int from) {
    for (int row = std::max(from, 1); row < fieldState.mapHeight; ++row)
      if (Solid(x, row) && !Solid(x, row - 1)) return row;
    return -1;
  }
};

TEST_P(SaveBlockGround, NoSaveBlockHangsWhereTheWayOnNeedsAJump) {
  const auto [stage, area] = GetParam();
  EnterArea(stage, area);
  const int heroHalfWidth = HeroHalfWidth();
  const std::vector<MapObject> objects = fieldState.mapObjects;
  for (const MapObject& block : objects) {
    if (block.kind != kSaveBlock) continue;
    const int bx = static_cast<int>(block.x);
    const int ground = TopFrom(bx, static_cast<int>(block.y) + block.halfHeight);
    const std::string where = "stage " + std::to_string(stage) + " area " + std::to_string(area) +
                              ", the save block at (" + std::to_string(bx) + ", " + std::to_string(int(block.y)) + ")";
    ASSERT_GT(ground, 0) << where << ": no ground under it";
    // A jump bumps it with her box under its box; a run-up reaches further on each side.
    const int reach = block.halfWidth + heroHalfWidth + kRunUp;
    std::string uneven;
    for (int x = std::max(0, bx - reach); x < std::min(fieldState.mapWidth, bx + reach); ++x) {
      if (Solid(x, ground - kJumpRise)) continue;  // higher than a jump: a wall, no way on
      const int top = TopFrom(x, ground - kJumpRise);
      if (top == ground) continue;
      if (!uneven.empty()) uneven += ", ";
      uneven += "x " + std::to_string(x) + (top < 0 ? ": no ground" : ": ground at " + std::to_string(top));
      x += 9;  // one mark in ten columns is enough to show it
    }
    EXPECT_TRUE(uneven.empty()) << where << " over ground at row " << ground << ": the ground within a run-up of it is "
                                << "not level: " << uneven;
  }
}

TEST_P(SaveBlockGround, NoSaveBlockHangsWhereBumpingItLeavesTheArea) {
  const auto [stage, area] = GetParam();
  EnterArea(stage, area);
  const int heroHalfWidth = HeroHalfWidth();
  bool leadsOut[2] = {false, false};  // the left edge, the right
  for (const AreaExitRoute& route : AllAreaExits())
    if (route.stage == stage && route.area == area) leadsOut[route.rightEdge ? 1 : 0] = true;
  for (const MapObject& block : fieldState.mapObjects) {
    if (block.kind != kSaveBlock) continue;
    // She bumps it standing anywhere her box is under its box.
    const int reach = block.halfWidth + heroHalfWidth;
    for (int x = static_cast<int>(block.x) - reach; x <= static_cast<int>(block.x) + reach; ++x) {
      const int edge = EdgeAt(x, fieldState.mapWidth);
      if (edge == 0 || !leadsOut[edge > 0 ? 1 : 0]) continue;
      ADD_FAILURE() << "stage " << stage << " area " << area << ", the save block at x " << int(block.x)
                    << ": standing at x " << x << " to bump it she is at the " << (edge > 0 ? "right" : "left")
                    << " edge, which leads out";
      break;
    }
  }
}

// Standing under a save block to bump it, the camera following her, she sees the whole
// block below the band of the HP strip (its 48 rows at the top of the screen, which
// SELECT shows in any area).
TEST_P(SaveBlockGround, EverySaveBlockStandsWholeOnTheScreenBelowTheHpStrip) {
  const auto [stage, area] = GetParam();
  EnterArea(stage, area);
  constexpr int kStripFoot = 48;
  const std::vector<MapObject> objects = fieldState.mapObjects;
  for (const MapObject& block : objects) {
    if (block.kind != kSaveBlock) continue;
    const int bx = static_cast<int>(block.x);
    const int ground = TopFrom(bx, static_cast<int>(block.y) + block.halfHeight);
    ASSERT_GT(ground, 0);
    field_test::PutHeroine(bx, ground - HeroHalfHeight(), 0);
    FollowCamera();
    const std::string off =
        OffTheScreen(block, fieldState.scrollX, fieldState.scrollY, 0, kStripFoot, 640, 480);
    EXPECT_TRUE(off.empty()) << "stage " << stage << " area " << area << ", the save block at (" << bx << ", "
                             << int(block.y) << "), seen from under it with the camera at (" << fieldState.scrollX
                             << ", " << fieldState.scrollY << "):" << off << " (the strip's foot at y " << kStripFoot
                             << ")";
  }
}

// Inside the town's buildings the town's own objects are drawn at the room's fixed camera
// (the inn's at x 160, the shop's at 1010, the third building's 320 left of its door): a
// save block in a room's view stands whole in it, never cut by the screen's edge.
TEST_P(SaveBlockGround, NoRoomShowsASaveBlockCutByTheScreensEdge) {
  const auto [stage, area] = GetParam();
  if (stage != 0 || area != 8) GTEST_SKIP() << "the buildings stand in the town";
  EnterArea(stage, area);
  ASSERT_GE(fieldState.mapObjects.size(), 5u);
  const int rooms[3] = {160, 1010, static_cast<int>(fieldState.mapObjects[4].x) - 320};
  for (int room = 1; room <= 3; ++room) {
    const int sx = rooms[room - 1];
    for (const MapObject& block : fieldState.mapObjects) {
      if (block.kind != kSaveBlock) continue;
      const bool wholly = OffTheScreen(block, sx, 0, 0, 0, 640, 480).empty();
      const bool none = block.x + block.halfWidth <= sx || block.x - block.halfWidth >= sx + 640;
      EXPECT_TRUE(wholly || none) << "room " << room << " (the camera at x " << sx << ") shows the save block at x "
                                  << int(block.x) << " cut by the screen's edge:"
                                  << OffTheScreen(block, sx, 0, 0, 0, 640, 480);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, SaveBlockGround, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
