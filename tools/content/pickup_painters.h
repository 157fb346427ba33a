// Pick-ups drawn as the things they are: peaches, the hammer chest's key and the pieces
// of the badge, each told by its shape and colours at the small size the lists show it.
#pragma once

#include <string>
#include <vector>

#include "shapes.h"

// A peach, or what its name makes of one: "Combo" two peaches side by side, "Power" a
// peach in a golden glow, a name ending in "S" (the big one) a peach with a twinkle, the
// runaway peach with the lines of its run.
void PaintPeach(Canvas& c, const std::string& label);

// A key: a gold ring for the bow, the shaft to the right and its bit.
void PaintKey(Canvas& c);

// Piece `index` (0 to 2) of a round badge cut in three: that third filled, the rest of
// the badge only outlined.
void PaintBadgePiece(Canvas& c, int index);

// A badge: a medal of `colour` in a gold rim, a star on its face, two ribbon tails below.
void PaintBadge(Canvas& c, Rgb colour);

// A block holding a badge: a block of `colour` with the badge's medal on its face.
void PaintBadgeBlock(Canvas& c, Rgb colour);

// One painter for each of the pick-ups' kinds.
const std::vector<KindPainter>& PickUpPainters();
