// The story scenes' program-wide values.
#pragma once

// Puts the story-trigger log back to its program-start state.
void ResetSceneRecords();
