// The valve's boxes, as solid as the game makes them and no more.
#include "map_object_painters.h"

#include <algorithm>

void PaintValve(Canvas& c) {
  const Rgb steel{120, 150, 190}, rim{56, 70, 108}, light{190, 210, 236}, bolt{230, 200, 80};
  const int n = 5, t = std::max(2, c.width / 60);
  for (int i = 0; i < n; ++i) {
    const int x0 = c.width * i / n, x1 = c.width * (i + 1) / n;
    const int y0 = c.height * (n - 1 - i) / n, y1 = c.height * (n - i) / n;
    c.FillRect(x0, y0, x1, y1, rim);
    c.FillRect(x0 + t, y0 + t, x1 - t, y1 - t, steel);
    c.FillRect(x0 + t, y0 + t, x1 - t, y0 + 2 * t, light);  // the top edge catches the light
    c.FillRect(x0 + t, y0 + t, x0 + 2 * t, y1 - t, light);
    // The shaft runs along the diagonal through every box.
    const int s = (x1 - x0) / 6;
    c.FillRect((x0 + x1) / 2 - s, (y0 + y1) / 2 - s, (x0 + x1) / 2 + s, (y0 + y1) / 2 + s, i == n / 2 ? bolt : rim);
  }
}

void PaintLattice(Canvas& c) {
  const Rgb iron{58, 62, 74}, bar{176, 182, 198}, rivet{226, 196, 96};
  const int frame = std::max(3, c.width / 10);
  const int cell = std::max(8, c.width / 4);  // the bars' spacing along each diagonal
  const int barWidth = cell / 4;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (x < frame || x >= c.width - frame || y < frame || y >= c.height - frame) {
        c.Put(x, y, iron);
        continue;
      }
      // Coordinates along the two diagonals: the bars run where either is small.
      const int u = (x + y) % cell, v = (x - y + 4 * c.height) % cell;
      const bool onBar = u < barWidth || v < barWidth;
      const bool inGap = u >= cell * 9 / 20 && u < cell * 4 / 5 && v >= cell * 9 / 20 && v < cell * 4 / 5;
      if (onBar) {
        c.Put(x, y, u < barWidth && v < barWidth ? rivet : bar);  // a rivet where two cross
      } else if (!inGap) {
        c.Put(x, y, iron);  // the shadow of the bars; the key colour shows through the rest
      }
    }
}

const std::vector<KindPainter>& MapObjectPainters() {
  static const std::vector<KindPainter> painters = {
      {Look::Valve, [](Canvas& c, const PictureToPaint&) { PaintValve(c); }},
      {Look::Lattice, [](Canvas& c, const PictureToPaint&) { PaintLattice(c); }},
  };
  return painters;
}
