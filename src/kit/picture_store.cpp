// A picture's memory: a file's rows decoded into a store (premultiplied, with the key
// colour's pixels clear, or straight into the compact form of a large picture) at the
// first draw, decoded again from the file's bytes when a draw needs them after they
// were dropped, and what draws build from them (the opaque colours, the screen words with
// their runs of opaque pixels, the rows' spans). A picture is a rectangle of a store
// with the pixman views made of it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/render_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

// How a sink holds the pixels: whole (premultiplied), in the compact form when the
// picture is large (see kCompactPixels), or in the compact form at any size; the words
// of a large picture's compact form hold its runs' pixels alone, unless every pixel's
// word is asked for.
enum class Form { kWhole, kCompactIfLarge, kCompact, kCompactEveryPixel };

// Decoded rows into a store: premultiplied, with the key colour's pixels transparent;
// or straight into the compact form, as `form` asks.
class StoreSink : public RowSink {
 public:
  explicit StoreSink(const uint8_t* key, Form form = Form::kWhole)
      : store_(std::make_shared<PixelStore>()), form_(form) {
    if (key) {
      keyed_ = true;
      key_ = key[0] | (key[1] << 8) | (key[2] << 16);
      store_->clearColour = (key[0] << 16) | (key[1] << 8) | key[2];
    }
  }
  bool Begin(int width, int height) override {
    if (!PictureSizeIsSane(width, height)) return false;
    store_->width = width;
    store_->height = height;
    const size_t pixels = static_cast<size_t>(width) * height;
    const bool large = pixels >= kCompactPixels;
    if (form_ == Form::kCompact || form_ == Form::kCompactEveryPixel || (form_ == Form::kCompactIfLarge && large)) {
      compact_ = true;
      packed_ = large && form_ != Form::kCompactEveryPixel;
      store_->rowRuns.assign(1, 0);
      return store_->words.Allocate(pixels);
    }
    rowDone_.assign(height, 0);
    return store_->premul.Allocate(pixels);
  }
  void Row(int y, const uint8_t* rgba) override {
    if (compact_) return CompactRow(y, rgba);
    PixelStore& s = *store_;
    size_t at = static_cast<size_t>(y) * s.width;
    uint32_t* to = s.premul.data() + at;
    RowFlags flags;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time while each is opaque or the key colour.
    const __m128i rgbMask = _mm_set1_epi32(0xffffff), alphaMask = _mm_set1_epi32(-0x1000000);
    const __m128i keyWord = _mm_set1_epi32(keyed_ ? static_cast<int>(key_) : -1);
    const __m128i pair = _mm_set1_epi32(0xff00ff);
    int keyedLanes = 0, clearLanes = 0;
    for (; x + 4 <= s.width; x += 4) {
      __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + x * 4));
      __m128i key = _mm_cmpeq_epi32(_mm_and_si128(p, rgbMask), keyWord);
      __m128i alpha = _mm_and_si128(p, alphaMask);
      __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
      __m128i clear = _mm_andnot_si128(key, _mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
      if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(key, opaque), clear)) != 0xffff) {
        for (int k = 0; k < 4; ++k) to[x + k] = Convert(rgba + (x + k) * 4, flags);
        continue;
      }
      keyedLanes |= _mm_movemask_epi8(key);
      clearLanes |= _mm_movemask_epi8(clear);
      // r, g, b, a from the lowest byte up to b, g, r, a: red and blue change places.
      __m128i redBlue = _mm_and_si128(p, pair);
      __m128i swapped = _mm_or_si128(_mm_andnot_si128(pair, p),
                                     _mm_or_si128(_mm_slli_epi32(redBlue, 16),
                                                  _mm_srli_epi32(redBlue, 16)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                       _mm_andnot_si128(_mm_or_si128(key, clear), swapped));
    }
    if (keyedLanes | clearLanes) flags.alphas = 0;
    if (keyedLanes) flags.keyed = true;
    if (clearLanes) flags.translucent = true;  // as Convert has it for alpha 0
