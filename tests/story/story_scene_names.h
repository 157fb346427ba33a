// The name the story run gives each scene of the story-trigger table.
#pragma once

#include <string>
#include <utility>

#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"

// Matches the row's scene function against a fixed table; a scene not listed there, or a row with
// no scene, gets the name "other".
inline std::string StorySceneName(const StoryTrigger& row) {
  // Static, so the table is built once. The story run records these names at each checkpoint and
  // ends on one of them, so renaming an entry changes what the legs' expected checkpoints must
  // say.
  static const std::pair<void (*)(), const char*> kNames[] = {
      {RunPrologue, "prologue"},
      {RunIkuJoinsScene, "Iku joins"},
      {RunKedamaKingScene, "Kedama King"},
      {RunRunawayPeachScene, "town arrival"},
      {TalkToTownNpc, "town talk"},
      {RunSpiritAmbush, "spirit ambush"},
      {RunShanghaiJoinsScene, "Shanghai joins"},
      {RunBlackBoxScene, "black box"},
      {RunDollChase, "doll chase"},
      {RunMagicForestScene, "magic forest"},
      {RunWhereNextTalk, "where next"},
      {RunUdongeJoinsScene, "Udonge joins"},
      {OpenHammerChest, "hammer chest"},
      {RunEienteiScene1, "Eientei 1"},
      {RunTurnBackTalk, "turned back"},
      {RunMokouJoinsScene, "Mokou joins"},
      {RunErinScene, "Erin"},
      {RunEienteiScene2, "Eientei 2"},
      {RunYugiJoinsScene, "Yugi joins"},
      {RunDarkAreaTutorial, "dark area"},
      {RunWaterTutorial, "water"},
      {OpenBootsChest, "boots chest"},
      {RunUndergroundFinale, "underground finale"},
  };
  // A linear search where the first matching entry wins, so a scene listed twice would keep its
  // earlier name.
  for (const auto& [scene, name] : kNames)
    if (row.scene == scene) return name;
  return "other";
}
