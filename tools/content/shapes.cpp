// The shapes and colours every painter shares.
#include "shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "palette.h"

// Strips only trailing digits, so "SaveBlock10" gives "SaveBlock"; a label made only of digits
// would strip to nothing, and then the label itself is returned.
std::string SeriesStem(const std::string& label) {
  std::string stem = label;
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return stem.empty() ? label : stem;
}

int SeriesIndex(const std::string& label) {
  const std::string stem = SeriesStem(label);
  // An unchanged stem means the label has no trailing number. Otherwise the digits after the stem
  // are read and one is taken off, clamped at 0, so "Bakuhatsu3" gives 2 and "Bakuhatsu0" gives 0.
  if (stem.size() == label.size()) return 0;
  return std::max(0, std::atoi(label.c_str() + stem.size()) - 1);
}

int SeriesLength(const PictureToPaint& picture) {
  // The largest of 1, the manifest's frames and this label's own count. "Effect-BS2" with frames 0
  // gives max(1, 0, 2) = 2.
  return std::max({1, picture.file.frames, SeriesIndex(picture.label) + 1});
}

std::string CharacterOf(const std::string& label) {
  std::string name = label;
  // Each prefix is checked once, in this order, at the label's start. "Stand-Mirte" becomes
  // "Mirte", then the cut at '-' and the digit strip leave it whole, and lowercasing gives
  // "mirte".
  for (const std::string prefix : {"Stand-", "Spell-"}) {
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  }
  name = SeriesStem(name.substr(0, name.find('-')));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

namespace {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  // Mixes in each byte by xor and then multiply. The uint32_t arithmetic wraps, so the result is
  // the same on every run and platform.
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Whether (x, y) lies inside the polygon of `points` (even-odd rule).
bool InPolygon(double x, double y, const std::vector<std::pair<double, double>>& points) {
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is tested too. An empty list runs
  // no loop and contains nothing.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    // Only edges that straddle y are counted, which also keeps horizontal edges (yj == yi) out of
    // the division.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

// A hue from the hash, red never below 70 (the key colours of the field have none).
Rgb ShapeColour(const std::string& name) {
  uint32_t h = Hash(name);
  // Up to 12 tries, each remixing h, until a colour clears the key colours; after that comes a
  // fixed fallback.
  for (int attempt = 0; attempt < 12; ++attempt, h = h * 2654435761u + 1) {
    double hue = (h % 360) / 60.0;
    // For h % 360 = 90, hue is 1.5 and x is 0.5. Case 1 gives r 0.5 and g 1, so the colour is
    // {155, 220, 50}.
    double x = 1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
      case 0: r = 1, g = x; break;
      case 1: r = x, g = 1; break;
      case 2: g = 1, b = x; break;
      case 3: g = x, b = 1; break;
      case 4: r = x, b = 1; break;
      default: r = 1, b = x; break;
    }
    Rgb c{static_cast<uint8_t>(70 + r * 170), static_cast<uint8_t>(50 + g * 170), static_cast<uint8_t>(50 + b * 170)};
    if (!NearKeyColour(c)) return c;
  }
  return {200, 80, 80};
}

// Halves each channel but adds 20 to red, so {200, 100, 50} becomes {120, 50, 25}.
Rgb Darker(Rgb c) { return {static_cast<uint8_t>(c.r / 2 + 20), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)}; }

Rgb Lighter(Rgb c) {
  // Each channel moves a third of the way to 255, so 150 becomes 185.
  return {static_cast<uint8_t>(c.r + (255 - c.r) / 3), static_cast<uint8_t>(c.g + (255 - c.g) / 3),
          static_cast<uint8_t>(c.b + (255 - c.b) / 3)};
}

void BlockBody(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height, t = std::max(2, std::min(w, h) / 16);
  c.FillRect(0, 0, w, h, Darker(colour));
  c.FillRect(t, t, w - t, h - t, colour);
  c.FillRect(t, t, w - t, 2 * t, Lighter(colour));
  c.FillRect(t, t, 2 * t, h - t, Lighter(colour));
}

// The rim is found by testing the neighbours.
void FillShape(Canvas& c, const std::vector<std::pair<double, double>>& fractions, Rgb fill, Rgb edge, int rim) {
  std::vector<std::pair<double, double>> points;
  for (const auto& [fx, fy] : fractions) points.push_back({fx * c.width, fy * c.height});
  // Tests pixel centres. Neighbours off the canvas fall outside any polygon inside it, so the
  // picture's edge counts as rim.
  auto in = [&points](int x, int y) { return InPolygon(x + 0.5, y + 0.5, points); };
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (!in(x, y)) continue;
      bool border = false;
      // A rim of 0 skips the loop, so every inside pixel gets `fill`.
      for (int d = 1; d <= rim && !border; ++d)
        border = !in(x - d, y) || !in(x + d, y) || !in(x, y - d) || !in(x, y + d);
      c.Put(x, y, border ? edge : fill);
    }
}

void StarShape(Canvas& c, double cx, double cy, double rx, double ry, int points, double inner, Rgb fill, Rgb edge,
               int rim) {
  std::vector<std::pair<double, double>> fractions;
  for (int i = 0; i < 2 * points; ++i) {
    // Starts at the top tip and alternates tip and inner radius every π/points; 5 points give 10
    // vertices 36° apart.
    const double angle = -M_PI / 2 + i * M_PI / points, r = i % 2 == 0 ? 1.0 : inner;
    fractions.push_back({(cx + rx * r * std::cos(angle)) / c.width, (cy + ry * r * std::sin(angle)) / c.height});
  }
  FillShape(c, fractions, fill, edge, rim);
}

void Stroke(Canvas& c, double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  const int half = std::max(1, static_cast<int>(thickness / 2));
  // Half-pixel steps leave no gaps between squares. A zero-length stroke draws one square at its
  // start.
  for (double t = 0; t <= length; t += 0.5) {
    const double f = length > 0 ? t / length : 0;
    const int x = static_cast<int>(x0 + (x1 - x0) * f), y = static_cast<int>(y0 + (y1 - y0) * f);
    c.FillRect(x - half, y - half, x + half, y + half, colour);
  }
}
