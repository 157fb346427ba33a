// Things painted from plain shapes, outlined in dark shades of their own colours (never
// near black, so nothing in them reads as an eye).
#include "thing_painters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "shapes.h"

namespace {

// A quadrilateral band from (x0, y0) to (x1, y1), `half` wide either side, in fractions.
void Bar(Canvas& c, double x0, double y0, double x1, double y1, double half, Rgb fill, Rgb edge, int rim) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double px = -dy / len * half, py = dx / len * half;
  FillShape(c, {{x0 + px, y0 + py}, {x1 + px, y1 + py}, {x1 - px, y1 - py}, {x0 - px, y0 - py}}, fill, edge, rim);
}

}  // namespace

void PaintSleeve(Canvas& c) {
  const int w = c.width, h = c.height;
  const Rgb cloth{246, 246, 250}, fold{210, 214, 230}, hem{206, 40, 50};
  c.FillRect(0, h / 6, w, h - h / 6, cloth);
  // Folds running along the band, and the frilled red hems scalloped along both edges.
  for (int y : {h * 2 / 5, h * 3 / 5}) c.FillRect(0, y, w, y + std::max(1, h / 40), fold);
  const int scallop = std::max(4, w / 8);
  for (int x = 0; x < w; x += scallop) {
    c.FillEllipse(x, 0, x + scallop, h / 3, hem);
    c.FillEllipse(x, h - h / 3, x + scallop, h, hem);
  }
  c.FillRect(0, h / 6, w, h / 4, hem);
  c.FillRect(0, h - h / 4, w, h - h / 6, hem);
}

void PaintSuperHammer(Canvas& c) {
  const Rgb wood{150, 92, 40}, woodEdge{96, 56, 22}, steel{176, 184, 204}, steelEdge{84, 90, 118};
  const Rgb gold{240, 200, 60}, goldEdge{160, 110, 20};
  const int rim = std::max(2, c.width / 40);
  Bar(c, 0.18, 0.86, 0.58, 0.42, 0.045, wood, woodEdge, rim);
  // The head across the handle's top, its faces square on.
  Bar(c, 0.34, 0.2, 0.86, 0.7, 0.17, steel, steelEdge, rim);
  Bar(c, 0.52, 0.37, 0.68, 0.53, 0.175, gold, goldEdge, rim);
  StarShape(c, c.width * 0.6, c.height * 0.45, c.width * 0.07, c.height * 0.07, 5, 0.45, {255, 250, 200}, goldEdge, 1);
}

void PaintBoots(Canvas& c) {
  const Rgb leather{200, 48, 46}, edge{120, 24, 30}, sole{236, 232, 224}, soleEdge{140, 132, 120};
  const Rgb wing{240, 244, 255}, wingEdge{120, 140, 190};
  const int rim = std::max(2, c.width / 40);
  FillShape(c, {{0.3, 0.12}, {0.56, 0.12}, {0.56, 0.58}, {0.84, 0.62}, {0.9, 0.74}, {0.9, 0.8}, {0.26, 0.8}, {0.3, 0.58}},
            leather, edge, rim);
  FillShape(c, {{0.24, 0.8}, {0.92, 0.8}, {0.92, 0.88}, {0.24, 0.88}}, sole, soleEdge, rim);
  FillShape(c, {{0.27, 0.14}, {0.59, 0.14}, {0.59, 0.22}, {0.27, 0.22}}, sole, soleEdge, rim);  // the cuff
  FillShape(c, {{0.28, 0.42}, {0.06, 0.28}, {0.1, 0.38}, {0.04, 0.42}, {0.1, 0.48}, {0.06, 0.56}, {0.28, 0.52}},
            wing, wingEdge, rim);
}

void PaintPartyBall(Canvas& c, bool open) {
  const int w = c.width, h = c.height, rim = std::max(2, w / 40);
  const Rgb gold{236, 190, 60}, goldEdge{150, 100, 20}, cord{210, 60, 60}, inside{250, 226, 150};
  c.FillRect(w / 2 - rim, 0, w / 2 + rim, h / 6, cord);  // the cord it hangs from
  if (!open) {
    c.FillEllipse(w / 6, h / 8, w * 5 / 6, h * 3 / 4, goldEdge);
    c.FillEllipse(w / 6 + rim, h / 8 + rim, w * 5 / 6 - rim, h * 3 / 4 - rim, gold);
    c.FillRect(w / 2 - rim / 2, h / 8, w / 2 + rim / 2 + 1, h * 3 / 4, goldEdge);  // the seam
    c.FillRect(w / 2 - rim, h * 3 / 4, w / 2 + rim, h * 9 / 10, cord);            // the pull string
    c.FillEllipse(w / 2 - 3 * rim, h * 9 / 10 - rim, w / 2 + 3 * rim, h - 1, cord);
    return;
  }
  // Two halves hanging from the hinge, open like a shell, their insides showing.
  for (int side : {-1, 1}) {
    std::vector<std::pair<double, double>> half;
    for (int k = 0; k <= 12; ++k) {
      const double a = M_PI / 2 * k / 12.0;
      half.push_back({0.5 + side * (0.04 + 0.36 * std::sin(a)), 0.16 + 0.34 * (1 - std::cos(a))});
    }
    half.push_back({0.5 + side * 0.04, 0.5});
    FillShape(c, half, inside, goldEdge, rim);
  }
  // Streamers and paper bits falling out between them.
  const Rgb streamers[3] = {{230, 70, 90}, {70, 170, 230}, {250, 230, 90}};
  for (int s = 0; s < 3; ++s)
    for (int y = h / 4; y < h - 2; ++y) {
      const int x = static_cast<int>(w * (0.38 + 0.12 * s) + w * 0.05 * std::sin(y * 0.12 + s * 2));
      c.FillRect(x - rim, y, x + rim, y + 1, streamers[s]);
    }
  for (int k = 0; k < 14; ++k) {
    const int x = w / 10 + (k * 37) % (w * 8 / 10), y = h / 2 + (k * 53) % (h / 2 - 4);
    c.FillRect(x, y, x + 2 * rim, y + 2 * rim, streamers[k % 3]);
  }
}

const std::vector<KindPainter>& ThingPainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::Sleeve, [](Canvas& c, P) { PaintSleeve(c); }},
      {Look::ItemHammer, [](Canvas& c, P) { PaintSuperHammer(c); }},
      {Look::ItemBoots, [](Canvas& c, P) { PaintBoots(c); }},
      {Look::PartyBall, [](Canvas& c, P p) { PaintPartyBall(c, SeriesIndex(p.label) > 0); }},
  };
  return painters;
}
