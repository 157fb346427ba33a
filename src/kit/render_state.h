// What the drawing files share: the back buffer, the drawing state and pictures.
// Only the render and picture files of the kit include this header.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/pixel_memory.h"

namespace kit {

// Decoded pixels, 8 bits a channel, not premultiplied, row after row.
struct RgbaPixels {
  int width = 0;
  int height = 0;
  PixelBuffer<uint8_t> rgba;  // width * height * 4
};

// Receives a picture's rows as a decoder reads them (image_codecs.cpp).
class RowSink {
 public:
  virtual ~RowSink() = default;
  // The size, before any row; false refuses the picture.
  virtual bool Begin(int width, int height) = 0;
  // Row y as 8-bit RGBA: each row once, in any order.
  virtual void Row(int y, const uint8_t* rgba) = 0;
};

// The memory of a picture, in the one layout drawing uses: premultiplied ARGB with the
// key colour's pixels fully transparent. Derived pictures share it with their source,
// and every load of one file under one key colour shares one (which is never written).
struct PixelStore {
  int width = 0;
  int height = 0;
  // Empty while the store is held in its compact form (a large picture loaded
  // straight into its screen words and runs): EnsurePixels decodes it on demand.
  PixelBuffer<uint32_t> premul;
  // The colours of opaque drawing, where the premultiplied pixels do not hold them
  // (only pictures with transparent pixels): filled at load when the file has
  // translucent pixels of its own, otherwise built on the first opaque draw from the
  // clear colour, which is what every transparent pixel of such a picture held.
  PixelBuffer<uint32_t> plain;
  // x8r8g8b8: the key colour, or the one colour of all the clear pixels of a picture
  // whose only see-through pixels are fully clear ones of that colour (a silhouette).
  uint32_t clearColour = 0;
  bool hasAlpha = false;     // some pixel is not opaque
  bool clearMargin = false;  // a clear pixel lies all around its one picture (a scaled copy)
  bool binaryAlpha = true;   // every alpha is 0 or 255
  bool fromFile = false;     // shared by the loads of a file
  std::string file;          // the file's path on the disk, when from a file
  // False for the store of a file loaded but not drawn yet: the file was checked to
  // decode, and only its size is known until EnsureDecoded decodes it.
  bool decoded = true;
  // A worker decodes the pixels (KitPrepareImage): they are taken in at a flip, or by
  // the first reader that needs them, which waits for the worker.
  bool preparing = false;
  // Plain copies have drawn from the screen words: a worker preparing the pixels again
  // makes the words as well (as it does for an opaque picture).
  bool wordsWanted = false;
  // The holds that keep the pixels from the idle drop: bit h - 1 for hold h.
  uint32_t holds = 0;

  // Ready-made screen words for plain copies: the colours as 5-6-5 and, per row, the
  // runs [start, end) of opaque pixels (of every pixel that is not clear, in a picture
  // whose alphas are all 0 or 255). Built on first use; Changed() drops them after the
  // pixels are written.
  PixelBuffer<uint16_t> words;
  std::vector<uint32_t> runs;      // start, end, start, end ...
  std::vector<uint32_t> rowRuns;   // row y's runs are runs[rowRuns[y] .. rowRuns[y + 1])
  // Where the words of each run (runs[2k], runs[2k + 1]) begin, when the words hold the
  // runs' pixels alone, one run after the other: the compact form of a large picture
  // with clear pixels (an area's map), whose keyed copies read no other word. Empty
  // when the words hold every pixel, row after row.
  std::vector<uint32_t> runWords;
  // The screen word of pixel x in row `row`, which lies in run r of the row (or
  // anywhere in the row when the words hold every pixel).
  const uint16_t* RunWord(size_t row, uint32_t r, int x) const {
    if (runWords.empty()) return words.data() + row * width + x;
    return words.data() + runWords[r / 2] + (x - runs[r]);
  }
  // Makes the words hold every pixel (for a copy without transparency) when they hold
  // the runs alone: made again from the premultiplied pixels, or decoded again from the
  // file without them. False when they cannot be had.
  bool EveryPixelWords();
  uint32_t version = 0;  // counts writes, so that scaled copies know they are stale
  // Per row, the columns [first, last) outside which every pixel is clear (first ==
  // last for a clear row). Built on first use; Changed() drops them.
  std::vector<uint32_t> rowSpans;

