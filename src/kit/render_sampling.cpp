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
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/kit_internal.h"
#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIT_WIDE_VECTORS 1
#endif

namespace kit {
namespace {

constexpr int64_t kOne = 65536;  // one pixel in 16.16

struct Source {
  const uint32_t* pixels;
  int stride, width, height;
  // With the premultiplied pixels: per row of the picture, where its clear margins
  // end (rows of the store, columns of the picture); null for the opaque colours.
  const uint32_t* spans = nullptr;
  int spanX = 0;  // the picture's first column in the store
  // For plain blends of the premultiplied pixels: the store's screen words and runs of
  // opaque pixels (PixelStore::BuildWords), rows and columns of the store; else null.
  const PixelStore* runs = nullptr;
  int runY = 0;  // the picture's first row in the store
  // Clear pixels lie all around the picture in its store: a tap one pixel outside
  // reads one of them.
  bool clearMargin = false;
  // The store of the pixels and the picture's first row in it (for keeping a draw).
  const PixelStore* store = nullptr;
  int storeY = 0;
  uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[y * stride + x] : 0;
  }
};

// The taps (x, y), (x + 1, y) in `top` and (x, y + 1), (x + 1, y + 1) in `bottom`, the
// left one in the low half, mixed by the fractions fx, fy (0..255): first down each
// column, then across, each step by weights that add up to 256.
inline uint32_t Mix(uint64_t top, uint64_t bottom, uint32_t fx, uint32_t fy) {
#if defined(__SSE2__)
  // Eight 16-bit lanes: the four channels of the left tap, then of the right one.
  const __m128i zero = _mm_setzero_si128();
  __m128i t = _mm_unpacklo_epi8(_mm_set_epi64x(0, static_cast<int64_t>(top)), zero);
  __m128i b = _mm_unpacklo_epi8(_mm_set_epi64x(0, static_cast<int64_t>(bottom)), zero);
  // The weights are spread from one register: a word in each lane, then 256 less it.
  const __m128i full = _mm_set1_epi16(256);
  __m128i down = _mm_shuffle_epi32(_mm_shufflelo_epi16(_mm_cvtsi32_si128(static_cast<int>(fy)), 0), 0);
  // No lane exceeds 255 * 256 before the shifts.
  __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(t, _mm_sub_epi16(full, down)), _mm_mullo_epi16(b, down)),
      8);
  // Lanes 0..3 weigh the left tap by 256 - fx, lanes 4..7 the right one by fx.
  __m128i pair = _mm_cvtsi32_si128(static_cast<int>((256 - fx) | (fx << 16)));
  pair = _mm_unpacklo_epi16(pair, pair);
  __m128i across = _mm_mullo_epi16(column, _mm_unpacklo_epi32(pair, pair));
  __m128i sum = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
  // Red with blue and alpha with green go through the multiplies side by side.
  constexpr uint32_t kPair = 0xff00ff;
  auto lerp = [](uint32_t a, uint32_t b, uint32_t f) {
    uint32_t rb = (((a & kPair) * (256 - f) + (b & kPair) * f) >> 8) & kPair;
    uint32_t ag = (((a >> 8) & kPair) * (256 - f) + ((b >> 8) & kPair) * f) & ~kPair;
    return rb | ag;
  };
  uint32_t left = lerp(static_cast<uint32_t>(top), static_cast<uint32_t>(bottom), fy);
  uint32_t right = lerp(static_cast<uint32_t>(top >> 32), static_cast<uint32_t>(bottom >> 32), fy);
  return lerp(left, right, fx);
#endif
}

// u, v: the position of the top-left tap in 16.16 (the sample point less half a pixel).
// Inside: all four taps lie in the picture.
inline uint32_t BilinearInside(const Source& s, int u, int v) {
  const uint32_t* p = s.pixels + (v >> 16) * s.stride + (u >> 16);
  uint64_t top, bottom;
  memcpy(&top, p, 8);
  memcpy(&bottom, p + s.stride, 8);
  if ((top | bottom) == 0) return 0;  // the clear parts around a character
  return Mix(top, bottom, (u >> 8) & 255, (v >> 8) & 255);
}

