// Drawing in one colour: boxes, lines, circles, ellipses, triangles and the coverage
// masks of text, through the blend mode and the brightness, clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

struct Rgb {
  int r, g, b;
};

// The colour word as 8-bit channels, times the brightness.
Rgb DrawColour(unsigned colour) {
  Rgb c;
  Unpack565(colour, c.r, c.g, c.b);
  const uint8_t* k = CurrentDrawState().brightness;
  return {c.r * k[0] / 255, c.g * k[1] / 255, c.b * k[2] / 255};
}

// Fills screen rectangles in one colour through the current blend: a plain copy of
// the colour word, or rows of the colour as a premultiplied pixel blended.
class SolidFill {
 public:
  explicit SolidFill(unsigned colour) {
    Rgb c = DrawColour(colour);
    uint32_t alpha = BlendOpacity();
    pixel_ = (alpha << 24) | (MulDiv255(c.r, alpha) << 16) | (MulDiv255(c.g, alpha) << 8) |
             MulDiv255(c.b, alpha);
    blend_.multiply = BlendOperator() == PIXMAN_OP_MULTIPLY;
    copy_ = alpha == 255 && !blend_.multiply;
    word_ = Pack565(c.r, c.g, c.b);
  }

  // [x0, x1) x [y0, y1), any values.
  void Rect(long long x0, long long y0, long long x1, long long y1) const {
    x0 = std::max<long long>(x0, 0), y0 = std::max<long long>(y0, 0);
    x1 = std::min<long long>(x1, kScreenWidth), y1 = std::min<long long>(y1, kScreenHeight);
    if (pixel_ >> 24 == 0 || x1 <= x0 || y1 <= y0) return;
    uint32_t pixels[kScreenWidth];
    int count = static_cast<int>(x1 - x0);
    if (blend_.multiply) std::fill_n(pixels, count, pixel_);
    for (long long y = y0; y < y1; ++y) {
      uint16_t* row = Screen() + y * kScreenWidth + x0;
      if (copy_) std::fill_n(row, count, word_);
      else if (blend_.multiply) BlendRow(row, pixels, count, blend_);
      else OverSolidRow(row, pixel_, count);
    }
  }
  void Span(long long y, long long x0, long long x1) const { Rect(x0, y, x1, y + 1); }

 private:
  uint32_t pixel_;  // premultiplied by the opacity
  Blend blend_;     // only the operator: the opacity is in the pixel
  bool copy_;
  uint16_t word_;
};

// Half widths of an ellipse's rows: row cy + dy spans cx - half .. cx + half.
// Rows outside the screen are not computed; -1 marks a row outside the ellipse.
long long HalfWidth(long long dy, long long rx, long long ry) {
  if (dy < -ry || dy > ry) return -1;
  if (ry == 0) return rx;
  double t = 1.0 - double(dy) * double(dy) / (double(ry) * double(ry));
  return static_cast<long long>(std::floor(rx * std::sqrt(std::max(t, 0.0)) + 1e-9));
}

// Filled: every row's span. Outline: the pixels of the filled shape with a
// neighbour (left, right, up or down) outside it.
void DrawEllipseShape(long long cx, long long cy, long long rx, long long ry, unsigned colour,
                      bool fill) {
  if (rx < 0 || ry < 0) return;
  SolidFill paint(colour);
  long long top = std::max(-ry, -cy), bottom = std::min(ry, kScreenHeight - 1 - cy);
  for (long long dy = top; dy <= bottom; ++dy) {
    long long half = HalfWidth(dy, rx, ry);
    long long y = cy + dy;
    if (fill) {
      paint.Span(y, cx - half, cx + half + 1);
      continue;
    }
    long long inner = std::min({half - 1, HalfWidth(dy - 1, rx, ry), HalfWidth(dy + 1, rx, ry)});
    if (inner < 0) {
      paint.Span(y, cx - half, cx + half + 1);
    } else {
      paint.Span(y, cx - half, cx - inner);
      paint.Span(y, cx + inner + 1, cx + half + 1);
    }
  }
}

