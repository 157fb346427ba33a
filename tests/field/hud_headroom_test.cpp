// The status strip over the field: wherever the heroine can stand in any area, with the
// camera where the field puts it for her there, her figure and her partner's are drawn
// wholly below the strip when SELECT shows it. The camera cannot rise above a map's top,
// so ground near the top of a map would put them behind it. One test an area, over the
// collision grid of the stand-in game as the area loads, with the party's own pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "field/standing_places.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using Place = std::pair<int, int>;

constexpr int kStripFoot = 48;  // the strip's band covers the screen's rows 0 to 47 when shown
// A hovering partner is held within 40 pixels above her; its bob (a speed that turns back
// once its size passes 1, in steps of 0.05) takes it at most 1.05 further before the
// next hold.
constexpr double kHoverAbove = 40 + 1.05;
constexpr int kUdongeFloat = 10;  // Udonge replays her path this far above it
constexpr int kStepBob = 1;       // a walking or idle figure is drawn a pixel up or down
// A held jump lifts her feet 138 pixels (23 rising frames from 11.5 a frame, 0.5 less
// each) and carries her less than 200 pixels across, running, before she is down again.
constexpr int kJumpRise = 138;
constexpr int kJumpAcross = 200;
// How far from an edge, a save block or a pipe she is put as she arrives.
constexpr int kArrivalWidth = 100;

struct Figure {
  std::string who;
  double top;  // the drawn figure's top row in map pixels
};

class HudHeadroom : public mirte_test::HeadlessTest, public testing::WithParamInterface<Place> {
 protected:
  HudHeadroom() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  void EnterArea(int stage, int area) {
    Start({.frameLimit = 100000});
    field_test::EnterStandInArea(stage, area);
  }

  static int DrawnHeight(int picture) {
    int w = 0, h = 0;
    KitGetImageSize(picture, &w, &h);
    return h / 4;  // characters are drawn at a quarter of their pictures' size
  }

  // The tops of her figure and of each partner's, drawn beside her standing at `heroY`.
  static std::vector<Figure> Figures(double heroY) {
    std::vector<Figure> out;
    out.push_back({"the heroine", heroY - kStepBob - DrawnHeight(spriteBank.heroinePoses[kStandingPose].at(0)) / 2.0});
    const char* names[] = {"Iku", "Shanghai", "Udonge", "Mokou", "Yugi"};
    for (int p = 0; p < 5; ++p) {
      const PictureList& standing = spriteBank.partnerLists[p][kPartnerStandingSet];
      if (standing.empty()) continue;
      const bool hovers = p == 0 || p == 1 || p == 3;
      const double centre = hovers ? heroY - kHoverAbove : heroY - (p == 2 ? kUdongeFloat : 0);
      out.push_back({names[p], centre - kStepBob - DrawnHeight(standing.at(0)) / 2.0});
    }
    return out;
  }
};

using field_test::Ground;
using field_test::StandingPlaces;

// The places she gets to: the ground she arrives on (by the map's edges, under its save
// blocks and beside its pipes) and, from any place she gets to, a place a jump or a drop
// carries her onto.
void MarkReached(std::vector<Ground>& places) {
  std::map<int, int> lowest;  // column -> row
  for (const Ground& g : places)
    for (int x = g.x0; x <= g.x1; ++x) lowest[x] = std::max(lowest[x], g.row);
  std::vector<std::pair<int, int>> arrivals = {{0, kArrivalWidth}, {fieldState.mapWidth - kArrivalWidth, fieldState.mapWidth}};
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kSaveBlock || o.kind == kPipe)
      arrivals.push_back({int(o.x) - kArrivalWidth, int(o.x) + kArrivalWidth});
  for (Ground& g : places)
    for (int x = g.x0; x <= g.x1 && !g.reached; ++x)
      for (const auto& [a0, a1] : arrivals) g.reached = g.reached || (x >= a0 && x < a1 && lowest[x] == g.row);
  for (bool grew = true; grew;) {
    grew = false;
    for (const Ground& from : places) {
      if (!from.reached) continue;
      for (Ground& to : places) {
        if (to.reached) continue;
        const int gap = std::max({0, to.x0 - from.x1, from.x0 - to.x1});
        if (gap <= kJumpAcross && to.row >= from.row - kJumpRise) to.reached = grew = true;
      }
    }
  }
}

TEST_P(HudHeadroom, SheAndHerPartnerStandBelowTheStripWhereverSheCanStand) {
  const auto [stage, area] = GetParam();
  EnterArea(stage, area);
  const int height = DrawnHeight(spriteBank.heroinePoses[kStandingPose].at(0));
  const int standHalf = height / 2;  // her box's half-height: she stands this far over the ground
  std::vector<Ground> places = StandingPlaces(height);
  MarkReached(places);
  for (const Ground& g : places) {
    if (!g.reached) continue;
    playerState.heroX = (g.x0 + g.x1) / 2;
    playerState.heroY = g.row - standHalf;
    fieldState.scrollX = 0;
    fieldState.scrollY = 0;
    FollowCamera();
    FollowCamera();
    for (const Figure& f : Figures(playerState.heroY)) {
      const double onScreen = f.top - fieldState.scrollY;
      EXPECT_GE(std::floor(onScreen), kStripFoot)
          << "stage " << stage << " area " << area << ": standing on row " << g.row << " (x " << g.x0 << " to "
          << g.x1 << "), " << f.who << " is drawn from screen row " << std::floor(onScreen)
          << ", under the strip (camera at " << fieldState.scrollY << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, HudHeadroom, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
