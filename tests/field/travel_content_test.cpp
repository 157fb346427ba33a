// The stand-in areas against the game's own travel tables: every exit, pipe, linked
// door and destination of the menu puts the heroine on ground, clear of walls.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "field/destination_menu.h"
#include "field/doors.h"
#include "field/pipes.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// The grid and objects of one loaded area.
struct Snapshot {
  int width = 0, height = 0;
  CollisionCells grid;
  CollisionCells ground;  // the mask alone, without the objects
  std::vector<MapObject> objects;

  bool Solid(int x, int y) const {
    if (x < 0 || x >= width) return true;
    if (y < 0 || y >= height) return false;
    return grid.Solid(x, y);
  }
  // The heroine (half height 45) fits at (x, y) and stands on ground within `fall`
  // pixels under her feet.
  bool Lands(double hx, double hy, int fall) const {
    const int x = static_cast<int>(hx), y = static_cast<int>(hy);
    for (int row = y - 40; row < y + 40; ++row)
      if (Solid(x, row)) return false;
    for (int row = y + 40; row <= y + 46 + fall && row < height; ++row)
      if (Solid(x, row)) return true;
    return false;
  }
  // The heights she can stand at in column x: 46 above every open ground top where an
  // entry puts her, 45 above it after a landing.
  std::vector<int> StandingHeights(int x) const {
    std::vector<int> heights;
    for (int row = 1; row < height; ++row) {
      if (!Solid(x, row) || Solid(x, row - 1)) continue;
      bool clear = true;
      for (int k = row - 90; k < row && clear; ++k) clear = !Solid(x, k);
      if (!clear) continue;
      heights.push_back(row - 46);
      heights.push_back(row - 45);
    }
    return heights;
  }
};

using Place = std::pair<int, int>;

class TravelContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ResetGameRecords();
    mirte_test::StartHeadless({.dataDir = MIRTE_GAME_DIR});
    fieldState.objectFlags[22] = 1;  // the paper wall in front of stage 3 area 6's door has burnt
    fieldState.objectFlags[14] = 1;  // switch 14 has raised stage 3 area 7's pipe, the way to area 8
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRTE_GAME_DIR) + "/Data", error)) {
      int stage = 0, area = 0;
      char rest[8] = {};
      if (std::sscanf(entry.path().filename().string().c_str(), "Stage%d-%d_Enemy.tx%1s", &stage, &area, rest) == 3)
        Load(stage, area);
    }
    // The third building, as the pipe from the cave leaves it.
    Load(0, 8);
    AddThirdBuildingObjects();
    areas_[{-1, 8}] = Take();
    kit::Configure({});
    ResetGameRecords();
  }
  static void TearDownTestSuite() { areas_.clear(); }

  // The area's objects as the game loads them; its grid from the mask and the solid
  // objects (the mask is read here directly, which is much quicker than the game's
  // picture loading under the sanitizers).
  static void Load(int stage, int area) {
    FreeCollisionGrid();
    fieldState.mapObjects.clear();
    fieldState.fieldItems.clear();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);
    content_test::Rgb8Picture mask;
    const std::string name = "Graphic/Stage" + std::to_string(stage) + "-" + std::to_string(area) + "M.png";
    ASSERT_TRUE(content_test::ReadPngRgb(content_test::GamePath(name), mask)) << name;
    AllocateCollisionGrid(mask.width, mask.height);
    for (int x = 0; x < mask.width; ++x)
      for (int y = 0; y < mask.height; ++y)
        if (mask.Solid(x, y)) SetMapCell(x, y, 1);
    CollisionCells ground = fieldState.collisionGrid;
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) StampMapObject(i);
    areas_[{stage, area}] = Take();
    areas_[{stage, area}].ground = std::move(ground);
  }
  static Snapshot Take() {
    Snapshot s;
    s.width = fieldState.mapWidth;
    s.height = fieldState.mapHeight;
    s.grid = fieldState.collisionGrid;
    s.objects = fieldState.mapObjects;
    return s;
  }
  static const Snapshot* Area(int stage, int area) {
    auto it = areas_.find({stage, area});
    return it == areas_.end() ? nullptr : &it->second;
  }

  // Where she comes out of objects[pipe] of `to`, after the 90 pixels of the twirl.
  static void CheckPipeArrival(const Snapshot& to, int pipe, const std::string& what) {
    ASSERT_LT(static_cast<size_t>(pipe), to.objects.size()) << what;
    const MapObject& p = to.objects[pipe];
    ASSERT_EQ(p.kind, kPipe) << what;
    PipeMotion m = PipeExitMotion(p.param, p.x, p.y);
    const double x = m.x + 45 * m.dx, y = m.y + 45 * m.dy;
    EXPECT_TRUE(to.Lands(x, y, 400)) << what << ": out of pipe " << pipe << " at (" << x << ", " << y << ")";
  }

  static std::map<Place, Snapshot> areas_;
};

