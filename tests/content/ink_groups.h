// The letters of a picture's label: the groups of touching pixels of one ink.
#pragma once
#include <vector>

#include "content/colour_measure.h"
#include "content/game_folder.h"

namespace content_test {

// The height, in picture pixels, of each group of touching pixels of `ink` (corners
// count): a letter, or a line of letters.
std::vector<int> InkGroupHeights(const Rgb8Picture& p, const Colour& ink);

}  // namespace content_test
