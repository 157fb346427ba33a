// Rows of premultiplied pixels blended onto the 5-6-5 back buffer: laid over it or
// multiplying it, through the opacity and the brightness; and rows of screen words
// copied through the brightness. With SSE2, eight pixels at
// a time with one channel in each vector of eight 16-bit lanes; elsewhere one by one.
// Both use the same arithmetic (Over565 and Multiply565).
#include <cstring>

#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIT_WIDE_VECTORS 1
#define KIT_AVX2 __attribute__((target("avx2")))
#endif

namespace kit {

bool g_narrowVectorsForTests = false;

bool WideVectors() {
#if KIT_WIDE_VECTORS
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide && !g_narrowVectorsForTests;
#else
  return false;
#endif
}

namespace {

#if defined(__SSE2__)

// x * y / 255, rounded, in each 16-bit lane (x, y <= 255): with t = x * y + 128,
// (t + (t >> 8)) >> 8, which equals t * 257 >> 16 for every t below 65536.
inline __m128i MulDiv255x8(__m128i x, __m128i y) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// The channels of eight pixels (four in each half), one in each lane: the pixels'
// low and high 16-bit halves gathered (sign-extended so that the pack keeps them),
// then split into bytes.
struct Channels {
  __m128i a, r, g, b;
  Channels(__m128i low, __m128i high) {
    const __m128i byte = _mm_set1_epi16(255);
    const __m128i gb = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low, 16), 16),
                                       _mm_srai_epi32(_mm_slli_epi32(high, 16), 16));
    const __m128i ar = _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
    a = _mm_srli_epi16(ar, 8), r = _mm_and_si128(ar, byte);
    g = _mm_srli_epi16(gb, 8), b = _mm_and_si128(gb, byte);
  }
};

// A 5- or 6-bit field of eight screen words widened to 8 bits by repeating its top.
template <int kShift, int kBits>
inline __m128i Field(__m128i words) {
  __m128i v = _mm_srli_epi16(words, kShift);
  if (kShift + kBits < 16) v = _mm_and_si128(v, _mm_set1_epi16((1 << kBits) - 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8 - kBits), _mm_srli_epi16(v, 2 * kBits - 8));
}

inline __m128i Pack565x8(__m128i r, __m128i g, __m128i b) {
  return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11),
                                   _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                      _mm_srli_epi16(b, 3));
}

struct Factors {  // the blend's factors in every lane
  __m128i alpha, red, green, blue;
  explicit Factors(const Blend& blend)
      : alpha(_mm_set1_epi16(static_cast<short>(blend.alpha))),
        red(_mm_set1_epi16(static_cast<short>(blend.red))),
        green(_mm_set1_epi16(static_cast<short>(blend.green))),
        blue(_mm_set1_epi16(static_cast<short>(blend.blue))) {}
};

// kHalved: every factor is 128, and x * 128 / 255 rounded is (x + 1) / 2 for x in
// 0..255 (x / 2 + x / 510, the second part below a half), so the pixels are halved
// byte by byte and then laid over as they are.
template <bool kScaled, bool kMultiply, bool kHalved = false>
void Blend8(uint16_t* to, const uint32_t* from, const Factors& f) {
  __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4));
  if (kHalved) {
    low = _mm_avg_epu8(low, _mm_setzero_si128());
    high = _mm_avg_epu8(high, _mm_setzero_si128());
  }
  // Clear: every alpha byte is 0.
  const __m128i alphas = _mm_srli_epi32(_mm_or_si128(low, high), 24);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xffff) return;
  const Channels c(low, high);
  __m128i a = c.a, r = c.r, g = c.g, b = c.b;
  if (!kScaled && !kMultiply && !kHalved &&
      _mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_set1_epi16(255))) == 0xffff) {  // opaque
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), Pack565x8(r, g, b));
    return;
  }
  if (kScaled) {
    a = MulDiv255x8(a, f.alpha), r = MulDiv255x8(r, f.red);
    g = MulDiv255x8(g, f.green), b = MulDiv255x8(b, f.blue);
  }
  const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  const __m128i dr = Field<11, 5>(words), dg = Field<5, 6>(words), db = Field<0, 5>(words);
  if (kMultiply) {
    r = MulDiv255x8(dr, _mm_add_epi16(keep, r));
    g = MulDiv255x8(dg, _mm_add_epi16(keep, g));
    b = MulDiv255x8(db, _mm_add_epi16(keep, b));
  } else {
    r = _mm_add_epi16(r, MulDiv255x8(dr, keep));
    g = _mm_add_epi16(g, MulDiv255x8(dg, keep));
    b = _mm_add_epi16(b, MulDiv255x8(db, keep));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), Pack565x8(r, g, b));
}

