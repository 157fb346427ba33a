#include "scenes/story_triggers.h"

#include <iterator>

#include "core/field_state.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"

StoryTriggerLog storyTriggerLog;

namespace {

using P = TriggerPlace;
using B = SceneBattle;

// The story road from a new game to the end, in the order a player meets it. Exit
// codes name the crossings of the area-exit table; a scene at kExitLoaded plays in
// place of the walk-in (it moves the party on itself).
const StoryTrigger kStoryTriggers[] = {
    {.place = P::kNewGame, .scene = RunPrologue},
    {.place = P::kAfterPrologue, .scene = RunIkuJoinsScene, .battle = B::kPractice, .stores = kStoryPracticeDone},
    // Stage 0 area 5, right edge, into area 7.
    {.place = P::kExitWalkedIn,
     .key = 9,
     .when = Before(kStoryKedamaKingBeaten),
     .scene = RunKedamaKingScene,
     .battle = B::kKedamaKing,
     .stores = kStoryKedamaKingBeaten,
     .after = AfterScene::kAreaEnemiesGone},
    {.place = P::kPipeArrival,
     .stage = kTownStage,
     .area = kTownArea,
     .when = Before(kStoryTownReached),
     .scene = RunRunawayPeachScene,
     .stores = kStoryTownReached},
    {.place = P::kCharacterConfirmed,
     .stage = kTownStage,
     .area = kTownArea,
     .when = WithTest({}, PlaceTest::kOutdoors),
     .scene = TalkToTownNpc},
    // Stage 1 area 1, right edge at the bottom, into area 2: the optional encounter.
    {.place = P::kExitWalkedIn,
     .key = 201,
     .when = SideBefore(kSideSpiritBeaten),
     .scene = RunSpiritAmbush,
     .battle = B::kSpirit,
     .stores = kSideSpiritBeaten},
    // Stage 2 area 2, right edge, into area 3.
    {.place = P::kExitWalkedIn,
     .key = 13,
     .when = Before(kStoryShanghaiJoined),
     .scene = RunShanghaiJoinsScene,
     .battle = B::kDolls,
     .stores = kStoryShanghaiJoined},
    {.place = P::kObjectConfirmed,
     .key = kBlackBox,
     .when = Before(kStoryBlackBoxBeaten),
     .scene = RunBlackBoxScene,
     .battle = B::kBlackBox,
     .stores = kStoryBlackBoxBeaten},
    // Stage 2 area 6, right edge, into area 7.
    {.place = P::kExitWalkedIn,
     .key = 23,
     .when = At(kStoryBlackBoxBeaten),
     .scene = RunDollChase,
     .battle = B::kDollChase,
     .stores = kStoryDollChaseWon},
    // Stage 2 area 7, right edge, into area 8; the scene ends in the town's shop.
    {.place = P::kExitLoaded,
     .key = 27,
     .when = Before(kStoryAliceBeaten),
     .scene = RunMagicForestScene,
     .battle = B::kAlice,
     .stores = kStoryAliceBeaten,
     .after = AfterScene::kStopHeroine},
    // Out of a town building (the shop, when the party has just been brought there).
    {.place = P::kBuildingLeft,
     .when = At(kStoryAliceBeaten),
     .scene = RunWhereNextTalk,
     .stores = kStoryEienteiChosen},
    {.place = P::kGameStarted, .when = At(kStoryAliceBeaten), .scene = RunWhereNextTalk, .stores = kStoryEienteiChosen},
    // Stage 3 area 4, right edge at the bottom, into area 5.
    {.place = P::kExitWalkedIn,
     .key = 37,
     .when = Before(kStoryUdongeJoined),
     .scene = RunUdongeJoinsScene,
     .stores = kStoryUdongeJoined},
    {.place = P::kObjectConfirmed,
     .key = kTreasureBox,
     .when = Before(kStorySuperHammerFound),
     .scene = OpenHammerChest,
     .stores = kStorySuperHammerFound},
    // Stage 3 area 10, right edge, into area 11 (Eientei).
    {.place = P::kExitLoaded,
     .key = 47,
     .when = Before(kStoryKaguyaFirstMet),
     .scene = RunEienteiScene1,
     .battle = B::kKaguya1,
     .stores = kStoryKaguyaFirstMet},
    // The same edge turns the heroine back until Erin's scene.
    {.place = P::kExitRefused, .key = 47, .when = FromUntil(kStoryKaguyaFirstMet, kStoryErinsPeachGot), .scene = RunTurnBackTalk},
    // Stage 3 area 7, left edge, into area 6.
    {.place = P::kExitWalkedIn,
     .key = 44,
     .when = At(kStoryKaguyaFirstMet),
     .scene = RunMokouJoinsScene,
     .stores = kStoryMokouJoined},
    // Stage 3 area 14, right edge, into area 15 (Erin's laboratory).
    {.place = P::kExitLoaded, .key = 53, .when = At(kStoryMokouJoined), .scene = RunErinScene, .stores = kStoryErinsPeachGot},
    // Stage 3 area 10, right edge, again; the scene ends in the town.
    {.place = P::kExitLoaded,
     .key = 47,
     .when = At(kStoryErinsPeachGot),
     .scene = RunEienteiScene2,
     .battle = B::kKaguya2,
     .stores = kStoryKaguyaBeaten},
    // The destination menu's third row: the underground.
    {.place = P::kDestinationReached,
     .key = 2,
     .when = Before(kStoryYugiJoined),
     .scene = RunYugiJoinsScene,
     .battle = B::kYugi,
     .stores = kStoryYugiJoined},
    {.place = P::kPipeArrival,
     .stage = 4,
     .area = 3,
     .when = Before(kStoryDarkAreaShown),
     .scene = RunDarkAreaTutorial,
     .stores = kStoryDarkAreaShown},
    {.place = P::kPipeArrival,
     .stage = 4,
     .area = 5,
     .when = WithTest(Before(kStoryWaterShown), PlaceTest::kWaterUp),
     .scene = RunWaterTutorial,
     .stores = kStoryWaterShown},
    // The second chest opens only once the first one has.
    {.place = P::kObjectConfirmed,
     .key = kTreasureBox,
     .when = FromUntil(kStorySuperHammerFound, kStorySuperBootsFound),
     .scene = OpenBootsChest,
     .stores = kStorySuperBootsFound},
    // Stage 4 area 12, right edge, into area 13; the scene ends in the town.
    {.place = P::kExitLoaded,
     .key = 57,
     .when = At(kStorySuperBootsFound),
     .scene = RunUndergroundFinale,
     .battle = B::kSuika,
     .stores = kStorySuikaBeaten,
     .after = AfterScene::kStopHeroine},
};

bool PlaceTestHolds(PlaceTest test, const StoryState& state) {
  switch (test) {
    case PlaceTest::kOutdoors: return state.room == 0;
    case PlaceTest::kWaterUp: return state.waterUp;
    case PlaceTest::kNone: break;
  }
  return true;
}

bool ConditionHolds(const StoryCondition& when, const StoryState& state) {
  const int value = when.track == StoryTrack::kSide ? state.sideProgress : state.storyProgress;
  return value >= when.from && value <= when.to && PlaceTestHolds(when.test, state);
}

bool Matches(int wanted, int actual) { return wanted == kAnyKey || wanted == actual; }

bool RowHolds(const StoryTrigger& row, TriggerPlace place, int key, const StoryState& state) {
  return row.place == place && Matches(row.key, key) && Matches(row.stage, state.stage) &&
         Matches(row.area, state.area) && ConditionHolds(row.when, state);
}

void Follow(AfterScene after) {
  FieldState& f = fieldState;
  if (after == AfterScene::kAreaEnemiesGone) {
    f.fieldEnemies.clear();
    f.fieldEnemyCount = 0;
  }
  if (after != AfterScene::kGoOn) {
    playerState.heroVx = 0;
    StopHeroAction();
  }
}

}  // namespace

StoryState CurrentStoryState() {
  const FieldState& f = fieldState;
  return {f.storyProgress, f.sideProgress, f.stage, f.area, f.room, f.waterFlag != 0};
}

const StoryTrigger* FindStoryTrigger(TriggerPlace place, int key, const StoryState& state) {
  for (const StoryTrigger& row : kStoryTriggers)
    if (RowHolds(row, place, key, state)) return &row;
  return nullptr;
}

bool RunStoryTrigger(TriggerPlace place, int key) {
  const StoryTrigger* row = FindStoryTrigger(place, key, CurrentStoryState());
  if (!row) return false;
  storyTriggerLog.last = row;
  ++storyTriggerLog.count;
  const int32_t lostBefore = sceneRecords.battlesLost;
  if (row->scene) row->scene();
  // A lost battle ended the scene in the game over, which has loaded a saved game: the
  // row's after-step belongs to a scene that went on, not to the place loaded.
  if (sceneRecords.battlesLost == lostBefore) Follow(row->after);
  if (storyTriggerLog.afterScene) storyTriggerLog.afterScene(*row);
  return true;
}

std::span<const StoryTrigger> AllStoryTriggers() { return kStoryTriggers; }
