/*
 * Flood-fills each group of pixels that exactly match the ink colour, touching at sides or
 * corners, and records each group's height from its topmost to its bottommost pixel.
 */
#include "content/ink_groups.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace content_test {

std::vector<int> InkGroupHeights(const Rgb8Picture& p, const Colour& ink) {
  auto isInk = [&p, &ink](int x, int y) {
    const uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
    return c[0] == ink[0] && c[1] == ink[1] && c[2] == ink[2];
  };
  std::vector<int> heights;
  // Marks pixels already taken into a group, so each group is counted once, from its first pixel
  // in reading order.
  std::vector<uint8_t> seen(size_t(p.width) * p.height, 0);
  for (int y0 = 0; y0 < p.height; ++y0)
    for (int x0 = 0; x0 < p.width; ++x0) {
      if (seen[size_t(y0) * p.width + x0] || !isInk(x0, y0)) continue;
      int top = y0, bottom = y0;
      std::vector<std::pair<int, int>> stack = {{x0, y0}};
      seen[size_t(y0) * p.width + x0] = 1;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        // All eight neighbours are tried, so pixels meeting only at a corner join one group.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
            uint8_t& s = seen[size_t(ny) * p.width + nx];
            if (!s && isInk(nx, ny)) {
              s = 1;
              stack.push_back({nx, ny});
            }
          }
      }
      // Inclusive span: a group within one row has height 1, one from row 3 to row 9 has 7.
      heights.push_back(bottom - top + 1);
    }
  return heights;
}

}  // namespace content_test