// Clips the segment to a margin around the screen (Liang-Barsky); false when outside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
  const double lo[2] = {-2, -2}, hi[2] = {kScreenWidth + 2.0, kScreenHeight + 2.0};
  const double start[2] = {x1, y1}, delta[2] = {dx, dy};
  for (int axis = 0; axis < 2; ++axis) {
    for (int side = 0; side < 2; ++side) {
      double p = side ? delta[axis] : -delta[axis];
      double q = side ? hi[axis] - start[axis] : start[axis] - lo[axis];
      if (p == 0) {
        if (q < 0) return false;
        continue;
      }
      double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  x2 = x1 + dx * t1, y2 = y1 + dy * t1;
  x1 += dx * t0, y1 += dy * t0;
  return true;
}

// A one-pixel line from (x1, y1) up to, not including, (x2, y2), drawn as runs of one row.
void DrawThinLine(int x1, int y1, int x2, int y2, const SolidFill& paint) {
  double ax = x1, ay = y1, bx = x2, by = y2;
  if (!ClipSegment(ax, ay, bx, by)) return;
  int x = std::lround(ax), y = std::lround(ay), ex = std::lround(bx), ey = std::lround(by);
  int dx = std::abs(ex - x), dy = -std::abs(ey - y);
  int stepX = x < ex ? 1 : -1, stepY = y < ey ? 1 : -1;
  int error = dx + dy;
  int runY = y, runLeft = x, runRight = x;
  while (x != ex || y != ey) {
    if (y != runY) {
      paint.Span(runY, runLeft, runRight + 1);
      runY = y, runLeft = runRight = x;
    }
    runLeft = std::min(runLeft, x), runRight = std::max(runRight, x);
    int e2 = 2 * error;
    if (e2 >= dy) error += dy, x += stepX;
    if (e2 <= dx) error += dx, y += stepY;
  }
  if (x1 != x2 || y1 != y2) paint.Span(runY, runLeft, runRight + 1);
}

void FillTriangle(const double* xs, const double* ys, const SolidFill& paint) {
  ForTriangleSpans(xs, ys, 0, 0, kScreenWidth, kScreenHeight,
                   [&](int y, int x0, int x1) { paint.Span(y, x0, x1); });
}

// A 5-6-5 word spread over 32 bits with room above each channel: 0x07e0f81f lanes.
inline uint32_t Spread565(uint32_t word) { return (word | (word << 16)) & 0x07e0f81f; }

#if defined(__SSE2__)
// Eight pixels of the mix below, each spread over a 32-bit lane as there; the lane
// times the weight is put together from 16-bit products, wrapping just the same.
inline __m128i MixFour(__m128i under, __m128i weight, __m128i colour) {
  const __m128i mask = _mm_set1_epi32(0x07e0f81f);
  __m128i d = _mm_and_si128(under, mask), a = _mm_sub_epi32(colour, d);
  __m128i product = _mm_add_epi16(_mm_mullo_epi16(a, weight),
                                  _mm_slli_epi32(_mm_mulhi_epu16(a, weight), 16));
  d = _mm_and_si128(_mm_add_epi32(d, _mm_srli_epi32(product, 5)), mask);
  d = _mm_or_si128(d, _mm_srli_epi32(d, 16));
  return _mm_srai_epi32(_mm_slli_epi32(d, 16), 16);  // the low word, ready to pack
}

void MixEight(uint16_t* to, const uint8_t* cover, uint32_t colour) {
  __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  __m128i coverage = _mm_unpacklo_epi8(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cover)), _mm_setzero_si128());
  __m128i weight = _mm_srli_epi16(_mm_add_epi16(coverage, _mm_set1_epi16(4)), 3);
  __m128i spread = _mm_set1_epi32(static_cast<int>(colour));
  __m128i low = MixFour(_mm_unpacklo_epi16(under, under), _mm_unpacklo_epi16(weight, weight), spread);
  __m128i high = MixFour(_mm_unpackhi_epi16(under, under), _mm_unpackhi_epi16(weight, weight), spread);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packs_epi32(low, high));
}
#endif

// One row of coverage (0..255) laid over the screen in a colour (spread): runs of 8
// clear bytes are skipped and of 8 full bytes filled; each other pixel moves each
// channel towards the colour by coverage / 256 in 32 steps, all three channels at once.
void CoverRow(uint16_t* to, const uint8_t* cover, int count, uint32_t colour) {
  const uint16_t word = static_cast<uint16_t>(colour | (colour >> 16));
  auto mix = [colour](uint16_t under, uint32_t coverage) {
    uint32_t d = Spread565(under), weight = (coverage + 4) >> 3;
    d = (d + (((colour - d) * weight) >> 5)) & 0x07e0f81f;
    return static_cast<uint16_t>(d | (d >> 16));
  };
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    memcpy(&eight, cover + i, 8);
    if (eight == 0) continue;
    if (eight == ~uint64_t{0}) {
      std::fill(to + i, to + i + 8, word);
      continue;
    }
#if defined(__SSE2__)
    MixEight(to + i, cover + i, colour);
#else
    for (int j = i; j < i + 8; ++j) to[j] = mix(to[j], cover[j]);
#endif
  }
  for (; i < count; ++i) to[i] = mix(to[i], cover[i]);
}

}  // namespace

