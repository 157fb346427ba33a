// Every lever of the generated areas against the game's own lever rules: what it turns
// (a stage 3 lever's valve pair, stage 4 area 8's gates) is on the screen the camera
// shows with the heroine standing under the lever, and each thing it turns opens or
// shuts a way she walks; and wherever she stands as it turns, she is left with no solid
// cell in her box. The levers are found in the areas' object files; the turn is the
// game's own, run on the loaded area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "core/collision_cells.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/stage_files.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/levers_water.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/heroine_box.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kHeroineHeight = 90;  // her box: 28 wide, 90 tall, her y in its middle
constexpr int kHalfHeight = 45;

struct Box {
  int x0, x1, y0, y1;  // [x0, x1) x [y0, y1)
};

std::string Name(int stage, int area) { return std::to_string(stage) + "-" + std::to_string(area); }

// The solid cells an object can stamp: a valve's square of both its diagonals, else its box.
Box ObjectExtent(const MapObject& o) {
  const int x = static_cast<int>(o.x), y = static_cast<int>(o.y);
  const int reach = o.kind == kValve ? 5 : 1;
  return {x - reach * o.halfWidth, x + reach * o.halfWidth, y - reach * o.halfHeight, y + reach * o.halfHeight};
}

// What the lever mapObjects[index] turns, by the game's rules: on stage 3 the valve pair
// of its id, on stage 4 area 8 gates 5 and 11, and 3 while it stands right of the line.
std::vector<int> TurnedBy(int stage, int area, const std::vector<MapObject>& objects, int index) {
  std::vector<int> turned;
  const auto has = [&objects](int i) { return i >= 0 && i < static_cast<int>(objects.size()); };
  if (stage == 3) {
    int first = -1, second = -1;
    if (LeverValvePair(objects[index].id, first, second))
      for (int i : {first, second})
        if (has(i) && objects[i].kind == kValve) turned.push_back(i);
  } else if (stage == 4 && area == 8) {
    for (int i : {3, 5, 11})
      if (has(i) && (i != 3 || objects[i].x > 323)) turned.push_back(i);
  }
  return turned;
}

class LeversWaterContent : public mirte_test::HeadlessTest {
 protected:
  LeversWaterContent() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 1000000}) {}

  // (stage, area, object index) of every lever in the game folder's object files.
  struct Lever {
    int stage, area, index;
  };
  static std::vector<Lever> AllLevers() {
    std::vector<Lever> levers;
    for (auto [stage, area] : content_test::GameFolderAreas()) {
      const std::vector<ObjectFileRow> rows = ReadObjectFile(ObjectFilePath(stage, area));
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kLeverSwitch) levers.push_back({stage, area, static_cast<int>(i)});
    }
    return levers;
  }

  // The area as the game loads it, its grid from the mask (read directly, much quicker
  // than the game's picture loading) and the stamped objects; `ground_` keeps the mask.
  void Load(int stage, int area) {
    ResetGameRecords();
    FreeCollisionGrid();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);
    content_test::Rgb8Picture mask;
    const std::string name = "Graphic/Stage" + Name(stage, area) + "M.png";
    ASSERT_TRUE(content_test::ReadPngRgb(content_test::GamePath(name), mask)) << name;
    AllocateCollisionGrid(mask.width, mask.height);
    for (int x = 0; x < mask.width; ++x)
      for (int y = 0; y < mask.height; ++y)
        if (mask.Solid(x, y)) SetMapCell(x, y, 1);
    ground_ = fieldState.collisionGrid;
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) StampMapObject(i);
    fieldState.gravity = 1.5f;
    spriteBank.heroinePoses[0] = {KitMakeImage(224, 360)};
  }

  // The heroine standing on the ground under the lever; the camera as the field places it.
  Box StandUnder(const MapObject& lever) {
    const int x = static_cast<int>(lever.x);
    int row = static_cast<int>(lever.y) + lever.halfHeight;
    while (row < fieldState.mapHeight && !ground_.Solid(x, row)) ++row;
    playerState.heroX = lever.x;
    playerState.heroY = row - kHalfHeight;
    playerState.heroVx = playerState.heroVy = 0;
    fieldState.airborne = 0;
    fieldState.scrollX = fieldState.scrollY = 0;
    FollowCamera();
    return {fieldState.scrollX, fieldState.scrollX + kScreenW, fieldState.scrollY, fieldState.scrollY + kScreenH};
  }

  // The rows she walks in at column x: above every top of the ground with room for her.
  std::vector<int> WalkTops(int x) const {
    std::vector<int> tops;
    for (int row = kHeroineHeight; row < ground_.height; ++row) {
      if (!ground_.Solid(x, row) || ground_.Solid(x, row - 1)) continue;
      bool clear = true;
      for (int k = row - kHeroineHeight; k < row && clear; ++k) clear = !ground_.Solid(x, k);
      if (clear) tops.push_back(row);
    }
    return tops;
  }

  // Whether the cells of `where` differ between the two grids somewhere in the rows she
  // walks in.
  bool ChangesHerRoad(const CollisionCells& before, const CollisionCells& after, const Box& where) const {
    for (int x = std::max(0, where.x0); x < std::min(ground_.width, where.x1); ++x)
      for (int top : WalkTops(x))
        for (int y = std::max(where.y0, top - kHeroineHeight); y < std::min(where.y1, top); ++y)
          if (before.Solid(x, y) != after.Solid(x, y)) return true;
    return false;
  }

  CollisionCells ground_;
};

