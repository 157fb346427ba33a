// Map objects whose solid part is not their whole box.
#pragma once

#include <vector>

#include "shapes.h"

// The valve: five steel boxes corner to corner along the rising diagonal, from the
// bottom left to the top right, each a fifth of the picture; the rest is the key
// colour. The game turns it a quarter (or draws it upside down) for the falling one.
void PaintValve(Canvas& c);

// The lattice gate: light bars crossing on both diagonals, riveted where they cross, in
// a dark iron frame; small gaps between the bars show what stands behind it, the rest is
// solid as the gate is.
void PaintLattice(Canvas& c);

// One painter for each of the map objects painted here.
const std::vector<KindPainter>& MapObjectPainters();
