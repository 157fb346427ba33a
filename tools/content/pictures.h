// The painters of the flat pictures: windows, panels, blocks, icons, backdrops and the
// small shapes of the battle and the menus.
#pragma once
#include <vector>

#include "shapes.h"

// One painter for each of these kinds.
const std::vector<KindPainter>& FlatPainters();
