// A generated picture as the screen shows it, and how much two of them differ: the
// content tests measure pictures at the size the game draws them.
#pragma once
#include <string>
#include <vector>

#include "content/colour_measure.h"

namespace content_test {

// The key colour most pictures are drawn on.
inline constexpr Colour kKey{0, 123, 140};
// What shows through the key colour: a mid grey, neither sky nor ground.
inline constexpr Colour kBackdrop{128, 128, 128};

// A picture at a scale: each screen pixel the mean of the picture's pixels it covers, the
// key colour showing the backdrop.
struct Shown {
  int width = 0, height = 0;
  std::vector<Colour> pixels;
  const Colour& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The picture Graphic/`name` of the game folder at `scale` (an empty one, and a failed
// expectation, when it cannot be read).
Shown AsDrawn(const std::string& name, double scale);

// The share of the screen pixels whose colours differ clearly (ΔE*ab 20 or more); 1 when
// the sizes differ.
double DifferingShare(const Shown& a, const Shown& b);

}  // namespace content_test