TEST_F(LeversWaterContent, EveryLeverTurnsOnlyWhatSheSeesFromUnderItAndEachOpensOrShutsHerWay) {
  const std::vector<Lever> levers = AllLevers();
  ASSERT_FALSE(levers.empty());
  for (const Lever& l : levers) {
    const std::string where = Name(l.stage, l.area) + " lever " + std::to_string(l.index);
    SCOPED_TRACE(where);
    Load(l.stage, l.area);
    const std::vector<MapObject> before = fieldState.mapObjects;
    const CollisionCells gridBefore = fieldState.collisionGrid;
    ASSERT_LT(static_cast<size_t>(l.index), before.size());
    const std::vector<int> turned = TurnedBy(l.stage, l.area, before, l.index);
    if (l.stage == 3 || (l.stage == 4 && l.area == 8)) {
      EXPECT_FALSE(turned.empty()) << where << " turns nothing";
    }
    if (turned.empty()) continue;  // the water's lever: the water shows over the whole screen

    // A lever off the map (a changed area) fails here, before the grid is read there.
    const MapObject& lever = before[l.index];
    const bool onMap = lever.x >= 0 && lever.x < ground_.width && lever.y + lever.halfHeight >= 0 &&
                       lever.y + lever.halfHeight < ground_.height;
    EXPECT_TRUE(onMap) << where << " stands off the map, at (" << lever.x << ", " << lever.y << ")";
    if (!onMap) continue;
    const Box view = StandUnder(lever);
    HitLeverSwitch(l.index);
    const std::vector<MapObject>& after = fieldState.mapObjects;
    const CollisionCells& gridAfter = fieldState.collisionGrid;
    for (int i : turned) {
      const Box was = ObjectExtent(before[i]), is = ObjectExtent(after[i]);
      const bool moved = before[i].x != after[i].x || before[i].y != after[i].y || before[i].param != after[i].param;
      EXPECT_TRUE(moved) << where << ": object " << i << " did not turn";
      const bool seen = std::min(was.x0, is.x0) >= view.x0 && std::max(was.x1, is.x1) <= view.x1 &&
                        std::min(was.y0, is.y0) >= view.y0 && std::max(was.y1, is.y1) <= view.y1;
      const Box both{std::min(was.x0, is.x0), std::max(was.x1, is.x1), std::min(was.y0, is.y0), std::max(was.y1, is.y1)};
      const bool road = ChangesHerRoad(gridBefore, gridAfter, both);
      EXPECT_TRUE(seen) << where << ": object " << i << " turns out of sight";
      EXPECT_TRUE(road) << where << ": object " << i << " neither opens nor shuts a way she walks";
    }
  }
}

