// Pixel images behind handles: plain RGBA pixel arrays read and written pixel by pixel
// or row by row and never drawn themselves (a drawable copy is made of one), and a
// picture file read row by row without keeping its pixels (or only stamped).
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

// One per handle; once added, the image belongs to the handle table rather than to any caller.
struct PixelImage {
  RgbaPixels pixels;
};

// A function-local static, so the table is built on first use, whatever order other statics are
// set up in.
HandleTable<PixelImage>& PixelImages() {
  static HandleTable<PixelImage> images;
  return images;
}

// Callers treat a null result as "no such image".
PixelImage* FindPixelImage(int handle) { return PixelImages().Get(handle); }

}  // namespace

void PixelImagesReset() { PixelImages().Clear(); }

}  // namespace kit

// The file is decoded into a fresh image before it is added, so a failed decode adds no handle and
// returns -1; the trace name is the path passed through SjisToUtf8.
int KitLoadPixelImage(const char* path) {
  auto image = std::make_unique<kit::PixelImage>();
  if (!kit::DecodeImageFile(path, image->pixels)) return -1;
  const int handle = kit::PixelImages().Add(std::move(image));
  if (kit::g_tracing) [[unlikely]] kit::TraceNamePixelImage(handle, kit::SjisToUtf8(path, std::strlen(path)));
  return handle;
}

// The size is checked before width * height * 4 is taken in size_t: 640x480 gives 1,228,800 bytes.
// The memset then starts every pixel as four zero bytes.
int KitMakePixelImage(int width, int height) {
  if (!kit::PictureSizeIsSane(width, height)) return -1;
  auto image = std::make_unique<kit::PixelImage>();
  image->pixels.width = width;
  image->pixels.height = height;
  if (!image->pixels.rgba.Allocate(static_cast<size_t>(width) * height * 4)) return -1;
  memset(image->pixels.rgba.data(), 0, image->pixels.rgba.size());
  const int handle = kit::PixelImages().Add(std::move(image));
  if (kit::g_tracing) [[unlikely]]
    kit::TraceNamePixelImage(handle, "pixels#" + std::to_string(kit::TraceNextMadePixelImage()) + "(" +
                                         std::to_string(width) + "x" + std::to_string(height) + ")");
  return handle;
}

// On an unknown handle both outputs are set to 0 and -1 is returned; either pointer may be null.
int KitGetPixelImageSize(int pixelImage, int* width, int* height) {
  const kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (width) *width = image ? image->pixels.width : 0;
  if (height) *height = image ? image->pixels.height : 0;
  return image ? 0 : -1;
}

namespace {
// Address of a pixel's four bytes, rows stored one after another: at width 100, (3, 2) is byte (2
// * 100 + 3) * 4 = 812. Null for an unknown handle or a point outside the image.
uint8_t* PixelAt(int pixelImage, int x, int y) {
  kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (!image || x < 0 || y < 0 || x >= image->pixels.width || y >= image->pixels.height)
    return nullptr;
  return &image->pixels.rgba[(static_cast<size_t>(y) * image->pixels.width + x) * 4];
}
}  // namespace

// Each non-null output gets its channel, or 0 when the pixel was not found.
int KitGetPixel(int pixelImage, int x, int y, int* r, int* g, int* b, int* a) {
  const uint8_t* p = PixelAt(pixelImage, x, y);
  int* outputs[4] = {r, g, b, a};
  for (int c = 0; c < 4; ++c)
    if (outputs[c]) *outputs[c] = p ? p[c] : 0;
  return p ? 0 : -1;
}

// PixelAt(…, 0, y) checks both the handle and the row. The count is clamped to 0..width pixels:
// 500 on a 320-wide image copies 1280 bytes, and a negative count copies nothing yet still returns
// 0.
int KitGetPixelRow(int pixelImage, int y, uint8_t* rgba, int count) {
  const uint8_t* row = PixelAt(pixelImage, 0, y);
  if (!row || !rgba) return -1;
  int width = kit::FindPixelImage(pixelImage)->pixels.width;
  memcpy(rgba, row, static_cast<size_t>(std::clamp(count, 0, width)) * 4);
  return 0;
}

// The bytes go in as given, unlike KitSetPixel, which clamps each value.
int KitSetPixelRow(int pixelImage, int y, const uint8_t* rgba, int count) {
  uint8_t* row = PixelAt(pixelImage, 0, y);
  if (!row || !rgba) return -1;
  int width = kit::FindPixelImage(pixelImage)->pixels.width;
  memcpy(row, rgba, static_cast<size_t>(std::clamp(count, 0, width)) * 4);
  return 0;
}

// Each channel goes through Clamp255 before it is stored.
int KitSetPixel(int pixelImage, int x, int y, int r, int g, int b, int a) {
  uint8_t* p = PixelAt(pixelImage, x, y);
  if (!p) return -1;
  int values[4] = {r, g, b, a};
  for (int c = 0; c < 4; ++c) p[c] = kit::Clamp255(values[c]);
  return 0;
}

// The pixel image stays as it was; the result is whatever handle AddPicture gives the picture made
// with the current KeyColour.
int KitImageFromPixels(int pixelImage) {
  const kit::PixelImage* image = kit::FindPixelImage(pixelImage);
  if (!image) return -1;
  const int picture = kit::AddPicture(kit::MakePicture(image->pixels, kit::KeyColour()));
  if (kit::g_tracing) [[unlikely]]
    kit::TraceNamePicture(picture, "made#%d(from %s)", kit::TraceNextMadePicture(),
                          kit::TracePixelImageName(pixelImage).c_str());
  return picture;
}

// 0 when Remove reports the handle was there.
int KitDeletePixelImage(int pixelImage) {
  return kit::PixelImages().Remove(pixelImage) ? 0 : -1;
}

namespace {
// The size and the rows straight on to the caller.
class CallbackSink : public kit::RowSink {
 public:
  using SizeCallback = bool (*)(void*, int, int);
  using RowCallback = void (*)(void*, int, const uint8_t*, int);
  // Begin keeps the width so that Row can pass it on; with no size callback any size is accepted,
  // and a size callback's false is Begin's result.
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

// The whole file is read before decoding, so the stamp is filled in even when the decode then
// fails. The row callback is required, the size callback is not.
int KitReadImageRows(const char* path, bool (*size)(void* context, int width, int height),
                     void (*row)(void* context, int y, const uint8_t* rgba, int width), void* context,
                     KitFileStamp* stamp) {
  std::vector<uint8_t> bytes;
  if (!path || !row || !kit::ReadWholeFile(kit::ResolvePath(path), bytes)) return -1;
  if (stamp) *stamp = {bytes.size(), kit::HashOfBytes(bytes)};
  CallbackSink sink(size, row, context);
  return kit::DecodeImage(bytes.data(), bytes.size(), sink) ? 0 : -1;
}

// The same stamp as KitReadImageRows gives, taken without decoding.
int KitStampPictureFile(const char* path, KitFileStamp* stamp) {
  std::vector<uint8_t> bytes;
  if (!path || !stamp || !kit::ReadWholeFile(kit::ResolvePath(path), bytes)) return -1;
  *stamp = {bytes.size(), kit::HashOfBytes(bytes)};
  return 0;
}

