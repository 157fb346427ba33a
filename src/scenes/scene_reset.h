// The story scenes' program-wide values.
#pragma once

// Puts the story-trigger log and the scene battle entries back to their program-start state.
void ResetSceneRecords();
