// The story-trigger table: the road from a new game to the end can be walked, no
// scene can play again once it has stored its point, and the conditions hold exactly
// at the story points the story gives them.
#include <gtest/gtest.h>

#include <set>

#include "core/field_state.h"
#include "field/area_music.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"

namespace {

using P = TriggerPlace;

// The state just before a row's scene: its place, the story at `value`, water up.
StoryState StateFor(const StoryTrigger& row, int value) {
  StoryState s;
  s.stage = row.stage == kAnyPlace ? 2 : row.stage;
  s.area = row.area == kAnyPlace ? 2 : row.area;
  s.waterUp = true;
  if (row.when.track == StoryTrack::kSide) {
    s.sideProgress = value;
    s.storyProgress = kStoryPracticeDone;
  } else {
    s.storyProgress = value;
  }
  return s;
}

TEST(StoryTriggers, EveryStoringSceneCanBeReachedAndPlaysOnlyOnce) {
  for (const StoryTrigger& row : AllStoryTriggers()) {
    if (row.stores == kStoresNothing) continue;
    SCOPED_TRACE(testing::Message() << "row storing " << row.stores << " at key " << row.key);
    // On the point before its own the row is the one that runs there ...
    EXPECT_EQ(FindStoryTrigger(row.place, row.key, StateFor(row, row.stores - 1)), &row);
    // ... and once it has stored its point it does not hold again (the first talk
    // runs only on a new game, whatever the story says).
    if (row.place != P::kAfterPrologue) {
      EXPECT_NE(FindStoryTrigger(row.place, row.key, StateFor(row, row.stores)), &row);
    }
  }
}

TEST(StoryTriggers, TheRoadReachesEveryStoryPointInOrder) {
  std::set<int> reached;
  int last = kStoryStart;
  for (const StoryTrigger& row : AllStoryTriggers()) {
    if (row.stores == kStoresNothing || row.when.track != StoryTrack::kMain) continue;
    EXPECT_GE(row.stores, last) << "the table keeps the order of the story";
    last = row.stores;
    reached.insert(row.stores);
  }
  for (int card = 0; card < 3; ++card) reached.insert(TitleCardStoryPoint(card));
  for (int point = kStoryPracticeDone; point <= kStorySuikaBeaten; ++point)
    EXPECT_TRUE(reached.count(point)) << "nothing stores story point " << point;
  EXPECT_EQ(*reached.rbegin(), kStorySuikaBeaten);
}

struct LookUp {
  P place;
  int key;
  int stage, area, room;
  bool waterUp;
  int storyProgress, sideProgress;
  void (*expected)();  // nullptr: no scene
};

const LookUp kLookUps[] = {
    // Stage 3 area 10's right edge: the first visit, the turn-back, the second visit.
    {P::kExitLoaded, 47, 3, 10, 0, false, 12, 0, RunEienteiScene1},
    {P::kExitRefused, 47, 3, 10, 0, false, 12, 0, nullptr},
    {P::kExitRefused, 47, 3, 10, 0, false, 13, 0, RunTurnBackTalk},
    {P::kExitLoaded, 47, 3, 10, 0, false, 13, 0, nullptr},
    {P::kExitRefused, 47, 3, 10, 0, false, 14, 0, RunTurnBackTalk},
    {P::kExitRefused, 47, 3, 10, 0, false, 15, 0, nullptr},
    {P::kExitLoaded, 47, 3, 10, 0, false, 15, 0, RunEienteiScene2},
    {P::kExitLoaded, 47, 3, 10, 0, false, 16, 0, nullptr},
    // The chests: the first until it has opened, then the second, then neither.
    {P::kObjectConfirmed, kTreasureBox, 3, 8, 0, false, 11, 0, OpenHammerChest},
    {P::kObjectConfirmed, kTreasureBox, 4, 9, 0, false, 12, 0, OpenBootsChest},
    {P::kObjectConfirmed, kTreasureBox, 4, 9, 0, false, 20, 0, OpenBootsChest},
    {P::kObjectConfirmed, kTreasureBox, 4, 9, 0, false, 21, 0, nullptr},
    {P::kObjectConfirmed, kBlackBox, 2, 6, 0, false, 5, 0, RunBlackBoxScene},
    {P::kObjectConfirmed, kSignboard, 2, 6, 0, false, 5, 0, nullptr},
    // Crossings that need the story exactly at a point.
    {P::kExitWalkedIn, 23, 2, 7, 0, false, 5, 0, nullptr},
    {P::kExitWalkedIn, 23, 2, 7, 0, false, 6, 0, RunDollChase},
    {P::kExitWalkedIn, 23, 2, 7, 0, false, 7, 0, nullptr},
    {P::kExitWalkedIn, 44, 3, 6, 0, false, 12, 0, nullptr},
    {P::kExitWalkedIn, 44, 3, 6, 0, false, 13, 0, RunMokouJoinsScene},
    {P::kExitLoaded, 57, 4, 13, 0, false, 21, 0, RunUndergroundFinale},
    {P::kExitLoaded, 57, 4, 13, 0, false, 22, 0, nullptr},
    // A scene runs at its own place only.
    {P::kExitWalkedIn, 27, 2, 8, 0, false, 5, 0, nullptr},
    {P::kExitLoaded, 27, 2, 8, 0, false, 5, 0, RunMagicForestScene},
    // The optional encounter follows sideProgress, whatever the story.
    {P::kExitWalkedIn, 201, 1, 2, 0, false, 22, 0, RunSpiritAmbush},
    {P::kExitWalkedIn, 201, 1, 2, 0, false, 0, 1, nullptr},
    // Pipe arrivals: by stage and area; the water tutorial only with the water up.
    {P::kPipeArrival, kAnyKey, 4, 5, 0, false, 19, 0, nullptr},
    {P::kPipeArrival, kAnyKey, 4, 5, 0, true, 19, 0, RunWaterTutorial},
    {P::kPipeArrival, kAnyKey, 4, 3, 0, false, 18, 0, RunDarkAreaTutorial},
    {P::kPipeArrival, kAnyKey, 4, 3, 0, false, 19, 0, nullptr},
    {P::kPipeArrival, kAnyKey, 0, 8, 0, false, 2, 0, RunRunawayPeachScene},
    {P::kPipeArrival, kAnyKey, 0, 7, 0, false, 2, 0, nullptr},
    // The town: its character talks outdoors only; the where-next talk at point 8 only.
    {P::kCharacterConfirmed, kAnyKey, 0, 8, 0, false, 22, 0, TalkToTownNpc},
    {P::kCharacterConfirmed, kAnyKey, 0, 8, 2, false, 22, 0, nullptr},
    {P::kCharacterConfirmed, kAnyKey, 3, 15, 0, false, 22, 0, nullptr},
    {P::kBuildingLeft, kAnyKey, 0, 8, 1, false, 8, 0, RunWhereNextTalk},
    {P::kBuildingLeft, kAnyKey, 0, 8, 0, false, 9, 0, nullptr},
    {P::kGameStarted, kAnyKey, 0, 8, 2, false, 8, 0, RunWhereNextTalk},
    {P::kGameStarted, kAnyKey, 0, 8, 0, false, 7, 0, nullptr},
    // The destination menu: the underground's row while Yugi has not joined.
    {P::kDestinationReached, 2, 4, 1, 0, false, 17, 0, RunYugiJoinsScene},
    {P::kDestinationReached, 2, 4, 1, 0, false, 18, 0, nullptr},
    {P::kDestinationReached, 1, 3, 1, 0, false, 17, 0, nullptr},
};

TEST(StoryTriggers, ConditionsHoldAtTheirStoryPointsOnly) {
  for (const LookUp& c : kLookUps) {
    SCOPED_TRACE(testing::Message() << "place " << static_cast<int>(c.place) << " key " << c.key << " stage "
                                    << c.stage << " area " << c.area << " story " << c.storyProgress);
    StoryState state{c.storyProgress, c.sideProgress, c.stage, c.area, c.room, c.waterUp};
    const StoryTrigger* row = FindStoryTrigger(c.place, c.key, state);
    if (!c.expected) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->scene, c.expected);
  }
}

}  // namespace