#if KIT_WIDE_VECTORS
// Blend8 and OverSolid sixteen pixels at a time with AVX2, the same sums. Packing the
// pixels' halves works within each 128-bit half, which leaves the channels in the
// order of pixels 0-3, 8-11, 4-7, 12-15: the screen words are taken and put back in
// that order.
KIT_AVX2 inline __m256i WideMulDiv255(__m256i x, __m256i y) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}
template <int kShift, int kBits>
KIT_AVX2 inline __m256i WideField(__m256i words) {
  __m256i v = _mm256_srli_epi16(words, kShift);
  if (kShift + kBits < 16) v = _mm256_and_si256(v, _mm256_set1_epi16((1 << kBits) - 1));
  return _mm256_or_si256(_mm256_slli_epi16(v, 8 - kBits), _mm256_srli_epi16(v, 2 * kBits - 8));
}
KIT_AVX2 inline __m256i WidePack565(__m256i r, __m256i g, __m256i b) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(_mm256_srli_epi16(r, 3), 11),
                                         _mm256_slli_epi16(_mm256_srli_epi16(g, 2), 5)),
                         _mm256_srli_epi16(b, 3));
}
// Sixteen pixels laid over the screen (kHalved: halved first, see Blend8).
template <bool kHalved>
KIT_AVX2 void Over16(uint16_t* to, const uint32_t* from) {
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 8));
  const __m256i zero = _mm256_setzero_si256();
  if (kHalved) low = _mm256_avg_epu8(low, zero), high = _mm256_avg_epu8(high, zero);
  const __m256i alphas = _mm256_srli_epi32(_mm256_or_si256(low, high), 24);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) return;  // clear
  const __m256i byte = _mm256_set1_epi16(255);
  const __m256i gb = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(low, 16), 16),
                                        _mm256_srai_epi32(_mm256_slli_epi32(high, 16), 16));
  const __m256i ar = _mm256_packs_epi32(_mm256_srai_epi32(low, 16), _mm256_srai_epi32(high, 16));
  const __m256i a = _mm256_srli_epi16(ar, 8);
  __m256i r = _mm256_and_si256(ar, byte), g = _mm256_srli_epi16(gb, 8), b = _mm256_and_si256(gb, byte);
  __m256i* at = reinterpret_cast<__m256i*>(to);
  if (!kHalved && _mm256_movemask_epi8(_mm256_cmpeq_epi16(a, byte)) == -1) {  // opaque
    _mm256_storeu_si256(at, _mm256_permute4x64_epi64(WidePack565(r, g, b), 0xd8));
    return;
  }
  const __m256i words = _mm256_permute4x64_epi64(_mm256_loadu_si256(at), 0xd8);
  const __m256i keep = _mm256_sub_epi16(byte, a);
  r = _mm256_add_epi16(r, WideMulDiv255(WideField<11, 5>(words), keep));
  g = _mm256_add_epi16(g, WideMulDiv255(WideField<5, 6>(words), keep));
  b = _mm256_add_epi16(b, WideMulDiv255(WideField<0, 5>(words), keep));
  _mm256_storeu_si256(at, _mm256_permute4x64_epi64(WidePack565(r, g, b), 0xd8));
}
template <bool kHalved>
KIT_AVX2 int OverWide(uint16_t* to, const uint32_t* from, int count) {
  int i = 0;
  for (; i + 16 <= count; i += 16) Over16<kHalved>(to + i, from + i);
  return i;
}
KIT_AVX2 int OverSolidWide(uint16_t* to, uint32_t pixel, int count) {
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - (pixel >> 24)));
  const __m256i r = _mm256_set1_epi16(static_cast<short>((pixel >> 16) & 255));
  const __m256i g = _mm256_set1_epi16(static_cast<short>((pixel >> 8) & 255));
  const __m256i b = _mm256_set1_epi16(static_cast<short>(pixel & 255));
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    __m256i* at = reinterpret_cast<__m256i*>(to + i);
    const __m256i words = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, WidePack565(_mm256_add_epi16(r, WideMulDiv255(WideField<11, 5>(words), keep)),
                                        _mm256_add_epi16(g, WideMulDiv255(WideField<5, 6>(words), keep)),
                                        _mm256_add_epi16(b, WideMulDiv255(WideField<0, 5>(words), keep))));
  }
  return i;
}
#endif

