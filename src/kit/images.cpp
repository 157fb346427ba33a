// Pictures and pixel images behind handles: loading with the key colour, blank and
// derived pictures, screen captures, and plain RGBA pixel images.
#include <algorithm>
#include <cstring>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

const uint8_t kDefaultKey[3] = {0, 123, 140};

struct PixelImage {
  RgbaPixels pixels;
};

struct ImageTables {
  HandleTable<Picture> pictures;
  HandleTable<PixelImage> pixelImages;
  uint8_t key[3] = {kDefaultKey[0], kDefaultKey[1], kDefaultKey[2]};
};

ImageTables& Tables() {
  static ImageTables tables;
  return tables;
}

uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

uint32_t Premultiply(const uint8_t* p) {
  uint32_t a = p[3];
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale(p[0]) << 16) | (scale(p[1]) << 8) | scale(p[2]);
}

int AddPicture(std::unique_ptr<Picture> picture) {
  return picture ? Tables().pictures.Add(std::move(picture)) : -1;
}

int LoadPicture(const char* path) {
  RgbaPixels pixels;
  if (!DecodeImageFile(path, pixels)) return -1;
  return AddPicture(MakePicture(pixels, Tables().key));
}

PixelImage* FindPixelImage(int handle) { return Tables().pixelImages.Get(handle); }

}  // namespace

Picture::Picture(std::shared_ptr<PixelStore> store, int x, int y, int width, int height,
                 bool hasAlpha)
    : store_(std::move(store)), x_(x), y_(y), width_(width), height_(height), hasAlpha_(hasAlpha) {
  int stride = store_->width * 4;
  size_t offset = static_cast<size_t>(y) * store_->width + x;
  keyed_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                    store_->premul.data() + offset, stride);
  uint32_t* plain = store_->plain.empty() ? store_->premul.data() : store_->plain.data();
  opaque_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, plain + offset, stride);
}

Picture::~Picture() {
  if (keyed_) pixman_image_unref(keyed_);
  if (opaque_) pixman_image_unref(opaque_);
}

std::unique_ptr<Picture> MakePicture(const RgbaPixels& pixels, const uint8_t* key) {
  int width = pixels.width, height = pixels.height;
  if (!PictureSizeIsSane(width, height) ||
      pixels.rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  auto store = std::make_shared<PixelStore>();
  store->width = width;
  store->height = height;
  size_t count = static_cast<size_t>(width) * height;
  store->premul.resize(count);
  bool hasAlpha = false;
  for (size_t i = 0; i < count; ++i) {
    uint8_t p[4];
    memcpy(p, &pixels.rgba[i * 4], 4);
    if (key && p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) p[3] = 0;
    hasAlpha |= p[3] != 255;
    store->binaryAlpha &= p[3] == 0 || p[3] == 255;
    store->premul[i] = Premultiply(p);
  }
  if (hasAlpha) {
    store->plain.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = &pixels.rgba[i * 4];
      store->plain[i] = 0xff000000u | (p[0] << 16) | (p[1] << 8) | p[2];
    }
  }
  auto picture = std::make_unique<Picture>(store, 0, 0, width, height, hasAlpha);
  if (!picture->keyed() || !picture->View(false)) return nullptr;
  return picture;
}

const Picture* Picture::ScaledCopy(double sx, double sy, bool transparent) const {
  Scaled& cache = scaled_;
  bool same = cache.copy && cache.sx == sx && cache.sy == sy && cache.transparent == transparent;
  if (same && cache.version == store_->version) return cache.copy.get();
  int w = std::max(1L, std::lround(width_ * sx)), h = std::max(1L, std::lround(height_ * sy));
  pixman_f_transform shrink;
  pixman_f_transform_init_scale(&shrink, double(width_) / w, double(height_) / h);
  pixman_transform_t fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &shrink)) return nullptr;
  if (!same) {  // a new copy; after the source's pixels change, the old one is redrawn
    auto store = std::make_shared<PixelStore>();
    store->width = w;
    store->height = h;
    store->premul.resize(static_cast<size_t>(w) * h);
    store->binaryAlpha = false;
    auto copy = std::make_unique<Picture>(store, 0, 0, w, h, true);
    if (!copy->keyed()) return nullptr;
    cache = {sx, sy, transparent, 0, std::move(copy)};
  }
  pixman_image_t* source = View(transparent);
  pixman_image_set_transform(source, &fixed);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, cache.copy->keyed(), 0, 0, 0, 0, 0, 0,
                           w, h);
  pixman_image_set_transform(source, nullptr);
  pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  cache.copy->store()->Changed();
  cache.version = store_->version;
  return cache.copy.get();
}

void PixelStore::BuildWords() {
  if (!words.empty()) return;
  const std::vector<uint32_t>& colours = plain.empty() ? premul : plain;
  words.resize(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    uint32_t c = colours[i];
    words[i] = Pack565((c >> 16) & 255, (c >> 8) & 255, c & 255);
  }
  rowRuns.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = &premul[static_cast<size_t>(y) * width];
    for (int x = 0; x < width;) {
      while (x < width && row[x] >> 24 == 0) ++x;
      int start = x;
      while (x < width && row[x] >> 24 != 0) ++x;
      if (x > start) runs.insert(runs.end(), {static_cast<uint32_t>(start), static_cast<uint32_t>(x)});
    }
    rowRuns.push_back(runs.size());
  }
}

Picture* FindPicture(int handle) { return Tables().pictures.Get(handle); }

void ImagesReset() {
  Tables().pictures.Clear();
  Tables().pixelImages.Clear();
  memcpy(Tables().key, kDefaultKey, 3);
}

}  // namespace kit

using kit::Tables;

