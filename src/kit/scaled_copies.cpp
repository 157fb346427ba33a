// The copies of pictures drawn smaller (Picture::ScaledCopy), made by pixman's bilinear
// filter and kept in one set shared by every picture.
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
  uint64_t picture = 0;  // serial of the picture it is a copy of (0: none)
  uint64_t store = 0;    // serial and version of that picture's store when drawn
  uint32_t version = 0;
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
      oldest->picture = 0;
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

void ForgetScaledCopies(uint64_t picture) { Copies().Forget(picture); }

void ClearScaledCopies() { Copies().Clear(); }

void TrimScaledCopies(uint32_t recentFrames) { Copies().Trim(recentFrames); }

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
  entry.drawnIn = ImagesFrame();
  return entry.copy.get();
}

}  // namespace kit
