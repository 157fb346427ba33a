/*
 * Renders a picture at the game's drawn size by box-averaging its pixels, with the key colour
 * swapped for the backdrop first, and scores two renderings by the share of screen pixels whose
 * colours differ clearly.
 */
#include "content/drawn_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/game_folder.h"

namespace content_test {

Shown AsDrawn(const std::string& name, double scale) {
  Rgb8Picture p;
  Shown s;
  EXPECT_TRUE(ReadPictureRgb(GamePath("Graphic/" + name), p)) << name;
  if (p.width <= 0 || p.height <= 0) return s;
  s.width = std::max(1, static_cast<int>(std::lround(p.width * scale)));
  s.height = std::max(1, static_cast<int>(std::lround(p.height * scale)));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // Each screen pixel averages source columns x0 to x1-1. Width 100 at 0.25 gives 25, and x 3
      // covers columns 12 to 15. When enlarging, the max keeps at least one column, so width 10 at
      // 2.0 maps x 3 to column 1 alone.
      const int x0 = x * p.width / s.width, x1 = std::max(x0 + 1, (x + 1) * p.width / s.width);
      const int y0 = y * p.height / s.height, y1 = std::max(y0 + 1, (y + 1) * p.height / s.height);
      long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* c = &p.rgb[(size_t(sy) * p.width + sx) * 3];
          const Colour colour = Colour{c[0], c[1], c[2]} == kKey ? kBackdrop : Colour{c[0], c[1], c[2]};
          for (int k = 0; k < 3; ++k) sum[k] += colour[k];
        }
      const long n = long(x1 - x0) * (y1 - y0);
      s.pixels.push_back({int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)});
    }
  return s;
}

double DifferingShare(const Shown& a, const Shown& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
  int differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += DeltaE(a.pixels[i], b.pixels[i]) >= 20.0;
  return double(differing) / a.pixels.size();
}

}  // namespace content_test
