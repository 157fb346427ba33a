// Every area of the generated game folder loads: its data files parse, its pictures
// and mask load, and its grid has the picture's size; every area the travel tables
// lead to is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "core/stage_files.h"
#include "core/field_state.h"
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

// (stage, area) of every enemy file in the game folder.
std::set<std::pair<int, int>> AreasInGameFolder() {
  std::set<std::pair<int, int>> areas;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRTE_GAME_DIR) + "/Data", error)) {
    int stage = 0, area = 0;
    char rest[32] = {};
    std::string name = entry.path().filename().string();
    if (std::sscanf(name.c_str(), "Stage%d-%d_Enemy.tx%1s", &stage, &area, rest) == 3) areas.insert({stage, area});
  }
  return areas;
}

// (stage, area) of every area outside stage 0 that an exit, a pipe, a linked door or a
// row of the town's destination menu leads from or to.
std::set<std::pair<int, int>> AreasTheTravelTablesName() {
  std::set<std::pair<int, int>> areas;
  for (const AreaExitRoute& route : AllAreaExits()) {
    areas.insert({route.stage, route.area});
    areas.insert({route.exit.stage, route.exit.area});
  }
  for (const PipeRoute& route : AllPipeRoutes()) {
    areas.insert({route.stage, route.area});
    if (!route.to.thirdBuilding) areas.insert({route.to.stage, route.to.area});
  }
  for (int area : {6, 12}) {
    int toArea = 0, toDoor = 0;
    LinkedDoorDestination(3, area, 0, toArea, toDoor);
    areas.insert({3, area});
    areas.insert({3, toArea});
  }
  for (int row = 0; row < DestinationRowCount(99); ++row) areas.insert({DestinationStage(row), 1});
  std::erase_if(areas, [](const std::pair<int, int>& place) { return place.first == 0; });
  return areas;
}

class GameAreas : public mirte_test::HeadlessTest {
 protected:
  void LoadAndCheck(int stage, int area) {
    SCOPED_TRACE("Stage" + std::to_string(stage) + "-" + std::to_string(area));
    FreeCollisionGrid();
    fieldState.mapObjects.clear();
    fieldState.fieldItems.clear();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);
    size_t rows = ReadEnemyFile(EnemyFilePath(stage, area)).size();
    size_t fileObjects = ReadObjectFile(ObjectFilePath(stage, area)).size();
    LoadStageMap();

    int width = 0, height = 0;
    ASSERT_EQ(KitGetImageSize(spriteBank.stagePicture, &width, &height), 0);
    EXPECT_GE(width, 640);
    EXPECT_GE(height, 480);
    EXPECT_EQ(fieldState.mapWidth, width);
    EXPECT_EQ(fieldState.mapHeight, height);
    EXPECT_EQ(fieldState.collisionGrid.width, width);
    EXPECT_EQ(fieldState.collisionGrid.height, height);
    EXPECT_GT(KitGetImageSize(spriteBank.stageBackPicture, nullptr, nullptr), -1);

    if (!(stage == 0 && area == 7 && fieldState.storyProgress < 2)) {
      EXPECT_EQ(fieldState.fieldEnemyCount, rows);
      for (size_t r = 0; r < rows; ++r) {
        int kinds[kPartyPlaces];
        EXPECT_GT(ReadEnemyParty(stage, area, static_cast<int>(r), kinds), 0) << "party of row " << r;
      }
    }
    EXPECT_LT(fieldState.mapObjects.size(), 98u);
    EXPECT_GE(fieldState.mapObjects.size(), fileObjects);
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
      for (int picture : fieldState.mapObjects[i].pictures)
        EXPECT_EQ(KitGetImageSize(picture, nullptr, nullptr), 0) << "object " << i;
    for (const FieldItem& item : fieldState.fieldItems)
      EXPECT_EQ(KitGetImageSize(item.picture, nullptr, nullptr), 0) << "item " << item.flag;
  }
};

TEST_F(GameAreas, EveryStageZeroAreaLoads) {
  std::set<std::pair<int, int>> areas = AreasInGameFolder();
  for (int area = 0; area <= 8; ++area) {
    ASSERT_TRUE(areas.count({0, area})) << "no data for Stage0-" << area;
    LoadAndCheck(0, area);
  }
  // The town before and after its story point: its two objects and three doors.
  fieldState.storyProgress = 8;
  LoadAndCheck(0, 8);
  EXPECT_EQ(fieldState.mapObjects.size(), 5u);
}

TEST_F(GameAreas, EveryOtherAreaLoads) {
  const std::set<std::pair<int, int>> areas = AreasInGameFolder();
  const std::set<std::pair<int, int>> travelled = AreasTheTravelTablesName();
  ASSERT_FALSE(travelled.empty());
  for (auto [stage, area] : travelled)
    EXPECT_TRUE(areas.count({stage, area})) << "no data for Stage" << stage << "-" << area;
  size_t loaded = 0;
  for (auto [stage, area] : areas) {
    if (stage == 0) continue;
    LoadAndCheck(stage, area);
    ++loaded;
  }
  EXPECT_GE(loaded, travelled.size());
}

// The game's list of its areas (a save's place must be one of them) is the areas the
// game folder has data for, and holds every area the travel tables lead to.
TEST_F(GameAreas, TheGamesListOfAreasIsTheGameFolders) {
  const std::set<std::pair<int, int>> inFolder = AreasInGameFolder();
  for (int stage = -1; stage <= 10; ++stage) {
    for (int area = -1; area <= 30; ++area) {
      EXPECT_EQ(IsGameArea(stage, area), inFolder.count({stage, area}) == 1) << stage << "-" << area;
    }
  }
  for (auto [stage, area] : AreasTheTravelTablesName()) EXPECT_TRUE(IsGameArea(stage, area)) << stage << "-" << area;
}

}  // namespace
