// Pictures and pixel images behind handles: loading with the key colour, blank and
// derived pictures, screen captures, and plain RGBA pixel images.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/handle_table.h"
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

namespace kit {
namespace {

const uint8_t kDefaultKey[3] = {0, 123, 140};

struct PixelImage {
  RgbaPixels pixels;
};

// A file's pixels under one key colour: known by the file's path and the key, and
// checked against the file's length and a hash of its bytes, so that a file written
// anew is decoded anew.
struct LoadedFile {
  std::weak_ptr<PixelStore> store;
  size_t length = 0;
  size_t hash = 0;
};

// A file's premultiplied pixels or screen words that no draw has read for this many
// frames are dropped, and decoded again from the file's bytes when a draw needs them:
// the pictures of places and scenes that are over, of partners not yet met, and of the
// poses not shown lately do not stay in memory. Looked for once every kIdleScanEvery
// frames. Pictures under kIdleSmallest pixels are left alone: they take little room,
// and decoding them again would cost more than it gives.
constexpr uint32_t kIdleFrames = 600;
constexpr uint32_t kIdleScanEvery = 60;
constexpr size_t kIdleSmallest = 16384;

struct ImageTables {
  HandleTable<Picture> pictures;
  HandleTable<PixelImage> pixelImages;
  uint8_t key[3] = {kDefaultKey[0], kDefaultKey[1], kDefaultKey[2]};
  // The pixels of each file loaded, by path and key colour, while some picture holds them.
  std::unordered_map<std::string, LoadedFile> files;
  // Stores of files whose pictures went lately, and the frame they went in (see
  // ImagesFrameEnd).
  struct Retired {
    std::shared_ptr<PixelStore> store;
    uint32_t frame;
  };
  std::vector<Retired> retired;
  // Flips since the reset; read as well by the worker that decodes pictures ahead.
  std::atomic<uint32_t> frame = 0;
};

// The store of a file whose last picture went is kept for this many flips, so that a
// load of the file after a loading screen's flip takes it back without decoding (a
// change of stage deletes every picture, shows the loading screen and loads them
// again); a picture of the compact form's size goes at the first flip, so that an
// area's map is not held while the next one's loads.
constexpr uint32_t kKeepRetiredFlips = 2;

ImageTables& Tables() {
  static ImageTables tables;
  return tables;
}

uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Pictures of at least this many pixels (the maps of the larger areas) are loaded in
// their compact form when they allow it: the screen words and the runs of opaque
// pixels that plain copies draw from, without the premultiplied pixels, which are
// decoded again only for a draw that needs them.
constexpr size_t kCompactPixels = size_t{1} << 20;

// How a sink holds the pixels: whole (premultiplied), in the compact form when the
// picture is large (see kCompactPixels), or in the compact form at any size.
enum class Form { kWhole, kCompactIfLarge, kCompact };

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
    if (form_ == Form::kCompact || (form_ == Form::kCompactIfLarge && pixels >= kCompactPixels)) {
      compact_ = true;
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
  std::shared_ptr<PixelStore> Take() { return std::move(store_); }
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
      to[x] = Pack565(c[0], c[1], c[2]);
      const bool key = keyed_ && static_cast<uint32_t>(c[0] | (c[1] << 8) | (c[2] << 16)) == key_;
      const bool opaque = !key && c[3] == 255;
      if (!key && c[3] != 0 && c[3] != 255) compactFailed_ = true;
      if (!opaque) s.hasAlpha = true;
      if (opaque && runStart < 0) runStart = x;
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
  int compactRows_ = 0;
  bool keyed_ = false;
  uint32_t key_ = 0;  // r, g, b from the lowest byte up, as the rows hold them
  std::vector<uint8_t> rowDone_;
  bool keySeen_ = false;      // a row done had a key pixel
  bool clearChosen_ = false;  // the clear colour is that of clear pixels seen
};

}  // namespace

std::string LoadedFileKey(const std::string& resolvedPath, const uint8_t key[3]) {
  return resolvedPath + '|' + std::to_string(key[0]) + ',' + std::to_string(key[1]) + ',' + std::to_string(key[2]);
}

bool FileHeld(const std::string& fileKey) {
  auto file = Tables().files.find(fileKey);
  return file != Tables().files.end() && !file->second.store.expired();
}

size_t HashOfBytes(const std::vector<uint8_t>& bytes) {
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::shared_ptr<PixelStore> DecodeStore(std::vector<uint8_t> bytes, const uint8_t key[3]) {
  std::shared_ptr<PixelStore> store;
  {
    StoreSink compact(key, Form::kCompactIfLarge);
    if (!DecodeImage(bytes.data(), bytes.size(), compact)) return nullptr;
    if (!compact.Compact() || !compact.CompactFailed()) store = compact.Take();
  }
  if (!store) {  // a large picture the compact form cannot hold: loaded whole
    StoreSink sink(key);
    if (!DecodeImage(bytes.data(), bytes.size(), sink)) return nullptr;
    store = sink.Take();
  }
  store->fromFile = true;
  memcpy(store->fileKey, key, 3);
  store->fileBytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return store;
}

namespace {

int AddPicture(std::unique_ptr<Picture> picture) {
  return picture ? Tables().pictures.Add(std::move(picture)) : -1;
}

std::unique_ptr<Picture> WholePicture(std::shared_ptr<PixelStore> store) {
  int width = store->width, height = store->height;
  return std::make_unique<Picture>(std::move(store), 0, 0, width, height);
}

std::shared_ptr<PixelStore> LoadStore(const char* path) {
  if (!path) return nullptr;
  std::string resolved = ResolvePath(path);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(resolved, bytes)) return nullptr;
  const uint8_t* colour = Tables().key;
  const std::string key = LoadedFileKey(resolved, colour);
  const size_t length = bytes.size(), hash = HashOfBytes(bytes);
  LoadedFile& file = Tables().files[key];
  if (auto store = file.store.lock())
    if (file.length == length && file.hash == hash) return store;
  std::shared_ptr<PixelStore> store = TakeDecodedAhead(key, length, hash);
  if (!store) store = DecodeStore(std::move(bytes), colour);
  if (!store) return nullptr;
  store->pixelsUsed = store->wordsUsed = Tables().frame;  // loaded now, wherever it was decoded
  store->pixelsUsed = store->wordsUsed = Tables().frame;
  file = {store, length, hash};
  return store;
}

int LoadPicture(const char* path) {
  auto store = LoadStore(path);
  return store ? AddPicture(WholePicture(std::move(store))) : -1;
}

// A picture about to go: the store of a file is kept for a while (kKeepRetiredFlips).
void Retire(const Picture& picture) {
  if (picture.store()->fromFile) Tables().retired.push_back({picture.store(), Tables().frame});
}

PixelImage* FindPixelImage(int handle) { return Tables().pixelImages.Get(handle); }

}  // namespace

namespace {

// The scaled copies of every picture: a set of fixed size, whose copies are redrawn in
// place for another picture or size once all are in use, their memory kept. A character
// squashed and stretched or turning meets a new size every few frames; its copies then
// cost no allocation once the set's buffers have grown to what the screen shows.
struct KeptCopy {
  uint64_t picture = 0;  // serial of the picture it is a copy of (0: none)
  uint64_t store = 0;    // serial and version of that picture's store when drawn
  uint32_t version = 0;
  int width = 0, height = 0;
  bool transparent = false, mirrored = false;
  uint64_t lastUse = 0;
  std::unique_ptr<Picture> copy;
};
constexpr size_t kKeptCopies = 256;
constexpr size_t kKeptPixels = 8192;  // a copy of a picture that went keeps up to this many

struct KeptCopies {
  std::vector<KeptCopy> copies;  // never more than kKeptCopies: they do not move
  uint64_t uses = 0;
  // The picture each copy is drawn into before its rows are moved to the copy's own
  // pixels: one for every copy, grown to the largest asked for, since pixman allocates
  // a record for each picture it is given.
  PixelBuffer<uint32_t> targetPixels;
  pixman_image_t* target = nullptr;
  int targetWidth = 0, targetHeight = 0;

