// The story's one trigger table: where each story scene starts, on which story
// condition, the battle it fights, the story value it stores, and what the trigger
// site does after it. Every place in the game that can start a scene asks this table
// through RunStoryTrigger; adding a scene means writing it and filling in its row.
#pragma once

#include <cstdint>
#include <span>

#include "core/story_points.h"

// Where a trigger is tested.
enum class TriggerPlace : uint8_t {
  kNewGame,             // a new game begins: at start-up or after game over
  kAfterPrologue,       // right after the new game's prologue
  kGameStarted,         // play starting (start-up or after game over), new or continued
  kExitRefused,         // the heroine at an exit's edge, before she walks out (key: exit code)
  kExitLoaded,          // an exit's new area just loaded, in place of the walk-in (key: exit code)
  kExitWalkedIn,        // an exit's walk-in finished (key: exit code)
  kPipeArrival,         // a pipe journey to another area ended
  kBuildingLeft,        // a town building left, its door closed behind the heroine
  kDestinationReached,  // the destination menu's stage faded in (key: the menu row)
  kObjectConfirmed,     // A next to a stage object (key: its MapObjectKind)
  kCharacterConfirmed,  // A next to a field character
};

constexpr int kAnyKey = -1;
constexpr int kAnyPlace = -1;

// Which story number a row's condition reads and its scene stores.
enum class StoryTrack : uint8_t {
  kMain,  // storyProgress
  kSide,  // sideProgress
};

// A test beyond the story number that a few rows make.
enum class PlaceTest : uint8_t {
  kNone,
  kOutdoors,  // room 0
  kWaterUp,   // the area's water flag set
};

// The row's story condition: the track's value from `from` to `to`, both included,
// and the place test.
struct StoryCondition {
  StoryTrack track = StoryTrack::kMain;
  int16_t from = INT16_MIN, to = INT16_MAX;
  PlaceTest test = PlaceTest::kNone;
};
// storyProgress below the point (the scene that reaches it has not played).
constexpr StoryCondition Before(StoryPoint point) {
  return {StoryTrack::kMain, INT16_MIN, static_cast<int16_t>(point - 1)};
}
// storyProgress exactly at the point.
constexpr StoryCondition At(StoryPoint point) { return {StoryTrack::kMain, point, point}; }
// storyProgress from the first point on, below the second.
constexpr StoryCondition FromUntil(StoryPoint first, StoryPoint until) {
  return {StoryTrack::kMain, first, static_cast<int16_t>(until - 1)};
}
// sideProgress below the point.
constexpr StoryCondition SideBefore(SideStoryPoint point) {
  return {StoryTrack::kSide, INT16_MIN, static_cast<int16_t>(point - 1)};
}
constexpr StoryCondition WithTest(StoryCondition condition, PlaceTest test) {
  condition.test = test;
  return condition;
}

// The scripted battle a scene fights (the scene starts it itself, and stores nothing
// when it is lost).
enum class SceneBattle : uint8_t {
  kNone,
  kPractice,
  kKedamaKing,
  kDolls,       // the three dark dolls
  kBlackBox,
  kDollChase,   // the small dolls and the two big ones
  kSpirit,
  kAlice,
  kKaguya1,
  kKaguya2,
  kYugi,
  kSuika,
};

// What follows the scene at the trigger site (the field takes its pad back by itself).
enum class AfterScene : uint8_t {
  kGoOn,
  kStopHeroine,       // her horizontal speed and action timer cleared
  kAreaEnemiesGone,   // the same, and the area's field enemies removed
};

constexpr int16_t kStoresNothing = -1;

// One row of the table.
struct StoryTrigger {
  TriggerPlace place = TriggerPlace::kNewGame;
  int key = kAnyKey;                       // exit code, menu row or MapObjectKind
  int stage = kAnyPlace, area = kAnyPlace;  // where the row holds
  StoryCondition when;
  void (*scene)() = nullptr;
  SceneBattle battle = SceneBattle::kNone;
  int16_t stores = kStoresNothing;  // the value the scene stores on the condition's track
  AfterScene after = AfterScene::kGoOn;
};

// What a condition looks at.
struct StoryState {
  int storyProgress = 0, sideProgress = 0;
  int stage = 0, area = 0, room = 0;
  bool waterUp = false;
};
// The story state of the records now.
StoryState CurrentStoryState();

// The first row of the place whose key, stage, area and condition hold, or nullptr.
const StoryTrigger* FindStoryTrigger(TriggerPlace place, int key, const StoryState& state);

// Runs the scene of the row that holds now, then what follows it unless the scene's
// battle was lost (the game over has loaded a saved game). True when a scene ran.
bool RunStoryTrigger(TriggerPlace place, int key = kAnyKey);

// Every row, in the order of the story.
std::span<const StoryTrigger> AllStoryTriggers();

// The last row run and how many ran since the records were reset.
struct StoryTriggerLog {
  const StoryTrigger* last = nullptr;
  int32_t count = 0;
  // Called after each row's scene and what follows it, when set (the story run's
  // checkpoints).
  void (*afterScene)(const StoryTrigger& row) = nullptr;
};
extern StoryTriggerLog storyTriggerLog;
