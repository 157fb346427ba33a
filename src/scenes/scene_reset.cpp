/*
 * Puts the story-trigger log, the scene battle entries and the scene records back to their
 * program-start values.
 */
#include "scenes/scene_reset.h"

#include "scenes/scene_battles.h"
#include "scenes/scene_framework.h"
#include "scenes/story_triggers.h"

void ResetSceneRecords() {
  storyTriggerLog = StoryTriggerLog{};
  ResetSceneBattleEntries();
  sceneRecords = SceneRecords{};
}