#if KIT_WIDE_VECTORS
// SampleInside's sums eight pixels at a time, on machines with AVX2. Each pixel's two
// pairs of taps are gathered as 64-bit words: four pixels' pairs a gather. Splitting
// a gather's pairs into left and right taps keeps pixels 0, 1 and 4, 5 in the low
// halves, so the positions are taken in that order and the pixels put back at the end.
#define KIT_AVX2 __attribute__((target("avx2")))

// Lane i holds pixel order[i] of 0, 1, 4, 5, 2, 3, 6, 7 of a row from `start` by `step`.
KIT_AVX2 inline __m256i WideLanes(int start, int step) {
  const uint32_t a = static_cast<uint32_t>(start), d = static_cast<uint32_t>(step);
  return _mm256_setr_epi32(static_cast<int>(a), static_cast<int>(a + d), static_cast<int>(a + 4 * d),
                           static_cast<int>(a + 5 * d), static_cast<int>(a + 2 * d), static_cast<int>(a + 3 * d),
                           static_cast<int>(a + 6 * d), static_cast<int>(a + 7 * d));
}
// A position's fraction in both halves of each pixel's lane.
KIT_AVX2 inline __m256i WideFraction(__m256i position) {
  const __m256i f = _mm256_and_si256(_mm256_srli_epi32(position, 8), _mm256_set1_epi32(255));
  return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}
// The tap pairs at offsets at[i] and at[j] of `base`.
KIT_AVX2 inline __m128i WidePairs(const uint32_t* base, const int32_t* at, int i, int j) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at[i])),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at[j])));
}
KIT_AVX2 inline __m256i WideLerp(__m256i a, __m256i b, __m256i wa, __m256i wb) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wa), _mm256_mullo_epi16(b, wb)), 8);
}

KIT_AVX2 int SampleInsideWide(const Source& s, int u, int v, int du, int dv, int count, uint32_t* out) {
  const __m256i full = _mm256_set1_epi16(256), pair = _mm256_set1_epi32(0x00ff00ff);
  const __m256i rowHalf = _mm256_set1_epi32(static_cast<int>(0xffff0000u));
  const __m256i rowWeights = _mm256_set1_epi32(1 | (s.stride << 16));
  __m256i pu = WideLanes(u, du), pv = WideLanes(v, dv);
  const __m256i stepU = _mm256_set1_epi32(static_cast<int>(8u * static_cast<uint32_t>(du)));
  const __m256i stepV = _mm256_set1_epi32(static_cast<int>(8u * static_cast<uint32_t>(dv)));
  const uint32_t* top = s.pixels;
  const uint32_t* bottom = s.pixels + s.stride;
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    // Offsets of pixels 0, 1, 4, 5 in the low half, 2, 3, 6, 7 in the high half.
    const __m256i xy = _mm256_or_si256(_mm256_srli_epi32(pu, 16), _mm256_and_si256(pv, rowHalf));
    const __m256i offsets = _mm256_madd_epi16(xy, rowWeights);
    alignas(32) int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), offsets);
    // [0, 1 | 4, 5] and [2, 3 | 6, 7]: each pair's taps split, left taps in the low half.
    const __m256i topA = _mm256_shuffle_epi32(_mm256_set_m128i(WidePairs(top, at, 2, 3), WidePairs(top, at, 0, 1)), 0xd8);
    const __m256i topB = _mm256_shuffle_epi32(_mm256_set_m128i(WidePairs(top, at, 6, 7), WidePairs(top, at, 4, 5)), 0xd8);
    const __m256i bottomA = _mm256_shuffle_epi32(_mm256_set_m128i(WidePairs(bottom, at, 2, 3), WidePairs(bottom, at, 0, 1)), 0xd8);
    const __m256i bottomB = _mm256_shuffle_epi32(_mm256_set_m128i(WidePairs(bottom, at, 6, 7), WidePairs(bottom, at, 4, 5)), 0xd8);
    // Taps of pixels 0, 1, 2, 3 | 4, 5, 6, 7.
    const __m256i tl = _mm256_unpacklo_epi64(topA, topB), tr = _mm256_unpackhi_epi64(topA, topB);
    const __m256i bl = _mm256_unpacklo_epi64(bottomA, bottomB), br = _mm256_unpackhi_epi64(bottomA, bottomB);
    // The positions in pixel order.
    const __m256i fx = WideFraction(_mm256_permute4x64_epi64(pu, 0xd8));
    const __m256i fy = WideFraction(_mm256_permute4x64_epi64(pv, 0xd8));
    const __m256i up = _mm256_sub_epi16(full, fy), left = _mm256_sub_epi16(full, fx);
    const __m256i leftRb = WideLerp(_mm256_and_si256(tl, pair), _mm256_and_si256(bl, pair), up, fy);
    const __m256i rightRb = WideLerp(_mm256_and_si256(tr, pair), _mm256_and_si256(br, pair), up, fy);
    const __m256i leftAg = WideLerp(_mm256_srli_epi16(tl, 8), _mm256_srli_epi16(bl, 8), up, fy);
    const __m256i rightAg = WideLerp(_mm256_srli_epi16(tr, 8), _mm256_srli_epi16(br, 8), up, fy);
    const __m256i mixed = _mm256_or_si256(WideLerp(leftRb, rightRb, left, fx),
                                          _mm256_slli_epi16(WideLerp(leftAg, rightAg, left, fx), 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), mixed);
    pu = _mm256_add_epi32(pu, stepU), pv = _mm256_add_epi32(pv, stepV);
  }
  return k;
}

