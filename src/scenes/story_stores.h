// The stores a scene makes when it ends: story values only grow.
#pragma once

#include "core/story_points.h"

// storyProgress raised to the point (never lowered).
void RaiseStory(StoryPoint point);
// sideProgress raised to the point.
void RaiseSideStory(SideStoryPoint point);