void BlitCoverage(int x, int y, const uint8_t* coverage, int width, int height, int pitch,
                  uint8_t r, uint8_t g, uint8_t b) {
  int opacity = BlendOpacity();
  if (!coverage || width <= 0 || height <= 0 || opacity == 0) return;
  bool multiply = BlendOperator() == PIXMAN_OP_MULTIPLY;
  const uint8_t* k = CurrentDrawState().brightness;
  Rgb c = {r * k[0] / 255, g * k[1] / 255, b * k[2] / 255};
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = static_cast<int>(std::min<long long>(1LL * x + width, kScreenWidth));
  int y1 = static_cast<int>(std::min<long long>(1LL * y + height, kScreenHeight));
  const uint32_t spread = Spread565(Pack565(c.r, c.g, c.b));
  for (int row = y0; row < y1; ++row) {
    const uint8_t* cover = coverage + static_cast<long long>(row - y) * pitch - x;
    uint16_t* to = Screen() + row * kScreenWidth;
    if (opacity == 255 && !multiply) {
      CoverRow(to + x0, cover + x0, x1 - x0, spread);
      continue;
    }
    for (int col = x0; col < x1; ++col) {  // through the opacity or multiplying
      uint32_t alpha = MulDiv255(cover[col], opacity);
      if (alpha == 0) continue;
      uint32_t p = (alpha << 24) | (MulDiv255(c.r, alpha) << 16) | (MulDiv255(c.g, alpha) << 8) |
                   MulDiv255(c.b, alpha);
      to[col] = multiply ? Multiply565(to[col], p) : Over565(to[col], p);
    }
  }
}

namespace {
const char* Filled(int fill) { return fill ? " filled" : " outline"; }
}  // namespace

}  // namespace kit

int KitDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return 0;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "box %d %d %d %d %s%s", x1, y1, x2, y2, kit::TraceColour(colour).c_str(), kit::Filled(fill));
  kit::SolidFill paint(colour);
  if (fill) {
    paint.Rect(x1, y1, x2, y2);
    kit::NoteFilledBox(x1, y1, x2, y2);
    return 0;
  }
  paint.Rect(x1, y1, x2, y1 + 1);
  if (y2 - 1LL > y1) paint.Rect(x1, y2 - 1LL, x2, y2);
  paint.Rect(x1, y1 + 1LL, x1 + 1LL, y2 - 1LL);
  if (x2 - 1LL > x1) paint.Rect(x2 - 1LL, y1 + 1LL, x2, y2 - 1LL);
  return 0;
}

int KitDrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness) {
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "line %d %d %d %d %s thickness %d", x1, y1, x2, y2, kit::TraceColour(colour).c_str(),
                   thickness);
  kit::SolidFill paint(colour);
  if (thickness <= 1) {
    kit::DrawThinLine(x1, y1, x2, y2, paint);
    return 0;
  }
  // A thick line is the rectangle around the segment, as two triangles.
  double dx = double(x2) - x1, dy = double(y2) - y1, length = std::hypot(dx, dy);
  if (length == 0) return 0;
  double nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
  double xs[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx}, ys[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
  double ax[3] = {xs[0], xs[1], xs[2]}, ay[3] = {ys[0], ys[1], ys[2]};
  double bx[3] = {xs[0], xs[2], xs[3]}, by[3] = {ys[0], ys[2], ys[3]};
  kit::FillTriangle(ax, ay, paint);
  kit::FillTriangle(bx, by, paint);
  return 0;
}

int KitDrawCircle(int cx, int cy, int radius, unsigned colour, int fill) {
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "circle %d %d %d %s%s", cx, cy, radius, kit::TraceColour(colour).c_str(), kit::Filled(fill));
  kit::DrawEllipseShape(cx, cy, radius, radius, colour, fill != 0);
  if (fill) kit::NoteFilledBox(cx - (long long)radius, cy - (long long)radius, cx + (long long)radius + 1, cy + (long long)radius + 1);
  return 0;
}

int KitDrawEllipse(int cx, int cy, int rx, int ry, unsigned colour, int fill) {
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "ellipse %d %d %d %d %s%s", cx, cy, rx, ry, kit::TraceColour(colour).c_str(),
                   kit::Filled(fill));
  kit::DrawEllipseShape(cx, cy, rx, ry, colour, fill != 0);
  if (fill) kit::NoteFilledBox(cx - (long long)rx, cy - (long long)ry, cx + (long long)rx + 1, cy + (long long)ry + 1);
  return 0;
}

int KitDrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned colour, int fill) {
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "triangle %d,%d %d,%d %d,%d %s%s", x1, y1, x2, y2, x3, y3,
                   kit::TraceColour(colour).c_str(), kit::Filled(fill));
  kit::SolidFill paint(colour);
  if (fill) {
    double xs[3] = {double(x1), double(x2), double(x3)}, ys[3] = {double(y1), double(y2), double(y3)};
    kit::FillTriangle(xs, ys, paint);
    return 0;
  }
  kit::DrawThinLine(x1, y1, x2, y2, paint);
  kit::DrawThinLine(x2, y2, x3, y3, paint);
  kit::DrawThinLine(x3, y3, x1, y1, paint);
  return 0;
}