  // The bytes of the file and the key colour the pixels came from: a file's pixels
  // that no draw has read for a while are dropped (see ImagesFrameEnd) and decoded
  // again from these when a draw needs them. Null for pictures made in memory.
  std::shared_ptr<const std::vector<uint8_t>> fileBytes;
  uint8_t fileKey[3] = {};
  // Decodes a file's pixels at their first reader, in the form a load on the spot
  // would have made them (compact when large). Every draw calls it before it reads
  // what the pixels are like (hasAlpha, binaryAlpha, clearColour). False when they
  // cannot be had (out of memory): the draw then draws nothing.
  bool EnsureDecoded();
  // Takes in pixels decoded apart from the same bytes, where this store lacks them
  // (what the pixels are like as well, at the first decoding or from a whole one).
  // False when the sizes differ.
  bool TakePixels(PixelStore& from);
  // Makes sure the premultiplied pixels (and the plain colours) are there, decoding
  // them again from the file's bytes if they were dropped: the same pixels as the
  // first load. False when they cannot be had (out of memory). Every reader of the
  // premultiplied pixels calls it, so that it also marks them as in use.
  bool EnsurePixels();
  // The frames (the images' own count of flips) in which the premultiplied pixels and
  // the screen words were last read.
  uint32_t pixelsUsed = 0, wordsUsed = 0;

  // The opaque colour of pixel i, without building the plain colours.
  uint32_t OpaqueColour(size_t i) const {
    if (!plain.empty()) return plain[i];
    uint32_t p = premul[i];
    return p >> 24 ? p | 0xff000000u : clearColour | 0xff000000u;
  }
  // Every pixel's opaque colour (built now if need be).
  const uint32_t* Colours();
  void BuildWords();
  const uint32_t* RowSpans();
  // Upright sampled draws since the pixels were last written: a store written between
  // every two draws (a capture, a copy made from one) is blended rather than given
  // screen words it would use once.
  uint32_t sampledDraws = 0;
  void Changed() {
    words.Clear(), runs.clear(), rowRuns.clear(), runWords.clear(), rowSpans.clear(), ++version;
    sampledDraws = 0;
    rowsFrom = version;
  }
  // Makes the store width x height pixels (uncleared), in the memory it holds where
  // that is large enough, and drops what was built from the old pixels as Changed()
  // does, keeping the memory of that too: a scaled copy redrawn at another size
  // allocates nothing once its buffers have grown. False when out of memory.
  bool Reshape(int newWidth, int newHeight) {
    if (!premul.Resize(static_cast<size_t>(newWidth) * newHeight)) return false;
    width = newWidth, height = newHeight;
    plain.Clear();
    words.Resize(0), runs.clear(), rowRuns.clear(), runWords.clear(), rowSpans.clear(), ++version;
    sampledDraws = 0;
    rowsFrom = version;
    return true;
  }
  // Rows [top, bottom) were written with opaque pixels, and the words kept up to date
  // with them (a store without see-through pixels, whose runs and spans stay as they
  // are). What was kept of a draw of the store before may keep its other rows.
  void RowsChanged(int top, int bottom) {
    rowsFrom = version++;
    rowsTop = top, rowsBottom = bottom;
    sampledDraws = 0;
  }
  // The last change, when it was RowsChanged: from version `rowsFrom` to the current
  // one, only rows [rowsTop, rowsBottom) changed (otherwise rowsFrom is the version).
  uint32_t rowsFrom = 0;
  int rowsTop = 0, rowsBottom = 0;
  // A number no other store has had, so that what is kept of a draw of this store is
  // not taken for another's that comes to lie at the same address.
  const uint64_t serial = NextSerial();

  // The pixman view a scaled copy is shrunk from: `width` x `height` pixels at `pixels`
  // (of the premultiplied pixels when keyed, else of the opaque colours), rows
  // `width()` apart, filtered bilinearly. Kept with the store rather than with a
  // picture, so that the pictures of a file loaded again after a loading screen find
  // it made; made anew only when asked for other pixels. Null when pixman cannot make it.
  pixman_image_t* ShrinkSource(const uint32_t* pixels, int viewWidth, int viewHeight, bool keyed);
  // The places of the scaled copies of this store's pictures among the kit's
  // (scaled_copies.cpp), or -1; a copy of another store's picture may have taken a
  // place since. A few sizes at once, so that a turning or squashing character finds
  // each of its sizes again.
  static constexpr size_t kScaledSizes = 12;
  int32_t scaledPlaces[kScaledSizes] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  PixelStore() = default;
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;
  ~PixelStore();