#endif
    for (; x < s.width; ++x) to[x] = Convert(rgba + x * 4, flags);
    s.hasAlpha |= flags.alphas != 0xff;
    s.binaryAlpha &= flags.binary != 0;
    if (s.plain.empty() && (flags.translucent || (flags.keyed && clearChosen_))) {
      // Clear pixels all of one colour and no key: that colour stands for them all.
      if (flags.keyed || keySeen_ || !flags.translucent || !OneClearColour(rgba)) KeepColours();
    }
    keySeen_ |= flags.keyed;
    if (!s.plain.empty()) {
      for (int x = 0; x < s.width; ++x) {
        const uint8_t* c = rgba + x * 4;
        s.plain[at + x] = 0xff000000u | (c[0] << 16) | (c[1] << 8) | c[2];
      }
    }
    rowDone_[y] = 1;
  }
  std::shared_ptr<PixelStore> Take() {
    PixelStore& s = *store_;
    if (packed_ && packedWords_ == s.words.size()) s.runWords.clear();  // no clear pixel: every word is there
    // The words of the runs alone (one at least, so that words made are told from
    // none): the pages past them are never touched.
    else if (packed_) s.words.Resize(std::max<size_t>(packedWords_, 1));
    return std::move(store_);
  }
  // The picture was loaded in its compact form.
  bool Compact() const { return compact_; }
  // A compact load met what the compact form cannot hold (a translucent pixel, rows
  // out of order): the picture is to be loaded whole instead.
  bool CompactFailed() const { return compactFailed_; }

 private:
  struct RowFlags {
    bool translucent = false;  // a pixel the file itself makes see-through
    bool keyed = false;        // a pixel of the key colour
    uint32_t alphas = 0xff, binary = 1;
  };
  // One pixel, r, g, b, a as the file has it, as the store keeps it.
  uint32_t Convert(const uint8_t* rgba, RowFlags& flags) const {
    uint32_t p;  // r, g, b, a from the lowest byte up
    memcpy(&p, rgba, 4);
    uint32_t a = p >> 24;
    uint32_t rgb = ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
    if (keyed_ && (p & 0xffffff) == key_) {
      flags.alphas = 0;
      flags.keyed = true;
      return 0;
    }
    if (a == 255) return 0xff000000u | rgb;
    flags.translucent = true;
    flags.alphas = 0;
    flags.binary &= a == 0;
    return Premultiply(rgb, a);
  }
  static uint32_t Premultiply(uint32_t rgb, uint32_t a) {
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(rgb >> 16) << 16) | (scale((rgb >> 8) & 255) << 8) |
           scale(rgb & 255);
  }
  // Whether every pixel of a row without the key that is not opaque is clear and of
  // the clear colour chosen so far (the first such pixel chooses it).
  bool OneClearColour(const uint8_t* rgba) {
    PixelStore& s = *store_;
    uint32_t colour = clearChosen_ ? s.clearColour : 0;
    bool chosen = clearChosen_;
    for (int x = 0; x < s.width; ++x) {
      const uint8_t* c = rgba + x * 4;
      if (c[3] == 255) continue;
      uint32_t rgb = (c[0] << 16) | (c[1] << 8) | c[2];
      if (c[3] != 0 || (chosen && rgb != colour)) return false;
      colour = rgb, chosen = true;
    }
    s.clearColour = colour;
    clearChosen_ = chosen;
    return true;
  }
  // From now on the file's own colours are kept; the rows already done had no
  // translucent pixel but clear ones of the clear colour, so theirs follow from the
  // premultiplied ones and the clear colour.
  void KeepColours() {
    PixelStore& s = *store_;
    if (!s.plain.Allocate(s.premul.size())) return;
    for (int y = 0; y < s.height; ++y) {
      if (!rowDone_[y]) continue;
      size_t at = static_cast<size_t>(y) * s.width;
      for (int x = 0; x < s.width; ++x) {
        uint32_t p = s.premul[at + x];
        s.plain[at + x] = p >> 24 ? p : 0xff000000u | s.clearColour;
      }
    }
  }

  // A row of the compact form: each pixel's own colour as a screen word (what a
  // picture's opaque colours come to, key and clear pixels included) and the runs of
  // opaque pixels, as PixelStore::BuildWords makes them from the premultiplied pixels.
  void CompactRow(int y, const uint8_t* rgba) {
    PixelStore& s = *store_;
    if (compactFailed_ || y != compactRows_) {
      compactFailed_ = true;
      return;
    }
    ++compactRows_;
    uint16_t* to = s.words.data() + static_cast<size_t>(y) * s.width;
    int runStart = -1;
    for (int x = 0; x < s.width; ++x) {
      const uint8_t* c = rgba + x * 4;
      const bool key = keyed_ && static_cast<uint32_t>(c[0] | (c[1] << 8) | (c[2] << 16)) == key_;
      const bool opaque = !key && c[3] == 255;
      if (!packed_) to[x] = Pack565(c[0], c[1], c[2]);
      else if (opaque) s.words[packedWords_++] = Pack565(c[0], c[1], c[2]);
      if (!key && c[3] != 0 && c[3] != 255) compactFailed_ = true;
      if (!opaque) s.hasAlpha = true;
      if (opaque && runStart < 0) {
        runStart = x;
        if (packed_) s.runWords.push_back(static_cast<uint32_t>(packedWords_ - 1));
      }
      if (!opaque && runStart >= 0) {
        s.runs.insert(s.runs.end(), {static_cast<uint32_t>(runStart), static_cast<uint32_t>(x)});
        runStart = -1;
      }
    }
    if (runStart >= 0)
      s.runs.insert(s.runs.end(), {static_cast<uint32_t>(runStart), static_cast<uint32_t>(s.width)});
    s.rowRuns.push_back(s.runs.size());
  }

  std::shared_ptr<PixelStore> store_;
  Form form_;
  bool compact_ = false, compactFailed_ = false;
  bool packed_ = false;     // the words hold the runs' pixels alone
  size_t packedWords_ = 0;  // words of the runs so far
  int compactRows_ = 0;
  bool keyed_ = false;
  uint32_t key_ = 0;  // r, g, b from the lowest byte up, as the rows hold them
  std::vector<uint8_t> rowDone_;
  bool keySeen_ = false;      // a row done had a key pixel
  bool clearChosen_ = false;  // the clear colour is that of clear pixels seen
};

}  // namespace

