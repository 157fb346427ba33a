// Screen captures: the back buffer's screen words copied into a picture's pixels,
// widened to x8r8g8b8 eight or sixteen at a time (AVX2 where the machine has it), with
// the screen words of a picture without see-through pixels kept up to date row by row.
#include <algorithm>
#include <cstring>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIT_WIDE_VECTORS 1
#endif

namespace {

#if KIT_WIDE_VECTORS
// WidenRow's sums sixteen words at a time, with AVX2; returns how many it did.
__attribute__((target("avx2"))) int WidenRowWide(const uint16_t* from, uint32_t* to, int count, uint16_t* words) {
  const __m256i redField = _mm256_set1_epi16(static_cast<short>(0xf800)), greenField = _mm256_set1_epi16(0x07e0);
  const __m256i five = _mm256_set1_epi16(264), six = _mm256_set1_epi16(8320);
  const __m256i opaque = _mm256_set1_epi16(static_cast<short>(0xff00));
  int k = 0;
  for (; k + 16 <= count; k += 16) {
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + k));
    if (words) _mm256_storeu_si256(reinterpret_cast<__m256i*>(words + k), w);
    const __m256i r = _mm256_mulhi_epu16(_mm256_and_si256(w, redField), five);
    const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(w, greenField), six);
    const __m256i b = _mm256_mulhi_epu16(_mm256_slli_epi16(w, 11), five);
    const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b), ar = _mm256_or_si256(opaque, r);
    // Pixels 0-3 and 8-11, then 4-7 and 12-15: put back in order.
    const __m256i low = _mm256_unpacklo_epi16(gb, ar), high = _mm256_unpackhi_epi16(gb, ar);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k + 8), _mm256_permute2x128_si256(low, high, 0x31));
  }
  return k;
}
#endif

// Screen words to opaque x8r8g8b8 pixels, eight or sixteen at a time where the machine
// allows; with `words`, the screen words are copied there as they are read.
void WidenRow(const uint16_t* from, uint32_t* to, int count, uint16_t* words = nullptr) {
  int k = 0;
#if KIT_WIDE_VECTORS
  if (count >= 16 && kit::WideVectors()) k = WidenRowWide(from, to, count, words);
#endif
#if defined(__SSE2__)
  // A field f of 5 bits widens to (f * 33) >> 2, one of 6 bits to (f * 65) >> 4: each
  // as the high half of the field, left where it lies (or moved to the top), times a
  // constant.
  const __m128i redField = _mm_set1_epi16(static_cast<short>(0xf800)), greenField = _mm_set1_epi16(0x07e0);
  const __m128i five = _mm_set1_epi16(264), six = _mm_set1_epi16(8320);
  const __m128i opaque = _mm_set1_epi16(static_cast<short>(0xff00));
  for (; k + 8 <= count; k += 8) {
    __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    if (words) _mm_storeu_si128(reinterpret_cast<__m128i*>(words + k), w);
    __m128i r = _mm_mulhi_epu16(_mm_and_si128(w, redField), five);
    __m128i g = _mm_mulhi_epu16(_mm_and_si128(w, greenField), six);
    __m128i b = _mm_mulhi_epu16(_mm_slli_epi16(w, 11), five);
    __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b), ar = _mm_or_si128(opaque, r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_unpacklo_epi16(gb, ar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), _mm_unpackhi_epi16(gb, ar));
  }
#endif
  for (; k < count; ++k) {
    if (words) words[k] = from[k];
    to[k] = kit::Widen565(from[k]);
  }
}

}  // namespace

int KitCaptureScreen(int x1, int y1, int x2, int y2, int image, int) {
  kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  // The screen rectangle lands at the picture's top-left corner; only the overlap moves.
  long long left = std::max<long long>(x1, 0), top = std::max<long long>(y1, 0);
  long long right = std::min<long long>({x2, kit::kScreenWidth, 1LL * x1 + picture->width()});
  long long bottom = std::min<long long>({y2, kit::kScreenHeight, 1LL * y1 + picture->height()});
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(false, false, "capture %d %d %d %d into %s", x1, y1, x2, y2, kit::TracePictureName(image).c_str());
  if (right <= left || bottom <= top) return 0;
  int toX = static_cast<int>(left - x1), toY = static_cast<int>(top - y1);
  int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  // Opaque pixels, the same in the premultiplied and the plain colours.
  kit::PixelStore* written = picture->WritableStore();
  if (!written) return -1;
  kit::PixelStore& store = *written;
  const size_t firstAt = static_cast<size_t>(picture->y() + toY) * store.width + picture->x() + toX;
  // A store without see-through pixels keeps its screen words (the screen's own words)
  // up to date here: a row the screen shows as it was is left as it is, and only the
  // rows written count as changed, so that what was kept of a draw of the capture
  // (and the capture of a still screen) costs little.
  if (!store.hasAlpha && store.plain.empty()) {
    store.BuildWords();
    if (!store.words.empty()) {
      int changedTop = h, changedBottom = 0;
      for (int row = 0; row < h; ++row) {
        const uint16_t* from = kit::Screen() + (top + row) * kit::kScreenWidth + left;
        const size_t at = firstAt + static_cast<size_t>(row) * store.width;
        if (memcmp(&store.words[at], from, w * 2) == 0) continue;
        WidenRow(from, &store.premul[at], w, &store.words[at]);
        changedTop = std::min(changedTop, row), changedBottom = row + 1;
      }
      if (changedTop < changedBottom)
        store.RowsChanged(picture->y() + toY + changedTop, picture->y() + toY + changedBottom);
      return 0;
    }
  }
  for (int row = 0; row < h; ++row) {
    const uint16_t* from = kit::Screen() + (top + row) * kit::kScreenWidth + left;
    size_t at = static_cast<size_t>(picture->y() + toY + row) * store.width + picture->x() + toX;
    uint32_t* to = &store.premul[at];
    WidenRow(from, to, w);
    if (!store.plain.empty()) memcpy(&store.plain[at], to, w * 4);
  }
  store.Changed();
  return 0;
}
