// The route planner: the next story goal from the trigger table and the first way
// toward its area over the travel tables.
#include <gtest/gtest.h>

#include "core/field_state.h"
#include "story/story_routes.h"

namespace {

using story_routes::GoalKind;
using travel_graph::Place;
using travel_graph::WayKind;

TEST(StoryRoutesPlanner, EachStoryPointHasItsGoal) {
  struct Case {
    int story;
    GoalKind kind;
    Place where;
  };
  const Case cases[] = {
      {kStoryTownReached, GoalKind::kCrossEdge, {2, 2}},       // Shanghai's crossing
      {kStoryShanghaiJoined, GoalKind::kObject, {2, 6}},       // the black box
      {kStoryBlackBoxBeaten, GoalKind::kCrossEdge, {2, 6}},    // the chase
      {kStoryDollChaseWon, GoalKind::kCrossEdge, {2, 7}},      // the magic forest
      {kStoryAliceBeaten, GoalKind::kLeaveBuilding, {kTownStage, kTownArea}},
      {kStoryEienteiChosen, GoalKind::kCrossEdge, {3, 4}},     // Udonge
      {kStoryUdongeJoined, GoalKind::kObject, {3, 5}},         // the hammer chest
      {kStorySuperHammerFound, GoalKind::kCrossEdge, {3, 10}}, // Eientei
      {kStoryKaguyaFirstMet, GoalKind::kCrossEdge, {3, 7}},    // Mokou
      {kStoryMokouJoined, GoalKind::kCrossEdge, {3, 14}},      // Erin
      {kStoryKaguyaBeaten, GoalKind::kDestination, {kTownStage, kTownArea}},
      {kStoryYugiJoined, GoalKind::kArrive, {4, 3}},           // the dark area
      {kStoryWaterShown, GoalKind::kObject, {4, 11}},          // the boots chest
      {kStorySuperBootsFound, GoalKind::kCrossEdge, {4, 12}},  // the finale
      {kStorySuikaBeaten, GoalKind::kNone, {0, 0}},
  };
  for (const Case& c : cases) {
    const story_routes::Goal goal = story_routes::NextGoal(c.story);
    EXPECT_EQ(goal.kind, c.kind) << c.story;
    if (c.kind != GoalKind::kNone) {
      EXPECT_EQ(goal.where, c.where) << c.story;
    }
  }
}

TEST(StoryRoutesPlanner, TheFirstWayLeadsTowardTheGoal) {
  bool found = false;
  // From the town: the destination menu's first row, then edges.
  const story_routes::Goal shanghai = story_routes::NextGoal(kStoryTownReached);
  travel_graph::Way way = story_routes::NextWay(shanghai, {kTownStage, kTownArea}, kStoryTownReached, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(way.kind, WayKind::kDestination);
  EXPECT_EQ(way.index, 0);
  way = story_routes::NextWay(shanghai, {2, 1}, kStoryTownReached, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(way.exitCode, 11);
  // Already in the goal's area: no way to take.
  story_routes::NextWay(shanghai, {2, 2}, kStoryTownReached, found);
  EXPECT_FALSE(found);
  // The dark area's scene needs the pipe into 4-3, not an edge.
  const story_routes::Goal dark = story_routes::NextGoal(kStoryYugiJoined);
  way = story_routes::NextWay(dark, {4, 2}, kStoryYugiJoined, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(way.kind, WayKind::kPipe);
  // Eientei's edge turns her back after the first visit: Mokou's way does not use it.
  const story_routes::Goal mokou = story_routes::NextGoal(kStoryKaguyaFirstMet);
  way = story_routes::NextWay(mokou, {3, 10}, kStoryKaguyaFirstMet, found);
  ASSERT_TRUE(found);
  EXPECT_FALSE(way.kind == WayKind::kEdge && way.exitCode == 47);
}

// With side roads taken, the spirit's ambush comes first once the town is reached: the
// way there is the town's pipe (in the third building) down to the cave. Once it is
// beaten, the main road's goal is back.
TEST(StoryRoutesPlanner, TheSpiritAmbushIsTakenOnceFromTheTown) {
  const story_routes::Goal ambush = story_routes::NextGoal(kStoryTownReached, kSideStoryOpen, true);
  EXPECT_EQ(ambush.kind, GoalKind::kCrossEdge);
  EXPECT_EQ(ambush.where, (Place{1, 1}));
  EXPECT_EQ(ambush.exitCode, 201);
  EXPECT_TRUE(ambush.battle);
  bool found = false;
  const travel_graph::Way way = story_routes::NextWay(ambush, {kTownStage, kTownArea}, kStoryTownReached, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(way.kind, WayKind::kPipe);
  EXPECT_EQ(story_routes::NextGoal(kStoryTownReached, kSideSpiritBeaten, true).where, (Place{2, 2}));
  // Before the town, and without side roads, the main road only.
  EXPECT_EQ(story_routes::NextGoal(kStoryPracticeDone, kSideStoryOpen, true).where,
            story_routes::NextGoal(kStoryPracticeDone).where);
  EXPECT_EQ(story_routes::NextGoal(kStoryTownReached, kSideStoryOpen, false).where, (Place{2, 2}));
}

}  // namespace
