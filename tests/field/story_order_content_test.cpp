// The stand-in maps keep the story in its order: the black box lies beyond Shanghai's
// crossing, the hammer chest beyond Udonge's, and the hammer chest must be opened
// before the way to Eientei opens; each chest has its own flag to stay open by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <set>
#include <vector>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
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

// 2-5 and 2-6 meet at three heights; a heroine who lands on any of the three roads
// near the shared edge has the camera each road's exit asks for (the ledge's exit wants
// it at 1300 exactly, so she must stand at 1540 there, not a row lower).
TEST_F(StoryOrderAreas, EachRoadBetweenTheTwoHighAreasMeetsItsExit) {
  struct Road {
    int area;
    double x, dropFrom;
    int exitCode;
  };
  const Road roads[] = {
      {5, 1500, 300, 19}, {5, 1500, 1450, 20}, {5, 1500, 2750, 21},
      {6, 100, 300, 24},  {6, 100, 1450, 25},  {6, 100, 2750, 26},
  };
  LoadAllGraphics();  // her size comes from her picture
  for (const Road& road : roads) {
    SCOPED_TRACE("2-" + std::to_string(road.area) + " from y " + std::to_string(road.dropFrom));
    LoadArea(2, road.area);
    PlayerState& p = playerState;
    p.heroX = road.x;
    p.heroY = road.dropFrom;
    p.heroVy = 0;
    for (int frame = 0; frame < 120; ++frame) {
      p.heroVy = std::min(p.heroVy + fieldState.gravity, 32.0);
      double noOwnSpeed = 0;
      CollideWithMap(p.heroX, p.heroY, noOwnSpeed, p.heroVy, -1, HeroineStandingPicture(), fieldState.airborne,
                     kLayoutCharacter, kModeHeroine);
      FollowCamera();
    }
    ASSERT_EQ(fieldState.airborne, 0) << "y " << p.heroY;
    const AreaExit* exit = FindAreaExit({.stage = 2, .area = road.area, .rightEdge = road.area == 5,
                                         .scrollY = fieldState.scrollY, .mapHeight = fieldState.mapHeight,
                                         .heroY = p.heroY});
    ASSERT_NE(exit, nullptr) << "y " << p.heroY << " camera " << fieldState.scrollY;
    EXPECT_EQ(exit->code, road.exitCode);
  }
}

}  // namespace
