// The heroine's guard and flee commands of the second command page. HeroineGuard
// and HeroineFlee are declared with the heroine's commands.
#pragma once

// The flee marker: it starts at a draw of KitRandom(95), moves 5 a frame and turns
// round once it is at 100 or more, or at 0 or less. Where it stands after `frames`.
int FleeMarkerAfter(int start, int frames);
constexpr int kFleeFrames = 180;
constexpr int kFleeBarStart = 60;
// The flee succeeds when the bar (60 and one per A press) reaches the marker.
inline bool FleeSucceeds(int bar, int marker) { return bar >= marker; }

// The flee both sides run: the mash against the marker, the hop and, on success, the
// run off the screen that ends the battle with `fled` (true); on failure the tumble,
// and the heroine back at her place (false). The caller hands the turn over.
bool RunFleeSequence();
