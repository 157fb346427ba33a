// The pick-ups, each in the colours of the thing.
#include "pickup_painters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr Rgb kPeach{246, 150, 172}, kPeachRim{186, 84, 108}, kPeachLight{255, 206, 212};
constexpr Rgb kLeaf{64, 160, 70}, kLeafRim{30, 96, 40};
constexpr Rgb kGold{240, 196, 60}, kGoldRim{150, 100, 20}, kGoldLight{255, 236, 150};

// One peach about (cx, cy), r its radius: a round body drawn to a point at the top, its
// cleft running down from the point, a leaf beside the stalk.
void OnePeach(Canvas& c, double cx, double cy, double r) {
  const double w = c.width, h = c.height;
  auto body = [&](double grow, Rgb colour) {
    const double rr = r + grow;
    c.FillEllipse(static_cast<int>(cx - rr), static_cast<int>(cy - rr * 0.9), static_cast<int>(cx + rr),
                  static_cast<int>(cy + rr), colour);
    FillShape(c, {{(cx - rr * 0.62) / w, (cy - rr * 0.5) / h}, {cx / w, (cy - rr * 1.32) / h},
                  {(cx + rr * 0.62) / w, (cy - rr * 0.5) / h}},
              colour, colour, 0);
  };
  body(0, kPeachRim);
  body(-std::max(1.0, r / 8), kPeach);
  c.FillEllipse(static_cast<int>(cx - r * 0.62), static_cast<int>(cy - r * 0.5), static_cast<int>(cx - r * 0.16),
                static_cast<int>(cy), kPeachLight);
  // The cleft, from the point down the body's right side.
  for (double t = 0; t <= 1.0; t += 0.02) {
    const double x = cx + r * 0.18 * std::sin(t * M_PI), y = cy - r * 1.2 + t * r * 1.6;
    c.FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + std::max(1.0, r / 10)),
               static_cast<int>(y + std::max(1.0, r / 10)), kPeachRim);
  }
  // The leaf to the left of the point.
  FillShape(c, {{cx / w, (cy - r * 1.25) / h}, {(cx - r * 0.5) / w, (cy - r * 1.45) / h},
                {(cx - r * 0.95) / w, (cy - r * 1.15) / h}, {(cx - r * 0.45) / w, (cy - r * 1.0) / h}},
            kLeaf, kLeafRim, std::max(1, static_cast<int>(r / 12)));
}

}  // namespace

void PaintPeach(Canvas& c, const std::string& label) {
  const double w = c.width, h = c.height;
  if (label.find("Combo") != std::string::npos) {
    OnePeach(c, w * 0.32, h * 0.62, w * 0.25);
    OnePeach(c, w * 0.68, h * 0.62, w * 0.25);
    return;
  }
  if (label.find("Power") != std::string::npos) {
    StarShape(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8, 0.62, kGoldLight, kGold, std::max(1, c.width / 24));
    OnePeach(c, w * 0.5, h * 0.58, w * 0.3);
    return;
  }
  if (!label.empty() && label.back() == 'S') {  // the big peach: it fills its icon, a twinkle on it
    OnePeach(c, w * 0.5, h * 0.58, w * 0.4);
    StarShape(c, w * 0.74, h * 0.3, w * 0.16, h * 0.16, 4, 0.3, {255, 255, 240}, kGold, 1);
    return;
  }
  if (label.find("Reino") != std::string::npos) {  // the runaway peach: lines of its run behind it
    for (int k = 0; k < 3; ++k)
      c.FillRect(0, static_cast<int>(h * (0.42 + 0.14 * k)), static_cast<int>(w * (0.26 - 0.05 * k)),
                 static_cast<int>(h * (0.42 + 0.14 * k) + std::max(1.0, h / 20)), kPeachRim);
    OnePeach(c, w * 0.6, h * 0.6, w * 0.32);
    return;
  }
  OnePeach(c, w * 0.5, h * 0.6, w * 0.34);
}