std::map<Place, Snapshot> TravelContent::areas_;

TEST_F(TravelContent, EveryExitLandsOnGround) {
  for (const AreaExitRoute& route : AllAreaExits()) {
    const AreaExit& exit = route.exit;
    SCOPED_TRACE(testing::Message() << "code " << exit.code << " from " << route.stage << "-" << route.area);
    const Snapshot* from = Area(route.stage, route.area);
    const Snapshot* to = Area(exit.stage, exit.area);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const double x = exit.toRight ? 120 : to->width - 120;
    if (exit.entryY != kKeep) {
      const double y = exit.entryY == kEntryAboveBottom ? to->height - 198 : exit.entryY;
      // 0-3's top step lies under its way in from 0-4, deep enough under the map's top
      // for her and her partner to stand below the status strip: she drops onto it.
      const int fall = exit.stage == 0 && exit.area == 3 && !exit.toRight ? 14 + 62 : 14;
      EXPECT_TRUE(to->Lands(x, y, fall)) << "entry (" << x << ", " << y << ")";
      continue;
    }
    // A kept height: wherever she can stand at the edge and take this exit, the new
    // area has ground at the same height.
    const int edgeX = route.rightEdge ? from->width - 60 : 60;
    int taken = 0;
    for (int y : from->StandingHeights(edgeX)) {
      const int scrollY = std::max(0, std::min(y - 240, from->height - 480));
      const AreaExit* found = FindAreaExit({route.stage, route.area, route.rightEdge, scrollY, from->height,
                                            static_cast<double>(y)});
      if (!found || found->code != exit.code) continue;
      ++taken;
      EXPECT_TRUE(to->Lands(x, y, 14)) << "kept height " << y;
    }
    EXPECT_GT(taken, 0) << "no ground at the edge leads through this exit";
  }
}

// Walking the ground of an area from its left edge: a step is at most 40 pixels sideways,
// climbs at most 100 pixels (a jump) and may drop any height. Gates and walls that switches
// open are left out.
bool ReachesRightEdge(const Snapshot& a) {
  std::map<int, std::vector<int>> heights;
  auto standAt = [&a, &heights](int x) -> const std::vector<int>& {
    auto it = heights.find(x);
    if (it != heights.end()) return it->second;
    std::vector<int>& ys = heights[x];
    for (int row = 91; row < a.height; ++row) {
      if (!a.ground.Solid(x, row) || a.ground.Solid(x, row - 1)) continue;
      bool clear = true;
      for (int k = row - 90; k < row && clear; ++k) clear = !a.ground.Solid(x, k);
      if (clear) ys.push_back(row - 46);
    }
    return ys;
  };
  std::set<std::pair<int, int>> seen;
  std::vector<std::pair<int, int>> todo;
  for (int y : standAt(16)) {
    seen.insert({16, y});
    todo.push_back({16, y});
  }
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int step = -40; step <= 40; step += 8) {
      const int nx = x + step;
      if (step == 0 || nx < 16 || nx >= a.width - 16) continue;
      for (int ny : standAt(nx)) {
        if (ny < y - 100 || !seen.insert({nx, ny}).second) continue;
        if (nx >= a.width - 24) return true;
        todo.push_back({nx, ny});
      }
    }
  }
  return false;
}

