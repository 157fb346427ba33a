// The map edges that lead nowhere: at every edge of every area that has no row in the
// exit table, the heroine who walks to it stops with her whole figure on the screen.
// Played through the real field frame of the stand-in game: she is put down on each
// ground she can stand on near the edge and holds the way to it; every frame her figure
// (her standing picture drawn at a quarter of its size, centred on her) lies inside the
// window the camera shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kHeroHeight = 90;   // the rows her box takes
constexpr int kFromEdge = 90;     // where she is put down, from the edge
constexpr int kWalkFrames = 150;  // long enough to cross three times that and stand

struct DeadEnd {
  int stage = 0, area = 0;
  bool rightEdge = true;
};

// The edges with no exit row, area by area. The town's right edge is its way out by the
// destination menu, which opens there instead of an exit.
std::vector<DeadEnd> DeadEnds() {
  const std::vector<AreaExitRoute> routes = AllAreaExits();
  std::vector<DeadEnd> out;
  for (const auto& [stage, area] : content_test::GameFolderAreas())
    for (bool right : {false, true}) {
      if (stage == 0 && area == 8 && right) continue;
      const bool exit = std::any_of(routes.begin(), routes.end(), [&](const AreaExitRoute& r) {
        return r.stage == stage && r.area == area && r.rightEdge == right;
      });
      if (!exit) out.push_back({stage, area, right});
    }
  return out;
}

bool Solid(int x, int y) { return IsMapCellSolid(static_cast<float>(x), static_cast<float>(y)) != 0; }

// Every row in column x where she can stand: solid under, her height free over it.
std::vector<int> GroundsIn(int x) {
  std::vector<int> grounds;
  for (int y = kHeroHeight + 1; y < fieldState.mapHeight; ++y) {
    if (!Solid(x, y) || Solid(x, y - 1)) continue;
    bool roomy = true;
    for (int r = y - kHeroHeight - 1; r < y && roomy; ++r) roomy = !Solid(x - 15, r) && !Solid(x + 15, r) && !Solid(x, r);
    if (roomy) grounds.push_back(y);
  }
  return grounds;
}

class DeadEndEdges : public mirte_test::HeadlessTest, public testing::WithParamInterface<DeadEnd> {
 protected:
  DeadEndEdges() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  void LoadArea(const DeadEnd& d, int way) {
    ResetGameRecords();
    Start({.frameLimit = kWalkFrames, .padProvider = [way](int) { return way; }});
    gameConfig = kDefaultGameConfig;
    StartGameState();
    fieldState.storyProgress = field_test::StoryPointOfStage(d.stage);
    fieldState.stage = static_cast<int16_t>(d.stage);
    fieldState.area = static_cast<int16_t>(d.area);
    LoadStageData(0);
    LoadStageMap();
    LoadAllGraphics();
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;  // nothing comes at her
    fieldState.fieldItems.clear();  // nor stops her with its window as she takes it
  }
};

TEST_P(DeadEndEdges, SheStopsWithHerWholeFigureOnTheScreen) {
  const DeadEnd& d = GetParam();
  const int way = d.rightEdge ? kPadRight : kPadLeft;
  LoadArea(d, way);
  // A column near the edge with room to stand in (a pipe may stand by the edge, a
  // lattice shut a narrow nook there).
  int column = 0;
  std::vector<int> grounds;
  for (int from : {kFromEdge, 60, 45, 120, 150, 180, 210, 240, 270}) {
    if (!grounds.empty()) break;
    column = d.rightEdge ? fieldState.mapWidth - from : from;
    grounds = GroundsIn(column);
  }
  ASSERT_FALSE(grounds.empty()) << "no ground to stand on near the edge";
  for (int ground : grounds) {
    SCOPED_TRACE("the ground at y " + std::to_string(ground));
    LoadArea(d, way);
    playerState.heroX = column;
    playerState.heroY = ground - 46;
    int w = 0, h = 0;
    KitGetImageSize(HeroineStandingPicture(), &w, &h);
    ASSERT_GT(w, 0);
    const double half = w / 8.0;  // drawn at a quarter of its size
    double worstLeft = 1e9, worstRight = 1e9;
    const int stage = fieldState.stage, area = fieldState.area;
    mirte_test::RunFrames(kWalkFrames, [&] {
      RunFieldFrame();
      const FieldState& f = fieldState;
      if (f.stage != stage || f.area != area) return;
      worstLeft = std::min(worstLeft, playerState.heroX - half - f.scrollX);
      worstRight = std::min(worstRight, f.scrollX + 640 - (playerState.heroX + half));
    });
    ASSERT_EQ(fieldState.stage, stage) << "she left the area";
    ASSERT_EQ(fieldState.area, area) << "she left the area";
    const double fromEdge = d.rightEdge ? fieldState.mapWidth - playerState.heroX : playerState.heroX;
    EXPECT_LT(fromEdge, 70) << "she did not come to the edge";
    EXPECT_GE(worstLeft, 0) << "her figure went off the screen's left side";
    EXPECT_GE(worstRight, 0) << "her figure went off the screen's right side";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, DeadEndEdges, testing::ValuesIn(DeadEnds()),
                         [](const testing::TestParamInfo<DeadEnd>& info) {
                           return "Stage" + std::to_string(info.param.stage) + "_" + std::to_string(info.param.area) +
                                  (info.param.rightEdge ? "_Right" : "_Left");
                         });

}  // namespace