void PaintKey(Canvas& c) {
  const int w = c.width, h = c.height, rim = std::max(1, w / 24);
  // The bow: a ring on the left.
  c.FillEllipse(w * 4 / 100, h * 26 / 100, w * 46 / 100, h * 68 / 100, kGoldRim);
  c.FillEllipse(w * 4 / 100 + rim, h * 26 / 100 + rim, w * 46 / 100 - rim, h * 68 / 100 - rim, kGold);
  c.FillEllipse(w * 16 / 100, h * 38 / 100, w * 34 / 100, h * 56 / 100, kGoldRim);
  c.FillEllipse(w * 16 / 100 + rim, h * 38 / 100 + rim, w * 34 / 100 - rim, h * 56 / 100 - rim, c.At(0, 0));
  // The shaft and its bit.
  FillShape(c, {{0.42, 0.42}, {0.96, 0.42}, {0.96, 0.52}, {0.42, 0.52}}, kGold, kGoldRim, rim);
  FillShape(c, {{0.74, 0.5}, {0.82, 0.5}, {0.82, 0.72}, {0.74, 0.72}}, kGold, kGoldRim, rim);
  FillShape(c, {{0.86, 0.5}, {0.95, 0.5}, {0.95, 0.66}, {0.86, 0.66}}, kGold, kGoldRim, rim);
  c.FillRect(w * 8 / 100, h * 32 / 100, w * 14 / 100, h * 40 / 100, kGoldLight);
}

void PaintBadgePiece(Canvas& c, int index) {
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) - 1;
  const Rgb face{70, 130, 230}, faceRim{30, 60, 130}, outline{200, 206, 226};
  const double thick = std::max(1.0, r / 10);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
      if (d > r) continue;
      // Which third the pixel lies in, clockwise from the top, and how near a cut it is.
      double turn = std::atan2(dx, -dy) / (2 * M_PI / 3);
      if (turn < 0) turn += 3;
      const int third = static_cast<int>(turn) % 3;
      const double toCut = std::min(turn - std::floor(turn), std::ceil(turn) - turn) * (2 * M_PI / 3) * d;
      const bool edge = d > r - thick || toCut < thick;
      if (third == index) {
        c.Put(x, y, edge ? faceRim : face);
        if (!edge && d < r * 0.55 && d > r * 0.3) c.Put(x, y, kGold);  // the badge's gold ring
      } else if (edge) {
        c.Put(x, y, outline);  // the missing thirds, outlined only
      }
    }
}

void PaintBadge(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height;
  const Rgb ribbon{200, 50, 60}, ribbonEdge{120, 24, 34};
  FillShape(c, {{0.22, 0.5}, {0.44, 0.5}, {0.4, 0.98}, {0.3, 0.88}, {0.16, 0.96}}, ribbon, ribbonEdge, 1);
  FillShape(c, {{0.56, 0.5}, {0.78, 0.5}, {0.84, 0.96}, {0.7, 0.88}, {0.6, 0.98}}, ribbon, ribbonEdge, 1);
  c.FillEllipse(w * 8 / 100, 0, w * 92 / 100, h * 84 / 100, kGoldRim);
  c.FillEllipse(w * 12 / 100, h * 4 / 100, w * 88 / 100, h * 80 / 100, kGold);
  c.FillEllipse(w * 20 / 100, h * 12 / 100, w * 80 / 100, h * 72 / 100, colour);
  StarShape(c, w * 0.5, h * 0.43, w * 0.2, h * 0.2, 5, 0.45, {255, 250, 220}, kGoldRim, 1);
}

void PaintBadgeBlock(Canvas& c, Rgb colour) {
  BlockBody(c, colour);
  // The badge it holds, on a see-through sheet laid on the block's face.
  const int side = c.width * 72 / 100;
  Canvas medal(side, side, {0, 0, 0}, 0);
  PaintBadge(medal, {200, 50, 60});
  const int x0 = (c.width - side) / 2, y0 = (c.height - side) / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (medal.pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] != 0) c.Put(x0 + x, y0 + y, medal.At(x, y));
}

const std::vector<KindPainter>& PickUpPainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::Peach, [](Canvas& c, P p) { PaintPeach(c, p.label); }},
      {Look::KeyItem, [](Canvas& c, P) { PaintKey(c); }},
      {Look::BadgePiece, [](Canvas& c, P p) { PaintBadgePiece(c, SeriesIndex(p.label)); }},
      {Look::Badge, [](Canvas& c, P p) { PaintBadge(c, p.colour); }},
      {Look::BadgeBlock, [](Canvas& c, P p) { PaintBadgeBlock(c, p.colour); }},
  };
  return painters;
}
