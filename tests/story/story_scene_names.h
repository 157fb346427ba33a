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
  return "other";
}
