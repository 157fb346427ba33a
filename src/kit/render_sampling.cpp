// Scaled, turned and mirrored pictures, sampled by hand: each screen row visits only
// the pixels whose sample can touch the picture, so a turned picture costs its own
// area rather than its bounding box (pixman walks the whole box on its slow path).
#include <algorithm>
#include <cmath>

#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

// a + (b - a) * f / 256 on the four channels of two premultiplied pixels.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t rb = (((a & 0xff00ff) * (256 - f) + (b & 0xff00ff) * f) >> 8) & 0xff00ff;
  uint32_t ag = (((a >> 8) & 0xff00ff) * (256 - f) + ((b >> 8) & 0xff00ff) * f) & 0xff00ff00;
  return rb | ag;
}

struct Source {
  const uint32_t* pixels;
  int stride, width, height;
  uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[y * stride + x] : 0;
  }
};

// u, v in 16.16 fixed point, pixel centres at .5.
inline uint32_t Nearest(const Source& s, int u, int v) { return s.At(u >> 16, v >> 16); }

inline uint32_t Bilinear(const Source& s, int u, int v) {
  u -= 0x8000, v -= 0x8000;
  int x = u >> 16, y = v >> 16;
  uint32_t fx = (u >> 8) & 255, fy = (v >> 8) & 255;
  uint32_t p00, p10, p01, p11;
  if (x >= 0 && y >= 0 && x + 1 < s.width && y + 1 < s.height) {
    const uint32_t* p = s.pixels + y * s.stride + x;
    p00 = p[0], p10 = p[1], p01 = p[s.stride], p11 = p[s.stride + 1];
  } else {
    p00 = s.At(x, y), p10 = s.At(x + 1, y), p01 = s.At(x, y + 1), p11 = s.At(x + 1, y + 1);
  }
  if ((p00 | p10 | p01 | p11) == 0) return 0;  // the clear parts around a character
  return Lerp(Lerp(p00, p10, fx), Lerp(p01, p11, fx), fy);
}

// Narrows [first, last) towards the k for which start + k * step lies in [low, high],
// keeping a pixel to spare on each side (the samplers test every tap anyway).
void Reach(double start, double step, double low, double high, int& first, int& last) {
  if (step == 0) {
    if (start < low - 1 || start > high + 1) first = last;
    return;
  }
  double k0 = (low - start) / step, k1 = (high - start) / step;
  if (k0 > k1) std::swap(k0, k1);
  // A turn by a whole number of half turns leaves a step of 1e-16 or so: the bounds
  // are then far outside the row and are clamped to it before they become ints.
  double from = std::max<double>(first, std::floor(k0));
  double to = std::min<double>(last, std::ceil(k1) + 1);
  if (!(from < to)) {
    first = last;
    return;
  }
  first = static_cast<int>(from);
  last = static_cast<int>(to);
}

template <bool kBilinear>
void SampleRows(const Source& source, const double m[6], int x0, int y0, int x1, int y1) {
  const DrawState& state = CurrentDrawState();
  int opacity = BlendOpacity();
  bool multiply = BlendOperator() == PIXMAN_OP_MULTIPLY;
  // Channel factors (0..255) that the opacity and the brightness put on each sample.
  uint32_t fa = opacity, fr = state.brightness[0] * opacity / 255,
           fg = state.brightness[1] * opacity / 255, fb = state.brightness[2] * opacity / 255;
  bool plain = fa == 255 && fr == 255 && fg == 255 && fb == 255;
  double margin = kBilinear ? 0.5 : 0.0;
  int du = static_cast<int>(std::lround(m[0] * 65536)), dv = static_cast<int>(std::lround(m[3] * 65536));
  uint16_t* screen = Screen();
  for (int y = y0; y < y1; ++y) {
    double u0 = m[0] * (x0 + 0.5) + m[1] * (y + 0.5) + m[2];
    double v0 = m[3] * (x0 + 0.5) + m[4] * (y + 0.5) + m[5];
    int first = 0, last = x1 - x0;
    Reach(u0, m[0], -margin, source.width + margin, first, last);
    Reach(v0, m[3], -margin, source.height + margin, first, last);
    if (first >= last) continue;
    int u = static_cast<int>(std::lround((u0 + first * m[0]) * 65536));
    int v = static_cast<int>(std::lround((v0 + first * m[3]) * 65536));
    uint16_t* to = screen + y * kScreenWidth + x0;
    for (int k = first; k < last; ++k, u += du, v += dv) {
      uint32_t p = kBilinear ? Bilinear(source, u, v) : Nearest(source, u, v);
      uint32_t a = p >> 24;
      if (a == 0) continue;
      uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (!plain) a = a * fa / 255, r = r * fr / 255, g = g * fg / 255, b = b * fb / 255;
      uint16_t d = to[k];
      if (a == 255 && !multiply) {
        to[k] = Pack565(r, g, b);
        continue;
      }
      int dr, dg, db;
      Unpack565(d, dr, dg, db);
      if (multiply) {  // dst * lerp(1, colour, alpha): the factor is 1 - a + a * colour
        to[k] = Pack565(dr * (255 - a + r) / 255, dg * (255 - a + g) / 255, db * (255 - a + b) / 255);
      } else {
        to[k] = Pack565(r + dr * (255 - a) / 255, g + dg * (255 - a) / 255, b + db * (255 - a) / 255);
      }
    }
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