  pixman_image_t* Target(int width, int height) {
    if (target && width <= targetWidth && height <= targetHeight) return target;
    DropTarget();
    targetWidth = std::max(width, targetWidth), targetHeight = std::max(height, targetHeight);
    if (!targetPixels.Allocate(static_cast<size_t>(targetWidth) * targetHeight)) {
      targetWidth = targetHeight = 0;
      return nullptr;
    }
    target = pixman_image_create_bits(PIXMAN_a8r8g8b8, targetWidth, targetHeight, targetPixels.data(),
                                      targetWidth * 4);
    return target;
  }
  void DropTarget() {
    if (target) pixman_image_unref(target);
    target = nullptr;
  }
  // A place for a new copy: a free one, else the one unused longest.
  int32_t Place() {
    if (copies.size() < kKeptCopies) {
      if (copies.capacity() < kKeptCopies) copies.reserve(kKeptCopies);
      copies.emplace_back();
      return static_cast<int32_t>(copies.size() - 1);
    }
    auto oldest = std::min_element(copies.begin(), copies.end(),
                                   [](const KeptCopy& a, const KeptCopy& b) { return a.lastUse < b.lastUse; });
    return static_cast<int32_t>(oldest - copies.begin());
  }
  void Clear() {
    copies.clear();
    DropTarget();
    targetPixels.Clear();
    targetWidth = targetHeight = 0;
  }
  // The copies of a picture that goes: left for others to take, those with much memory
  // emptied first (a scene's large picture drawn shrunk), so that what is kept beyond
  // the copies of the pictures in use stays small.
  void Forget(uint64_t picture) {
    for (KeptCopy& c : copies) {
      if (c.picture != picture) continue;
      c.picture = 0;
      c.lastUse = 0;
      if (c.copy && c.copy->store()->premul.capacity() > kKeptPixels) c.copy.reset();
    }
  }
};

KeptCopies& Copies() {
  static KeptCopies* copies = new KeptCopies;  // never destroyed: pictures may outlive static objects
  return *copies;
}

}  // namespace

Picture::Picture(std::shared_ptr<PixelStore> store, int x, int y, int width, int height)
    : store_(std::move(store)), x_(x), y_(y), width_(width), height_(height) {}

Picture::~Picture() {
  DropViews();
  if (std::any_of(std::begin(scaled_), std::end(scaled_), [](int32_t at) { return at >= 0; })) Copies().Forget(serial_);
}

void Picture::DropViews() const {
  if (keyed_) pixman_image_unref(keyed_);
  if (opaque_) pixman_image_unref(opaque_);
  if (shrinking_) pixman_image_unref(shrinking_);
  keyed_ = opaque_ = shrinking_ = nullptr;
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

bool PixelStore::EnsurePixels() {
  pixelsUsed = Tables().frame;
  if (!premul.empty()) return true;
  if (!fileBytes) return false;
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
// from the file into the compact form, where the picture allows it.
bool DecodeWords(PixelStore& store) {
  if (!store.premul.empty() || !store.fileBytes || !store.binaryAlpha) return false;
  StoreSink sink(store.fileKey, Form::kCompact);
  if (!DecodeImage(store.fileBytes->data(), store.fileBytes->size(), sink) || sink.CompactFailed())
    return false;
  std::shared_ptr<PixelStore> compact = sink.Take();
  if (compact->width != store.width || compact->height != store.height) return false;
  store.words = std::move(compact->words);
  store.runs = std::move(compact->runs);
  store.rowRuns = std::move(compact->rowRuns);
  return true;
}

}  // namespace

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

const Picture* Picture::ScaledCopy(double sx, double sy, bool transparent, bool mirrored) const {
  int w = std::max(1L, std::lround(width_ * sx)), h = std::max(1L, std::lround(height_ * sy));
  KeptCopies& kept = Copies();
  const uint64_t use = ++kept.uses;
  // This picture's copies: one at this size, else a free place or its oldest.
  int32_t* place = nullptr;
  int32_t* freePlace = nullptr;
  int32_t* oldest = nullptr;
  for (int32_t& at : scaled_) {
    if (at >= 0 && (static_cast<size_t>(at) >= kept.copies.size() || kept.copies[at].picture != serial_))
      at = -1;  // taken by another picture's copy
    if (at < 0) {
      if (!freePlace) freePlace = &at;
      continue;
    }
    const KeptCopy& c = kept.copies[at];
    if (c.width == w && c.height == h && c.transparent == transparent && c.mirrored == mirrored) {
      place = &at;
      break;
    }
    if (!oldest || c.lastUse < kept.copies[*oldest].lastUse) oldest = &at;
  }
  if (place) {
    KeptCopy& c = kept.copies[*place];
    if (c.store == store_->serial && c.version == store_->version) {
      c.lastUse = use;
      return c.copy.get();
    }
  }
  pixman_f_transform shrink;
  pixman_f_transform_init_scale(&shrink, double(width_) / w, double(height_) / h);
  pixman_transform_t fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &shrink)) return nullptr;
  pixman_image_t* target = kept.Target(w, h);
  if (!target) return nullptr;
  if (!place) {
    if (freePlace) {
      place = freePlace;
      *place = kept.Place();
      for (int32_t& at : scaled_)
        if (&at != place && at == *place) at = -1;
    } else {
      place = oldest;
    }
  }
  KeptCopy& entry = kept.copies[*place];
  if (!entry.copy) {
    auto store = std::make_shared<PixelStore>();
    store->hasAlpha = true;
    store->binaryAlpha = false;
    entry.copy = WholePicture(std::move(store));
  }
  entry.picture = 0;  // until it is drawn
  // The copy's store is its own (nothing else holds it): reshaped and written in place.
  Picture& copy = *entry.copy;
  PixelStore& store = *copy.store_;
  copy.DropViews();
  // A clear pixel all around the copy, so that a turned draw of it takes every pixel
  // as one whose four taps lie in memory (those outside the copy being clear).
  if (!store.Reshape(w + 2, h + 2)) return nullptr;
  store.clearMargin = true;
  copy.x_ = 1, copy.y_ = 1, copy.width_ = w, copy.height_ = h;
  const bool keyed = transparent && store_->hasAlpha;
  if (shrinking_ && shrinkingKeyed_ != keyed) {
    pixman_image_unref(shrinking_);
    shrinking_ = nullptr;
  }
  if (!store_->EnsurePixels()) return nullptr;
  if (!shrinking_) {
    shrinking_ = pixman_image_create_bits(keyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, width_, height_,
                                          const_cast<uint32_t*>(Pixels(keyed)), store_->width * 4);
    if (!shrinking_) return nullptr;
    shrinkingKeyed_ = keyed;
    pixman_image_set_filter(shrinking_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  pixman_image_set_transform(shrinking_, &fixed);
  pixman_image_composite32(PIXMAN_OP_SRC, shrinking_, nullptr, target, 0, 0, 0, 0, 0, 0, w, h);
  const uint32_t* drawn = pixman_image_get_data(target);
  const int stride = pixman_image_get_stride(target) / 4;
  std::fill_n(&store.premul[0], w + 2, 0u);
  std::fill_n(&store.premul[size_t(h + 1) * (w + 2)], w + 2, 0u);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = &store.premul[size_t(y + 1) * (w + 2) + 1];
    std::copy(drawn + size_t(y) * stride, drawn + size_t(y) * stride + w, row);
    if (mirrored) std::reverse(row, row + w);
    row[-1] = row[w] = 0;
  }
  entry.picture = serial_;
  entry.store = store_->serial;
  entry.version = store_->version;
  entry.width = w, entry.height = h;
  entry.transparent = transparent, entry.mirrored = mirrored;
  entry.lastUse = use;
  return entry.copy.get();
}

void PixelStore::BuildWords() {
  wordsUsed = Tables().frame;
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

Picture* FindPicture(int handle) { return Tables().pictures.Get(handle); }

namespace {

// Drops what no draw has read for kIdleFrames of each file's pixels: the
// premultiplied pixels (unless screen words of a picture with soft edges, whose
// copies blend them, still stand), then the screen words and their runs.
void DropIdlePixels() {
  ImageTables& t = Tables();
  std::vector<const PixelStore*> dropped;
  for (auto& [key, file] : t.files) {
    std::shared_ptr<PixelStore> store = file.store.lock();
    if (!store || !store->fileBytes) continue;
    PixelStore& s = *store;
    if (static_cast<size_t>(s.width) * s.height < kIdleSmallest) continue;
    if (!s.premul.empty() && t.frame - s.pixelsUsed > kIdleFrames && (s.words.empty() || s.binaryAlpha)) {
      s.premul.Clear();
      s.plain.Clear();
      s.rowSpans = {};
      dropped.push_back(&s);
    }
    if (!s.words.empty() && t.frame - s.wordsUsed > kIdleFrames) {
      s.words.Clear();
      s.runs = {};
      s.rowRuns = {};
    }
  }
  if (dropped.empty()) return;
  std::sort(dropped.begin(), dropped.end());
  t.pictures.ForEach([&dropped](int, const Picture& picture) {
    if (std::binary_search(dropped.begin(), dropped.end(), picture.store().get())) picture.DropViews();
  });
}

}  // namespace

void ImagesFrameEnd() {
  ImageTables& t = Tables();
  if (++t.frame % kIdleScanEvery == 0) DropIdlePixels();
  const size_t retired = t.retired.size();
  std::erase_if(t.retired, [&t](const ImageTables::Retired& r) {
    const size_t pixels = static_cast<size_t>(r.store->width) * r.store->height;
    return t.frame - r.frame >= kKeepRetiredFlips || pixels >= kCompactPixels;
  });
  if (t.retired.size() != retired) {
    for (auto it = t.files.begin(); it != t.files.end();) {
      if (it->second.store.expired()) it = t.files.erase(it);
      else ++it;
    }
  }
  DecodedAheadFrameEnd();
  ReleaseFreedPixelMemory();
}

void ImagesReset() {
  DecodedAheadReset();
  ImageTables& t = Tables();
  t.pictures.Clear();
  t.pixelImages.Clear();
  t.retired.clear();
  t.files.clear();
  t.frame = 0;
  Copies().Clear();
  memcpy(t.key, kDefaultKey, 3);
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
  auto black = std::make_shared<kit::PixelStore>();
  black->width = width;
  black->height = height;
  if (!black->premul.Allocate(static_cast<size_t>(width) * height)) return -1;
  std::fill_n(black->premul.data(), black->premul.size(), 0xff000000u);
  return kit::AddPicture(kit::WholePicture(std::move(black)));
}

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

int KitDeriveImage(int x, int y, int width, int height, int source) {
  const kit::Picture* from = kit::FindPicture(source);
  if (!from) return -1;
  long long left = std::max(x, 0), top = std::max(y, 0);
  long long right = std::min<long long>(static_cast<long long>(x) + width, from->width());
  long long bottom = std::min<long long>(static_cast<long long>(y) + height, from->height());
  if (right <= left || bottom <= top) return -1;
  return kit::AddPicture(std::make_unique<kit::Picture>(
      from->store(), from->x() + left, from->y() + top, static_cast<int>(right - left),
      static_cast<int>(bottom - top)));
}

int KitDeleteImage(int image, int) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  kit::Retire(*picture);
  Tables().pictures.Remove(image);
  return 0;
}

int KitDeleteAllImages(int) {
  Tables().pictures.ForEach([](int, const kit::Picture& picture) { kit::Retire(picture); });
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
  if (!image->pixels.rgba.Allocate(static_cast<size_t>(width) * height * 4)) return -1;
  memset(image->pixels.rgba.data(), 0, image->pixels.rgba.size());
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

int KitGetPixelRow(int pixelImage, int y, uint8_t* rgba, int count) {
  const uint8_t* row = PixelAt(pixelImage, 0, y);
  if (!row || !rgba) return -1;
  int width = kit::FindPixelImage(pixelImage)->pixels.width;
  memcpy(rgba, row, static_cast<size_t>(std::clamp(count, 0, width)) * 4);
  return 0;
}

int KitSetPixelRow(int pixelImage, int y, const uint8_t* rgba, int count) {
  uint8_t* row = PixelAt(pixelImage, 0, y);
  if (!row || !rgba) return -1;
  int width = kit::FindPixelImage(pixelImage)->pixels.width;
  memcpy(row, rgba, static_cast<size_t>(std::clamp(count, 0, width)) * 4);
  return 0;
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

namespace {
// The size and the rows straight on to the caller.
class CallbackSink : public kit::RowSink {
 public:
  using SizeCallback = bool (*)(void*, int, int);
  using RowCallback = void (*)(void*, int, const uint8_t*, int);
  CallbackSink(SizeCallback size, RowCallback row, void* context) : size_(size), row_(row), context_(context) {}
  bool Begin(int width, int height) override {
    width_ = width;
    return !size_ || size_(context_, width, height);
  }
  void Row(int y, const uint8_t* rgba) override { row_(context_, y, rgba, width_); }

 private:
  SizeCallback size_;
  RowCallback row_;
  void* context_;
  int width_ = 0;
};
}  // namespace

int KitReadImageRows(const char* path, bool (*size)(void* context, int width, int height),
                     void (*row)(void* context, int y, const uint8_t* rgba, int width), void* context) {
  std::vector<uint8_t> bytes;
  if (!path || !row || !kit::ReadWholeFile(kit::ResolvePath(path), bytes)) return -1;
  CallbackSink sink(size, row, context);
  return kit::DecodeImage(bytes.data(), bytes.size(), sink) ? 0 : -1;
}