int KitSetTransparentColor(int r, int g, int b) {
  uint8_t* key = Tables().key;
  key[0] = kit::Clamp255(r);
  key[1] = kit::Clamp255(g);
  key[2] = kit::Clamp255(b);
  return 0;
}

int KitLoadImage(const char* path, int) { return kit::LoadPicture(path); }
int KitLoadImageAlpha(const char* path) { return kit::LoadPicture(path); }

int KitGetImageSize(int image, int* width, int* height) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (width) *width = picture ? picture->width() : 0;
  if (height) *height = picture ? picture->height() : 0;
  return picture ? 0 : -1;
}

int KitMakeImage(int width, int height, int) {
  if (!kit::PictureSizeIsSane(width, height)) return -1;
  kit::RgbaPixels black;
  black.width = width;
  black.height = height;
  black.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
  return kit::AddPicture(kit::MakePicture(black, nullptr));
}

namespace {

// Screen words to opaque x8r8g8b8 pixels, eight at a time where the machine allows.
void WidenRow(const uint16_t* from, uint32_t* to, int count) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i keepR = _mm_set1_epi16(0xf8), keepG = _mm_set1_epi16(0xfc);
  const __m128i low2 = _mm_set1_epi16(3), low3 = _mm_set1_epi16(7);
  const __m128i opaque = _mm_set1_epi16(static_cast<short>(0xff00));
  for (; k + 8 <= count; k += 8) {
    __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    __m128i r = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(w, 8), keepR), _mm_srli_epi16(w, 13));
    __m128i g = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(w, 3), keepG),
                             _mm_and_si128(_mm_srli_epi16(w, 9), low2));
    __m128i b = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(w, 3), keepR),
                             _mm_and_si128(_mm_srli_epi16(w, 2), low3));
    __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b), ar = _mm_or_si128(opaque, r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_unpacklo_epi16(gb, ar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), _mm_unpackhi_epi16(gb, ar));
  }
#endif
  for (; k < count; ++k) to[k] = kit::Widen565(from[k]);
}

}  // namespace

int KitCaptureScreen(int x1, int y1, int x2, int y2, int image, int) {
  kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  // The screen rectangle lands at the picture's top-left corner; only the overlap moves.
  long long left = std::max<long long>(x1, 0), top = std::max<long long>(y1, 0);
  long long right = std::min<long long>({x2, kit::kScreenWidth, 1LL * x1 + picture->width()});
  long long bottom = std::min<long long>({y2, kit::kScreenHeight, 1LL * y1 + picture->height()});
  if (right <= left || bottom <= top) return 0;
  int toX = static_cast<int>(left - x1), toY = static_cast<int>(top - y1);
  int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  // Opaque pixels, the same in the premultiplied and the plain colours.
  kit::PixelStore& store = *picture->store();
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

int KitDeriveImage(int x, int y, int width, int height, int source) {
  const kit::Picture* from = kit::FindPicture(source);
  if (!from) return -1;
  long long left = std::max(x, 0), top = std::max(y, 0);
  long long right = std::min<long long>(static_cast<long long>(x) + width, from->width());
  long long bottom = std::min<long long>(static_cast<long long>(y) + height, from->height());
  if (right <= left || bottom <= top) return -1;
  return kit::AddPicture(std::make_unique<kit::Picture>(
      from->store(), from->x() + left, from->y() + top, static_cast<int>(right - left),
      static_cast<int>(bottom - top), from->hasAlpha()));
}

int KitDeleteImage(int image, int) { return Tables().pictures.Remove(image) ? 0 : -1; }

int KitDeleteAllImages(int) {
  Tables().pictures.Clear();
  return 0;
}

// ---- pixel images --------------------------------------------------------------

int KitLoadPixelImage(const char* path) {
  auto image = std::make_unique<kit::PixelImage>();
  if (!kit::DecodeImageFile(path, image->pixels)) return -1;
  return Tables().pixelImages.Add(std::move(image));
}

int KitMakePixelImage(int width, int height) {
  if (!kit::PictureSizeIsSane(width, height)) return -1;
  auto image = std::make_unique<kit::PixelImage>();
  image->pixels.width = width;
  image->pixels.height = height;
  image->pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return Tables().pixelImages.Add(std::move(image));
}

int KitGetPixelImageSize(int pixelImage, int* width, int* height) {
  const kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (width) *width = image ? image->pixels.width : 0;
  if (height) *height = image ? image->pixels.height : 0;
  return image ? 0 : -1;
}

namespace {
uint8_t* PixelAt(int pixelImage, int x, int y) {
  kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (!image || x < 0 || y < 0 || x >= image->pixels.width || y >= image->pixels.height)
    return nullptr;
  return &image->pixels.rgba[(static_cast<size_t>(y) * image->pixels.width + x) * 4];
}
}  // namespace

int KitGetPixel(int pixelImage, int x, int y, int* r, int* g, int* b, int* a) {
  const uint8_t* p = PixelAt(pixelImage, x, y);
  int* outputs[4] = {r, g, b, a};
  for (int c = 0; c < 4; ++c)
    if (outputs[c]) *outputs[c] = p ? p[c] : 0;
  return p ? 0 : -1;
}

int KitSetPixel(int pixelImage, int x, int y, int r, int g, int b, int a) {
  uint8_t* p = PixelAt(pixelImage, x, y);
  if (!p) return -1;
  int values[4] = {r, g, b, a};
  for (int c = 0; c < 4; ++c) p[c] = kit::Clamp255(values[c]);
  return 0;
}

int KitImageFromPixels(int pixelImage) {
  const kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (!image) return -1;
  return kit::AddPicture(kit::MakePicture(image->pixels, Tables().key));
}

int KitDeletePixelImage(int pixelImage) {
  return Tables().pixelImages.Remove(pixelImage) ? 0 : -1;
}
