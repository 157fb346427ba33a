// The copies of pictures drawn smaller (Picture::ScaledCopy), made by pixman's bilinear
// filter and kept in one set shared by every picture, each known by the store and the
// rectangle of it that it is a copy of.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kit/render_state.h"

namespace kit {
namespace {

// The scaled copies of every picture: a set of fixed size, whose copies are redrawn in
// place for another picture or size once all are in use, their memory kept. A character
// squashed and stretched or turning meets a new size every few frames; its copies then
// cost no allocation once the set's buffers have grown to what the screen shows.
struct KeptCopy {
  uint64_t store = 0;  // serial of the store it is a copy of a rectangle of (0: none)
  uint32_t version = 0;  // and that store's version when drawn
  int x = 0, y = 0, sourceWidth = 0, sourceHeight = 0;  // the rectangle
  int width = 0, height = 0;
  bool transparent = false, mirrored = false;
  uint64_t lastUse = 0;
  uint32_t drawnIn = 0;  // the frame (ImagesFrame) of its last draw
  std::unique_ptr<Picture> copy;
};
constexpr size_t kKeptCopies = 256;
constexpr size_t kKeptPixels = 8192;  // a copy of a picture that went keeps up to this many
// The memory the copies keep beyond those drawn lately (see KeptCopies::Trim): about
// what the copies of a battle or a scene take.
constexpr size_t kKeptBytes = size_t{4} << 20;

struct KeptCopies {
  std::vector<KeptCopy> copies;  // kKeptCopies of them, which do not move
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
  // Every place made at once, each with its copy's picture (without pixels): a copy
  // made in a frame then finds its place ready.
  KeptCopies() { MakePlaces(); }
  void MakePlaces() {
    copies.resize(kKeptCopies);
    for (KeptCopy& c : copies) {
      if (c.copy) continue;
      auto store = std::make_shared<PixelStore>();
      store->hasAlpha = true;
      store->binaryAlpha = false;
      c.copy = WholePicture(std::move(store));
    }
  }
  // A place for a new copy: a free one, else the one unused longest.
  int32_t Place() {
    auto oldest = std::min_element(copies.begin(), copies.end(),
                                   [](const KeptCopy& a, const KeptCopy& b) { return a.lastUse < b.lastUse; });
    return static_cast<int32_t>(oldest - copies.begin());
  }
  void Clear() {
    copies.clear();
    DropTarget();
    targetPixels.Clear();
    targetWidth = targetHeight = 0;
    MakePlaces();
  }
  // The copies of a store that goes: left for others to take, those with much memory
  // emptied first (a scene's large picture drawn shrunk), so that what is kept beyond
  // the copies of the pictures in use stays small.
  void Forget(uint64_t store) {
    for (KeptCopy& c : copies) {
      if (c.store != store) continue;
      c.store = 0;
      c.lastUse = 0;
      if (c.copy->store()->premul.capacity() > kKeptPixels) {
        PixelStore& pixels = *c.copy->store();
        c.copy->DropViews();
        pixels.premul.Clear(), pixels.plain.Clear(), pixels.words.Clear();
        pixels.runs = {}, pixels.rowRuns = {}, pixels.rowSpans = {};
      }
    }
  }
  // Frees the pixels of the copies unused longest while the copies keep more than
  // kKeptBytes, sparing those drawn in the last `recentFrames` frames; their places are
  // left for the next copies to take first. The copies of characters and scenes left
  // behind do not stay in memory, while those of the pictures drawn lately are found
  // again. A place emptied keeps its picture and lists, so that a copy drawn in it
  // again allocates little more than its pixels.
  void Trim(uint32_t recentFrames) {
    const uint32_t now = ImagesFrame();
    size_t kept = 0;
    for (const KeptCopy& c : copies) kept += c.copy ? Bytes(*c.copy->store()) : 0;
    while (kept > kKeptBytes) {
      KeptCopy* oldest = nullptr;
      for (KeptCopy& c : copies)
        if (c.copy && Bytes(*c.copy->store()) > 0 && now - c.drawnIn > recentFrames &&
            (!oldest || c.lastUse < oldest->lastUse))
          oldest = &c;
      if (!oldest) return;
      PixelStore& store = *oldest->copy->store();
      kept -= Bytes(store);
      oldest->store = 0;
      oldest->lastUse = 0;
      oldest->copy->DropViews();
      store.premul.Clear();
      store.plain.Clear();
      store.words.Clear();
      store.Changed();
    }
  }
  // The memory of a copy's pixels and screen words.
  static size_t Bytes(const PixelStore& store) {
    return store.premul.capacity() * 4 + store.plain.capacity() * 4 + store.words.capacity() * 2;
  }
};

KeptCopies& Copies() {
  static KeptCopies* copies = new KeptCopies;  // never destroyed: pictures may outlive static objects
  return *copies;
}

}  // namespace

void ForgetScaledCopies(uint64_t store) { Copies().Forget(store); }

void ClearScaledCopies() { Copies().Clear(); }

void TrimScaledCopies(uint32_t recentFrames) { Copies().Trim(recentFrames); }

const Picture* Picture::ScaledCopy(double sx, double sy, bool transparent, bool mirrored) const {
  int w = std::max(1L, std::lround(width_ * sx)), h = std::max(1L, std::lround(height_ * sy));
  KeptCopies& kept = Copies();
  const uint64_t use = ++kept.uses;
  // The copies of this store's pictures: this one's at this size, else a free place or
  // the oldest.
  PixelStore& source = *store_;
  int32_t* place = nullptr;
  int32_t* freePlace = nullptr;
  int32_t* oldest = nullptr;
  for (int32_t& at : source.scaledPlaces) {
    if (at >= 0 && (static_cast<size_t>(at) >= kept.copies.size() || kept.copies[at].store != source.serial))
      at = -1;  // taken by another store's copy
    if (at < 0) {
      if (!freePlace) freePlace = &at;
      continue;
    }
    const KeptCopy& c = kept.copies[at];
    if (c.x == x_ && c.y == y_ && c.sourceWidth == width_ && c.sourceHeight == height_ && c.width == w &&
        c.height == h && c.transparent == transparent && c.mirrored == mirrored) {
      place = &at;
      break;
    }
    if (!oldest || c.lastUse < kept.copies[*oldest].lastUse) oldest = &at;
  }
  if (place) {
    KeptCopy& c = kept.copies[*place];
    if (c.version == source.version) {
      c.lastUse = use;
      c.drawnIn = ImagesFrame();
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
      for (int32_t& at : source.scaledPlaces)
        if (&at != place && at == *place) at = -1;
    } else {
      place = oldest;
    }
  }
  KeptCopy& entry = kept.copies[*place];
  entry.store = 0;  // until it is drawn
  // The copy's store is its own (nothing else holds it): reshaped and written in place.
  Picture& copy = *entry.copy;
  PixelStore& store = *copy.store_;
  copy.DropViews();
  // A clear pixel all around the copy, so that a turned draw of it takes every pixel
  // as one whose four taps lie in memory (those outside the copy being clear).
  if (!store.Reshape(w + 2, h + 2)) return nullptr;
  store.clearMargin = true;
  copy.x_ = 1, copy.y_ = 1, copy.width_ = w, copy.height_ = h;
  if (!source.EnsurePixels()) return nullptr;
  const bool keyed = transparent && source.hasAlpha;
  pixman_image_t* view = source.ShrinkSource(Pixels(keyed), width_, height_, keyed);
  if (!view) return nullptr;
  pixman_image_set_transform(view, &fixed);
  pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, target, 0, 0, 0, 0, 0, 0, w, h);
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
  entry.store = source.serial;
  entry.version = source.version;
  entry.x = x_, entry.y = y_, entry.sourceWidth = width_, entry.sourceHeight = height_;
  entry.width = w, entry.height = h;
  entry.transparent = transparent, entry.mirrored = mirrored;
  entry.lastUse = use;
  entry.drawnIn = ImagesFrame();
  return entry.copy.get();
}

}  // namespace kit