 private:
  struct ShrinkView {
    pixman_image_t* image = nullptr;
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
  };
  ShrinkView shrinkViews_[2];  // opaque, keyed

  static uint64_t NextSerial() {  // stores are also made on the decoding-ahead worker
    static std::atomic<uint64_t> serials{0};
    return ++serials;
  }
};

// A drawable picture: a rectangle of a store, with pixman views of it made when asked.
class Picture {
 public:
  Picture(std::shared_ptr<PixelStore> store, int x, int y, int width, int height);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int x() const { return x_; }
  int y() const { return y_; }
  bool hasAlpha() const { return store_->hasAlpha; }
  const std::shared_ptr<PixelStore>& store() const { return store_; }
  // The store to write into: a picture whose pixels come from a file first gets its
  // own copy of them, so that the other loads of the file keep theirs. Null when
  // the copy cannot be made.
  PixelStore* WritableStore();
  // The view to draw: with its transparency, or every pixel opaque in its own colour.
  // Null when pixman cannot make it.
  pixman_image_t* View(bool transparent) const;
  // The premultiplied pixels of the view and the distance between rows, in pixels
  // (after the store's EnsurePixels).
  const uint32_t* Pixels(bool transparent) const {
    const uint32_t* pixels =
        transparent || !store_->hasAlpha ? store_->premul.data() : store_->Colours();
    return pixels + static_cast<size_t>(y_) * store_->width + x_;
  }
  int stride() const { return store_->width; }
  // Lets go of the pixman views, which point into the store's pixels (before they
  // are dropped).
  void DropViews() const;
  // A copy made smaller by the bilinear filter to about (width * sx) x (height * sy),
  // mirrored left to right if asked, kept for the next draws at the same size (a few
  // sizes at once, so that a turning or squashing character finds each of its sizes
  // again); null when it cannot be made. Valid until the next call for any picture.
  // The copies are kept with the store: the pictures of a file loaded again after a
  // loading screen find them made.
  const Picture* ScaledCopy(double sx, double sy, bool transparent, bool mirrored = false) const;