#endif

// The pixels k = 0 .. count - 1 of a row that samples at (u + k * du, v + k * dv),
// every one with all four taps inside (or in a clear margin), into out[k].
void SampleInside(const Source& s, int u, int v, int du, int dv, int count, uint32_t* out) {
  int k = 0;
#if KIT_WIDE_VECTORS
  if (WideVectors() && count >= 8) {
    k = SampleInsideWide(s, u, v, du, dv, count, out);
    u = static_cast<int>(static_cast<uint32_t>(u) + static_cast<uint32_t>(k) * static_cast<uint32_t>(du));
    v = static_cast<int>(static_cast<uint32_t>(v) + static_cast<uint32_t>(k) * static_cast<uint32_t>(dv));
    out += k, count -= k, k = 0;
  }
#endif
#if defined(__SSE2__)
  // Four pixels at a time, each tap as a vector of the four pixels' colours and each
  // channel pair (red and blue, alpha and green) in 16-bit lanes: the same sums as Mix.
  // A pixel's offset is its column plus its row times the stride, from 16-bit halves.
  static_assert(kMaxPictureSide < 32768, "columns and rows fit 16-bit lanes");
  const __m128i full = _mm_set1_epi16(256);
  const __m128i pair = _mm_set1_epi32(0x00ff00ff), byte = _mm_set1_epi32(255);
  const __m128i rowHalf = _mm_set1_epi32(static_cast<int>(0xffff0000u));
  const __m128i rowWeights = _mm_set1_epi32(1 | (s.stride << 16));
  // Positions step in unsigned lanes, as the row's own sums wrap.
  auto lanes = [](int start, int step) {
    const uint32_t a = static_cast<uint32_t>(start), d = static_cast<uint32_t>(step);
    return _mm_setr_epi32(static_cast<int>(a), static_cast<int>(a + d), static_cast<int>(a + 2 * d),
                          static_cast<int>(a + 3 * d));
  };
  __m128i pu = lanes(u, du), pv = lanes(v, dv);
  const __m128i stepU = _mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(du)));
  const __m128i stepV = _mm_set1_epi32(static_cast<int>(4u * static_cast<uint32_t>(dv)));
  // A fraction in both halves of each pixel's lane.
  auto fraction = [&](__m128i position) {
    const __m128i f = _mm_and_si128(_mm_srli_epi32(position, 8), byte);
    return _mm_or_si128(f, _mm_slli_epi32(f, 16));
  };
  auto lerp = [](__m128i a, __m128i b, __m128i wa, __m128i wb) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), 8);
  };
  auto pairOf = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  alignas(16) int32_t at[4];
  for (; k + 4 <= count; k += 4) {
    const __m128i xy = _mm_or_si128(_mm_srli_epi32(pu, 16), _mm_and_si128(pv, rowHalf));
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(xy, rowWeights));
    const uint32_t *p0 = s.pixels + at[0], *p1 = s.pixels + at[1];
    const uint32_t *p2 = s.pixels + at[2], *p3 = s.pixels + at[3];
    // Left taps of the four pixels in one vector, right taps in another.
    const __m128i top01 = _mm_unpacklo_epi32(pairOf(p0), pairOf(p1));
    const __m128i top23 = _mm_unpacklo_epi32(pairOf(p2), pairOf(p3));
    const __m128i bottom01 = _mm_unpacklo_epi32(pairOf(p0 + s.stride), pairOf(p1 + s.stride));
    const __m128i bottom23 = _mm_unpacklo_epi32(pairOf(p2 + s.stride), pairOf(p3 + s.stride));
    const __m128i tl = _mm_unpacklo_epi64(top01, top23), tr = _mm_unpackhi_epi64(top01, top23);
    const __m128i bl = _mm_unpacklo_epi64(bottom01, bottom23), br = _mm_unpackhi_epi64(bottom01, bottom23);
    // Every pixel is mixed, clear or not: a test would cost more in mispredicted jumps
    // at a character's edges than the sums it saves.
    const __m128i fx = fraction(pu), fy = fraction(pv);
    const __m128i up = _mm_sub_epi16(full, fy), left = _mm_sub_epi16(full, fx);
    const __m128i leftRb = lerp(_mm_and_si128(tl, pair), _mm_and_si128(bl, pair), up, fy);
    const __m128i rightRb = lerp(_mm_and_si128(tr, pair), _mm_and_si128(br, pair), up, fy);
    const __m128i leftAg = lerp(_mm_srli_epi16(tl, 8), _mm_srli_epi16(bl, 8), up, fy);
    const __m128i rightAg = lerp(_mm_srli_epi16(tr, 8), _mm_srli_epi16(br, 8), up, fy);
    const __m128i mixed =
        _mm_or_si128(lerp(leftRb, rightRb, left, fx), _mm_slli_epi16(lerp(leftAg, rightAg, left, fx), 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), mixed);
    pu = _mm_add_epi32(pu, stepU), pv = _mm_add_epi32(pv, stepV);
  }
  u = static_cast<int>(static_cast<uint32_t>(u) + static_cast<uint32_t>(k) * static_cast<uint32_t>(du));
  v = static_cast<int>(static_cast<uint32_t>(v) + static_cast<uint32_t>(k) * static_cast<uint32_t>(dv));
