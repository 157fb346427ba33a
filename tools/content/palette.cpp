/*
 * Colour measures for choosing picture colours: channels are linearised from sRGB, giving
 * luminance for WCAG-style contrast ratios and CIELAB for perceptual distance. InkFor picks the
 * text colour that stands out more on a ground, and DistinctDarkColours greedily spreads dark
 * colours apart, away from the transparent key colours.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "manifest.h"

namespace {

// Undoes the sRGB curve, mapping 0..255 to linear light in 0..1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

struct Lab {
  double l, a, b;
};

Lab ToLab(Rgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // sRGB to XYZ (D65), relative to the white point.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // Below the threshold the cube root gives way to its straight-line approximation, so dark
  // colours stay finite and smooth.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDarkInk{20, 20, 30};

}  // namespace

// Manhattan distance in RGB, so a colour within 90 summed steps of any of the four keys counts as
// near.
bool NearKeyColour(Rgb c) {
  for (Rgb k : {kDefaultKey, kBack01Key, kLaserKey, kPuzzleKey})
    if (std::abs(c.r - k.r) + std::abs(c.g - k.g) + std::abs(c.b - k.b) < 90) return true;
  return false;
}

double ColourDifference(Rgb a, Rgb b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Symmetric in its arguments; runs from 1 for equal luminance to 21 for black on white.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On a tie white wins.
Rgb InkFor(Rgb ground) { return ContrastRatio(kWhite, ground) >= ContrastRatio(kDarkInk, ground) ? kWhite : kDarkInk; }

std::vector<Rgb> DistinctDarkColours(int count, double leastDifference) {
  std::vector<Rgb> grid;
  for (int r = 0; r <= 240; r += 30)
    for (int g = 0; g <= 240; g += 30)
      for (int b = 0; b <= 240; b += 30) {
        const Rgb c{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
        // Not so dark that the colour is lost, and dark enough for white text.
        if (ContrastRatio(kWhite, c) >= 5.0 && ContrastRatio(kWhite, c) <= 12.0 && !NearKeyColour(c)) grid.push_back(c);
      }
  // Each next colour is the grid colour farthest from every one already taken.
  std::vector<Rgb> chosen = {grid.front()};
  while (static_cast<int>(chosen.size()) < count) {
    double best = -1;
    Rgb pick{};
    for (Rgb c : grid) {
      double nearest = 1e9;
      for (Rgb taken : chosen) nearest = std::min(nearest, ColourDifference(c, taken));
      if (nearest > best) {
        best = nearest;
        pick = c;
      }
    }
    // Stops early once no grid colour is leastDifference away, so fewer than count may come back.
    if (best < leastDifference) break;
    chosen.push_back(pick);
  }
  return chosen;
}
