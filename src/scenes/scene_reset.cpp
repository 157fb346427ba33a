#include "scenes/scene_reset.h"

#include "scenes/story_triggers.h"

void ResetSceneRecords() { storyTriggerLog = StoryTriggerLog{}; }