#endif
  for (; k < count; ++k, u += du, v += dv) out[k] = BilinearInside(s, u, v);
}

// The same at the picture's border, where taps outside count as clear.
inline uint32_t BilinearBorder(const Source& s, int u, int v) {
  int x = u >> 16, y = v >> 16;
  auto pair = [&](int row) { return s.At(x, row) | uint64_t{s.At(x + 1, row)} << 32; };
  return Mix(pair(y), pair(y + 1), (u >> 8) & 255, (v >> 8) & 255);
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

// The pixels of picture row `py` from column `column` on (leftwards when mirrored) onto
// `count` screen words: the runs of opaque pixels as ready-made words, the rest blended.
// The same words as blending every pixel: an opaque pixel blends to its own colour.
void CopyRowByRuns(uint16_t* to, const Source& s, int py, int column, int count, bool mirrored,
                   const Blend& blend, uint32_t* scratch) {
  const PixelStore& store = *s.runs;
  const size_t storeRow = static_cast<size_t>(py + s.runY);
  const uint32_t* line = s.pixels + static_cast<size_t>(py) * s.stride;
  const int lo = mirrored ? column - count + 1 : column, hi = lo + count;
  // Screen offset of picture column c.
  auto screen = [&](int c) { return mirrored ? column - c : c - column; };
  auto blendPart = [&](int a, int b) {
    if (a >= b) return;
    if (!mirrored) return BlendRow(to + screen(a), line + a, b - a, blend);
    for (int i = 0; i < b - a; ++i) scratch[i] = line[b - 1 - i];
    BlendRow(to + screen(b - 1), scratch, b - a, blend);
  };
  // Columns [a, b) of run r.
  auto copyPart = [&](int a, int b, uint32_t r) {
    const uint16_t* words = store.RunWord(storeRow, r, a + s.spanX);  // column a's
    if (!mirrored) return static_cast<void>(memcpy(to + screen(a), words, (b - a) * 2));
    uint16_t* out = to + screen(b - 1);
    for (int i = 0; i < b - a; ++i) out[i] = words[b - 1 - a - i];
  };
  int done = lo;
  for (uint32_t r = store.rowRuns[storeRow]; r < store.rowRuns[storeRow + 1]; r += 2) {
    int start = std::max(static_cast<int>(store.runs[r]) - s.spanX, done);
    int end = std::min(static_cast<int>(store.runs[r + 1]) - s.spanX, hi);
    if (start >= end) continue;
    blendPart(done, start);
    copyPart(start, end, r);
    done = end;
  }
  blendPart(done, hi);
}

// ---- upright bilinear draws ---------------------------------------------------------
// A picture scaled up (or to its size) without turning samples the same columns at the
// same fractions in every row, and one row of picture pixels at one fraction down the
// whole screen row. So each screen row first mixes its two picture rows down once for
// each column it reaches, then mixes neighbouring columns across for each pixel: the
// same sums as Mix, in the same order, with taps outside the picture clear.

// Per pixel of the box's rows: the left tap's column and the weights across.
struct UprightColumns {
  int first = 0, last = 0;  // the pixels that sample the picture
  int low = 0, high = 0;    // the columns their taps reach, [low, high]
  int column[kScreenWidth];
  alignas(16) uint16_t weights[kScreenWidth][8];  // 256 - fx four times, fx four times
};

// `u`: the left tap of pixel 0 in 16.16, `du` its step (|du| <= one pixel).
void PlanUprightColumns(int64_t u, int du, int first, int last, UprightColumns& plan) {
  plan.first = first, plan.last = last;
  plan.low = INT32_MAX, plan.high = INT32_MIN;
  for (int k = first; k < last; ++k) {
    const int pu = static_cast<int>(u + int64_t(k) * du);
    const int x = pu >> 16;
    const uint16_t fx = static_cast<uint16_t>((pu >> 8) & 255);
    plan.column[k] = x;
    plan.low = std::min(plan.low, x), plan.high = std::max(plan.high, x + 1);
    for (int i = 0; i < 4; ++i) plan.weights[k][i] = static_cast<uint16_t>(256 - fx), plan.weights[k][4 + i] = fx;
  }
}

// Columns [low, high] of picture rows y and y + 1 mixed down by fy, four 16-bit channels
// a column (rows and columns outside the picture are clear).
void MixDown(const Source& s, int y, uint32_t fy, int low, int high, uint64_t* out) {
  const uint32_t* top = y >= 0 && y < s.height ? s.pixels + static_cast<size_t>(y) * s.stride : nullptr;
  const uint32_t* bottom = y + 1 >= 0 && y + 1 < s.height ? s.pixels + static_cast<size_t>(y + 1) * s.stride : nullptr;
  auto one = [&](int x) -> uint64_t {
    if (x < 0 || x >= s.width) return 0;
    const uint32_t t = top ? top[x] : 0, b = bottom ? bottom[x] : 0;
    uint64_t mixed = 0;
    for (int c = 0; c < 4; ++c) {
      const uint32_t a = (t >> (8 * c)) & 255, d = (b >> (8 * c)) & 255;
      mixed |= uint64_t{(a * (256 - fy) + d * fy) >> 8} << (16 * c);
    }
    return mixed;
  };
  int x = low;
#if defined(__SSE2__)
  if (top && bottom) {
    for (; x < 0 && x <= high; ++x) out[x - low] = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i down = _mm_set1_epi16(static_cast<short>(fy));
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - fy));
    for (; x + 1 <= high && x + 1 < s.width; x += 2) {
      const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), zero);
      const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)), zero);
      const __m128i mixed =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (x - low)), mixed);
    }
  }