std::shared_ptr<PixelStore> DecodePixels(const uint8_t* data, size_t size, const uint8_t key[3]) {
  std::shared_ptr<PixelStore> store;
  {
    StoreSink compact(key, Form::kCompactIfLarge);
    if (!DecodeImage(data, size, compact)) return nullptr;
    if (!compact.Compact() || !compact.CompactFailed()) store = compact.Take();
  }
  if (!store) {  // a large picture the compact form cannot hold: loaded whole
    StoreSink sink(key);
    if (!DecodeImage(data, size, sink)) return nullptr;
    store = sink.Take();
  }
  return store;
}

namespace {

// The bytes of a file as the store of its pixels keeps them, to decode them again.
void KeepFileBytes(PixelStore& store, std::vector<uint8_t> bytes, const uint8_t key[3]) {
  store.fromFile = true;
  memcpy(store.fileKey, key, 3);
  store.fileBytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// Follows a file's decoding to its end, keeping no pixel: whether it decodes, and its size.
class CheckSink : public RowSink {
 public:
  bool Begin(int width, int height) override {
    width_ = width, height_ = height;
    return PictureSizeIsSane(width, height);
  }
  void Row(int, const uint8_t*) override {}
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace

std::shared_ptr<PixelStore> DecodeStore(std::vector<uint8_t> bytes, const uint8_t key[3]) {
  std::shared_ptr<PixelStore> store = DecodePixels(bytes.data(), bytes.size(), key);
  if (store) KeepFileBytes(*store, std::move(bytes), key);
  return store;
}

std::shared_ptr<PixelStore> StoreToDecode(std::vector<uint8_t> bytes, const uint8_t key[3],
                                          const CheckedSize* checked) {
  CheckedSize size;
  if (checked) {
    size = *checked;
  } else {
    CheckSink check;
    if (!DecodeImage(bytes.data(), bytes.size(), check)) return nullptr;
    size = {check.width(), check.height()};
  }
  auto store = std::make_shared<PixelStore>();
  store->width = size.width;
  store->height = size.height;
  store->decoded = false;
  KeepFileBytes(*store, std::move(bytes), key);
  return store;
}

std::unique_ptr<Picture> WholePicture(std::shared_ptr<PixelStore> store) {
  int width = store->width, height = store->height;
  return std::make_unique<Picture>(std::move(store), 0, 0, width, height);
}

std::unique_ptr<Picture> MakePicture(const RgbaPixels& pixels, const uint8_t* key) {
  int width = pixels.width, height = pixels.height;
  if (!PictureSizeIsSane(width, height) ||
      pixels.rgba.size() != static_cast<size_t>(width) * height * 4)
    return nullptr;
  StoreSink sink(key);
  if (!sink.Begin(width, height)) return nullptr;
  for (int y = 0; y < height; ++y) sink.Row(y, &pixels.rgba[static_cast<size_t>(y) * width * 4]);
  return WholePicture(sink.Take());
}

Picture::Picture(std::shared_ptr<PixelStore> store, int x, int y, int width, int height)
    : store_(std::move(store)), x_(x), y_(y), width_(width), height_(height) {}

Picture::~Picture() { DropViews(); }

void Picture::DropViews() const {
  if (keyed_) pixman_image_unref(keyed_);
  if (opaque_) pixman_image_unref(opaque_);
  keyed_ = opaque_ = nullptr;
}

pixman_image_t* Picture::View(bool transparent) const {
  if (!store_->EnsurePixels()) return nullptr;
  bool keyed = transparent && store_->hasAlpha;
  pixman_image_t*& view = keyed ? keyed_ : opaque_;
  if (!view) {
    // pixman reads the pixels only; it asks for writable memory all the same.
    auto* pixels = const_cast<uint32_t*>(Pixels(keyed));
    view = pixman_image_create_bits(keyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, width_, height_,
                                    pixels, store_->width * 4);
  }
  return view;
}

PixelStore* Picture::WritableStore() {
  if (!store_->fromFile) return store_.get();
  if (!store_->EnsurePixels()) return nullptr;
  auto copy = std::make_shared<PixelStore>();
  const PixelStore& from = *store_;
  copy->width = from.width;
  copy->height = from.height;
  copy->clearColour = from.clearColour;
  copy->hasAlpha = from.hasAlpha;
  copy->binaryAlpha = from.binaryAlpha;
  if (!copy->premul.CopyFrom(from.premul) || !copy->plain.CopyFrom(from.plain)) return nullptr;
  DropViews();
  store_ = std::move(copy);
  return store_.get();
}

PixelStore::~PixelStore() {
  for (ShrinkView& view : shrinkViews_)
    if (view.image) pixman_image_unref(view.image);
  if (std::any_of(std::begin(scaledPlaces), std::end(scaledPlaces), [](int32_t at) { return at >= 0; }))
    ForgetScaledCopies(serial);
}

pixman_image_t* PixelStore::ShrinkSource(const uint32_t* pixels, int viewWidth, int viewHeight, bool keyed) {
  // Its transform stays set between copies: pixman allocates one when a view is given a
  // transform after having none.
  ShrinkView& view = shrinkViews_[keyed];
  if (view.image && view.pixels == pixels && view.width == viewWidth && view.height == viewHeight &&
      view.stride == width)
    return view.image;
  if (view.image) pixman_image_unref(view.image);
  view = {};
  view.image = pixman_image_create_bits(keyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, viewWidth, viewHeight,
                                        const_cast<uint32_t*>(pixels), width * 4);
  if (!view.image) return nullptr;
  view.pixels = pixels, view.width = viewWidth, view.height = viewHeight, view.stride = width;
  pixman_image_set_filter(view.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  return view.image;
}

bool PixelStore::EnsureDecoded() {
  if (decoded) return true;
  if (preparing) TakePrepared(*this);
  if (decoded) return true;
  if (!fileBytes) return false;
  std::shared_ptr<PixelStore> first = DecodePixels(fileBytes->data(), fileBytes->size(), fileKey);
  return first && TakePixels(*first);
}

bool PixelStore::TakePixels(PixelStore& from) {
  if (from.width != width || from.height != height) return false;
  const bool first = !decoded, whole = !from.premul.empty();
  if (premul.empty() && whole) {
    premul = std::move(from.premul);
    plain = std::move(from.plain);
  }
  if (words.empty() && !from.words.empty()) {
    words = std::move(from.words);
    runs = std::move(from.runs);
    rowRuns = std::move(from.rowRuns);
    runWords = std::move(from.runWords);
  }
  // What the pixels are like: from the first decoding, then from each decoding whole
  // (a colour for the clear pixels is chosen only there).
  if (first || whole) {
    clearColour = from.clearColour;
    hasAlpha = from.hasAlpha;
    binaryAlpha = from.binaryAlpha;
  }
  decoded = true;
  pixelsUsed = wordsUsed = ImagesFrame();
  return true;
}

bool PixelStore::EnsurePixels() {
  pixelsUsed = ImagesFrame();
  if (!EnsureDecoded()) return false;
  if (!premul.empty()) return true;
  if (!fileBytes) return false;
  if (preparing) {
    TakePrepared(*this);
    if (!premul.empty()) return true;
  }
  StoreSink sink(fileKey);
  if (!DecodeImage(fileBytes->data(), fileBytes->size(), sink)) return false;
  std::shared_ptr<PixelStore> whole = sink.Take();
  if (whole->width != width || whole->height != height) return false;
  premul = std::move(whole->premul);
  plain = std::move(whole->plain);
  clearColour = whole->clearColour;
  hasAlpha = whole->hasAlpha;
  binaryAlpha = whole->binaryAlpha;
  return true;
}

namespace {

// The screen words of a picture whose premultiplied pixels were dropped: straight
// from the file into the compact form (`form`), where the picture allows it.
bool DecodeWords(PixelStore& store, Form form = Form::kCompact) {
  if (!store.premul.empty() || !store.fileBytes || !store.binaryAlpha) return false;
  StoreSink sink(store.fileKey, form);
  if (!DecodeImage(store.fileBytes->data(), store.fileBytes->size(), sink) || sink.CompactFailed())
    return false;
  std::shared_ptr<PixelStore> compact = sink.Take();
  if (compact->width != store.width || compact->height != store.height) return false;
  store.words = std::move(compact->words);
  store.runs = std::move(compact->runs);
  store.rowRuns = std::move(compact->rowRuns);
  store.runWords = std::move(compact->runWords);
  return true;
}

}  // namespace

bool PixelStore::EveryPixelWords() {
  if (runWords.empty()) return true;
  if (premul.empty()) return DecodeWords(*this, Form::kCompactEveryPixel) && runWords.empty();
  words.Clear(), runs.clear(), rowRuns.clear(), runWords.clear();
  BuildWords();  // from the premultiplied pixels at hand
  return !words.empty();
}

const uint32_t* PixelStore::Colours() {
  EnsurePixels();
  if (!hasAlpha) return premul.data();
  if (plain.empty()) {
    // Built apart and then kept: OpaqueColour reads the plain colours once they exist.
    PixelBuffer<uint32_t> colours;
    if (!colours.Allocate(premul.size())) return premul.data();
    for (size_t i = 0; i < premul.size(); ++i) colours[i] = OpaqueColour(i);
    plain = std::move(colours);
  }
  return plain.data();
}

void PixelStore::BuildWords() {
  wordsUsed = ImagesFrame();
  wordsWanted = true;
  if (!EnsureDecoded()) return;
  if (words.empty() && premul.empty() && preparing) TakePrepared(*this);
  if (!words.empty() || DecodeWords(*this) || !EnsurePixels()) return;
  if (!words.Resize(premul.size())) return;
  for (size_t i = 0; i < premul.size(); ++i) {
    uint32_t c = OpaqueColour(i);
    words[i] = Pack565((c >> 16) & 255, (c >> 8) & 255, c & 255);
  }
  // The runs counted first, so that their lists are allocated once.
  size_t count = 0;
  for (size_t i = 0; i < premul.size(); ++i)
    count += premul[i] >> 24 == 255 && (i % width == 0 || premul[i - 1] >> 24 != 255);
  runs.reserve(count * 2);
  rowRuns.reserve(static_cast<size_t>(height) + 1);
  rowRuns.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = &premul[static_cast<size_t>(y) * width];
    for (int x = 0; x < width;) {
      while (x < width && row[x] >> 24 != 255) ++x;
      int start = x;
      while (x < width && row[x] >> 24 == 255) ++x;
      if (x > start) runs.insert(runs.end(), {static_cast<uint32_t>(start), static_cast<uint32_t>(x)});
    }
    rowRuns.push_back(runs.size());
  }
}

const uint32_t* PixelStore::RowSpans() {
  if (rowSpans.empty()) {
    if (!EnsurePixels()) {  // every row clear: nothing is drawn from it
      rowSpans.assign(static_cast<size_t>(height) * 2, 0);
      return rowSpans.data();
    }
    rowSpans.resize(static_cast<size_t>(height) * 2);
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = &premul[static_cast<size_t>(y) * width];
      int first = 0, last = width;
      while (first < last && row[first] == 0) ++first;
      while (last > first && row[last - 1] == 0) --last;
      rowSpans[y * 2] = first;
      rowSpans[y * 2 + 1] = last;
    }
  }
  return rowSpans.data();
}

}  // namespace kit
