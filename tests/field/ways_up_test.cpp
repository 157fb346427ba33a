// No fall strands her: in every area of the stand-in game, from every place she can
// stand she gets, by walking, held jumps, drops and the area's own linked pipes, to each
// object a story scene waits for there (the black box, a chest), the blocks the hammer
// breaks broken. Read from the loaded
// area's collision grid at the point of the story where she first walks its stage; the
// moves are counted generously (a jump clears any gap it spans, ceilings aside), so a
// place that fails has no way up at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "field/stage_area_test.h"
#include "field/standing_places.h"

namespace {

constexpr int kHeroHeight = 90;  // the rows her box takes
using field_test::kJumpAcross;  // a held jump's reach (standing_places.h)
using field_test::kJumpRise;
constexpr int kColumnStep = 4;  // columns read: she is 30 pixels wide
constexpr int kReach = 40;      // how near an object's centre she must stand to use it

using field_test::Ground;

// Whether she stands at `o` from ground `g`: near its centre, its centre not far over
// her head nor under her feet.
bool AtObject(const Ground& g, const MapObject& o) {
  return o.x + kReach >= g.x0 && o.x - kReach <= g.x1 && o.y <= g.row + 10 && o.y >= g.row - 2 * kHeroHeight - 110;
}

// Whether she stands on the mouth of an upright pipe from ground `g`.
bool OnPipe(const Ground& g, const MapObject& pipe) {
  return pipe.x + kReach >= g.x0 && pipe.x - kReach <= g.x1 && std::abs(g.row - (pipe.y - pipe.halfHeight)) <= 10;
}

// Whether a block the hammer breaks stands between two places she reaches each other
// from once it is gone.
bool BreakableBetween(const Ground& a, const Ground& b) {
  const int left = std::min(a.x1, b.x1), right = std::max(a.x0, b.x0);
  if (std::abs(a.row - b.row) > kJumpRise) return false;
  for (const MapObject& o : fieldState.mapObjects)
    if ((o.kind == kBigBlock || o.kind == kHardBigBlock) && o.x >= left && o.x <= right &&
        right - left <= 2 * o.halfWidth + 2 * kJumpAcross)
      return true;
  return false;
}

// The places she gets to from place `start`.
std::vector<bool> ReachedFrom(const std::vector<Ground>& places, size_t start) {
  std::vector<bool> reached(places.size(), false);
  reached[start] = true;
  const auto& objects = fieldState.mapObjects;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t a = 0; a < places.size(); ++a) {
      if (!reached[a]) continue;
      const Ground& from = places[a];
      for (size_t b = 0; b < places.size(); ++b) {
        if (reached[b]) continue;
        const Ground& to = places[b];
        const int gap = std::max({0, to.x0 - from.x1, from.x0 - to.x1});
        bool gets = (gap <= kJumpAcross && to.row >= from.row - kJumpRise) || BreakableBetween(from, to);
        // An upright pipe linked to another of the area carries her from one's mouth to the
        // other's.
        for (const MapObject& pipe : objects) {
          if (gets || pipe.kind != kPipe || pipe.id <= 0 || static_cast<size_t>(pipe.id) > objects.size()) continue;
          const MapObject& out = objects[pipe.id - 1];
          gets = out.kind == kPipe && OnPipe(from, pipe) && OnPipe(to, out);
        }
        if (gets) reached[b] = grew = true;
      }
    }
  }
  return reached;
}

std::string Where(const Ground& g) {
  return "x " + std::to_string(g.x0) + "-" + std::to_string(g.x1) + " on row " + std::to_string(g.row);
}

class WaysUp : public field_test::StageAreaTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WaysUp, FromEveryPlaceSheStandsSheGetsToTheStorysObjects) {
  const auto [stage, area] = GetParam();
  field_test::EnterStandInArea(stage, area);
  LoadStageMap();
  std::vector<const MapObject*> goals;
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kBlackBox || o.kind == kTreasureBox) goals.push_back(&o);
  if (goals.empty()) GTEST_SKIP() << "no object a scene waits for";
  const std::vector<Ground> places = field_test::StandingPlaces(kHeroHeight, kColumnStep);
  ASSERT_FALSE(places.empty());
  for (size_t start = 0; start < places.size(); ++start) {
    const std::vector<bool> reached = ReachedFrom(places, start);
    for (const MapObject* goal : goals) {
      bool gets = false;
      for (size_t p = 0; p < places.size() && !gets; ++p) gets = reached[p] && AtObject(places[p], *goal);
      EXPECT_TRUE(gets) << "from " << Where(places[start]) << " she never gets to the object of kind " << goal->kind
                        << " at " << goal->x << "," << goal->y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, WaysUp, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