#endif
  for (; x <= high; ++x) out[x - low] = one(x);
}

// The picture's sampled pixels of row v (the top tap's row in 16.16) for the plan's
// pixels into `row`; returns every pixel's bits ANDed (its alpha 255: all opaque).
uint32_t SampleUprightRow(const Source& s, const UprightColumns& plan, int64_t v, uint32_t* row) {
  static uint64_t mixed[kScreenWidth + 2];
  const int y = static_cast<int>(v >> 16);
  MixDown(s, y, static_cast<uint32_t>((v >> 8) & 255), plan.low, plan.high, mixed);
  int k = plan.first;
  uint32_t all = 0xffffffffu;
#if defined(__SSE2__)
  auto across = [&](int at) {
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + (plan.column[at] - plan.low)));
    const __m128i weighed = _mm_mullo_epi16(pair, _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weights[at])));
    return _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
  };
  __m128i every = _mm_set1_epi32(-1);
  for (; k + 4 <= plan.last; k += 4) {
    const __m128i four = _mm_packus_epi16(_mm_unpacklo_epi64(across(k), across(k + 1)),
                                          _mm_unpacklo_epi64(across(k + 2), across(k + 3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), four);
    every = _mm_and_si128(every, four);
  }
  every = _mm_and_si128(every, _mm_srli_si128(every, 8));
  every = _mm_and_si128(every, _mm_srli_si128(every, 4));
  all = static_cast<uint32_t>(_mm_cvtsi128_si32(every));
#endif
  for (; k < plan.last; ++k) {
    const uint64_t left = mixed[plan.column[k] - plan.low], right = mixed[plan.column[k] - plan.low + 1];
    const uint32_t fx = plan.weights[k][4];
    uint32_t p = 0;
    for (int c = 0; c < 4; ++c) {
      const uint32_t a = (left >> (16 * c)) & 0xffff, b = (right >> (16 * c)) & 0xffff;
      p |= ((a * (256 - fx) + b * fx) >> 8) << (8 * c);
    }
    row[k] = p;
    all &= p;
  }
  return all;
}