 private:
  std::shared_ptr<PixelStore> store_;
  int x_, y_, width_, height_;
  mutable pixman_image_t* keyed_ = nullptr;   // a8r8g8b8 over premul
  mutable pixman_image_t* opaque_ = nullptr;  // x8r8g8b8 over the opaque colours
};

struct DrawState {
  int blendMode = 0;  // 0 opaque, 1 alpha, 11 multiply
  int blendParam = 255;
  uint8_t brightness[3] = {255, 255, 255};
  bool bilinear = false;
};

DrawState& CurrentDrawState();
uint16_t* Screen();               // the 640 x 480 back buffer
// The back buffer for a draw that writes every pixel of it: a pending clear is left out.
uint16_t* OverwrittenScreen();
pixman_image_t* ScreenImage();    // the same as a pixman r5g6b5 image
bool BrightnessIsWhite();

// Samples the picture at the centre of each screen pixel of the box [x0, x1) x [y0, y1)
// through the inverse map: picture point (u, v) = (m[0] x + m[1] y + m[2],
// m[3] x + m[4] y + m[5]), and blends it as the state says (render_sampling.cpp).
void SamplePicture(const Picture& picture, bool transparent, const double m[6], int x0, int y0,
                   int x1, int y1, bool bilinear);

// Pictures behind handles and the table of loaded files (picture_files.cpp).
Picture* FindPicture(int handle);
// A handle for the picture, or -1 when it is null.
int AddPicture(std::unique_ptr<Picture> picture);
// The key colour loads take now (r, g, b).
const uint8_t* KeyColour();
// The images' own count of flips since the reset, which tells how long ago a store's
// pixels were last read. Read as well by the worker that decodes pictures ahead.
uint32_t ImagesFrame();
// How the table of loaded files knows a file under a key colour, and the hash of its
// bytes that tells whether it is still the same file.
std::string LoadedFileKey(const std::string& resolvedPath, const uint8_t key[3]);
size_t HashOfBytes(const std::vector<uint8_t>& bytes);
// Whether some picture (or one that went this frame) holds the pixels of `fileKey`.
bool FileHeld(const std::string& fileKey);

// A picture's memory (picture_store.cpp). A file's bytes decoded into a store under key
// colour `key` (r, g, b), in the form a first draw takes (compact when large), keeping
// the bytes; null when they do not decode. Safe on any thread: it touches nothing but
// the store it makes. DecodePixels is the same without the bytes kept.
std::shared_ptr<PixelStore> DecodeStore(std::vector<uint8_t> bytes, const uint8_t key[3]);
std::shared_ptr<PixelStore> DecodePixels(const uint8_t* data, size_t size, const uint8_t key[3]);
// The store a load makes: the bytes checked to decode and kept, the pixels decoded at
// the first draw (EnsureDecoded); null when they do not decode. With `checked`, the
// size of a decoding of these same bytes found before, the check is not made again.
struct CheckedSize {
  int width = 0, height = 0;
};
std::shared_ptr<PixelStore> StoreToDecode(std::vector<uint8_t> bytes, const uint8_t key[3],
                                          const CheckedSize* checked = nullptr);
// How many holds keep pictures from the idle drop (KitPrepareImage's 1..kImageHolds).
constexpr int kImageHolds = 32;
// Pictures of at least this many pixels (the maps and the far layers of the areas) are
// loaded in their compact form when they allow it: the screen words and the runs of
// opaque pixels that plain copies draw from, without the premultiplied pixels, which
// are decoded again only for a draw that needs them.
constexpr size_t kCompactPixels = size_t{1} << 19;
// A picture of the whole store.
std::unique_ptr<Picture> WholePicture(std::shared_ptr<PixelStore> store);

// The scaled copies (scaled_copies.cpp): those of a store that goes are left for
// others to take; a reset empties the set.
void ForgetScaledCopies(uint64_t store);
void ClearScaledCopies();
// Frees the copies unused longest while the copies keep much memory, sparing those
// drawn in the last `recentFrames` flips.
void TrimScaledCopies(uint32_t recentFrames);

// Pixel images (pixel_images.cpp): a reset deletes them all.
void PixelImagesReset();

// Pictures decoded ahead (decode_ahead.cpp). The store decoded ahead for `fileKey`
// when it came from bytes of this length and hash (waiting for the worker if it is
// not done yet), and null otherwise; either way nothing is kept for `fileKey` after.
std::shared_ptr<PixelStore> TakeDecodedAhead(const std::string& fileKey, size_t length, size_t hash);
void DecodedAheadFrameEnd();  // forgets what was dropped and is done; takes in what is prepared
// Starts decoding the pixels of a store that keeps its file's bytes on a worker, unless
// one does already; TakePrepared waits for the store's job, if any, and takes it in.
void PrepareAhead(const std::shared_ptr<PixelStore>& store);
void TakePrepared(PixelStore& store);
void FinishDecodingAhead();   // waits until the workers have decoded what is asked for
void DecodedAheadReset();     // waits for the worker and forgets everything
// A picture of the pixels; key (r, g, b) pixels become transparent unless key is null
// (picture_store.cpp).
std::unique_ptr<Picture> MakePicture(const RgbaPixels& pixels, const uint8_t* key);
void ImagesReset();  // every picture, pixel image and file's pixels freed (picture_files.cpp)

// Decoders (image_codecs.cpp): PNG, JPEG or BMP by their first bytes.
bool DecodeImage(const uint8_t* data, size_t size, RowSink& sink);
bool DecodeImage(const uint8_t* data, size_t size, RgbaPixels& out);
bool DecodeImageFile(const char* gamePath, RgbaPixels& out);
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// The largest picture: 16384 pixels a side and 32 million pixels (128 MB of RGBA) in
// all. A file that claims more is refused before anything is allocated.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 1LL << 25;
constexpr bool PictureSizeIsSane(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// The blend as the current state asks for it: the pixman operator and the opacity 0..255.
pixman_op_t BlendOperator();
int BlendOpacity();

// Visits the rows of a triangle: span(y, x0, x1) for the pixels whose centres lie inside
// (x1 exclusive), rows limited to [top, bottom) and columns to [left, right). Neighbouring
// triangles that share an edge share no pixel and leave no gap.
template <typename Span>
void ForTriangleSpans(const double xs[3], const double ys[3], int left, int top, int right,
                      int bottom, Span&& span) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return;
  auto pixelEdge = [](double at, int low, int high) {
    return static_cast<int>(std::clamp(std::ceil(at - 0.5), double(low), double(high)));
  };
  int y0 = pixelEdge(std::min({ys[0], ys[1], ys[2]}), top, bottom);
  int y1 = pixelEdge(std::max({ys[0], ys[1], ys[2]}), top, bottom);
  for (int y = y0; y < y1; ++y) {
    double centre = y + 0.5, lo = 1e300, hi = -1e300;
    for (int i = 0; i < 3; ++i) {
      double ax = xs[i], ay = ys[i], bx = xs[(i + 1) % 3], by = ys[(i + 1) % 3];
      if (ay > by) std::swap(ax, bx), std::swap(ay, by);
      if (!(centre >= ay && centre < by)) continue;
      double x = ax + (bx - ax) * (centre - ay) / (by - ay);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (hi < lo) continue;
    int x0 = pixelEdge(lo, left, right), x1 = pixelEdge(hi, left, right);
    if (x0 < x1) span(y, x0, x1);
  }
}

// A colour channel from an int, clamped to 0..255.
inline uint8_t Clamp255(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

inline uint16_t Pack565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// 5-6-5 to 8-bit channels by repeating the high bits.
inline void Unpack565(unsigned word, int& r, int& g, int& b) {
  int r5 = (word >> 11) & 31, g6 = (word >> 5) & 63, b5 = word & 31;
  r = (r5 << 3) | (r5 >> 2);
  g = (g6 << 2) | (g6 >> 4);
  b = (b5 << 3) | (b5 >> 2);
}
// The same as one x8r8g8b8 word, and an (a)rgb word back to 5-6-5 by truncation.
inline uint32_t Widen565(unsigned word) {
  int r, g, b;
  Unpack565(word, r, g, b);
  return 0xff000000u | (r << 16) | (g << 8) | b;
}
inline uint16_t Narrow8888(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xf800) | ((p >> 5) & 0x07e0) | ((p >> 3) & 0x1f));
}

// x * y / 255, rounded, for x and y in 0..255.
inline uint32_t MulDiv255(uint32_t x, uint32_t y) {
  uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// MulDiv255 on the two bytes of 0x00XX00YY at once.
inline uint32_t MulDiv255Pair(uint32_t pair, uint32_t y) {
  uint32_t t = pair * y + 0x800080;
  return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
}

// A premultiplied pixel over a screen word: colour + screen * (255 - alpha) / 255.
inline uint16_t Over565(uint16_t under, uint32_t p) {
  uint32_t keep = 255 - (p >> 24), d = Widen565(under);
  uint32_t rb = MulDiv255Pair(d & 0xff00ff, keep), g = MulDiv255((d >> 8) & 255, keep);
  return Narrow8888(p + rb + (g << 8));  // no channel exceeds 255, so nothing carries
}

// The screen times a premultiplied pixel laid over white: each channel of the screen
// by (255 - alpha + colour) / 255.
inline uint16_t Multiply565(uint16_t under, uint32_t p) {
  uint32_t keep = 255 - (p >> 24), d = Widen565(under);
  return Pack565(MulDiv255((d >> 16) & 255, keep + ((p >> 16) & 255)),
                 MulDiv255((d >> 8) & 255, keep + ((p >> 8) & 255)),
                 MulDiv255(d & 255, keep + (p & 255)));
}

// How a draw blends now: the opacity and the brightness as factors (0..255) on the
// alpha and the colour channels of premultiplied pixels, and the operator.
struct Blend {
  uint32_t alpha = 255, red = 255, green = 255, blue = 255;
  bool multiply = false;
  bool Plain() const { return (alpha & red & green & blue) == 255; }
  uint32_t Scale(uint32_t p) const {
    return (MulDiv255(p >> 24, alpha) << 24) | (MulDiv255((p >> 16) & 255, red) << 16) |
           (MulDiv255((p >> 8) & 255, green) << 8) | MulDiv255(p & 255, blue);
  }
};
Blend CurrentBlend();

// Blends `count` premultiplied pixels onto screen words (render_blend.cpp).
void BlendRow(uint16_t* to, const uint32_t* from, int count, const Blend& blend);
// Whether the drawing loops take their AVX2 forms (render_blend.cpp): the machine has
// AVX2 and no test asked for the SSE2 forms, which give the same pixels.
bool WideVectors();
extern bool g_narrowVectorsForTests;

// Lays one premultiplied pixel over `count` screen words (a box in a colour): the same
// words as blending a row of it.
void OverSolidRow(uint16_t* to, uint32_t pixel, int count);
// Copies `count` screen words, each channel times the blend's colour factor.
void TintRow(uint16_t* to, const uint16_t* from, int count, const Blend& blend);

}  // namespace kit