template <bool kScaled, bool kMultiply, bool kHalved = false>
void BlendPixels(uint16_t* to, const uint32_t* from, int count, const Blend& blend) {
  const Factors factors(blend);
  int i = 0;
#if KIT_WIDE_VECTORS
  if (!kScaled && !kMultiply && count >= 16 && WideVectors()) i = OverWide<kHalved>(to, from, count);
#endif
  for (; i + 8 <= count; i += 8) Blend8<kScaled, kMultiply, kHalved>(to + i, from + i, factors);
  if (i == count) return;
  if (!kScaled && !kMultiply) {  // the last few laid over one by one: the same sums
    for (; i < count; ++i) {
      const uint32_t p = kHalved ? blend.Scale(from[i]) : from[i];
      if (p >> 24) to[i] = Over565(to[i], p);
    }
    return;
  }
  // The last few through eight clear-padded pixels.
  uint32_t pixels[8] = {};
  uint16_t words[8] = {};
  int rest = count - i;
  memcpy(pixels, from + i, rest * 4);
  memcpy(words, to + i, rest * 2);
  Blend8<kScaled, kMultiply, kHalved>(words, pixels, factors);
  memcpy(to + i, words, rest * 2);
}

// Half opacity at full brightness (a fade's, a ghost's): see Blend8.
bool Halved(const Blend& blend) {
  return !blend.multiply && blend.alpha == 128 && blend.red == 128 && blend.green == 128 && blend.blue == 128;
}

void OverSolid(uint16_t* to, uint32_t pixel, int count) {
  const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - (pixel >> 24)));
  const __m128i r = _mm_set1_epi16(static_cast<short>((pixel >> 16) & 255));
  const __m128i g = _mm_set1_epi16(static_cast<short>((pixel >> 8) & 255));
  const __m128i b = _mm_set1_epi16(static_cast<short>(pixel & 255));
  int i = 0;
#if KIT_WIDE_VECTORS
  if (count >= 16 && WideVectors()) i = OverSolidWide(to, pixel, count);
#endif
  for (; i + 8 <= count; i += 8) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i over = Pack565x8(_mm_add_epi16(r, MulDiv255x8(Field<11, 5>(words), keep)),
                                   _mm_add_epi16(g, MulDiv255x8(Field<5, 6>(words), keep)),
                                   _mm_add_epi16(b, MulDiv255x8(Field<0, 5>(words), keep)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), over);
  }
  for (; i < count; ++i) to[i] = Over565(to[i], pixel);
}

// Eight screen words, each channel times its factor.
inline __m128i Tint8(__m128i words, const Factors& f) {
  return Pack565x8(MulDiv255x8(Field<11, 5>(words), f.red),
                   MulDiv255x8(Field<5, 6>(words), f.green),
                   MulDiv255x8(Field<0, 5>(words), f.blue));
}

void TintWords(uint16_t* to, const uint16_t* from, int count, const Blend& blend) {
  const Factors factors(blend);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), Tint8(words, factors));
  }
  if (i == count) return;
  uint16_t words[8] = {};
  memcpy(words, from + i, (count - i) * 2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(words),
                   Tint8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), factors));
  memcpy(to + i, words, (count - i) * 2);
}

#else

void TintWords(uint16_t* to, const uint16_t* from, int count, const Blend& blend) {
  for (int i = 0; i < count; ++i) {
    int r, g, b;
    Unpack565(from[i], r, g, b);
    to[i] = Pack565(MulDiv255(r, blend.red), MulDiv255(g, blend.green), MulDiv255(b, blend.blue));
  }
}

bool Halved(const Blend&) { return false; }

void OverSolid(uint16_t* to, uint32_t pixel, int count) {
  for (int i = 0; i < count; ++i) to[i] = Over565(to[i], pixel);
}

template <bool kScaled, bool kMultiply, bool kHalved = false>
void BlendPixels(uint16_t* to, const uint32_t* from, int count, const Blend& blend) {
  for (int i = 0; i < count; ++i) {
    uint32_t p = kScaled ? blend.Scale(from[i]) : from[i];
    if (p >> 24 == 0) continue;
    to[i] = kMultiply ? Multiply565(to[i], p) : Over565(to[i], p);
  }
}

#endif

}  // namespace

void TintRow(uint16_t* to, const uint16_t* from, int count, const Blend& blend) {
  if (count > 0) TintWords(to, from, count, blend);
}

void BlendRow(uint16_t* to, const uint32_t* from, int count, const Blend& blend) {
  if (count <= 0) return;
  bool scaled = !blend.Plain();
  if (count < 8 && !scaled && !blend.multiply) {  // a few pixels: one by one
    for (int i = 0; i < count; ++i)
      if (from[i] >> 24) to[i] = Over565(to[i], from[i]);
    return;
  }
  if (scaled && Halved(blend)) {
    BlendPixels<false, false, true>(to, from, count, blend);
  } else if (blend.multiply) {
    if (scaled) BlendPixels<true, true>(to, from, count, blend);
    else BlendPixels<false, true>(to, from, count, blend);
  } else {
    if (scaled) BlendPixels<true, false>(to, from, count, blend);
    else BlendPixels<false, false>(to, from, count, blend);
  }
}

void OverSolidRow(uint16_t* to, uint32_t pixel, int count) {
  if (count > 0 && pixel >> 24) OverSolid(to, pixel, count);
}

}  // namespace kit
