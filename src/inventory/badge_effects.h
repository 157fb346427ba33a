// What equipping a badge changes at once outside battle, and taking it off again.
#pragma once

struct Badge;

// Takes an equipped badge off: equipped 0, its cost back from bpUsed, and the effect of
// badges 4, 9, 10, 29 and 31 taken back (HP and spirit held at their new maximum).
void TakeOffBadge(Badge& badge);
// Takes off every equipped badge, in the order they are owned.
void TakeOffAllBadges();
// The maximum HP without the HP badges worn (each equipped badge 4 gives 5).
int MaxHpWithoutBadges();
