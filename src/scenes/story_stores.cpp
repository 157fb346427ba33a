/*
 * Raises the main or the side story value to a point with max, so neither value ever drops.
 */
#include "scenes/story_stores.h"

#include <algorithm>

#include "core/field_state.h"

void RaiseStory(StoryPoint point) {
  fieldState.storyProgress = std::max<int16_t>(fieldState.storyProgress, point);
}

void RaiseSideStory(SideStoryPoint point) {
  fieldState.sideProgress = std::max<int16_t>(fieldState.sideProgress, point);
}
