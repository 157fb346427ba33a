// The name the story run gives each scene of the story-trigger table.
#pragma once

#include <string>

#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"

inline std::string StorySceneName(const StoryTrigger& row) {
  if (row.scene == RunPrologue) return "prologue";
  if (row.scene == RunIkuJoinsScene) return "Iku joins";
  if (row.scene == RunKedamaKingScene) return "Kedama King";
  if (row.scene == RunRunawayPeachScene) return "town arrival";
  if (row.scene == TalkToTownNpc) return "town talk";
  if (row.scene == RunSpiritAmbush) return "spirit ambush";
  if (row.scene == RunShanghaiJoinsScene) return "Shanghai joins";
  if (row.scene == RunBlackBoxScene) return "black box";
  if (row.scene == RunDollChase) return "doll chase";
  if (row.scene == RunMagicForestScene) return "magic forest";
  if (row.scene == RunWhereNextTalk) return "where next";
  if (row.scene == RunUdongeJoinsScene) return "Udonge joins";
  if (row.scene == OpenHammerChest) return "hammer chest";
  return "other";
}
