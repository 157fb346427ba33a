// The walking partner: following the heroine, the sleeve grapple and the partner window.
#pragma once

#include <cstdint>

// The partner follows the heroine for one frame: a hovering partner (0, 1, 3) stays
// within 80 pixels sideways and 40 up or down and bobs; a walking one (2, 4, 5) falls
// and, once she is away, replays her trail 21 entries behind the newest. The trail is
// written here too.
void UpdateFieldPartner();
// The nearest sleeve bar within reach (marked with the check mark), or -1.
int FindNearestSleeveBar();
// Partner 0 pulls the heroine to the sleeve bar mapObjects[barIndex].
void RunSleeveGrapple(int barIndex, int facing, int running, int airborne, int32_t walkCounter,
                      int turnCounter);
// The window that swaps the walking partner while L is held.
void RunPartnerSwitchWindow();

// The party's names and first standing pictures, with the cursor (the partner window).
void DrawPartnerRoster(int cursor);
// The same with each partner's rank (the super block's window).
void DrawRankUpRoster(int cursor);
// The walking partner's cheer picture of `frame` (partners 0 to 3 only).
void DrawPartnerCheer(int32_t frame, int mirror);

// The partner's name as the rosters print it, and its two lines in the partner
// window; "" for a kind outside 0 to 5.
const char* PartnerName(int kind);
const char* PartnerLine(int kind, int line);

// Hovering partners float near the heroine; the others walk behind her.
bool IsHoveringPartner(int kind);
// One frame of a hovering partner: kept within the leash of the heroine, bobbing.
void HoverPartner();

// Partners keep this far from the heroine sideways (and half of it up or down).
constexpr double kPartnerLeash = 80;
// A walking partner replays the trail this many entries behind the newest.
constexpr int kTrailLag = 21;

// The trail entry a walking partner replays: the number (1 to 100) of the entry 21
// places before the newest one, `trailIndex`.
int TrailReplayEntry(int32_t trailIndex);
// Clears the heroine's trail (trailIndex 0, every value 0).
void ClearHeroTrail();
// Writes the heroine's position as the newest trail entry.
void RecordHeroTrail(double x, double y);
