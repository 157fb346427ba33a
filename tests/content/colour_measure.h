// How different two colours look, for the stand-in content's tests: the contrast ratio
// of text on a ground (relative luminance, as the web's accessibility guidelines
// measure it) and the CIE 1976 colour difference ΔE*ab.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

namespace content_test {

using Colour = std::array<int, 3>;

inline double LinearChannel(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(const Colour& c) {
  return 0.2126 * LinearChannel(c[0]) + 0.7152 * LinearChannel(c[1]) + 0.0722 * LinearChannel(c[2]);
}

inline double Contrast(const Colour& a, const Colour& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// ΔE*ab between two sRGB colours (D65 white).
inline double DeltaE(const Colour& p, const Colour& q) {
  auto lab = [](const Colour& c) {
    const double r = LinearChannel(c[0]), g = LinearChannel(c[1]), b = LinearChannel(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const auto a = lab(p), b = lab(q);
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace content_test
