// What equipping a badge changes at once outside battle, and taking it off again.
#pragma once

#include <vector>

struct Badge;

// A badge that is not worn fits when its cost is no more than the BP left.
bool BadgeFits(const Badge& badge);
// Puts a badge on when it is not worn and fits: equipped 1, its cost added to bpUsed,
// and the effect of badges 4, 9, 10 and 31 at once. Returns whether it was put on.
bool PutOnBadge(Badge& badge);
// Takes an equipped badge off: equipped 0, its cost back from bpUsed, and the effect of
// badges 4, 9, 10, 29 and 31 taken back (HP and spirit held at their new maximum).
void TakeOffBadge(Badge& badge);
// Takes off every equipped badge, in the order they are owned.
void TakeOffAllBadges();
// The owned badges' rows (indexes into playerState.badges) that are worn, in order.
std::vector<int> EquippedBadgeRows();
// The maximum HP without the HP badges worn (each equipped badge 4 gives 5).
int MaxHpWithoutBadges();
