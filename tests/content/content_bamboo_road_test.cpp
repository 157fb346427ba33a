// The bamboo forest's road: the hammer chest's area is reached only through the
// crossing where Udonge joins, so the chest cannot be opened before her scene.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "field/area_exits.h"
#include "scenes/story_triggers.h"

namespace {

constexpr int kBambooStage = 3;
constexpr int kChestArea = 5;  // where the stand-in hammer chest stands

// The areas of the stage reached from `from` by its exits, pipes and doors, leaving
// out the exit `skipped`.
std::set<int> Reached(int from, int skipped) {
  std::multimap<int, int> ways;
  for (const AreaExitRoute& route : AllAreaExits()) {
    if (route.stage != kBambooStage || route.exit.stage != kBambooStage || route.exit.code == skipped) continue;
    ways.emplace(route.area, route.exit.area);
  }
  // The pipe under area 7 and the linked doors of areas 6 and 12 lead both ways.
  for (auto [a, b] : {std::pair{7, 8}, std::pair{6, 12}}) {
    ways.emplace(a, b);
    ways.emplace(b, a);
  }
  std::set<int> seen{from};
  std::vector<int> open{from};
  while (!open.empty()) {
    const int area = open.back();
    open.pop_back();
    auto [first, last] = ways.equal_range(area);
    for (auto it = first; it != last; ++it)
      if (seen.insert(it->second).second) open.push_back(it->second);
  }
  return seen;
}

TEST(ContentBambooRoad, TheHammerChestLiesBeyondUdongesCrossing) {
  const StoryTrigger* udonge =
      FindStoryTrigger(TriggerPlace::kExitWalkedIn, 37, {.storyProgress = kStoryBambooForestEntered, .stage = 3, .area = 5});
  ASSERT_NE(udonge, nullptr);
  EXPECT_TRUE(Reached(1, -1).contains(kChestArea));
  EXPECT_FALSE(Reached(1, 37).contains(kChestArea)) << "a way to the chest that skips Udonge's scene";
}

}  // namespace
