// Scaled, turned and mirrored pictures, sampled by hand: each screen row visits only
// the pixels whose sample can touch the picture, so a turned picture costs its own
// area rather than its bounding box (pixman walks the whole box on its slow path).
//
// Positions step along a row in 16.16 fixed point. The pixels of a row that sample the
// picture at all, and those whose four bilinear taps all lie inside it, are found by
// exact integer bounds on that same sequence, so only the pixel or two at the ends of
// a row test their taps. A row is sampled into premultiplied pixels, then blended.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

constexpr int64_t kOne = 65536;  // one pixel in 16.16

struct Source {
  const uint32_t* pixels;
  int stride, width, height;
  uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[y * stride + x] : 0;
  }
};

// The taps p00 (x, y), p10 (x + 1, y), p01 (x, y + 1), p11 (x + 1, y + 1) mixed by
// the fractions fx, fy (0..255) with weights that add up to 256: red with blue and
// alpha with green go through the multiplies side by side.
inline uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx,
                    uint32_t fy) {
  uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
  constexpr uint32_t kPair = 0xff00ff;
  uint32_t rb = (p00 & kPair) * w00 + (p10 & kPair) * w10 + (p01 & kPair) * w01 +
                (p11 & kPair) * w11;
  uint32_t ag = ((p00 >> 8) & kPair) * w00 + ((p10 >> 8) & kPair) * w10 +
                ((p01 >> 8) & kPair) * w01 + ((p11 >> 8) & kPair) * w11;
  return ((rb >> 8) & kPair) | (ag & ~kPair);
}

// u, v: the position of the top-left tap in 16.16 (the sample point less half a pixel).
// Inside: all four taps lie in the picture.
inline uint32_t BilinearInside(const Source& s, int u, int v) {
  const uint32_t* p = s.pixels + (v >> 16) * s.stride + (u >> 16);
  uint32_t p00 = p[0], p10 = p[1], p01 = p[s.stride], p11 = p[s.stride + 1];
  if ((p00 | p10 | p01 | p11) == 0) return 0;  // the clear parts around a character
  return Mix(p00, p10, p01, p11, (u >> 8) & 255, (v >> 8) & 255);
}

// The same at the picture's border, where taps outside count as clear.
inline uint32_t BilinearBorder(const Source& s, int u, int v) {
  int x = u >> 16, y = v >> 16;
  return Mix(s.At(x, y), s.At(x + 1, y), s.At(x, y + 1), s.At(x + 1, y + 1), (u >> 8) & 255,
             (v >> 8) & 255);
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows [first, last) to the k for which low <= start + k * step < high; an empty
// result leaves first == last == the old last.
void Narrow(int64_t start, int64_t step, int64_t low, int64_t high, int& first, int& last) {
  int64_t from, to;
  if (step == 0) {
    from = start >= low && start < high ? first : last;
    to = last;
  } else if (step > 0) {
    from = -FloorDiv(start - low, step);  // ceil((low - start) / step)
    to = -FloorDiv(start - high, step);
  } else {
    from = FloorDiv(start - high, -step) + 1;
    to = FloorDiv(start - low, -step) + 1;
  }
  from = std::max<int64_t>(from, first);
  to = std::min<int64_t>(to, last);
  if (from >= to) {
    first = last;
    return;
  }
  first = static_cast<int>(from);
  last = static_cast<int>(to);
}

template <bool kBilinear>
void SampleRows(const Source& source, const double m[6], int x0, int y0, int x1, int y1) {
  const Blend blend = CurrentBlend();
  const int du = static_cast<int>(std::lround(m[0] * kOne));
  const int dv = static_cast<int>(std::lround(m[3] * kOne));
  const int64_t width = source.width * kOne, height = source.height * kOne;
  uint32_t row[kScreenWidth];
  for (int y = y0; y < y1; ++y) {
    // The sample point of the row's first pixel, in picture pixels.
    double u0 = m[0] * (x0 + 0.5) + m[1] * (y + 0.5) + m[2];
    double v0 = m[3] * (x0 + 0.5) + m[4] * (y + 0.5) + m[5];
    // A row this far away cannot reach the picture (|du| <= 4096 pixels a step).
    if (!(std::fabs(u0) < 1e9 && std::fabs(v0) < 1e9)) continue;
    int64_t u = std::llround(u0 * kOne), v = std::llround(v0 * kOne);
    int first = 0, last = x1 - x0;
    uint16_t* to = Screen() + y * kScreenWidth + x0;
    // The pixel (k) of the row samples at (u + k * du, v + k * dv).
    auto uAt = [&](int k) { return static_cast<int>(u + int64_t(k) * du); };
    auto vAt = [&](int k) { return static_cast<int>(v + int64_t(k) * dv); };
    if (!kBilinear) {
      Narrow(u, du, 0, width, first, last);
      Narrow(v, dv, 0, height, first, last);
      if (first >= last) continue;
      if (du == kOne && dv == 0) {  // an upright copy: the picture's row as it is
        const uint32_t* line = source.pixels + (vAt(first) >> 16) * source.stride;
        BlendRow(to + first, line + (uAt(first) >> 16), last - first, blend);
        continue;
      }
      for (int k = first, pu = uAt(k), pv = vAt(k); k < last; ++k, pu += du, pv += dv)
        row[k] = source.pixels[(pv >> 16) * source.stride + (pu >> 16)];
    } else {
      u -= kOne / 2, v -= kOne / 2;  // the top-left tap
      Narrow(u, du, -kOne, width, first, last);
      Narrow(v, dv, -kOne, height, first, last);
      if (first >= last) continue;
      int inFirst = first, inLast = last;
      Narrow(u, du, 0, width - kOne, inFirst, inLast);
      Narrow(v, dv, 0, height - kOne, inFirst, inLast);
      for (int k = first, pu = uAt(k), pv = vAt(k); k < inFirst; ++k, pu += du, pv += dv)
        row[k] = BilinearBorder(source, pu, pv);
      for (int k = inFirst, pu = uAt(k), pv = vAt(k); k < inLast; ++k, pu += du, pv += dv)
        row[k] = BilinearInside(source, pu, pv);
      for (int k = inLast, pu = uAt(k), pv = vAt(k); k < last; ++k, pu += du, pv += dv)
        row[k] = BilinearBorder(source, pu, pv);
    }
    BlendRow(to + first, row + first, last - first, blend);
  }
}

}  // namespace

void SamplePicture(const Picture& picture, bool transparent, const double m[6], int x0, int y0,
                   int x1, int y1, bool bilinear) {
  if (BlendOpacity() == 0) return;
  // Fixed-point steps must stay within range over the picture.
  if (std::fabs(m[0]) > 4096 || std::fabs(m[3]) > 4096) return;
  Source source{picture.Pixels(transparent), picture.stride(), picture.width(), picture.height()};
  if (bilinear) SampleRows<true>(source, m, x0, y0, x1, y1);
  else SampleRows<false>(source, m, x0, y0, x1, y1);
}

}  // namespace kit