TEST_F(TravelContent, AreasWithExitsOnBothSidesHaveARoadAcross) {
  std::set<Place> left, right;
  for (const AreaExitRoute& route : AllAreaExits()) (route.rightEdge ? right : left).insert({route.stage, route.area});
  for (const Place& place : left) {
    if (place.first == 0 || !right.count(place)) continue;  // stage 0 has its own road test
    const Snapshot* a = Area(place.first, place.second);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(ReachesRightEdge(*a)) << place.first << "-" << place.second;
  }
}

TEST_F(TravelContent, EveryPipeLandsOnGround) {
  for (const auto& [place, area] : areas_) {
    if (place.first < 0) continue;
    for (size_t i = 0; i < area.objects.size(); ++i) {
      const MapObject& pipe = area.objects[i];
      if (pipe.kind != kPipe) continue;
      std::string what = std::to_string(place.first) + "-" + std::to_string(place.second) + " pipe " +
                         std::to_string(i);
      SCOPED_TRACE(what);
      if (pipe.id != 0) {
        CheckPipeArrival(area, pipe.id - 1, what);
        continue;
      }
      PipeDestination to = FindPipeDestination(place.first, place.second, static_cast<int>(i));
      const Snapshot* dest = to.thirdBuilding ? Area(-1, 8) : Area(to.stage, to.area);
      ASSERT_NE(dest, nullptr) << "to " << to.stage << "-" << to.area;
      CheckPipeArrival(*dest, to.arrivalPipe, what);
    }
  }
  // The third building's pipe back to the cave.
  const Snapshot* room = Area(-1, 8);
  ASSERT_NE(room, nullptr);
  PipeDestination cave = FindPipeDestination(0, 8, 6);
  CheckPipeArrival(*Area(cave.stage, cave.area), cave.arrivalPipe, "third building pipe");
}

TEST_F(TravelContent, EveryPipeTheTablesNameIsThere) {
  for (const PipeRoute& route : AllPipeRoutes()) {
    if (route.to.stage == 0 && route.to.area == 9) continue;  // the town has no pipe 7
    SCOPED_TRACE(testing::Message() << route.stage << "-" << route.area << " pipe " << route.pipe);
    const Snapshot* from = Area(route.stage, route.area);
    ASSERT_NE(from, nullptr);
    if (route.pipe >= 0 && !(route.stage == 0 && route.area == 8 && route.pipe == 6)) {
      ASSERT_LT(static_cast<size_t>(route.pipe), from->objects.size());
      EXPECT_EQ(from->objects[route.pipe].kind, kPipe);
      EXPECT_EQ(from->objects[route.pipe].id, 0);
    }
  }
}

TEST_F(TravelContent, LinkedDoorsLandOnGround) {
  for (int area : {6, 12}) {
    int toArea = 0, toDoor = 0;
    LinkedDoorDestination(3, area, 0, toArea, toDoor);
    const Snapshot* to = Area(3, toArea);
    ASSERT_NE(to, nullptr);
    ASSERT_LT(static_cast<size_t>(toDoor), to->objects.size()) << "3-" << toArea;
    const MapObject& door = to->objects[toDoor];
    EXPECT_EQ(door.kind, kDoor) << "3-" << toArea;
    EXPECT_TRUE(to->Lands(door.x, door.y + 11, 14)) << "3-" << toArea << " door " << toDoor;
  }
}

TEST_F(TravelContent, EveryDestinationStartsOnGround) {
  for (int row = 0; row < 3; ++row) {
    const Snapshot* to = Area(DestinationStage(row), 1);
    ASSERT_NE(to, nullptr);
    EXPECT_TRUE(to->Lands(120, DestinationEntryY(row), 14)) << "row " << row;
  }
}

}  // namespace
