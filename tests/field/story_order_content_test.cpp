// The stand-in maps keep the story in its order: the black box lies beyond Shanghai's
// crossing, the hammer chest beyond Udonge's, and the hammer chest must be opened
// before the way to Eientei opens; each chest has its own flag to stay open by.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/field_state.h"
#include "field/stage_area_test.h"
#include "story/travel_graph.h"

namespace {

using travel_graph::Place;
using travel_graph::Way;

// The areas reached from the town without taking the ways `barred` rules out.
std::set<Place> Reached(bool (*barred)(const Way&)) {
  const std::vector<Place> reached =
      travel_graph::Reached(travel_graph::AllWays(), {kTownStage, kTownArea}, barred);
  return {reached.begin(), reached.end()};
}

TEST(StoryOrderContent, TheStoryPlacesLieBeyondTheirCrossings) {
  const std::set<Place> all = Reached([](const Way&) { return false; });
  for (const Place& place : {Place{2, 6}, Place{3, 5}, Place{3, 10}, Place{4, 11}, Place{1, 2}})
    EXPECT_TRUE(all.count(place)) << place.first << "-" << place.second;
  // The black box only past Shanghai's crossing.
  EXPECT_FALSE(Reached([](const Way& w) { return w.exitCode == 13; }).count({2, 6}));
  // The hammer chest only past Udonge's crossing.
  EXPECT_FALSE(Reached([](const Way& w) { return w.exitCode == 37; }).count({3, 5}));
  // Eientei's edge only through the chest's area.
  EXPECT_FALSE(Reached([](const Way& w) { return w.from == Place{3, 5}; }).count({3, 10}));
}

class StoryOrderAreas : public field_test::StageAreaTest {};

TEST_F(StoryOrderAreas, TheHammerChestsAreaIsBarredUntilTheSuperHammer) {
  LoadArea(3, 5);
  ASSERT_GT(fieldState.mapObjects.size(), 1u);
  const MapObject chest = fieldState.mapObjects[1];
  ASSERT_EQ(chest.kind, kTreasureBox);
  const MapObject* gate = nullptr;
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kHardBigBlock) gate = &o;
  ASSERT_NE(gate, nullptr);
  // Between the chest and the right edge's zone, from the ground up higher than a jump.
  EXPECT_GT(gate->x - gate->halfWidth, chest.x + 25);
  EXPECT_LT(gate->x + gate->halfWidth, fieldState.mapWidth - 120 - 14) << "clear of the walk-in from 3-6";
  EXPECT_LE(gate->y - gate->halfHeight, 344 - 200);
  EXPECT_NE(gate->id, chest.id);

  // Broken once, the block stays broken.
  fieldState.objectFlags[gate->id] = 1;
  LoadArea(3, 5);
  for (const MapObject& o : fieldState.mapObjects) EXPECT_NE(o.kind, kHardBigBlock);
}

TEST_F(StoryOrderAreas, EachChestStaysOpenByAFlagOfItsOwn) {
  LoadArea(3, 5);
  const MapObject hammer = fieldState.mapObjects.at(1);
  LoadArea(4, 11);
  const MapObject boots = fieldState.mapObjects.at(6);
  EXPECT_EQ(boots.kind, kTreasureBox);
  EXPECT_NE(hammer.id, boots.id);
  for (const int id : {hammer.id, boots.id}) {
    EXPECT_GT(id, 0) << "unbroken blocks of every area share the flag 0";
    EXPECT_LT(id, kObjectFlagCount);
  }
}

TEST_F(StoryOrderAreas, TheBlackBoxIsTheFifthObjectOfItsArea) {
  fieldState.storyProgress = kStoryShanghaiJoined;
  LoadArea(2, 6);
  ASSERT_EQ(fieldState.mapObjects.size(), 5u);
  EXPECT_EQ(fieldState.mapObjects[4].kind, kBlackBox);
  fieldState.storyProgress = kStoryBlackBoxBeaten;
  LoadArea(2, 6);
  EXPECT_EQ(fieldState.mapObjects.size(), 4u);
}

}  // namespace