// Wherever she stands on the ground when a lever turns its valves or slides its gates
// (under the band's square, against its end, where a gate comes to rest: a bump's landing
// carries her on at her walking speed, into the band's square from a lever beside it), the
// new solid cells never hold her: after each turn, and after the turn back, her box holds
// none. She is stood every 7 pixels over what the lever turns and a box's width beyond,
// on every ground there with room for her before the turn.
TEST_F(LeversWaterContent, NoTurnLeavesHerInsideSolidCells) {
  constexpr int kStep = 7, kHalfWidth = 14;
  const std::vector<Lever> levers = AllLevers();
  int stood = 0;
  for (const Lever& l : levers) {
    const std::string where = Name(l.stage, l.area) + " lever " + std::to_string(l.index);
    Load(l.stage, l.area);
    const std::vector<MapObject> objects = fieldState.mapObjects;
    const CollisionCells grid = fieldState.collisionGrid;
    const std::vector<int> turned = TurnedBy(l.stage, l.area, objects, l.index);
    if (turned.empty()) continue;
    Box reach{1 << 30, -(1 << 30), 0, 0};
    for (int i : turned) {
      const Box is = ObjectExtent(objects[i]);
      reach.x0 = std::min(reach.x0, is.x0 - 2 * kHalfWidth);
      reach.x1 = std::max(reach.x1, is.x1 + 2 * kHalfWidth);
    }
    if (l.stage == 4) reach.x1 += 210;  // the gates slide that far
    for (int x = std::max(kHalfWidth, reach.x0); x < std::min(grid.width - kHalfWidth, reach.x1); x += kStep) {
      for (int top = kHeroineHeight; top < grid.height; ++top) {
        fieldState.mapObjects = objects;
        fieldState.collisionGrid = grid;
        if (!IsMapCellSolid(x, top) || IsMapCellSolid(x, top - 1)) continue;
        if (!mirte_test::SolidCellsInHerBox(x, top - kHalfHeight).empty()) continue;  // no room for her
        ++stood;
        playerState.heroX = x;
        playerState.heroY = top - kHalfHeight;
        playerState.heroVx = playerState.heroVy = 0;
        fieldState.airborne = 0;
        for (const char* turn : {"the turn", "the turn back"}) {
          HitLeverSwitch(l.index);
          const std::string inside = mirte_test::SolidCellsInHerBox();
          EXPECT_TRUE(inside.empty()) << where << ", she stood at (" << x << ", " << top - kHalfHeight << "), after "
                                      << turn << ": " << inside;
          if (!inside.empty()) break;
        }
      }
    }
  }
  EXPECT_GT(stood, 100);
}

// A valve stands where a lever of its area turns it: every valve of the game folder is
// one of the pair of a lever's id in the same area.
TEST_F(LeversWaterContent, EveryValveIsTurnedByALeverOfItsArea) {
  for (auto [stage, area] : content_test::GameFolderAreas()) {
    const std::vector<ObjectFileRow> rows = ReadObjectFile(ObjectFilePath(stage, area));
    std::vector<int> turned;
    for (const ObjectFileRow& row : rows) {
      int first = -1, second = -1;
      if (row.kind == kLeverSwitch && stage == 3 && LeverValvePair(row.id, first, second)) {
        turned.push_back(first);
        turned.push_back(second);
      }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].kind != kValve) continue;
      EXPECT_NE(std::find(turned.begin(), turned.end(), static_cast<int>(i)), turned.end())
          << Name(stage, area) << ": valve " << i << " is turned by no lever";
    }
  }
}

}  // namespace