// The screen words of the last upright draw blended plainly (opaque, full brightness),
// row by row where every pixel of the row was opaque (the words then do not depend on
// the screen beneath). Drawn again the same way, from a store changed in no row its
// taps reach, a row is copied rather than sampled: a scene's zoom over a still or
// partly still picture.
struct KeptDraw {
  uint64_t serial = 0;
  uint32_t version = 0;
  const uint32_t* pixels = nullptr;
  int stride = 0, width = 0, height = 0;
  double m[6] = {};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<uint16_t> words;  // the box's rows
  std::vector<uint8_t> kept;    // per row of the box: its words are kept
};

KeptDraw& Kept() {
  static KeptDraw kept;
  return kept;
}

template <bool kBilinear>
void SampleRows(const Source& source, const double m[6], int x0, int y0, int x1, int y1) {
  const Blend blend = CurrentBlend();
  const int du = static_cast<int>(std::lround(m[0] * kOne));
  const int dv = static_cast<int>(std::lround(m[3] * kOne));
  const int64_t width = source.width * kOne, height = source.height * kOne;
  uint32_t row[kScreenWidth];
  // Without a shear the columns a row samples are the same in every row: found once.
  const bool sameColumns = m[1] == 0;
  // Rows one picture row apart from a whole-pixel start step by exactly one row.
  const bool wholeRows = m[3] == 0 && m[4] == 1 && m[5] == std::floor(m[5]) &&
                         std::fabs(m[5]) < 1e9;
  bool columnsKnown = false;
  int64_t rowU = 0;
  int columnFirst = 0, columnLast = 0;
  // Upright and not shrunk: the rows are sampled by columns (SampleUprightRow), and
  // under a plain blend what they lay down is kept for the next draw of the same.
  const bool upright = kBilinear && m[1] == 0 && m[3] == 0 && du != 0 && std::abs(du) <= kOne;
  static UprightColumns plan;
  bool planned = false;
  KeptDraw& kept = Kept();
  const bool keep = upright && source.store && blend.Plain() && !blend.multiply;
  const int boxWidth = x1 - x0;
  // Rows of the store changed since the kept draw: none, some or all (-1).
  int changedTop = 0, changedBottom = 0;
  if (keep) {
    const PixelStore& store = *source.store;
    const bool same = kept.serial == store.serial && kept.pixels == source.pixels &&
                      kept.stride == source.stride && kept.width == source.width &&
                      kept.height == source.height && std::equal(m, m + 6, kept.m) && kept.x0 == x0 &&
                      kept.y0 == y0 && kept.x1 == x1 && kept.y1 == y1;
    if (same && kept.version == store.version) {
      changedTop = changedBottom = 0;
    } else if (same && kept.version == store.rowsFrom && store.rowsFrom != store.version) {
      changedTop = store.rowsTop, changedBottom = store.rowsBottom;
    } else {
      kept.serial = store.serial, kept.pixels = source.pixels, kept.stride = source.stride;
      kept.width = source.width, kept.height = source.height;
      std::copy(m, m + 6, kept.m);
      kept.x0 = x0, kept.y0 = y0, kept.x1 = x1, kept.y1 = y1;
      kept.words.resize(static_cast<size_t>(boxWidth) * (y1 - y0));
      kept.kept.assign(y1 - y0, 0);
    }
    kept.version = store.version;
  }
  // An opaque picture over the whole screen whose every tap lies inside it (a scene's
  // zoom) writes every pixel opaque: a clear asked for before it is not needed.
  if (upright && x0 == 0 && y0 == 0 && x1 == kScreenWidth && y1 == kScreenHeight && source.store &&
      !source.store->hasAlpha && blend.Plain() && !blend.multiply) {
    auto tapsInside = [](double first, double step, int count, int size) {
      // The left (top) taps of the first and last pixel, and the ones after them.
      const double a = first - 0.5, b = first + step * (count - 1) - 0.5;
      return std::min(a, b) >= 0 && std::max(a, b) + 1 < size - 1;
    };
    if (tapsInside(m[0] * 0.5 + m[2], m[0], kScreenWidth, source.width) &&
        tapsInside(m[4] * 0.5 + m[5], m[4], kScreenHeight, source.height))
      OverwrittenScreen();
  }
  for (int y = y0; y < y1; ++y) {
    // The sample point of the row's first pixel, in picture pixels.
    double u0 = m[0] * (x0 + 0.5) + m[1] * (y + 0.5) + m[2];
    double v0 = m[3] * (x0 + 0.5) + m[4] * (y + 0.5) + m[5];
    // A row this far away cannot reach the picture (|du| <= 4096 pixels a step).
    if (!(std::fabs(u0) < 1e9 && std::fabs(v0) < 1e9)) continue;
    // v0 is then (y + 0.5 + m[5]) exactly: no rounding.
    int64_t v = wholeRows ? (int64_t{y} + static_cast<int64_t>(m[5])) * kOne + kOne / 2
                          : std::llround(v0 * kOne);
    int first = 0, last = x1 - x0;
    if (!kBilinear && columnsKnown) {
      first = columnFirst, last = columnLast;
    } else {
      rowU = std::llround(u0 * kOne);
      if (!kBilinear) {
        Narrow(rowU, du, 0, width, first, last);
        columnFirst = first, columnLast = last;
        columnsKnown = sameColumns;
      }
    }
    int64_t u = rowU;
    uint16_t* to = Screen() + y * kScreenWidth + x0;
    // The pixel (k) of the row samples at (u + k * du, v + k * dv).
    auto uAt = [&](int k) { return static_cast<int>(u + int64_t(k) * du); };
    auto vAt = [&](int k) { return static_cast<int>(v + int64_t(k) * dv); };
    if (!kBilinear) {
      if (first >= last) continue;
      Narrow(v, dv, 0, height, first, last);
      if (first >= last) continue;
      if ((du == kOne || du == -kOne) && dv == 0) {  // upright, maybe mirrored
        int py = vAt(first) >> 16, column = uAt(first) >> 16;
        const uint32_t* line = source.pixels + py * source.stride;
        if (source.spans) {  // the row's clear margins change nothing: left out
          int s0 = static_cast<int>(source.spans[py * 2]) - source.spanX;
          int s1 = static_cast<int>(source.spans[py * 2 + 1]) - source.spanX;
          int lo = du > 0 ? first + s0 - column : first + column - s1 + 1;
          int hi = du > 0 ? first + s1 - column : first + column - s0 + 1;
          int skipped = std::max(lo, first) - first;
          column += du > 0 ? skipped : -skipped;
          first += skipped;
          last = std::min(hi, last);
          if (first >= last) continue;
        }
        if (source.runs) {
          CopyRowByRuns(to + first, source, py, column, last - first, du < 0, blend, row);
          continue;
        }
        if (du == kOne) {
          BlendRow(to + first, line + column, last - first, blend);
          continue;
        }
        for (int k = first; k < last; ++k) row[k] = line[column - (k - first)];
        BlendRow(to + first, row + first, last - first, blend);
        continue;
      }
      for (int k = first, pu = uAt(k), pv = vAt(k); k < last; ++k, pu += du, pv += dv)
        row[k] = source.pixels[(pv >> 16) * source.stride + (pu >> 16)];
    } else {
      u -= kOne / 2, v -= kOne / 2;  // the top-left tap
      Narrow(u, du, -kOne, width, first, last);
      Narrow(v, dv, -kOne, height, first, last);
      if (first >= last) continue;
      if (upright) {
        const size_t boxRow = static_cast<size_t>(y - y0);
        uint16_t* keptWords = keep ? &kept.words[boxRow * boxWidth] : nullptr;
        if (keep && kept.kept[boxRow]) {
          // The row's taps lie in store rows py and py + 1.
          const int py = static_cast<int>(v >> 16) + source.storeY;
          if (py + 1 < changedTop || py >= changedBottom) {
            memcpy(to + first, keptWords + first, (last - first) * 2);
            continue;
          }
        }
        if (!planned) PlanUprightColumns(u, du, first, last, plan), planned = true;
        const bool opaque = SampleUprightRow(source, plan, v, row) >> 24 == 255;
        BlendRow(to + first, row + first, last - first, blend);
        if (keep) {
          kept.kept[boxRow] = opaque;
          if (opaque) memcpy(keptWords + first, to + first, (last - first) * 2);
        }
        continue;
      }
      // The pixels whose four taps all lie inside are the middle of the row: found by
      // walking in from its ends, past the pixel or two whose taps reach over the edge.
      // Around a clear margin every pixel is one of them: a tap outside reads clear.
      auto inside = [&](int k) {
        const int64_t pu = u + int64_t(k) * du, pv = v + int64_t(k) * dv;
        return pu >= 0 && pu < width - kOne && pv >= 0 && pv < height - kOne;
      };
      int inFirst = first, inLast = last;
      if (!source.clearMargin) {
        while (inFirst < inLast && !inside(inFirst)) ++inFirst;
        while (inLast > inFirst && !inside(inLast - 1)) --inLast;
      }
      for (int k = first, pu = uAt(k), pv = vAt(k); k < inFirst; ++k, pu += du, pv += dv)
        row[k] = BilinearBorder(source, pu, pv);
      if (inFirst < inLast) SampleInside(source, uAt(inFirst), vAt(inFirst), du, dv, inLast - inFirst, row + inFirst);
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
  if (!picture.store()->EnsurePixels()) return;
  Source source{picture.Pixels(transparent), picture.stride(), picture.width(), picture.height()};
  source.store = picture.store().get();
  source.storeY = picture.y();
  source.clearMargin = picture.store()->clearMargin;
  if (!bilinear && (transparent || !picture.hasAlpha())) {
    PixelStore& store = *picture.store();
    source.spans = store.RowSpans() + static_cast<size_t>(picture.y()) * 2;
    source.spanX = picture.x();
    const Blend blend = CurrentBlend();
    const bool upright = std::fabs(m[0]) == 1 && m[1] == 0 && m[3] == 0 && m[4] == 1;
    if (upright && blend.Plain() && !blend.multiply &&
        (!store.words.empty() || ++store.sampledDraws > 1)) {
      store.BuildWords();
      if (!store.words.empty()) {
        source.runs = &store;
        source.runY = picture.y();
      }
    }
  }
  if (bilinear) SampleRows<true>(source, m, x0, y0, x1, y1);
  else SampleRows<false>(source, m, x0, y0, x1, y1);
}

}  // namespace kit
