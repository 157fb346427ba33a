// Picture files: PNG (libpng), JPEG (libjpeg) and BMP read row by row as 8-bit RGBA
// with the exact values stored in the file, and 5-6-5 screens written as PNG.
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE and size_t

#include <jpeglib.h>
#include <png.h>

#include <cstring>
#include <fstream>

#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

bool SizeIsSane(long long width, long long height) { return PictureSizeIsSane(width, height); }


// ---- PNG ---------------------------------------------------------------------

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadPngBytes(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated");
  memcpy(into, source->data + source->at, count);
  source->at += count;
}

void IgnorePngWarning(png_structp, png_const_charp) {}
void PngFailure(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool DecodePng(const uint8_t* data, size_t size, RowSink& sink) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailure,
                                           IgnorePngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  PngSource source{data, size, 0};
  PixelBuffer<uint8_t> whole;  // an interlaced file's pixels, filled over several passes
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadPngBytes);
#ifdef PNG_IGNORE_ADLER32
  // The chunks' own checksums still catch a damaged file; the second sum over the
  // compressed pixels would cost a fifth of the decoding.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (!SizeIsSane(width, height)) png_error(png, "size");
  // Everything becomes 8-bit RGBA without any colour correction.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "layout");
  if (!sink.Begin(width, height)) png_error(png, "refused");
  size_t rowBytes = static_cast<size_t>(width) * 4;
  if (passes > 1) {
    if (!whole.Allocate(rowBytes * height)) png_error(png, "memory");
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = whole.data() + y * rowBytes;
    png_read_image(png, rows.data());
    for (png_uint_32 y = 0; y < height; ++y) sink.Row(y, rows[y]);
  } else {
    if (!whole.Allocate(rowBytes)) png_error(png, "memory");
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, whole.data(), nullptr);
      sink.Row(y, whole.data());
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// ---- JPEG --------------------------------------------------------------------

struct JpegFailure {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void JpegExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

bool DecodeJpeg(const uint8_t* data, size_t size, RowSink& sink) {
  jpeg_decompress_struct cinfo;
  JpegFailure failure;
  cinfo.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JpegExit;
  failure.manager.output_message = JpegQuiet;
  std::vector<uint8_t> row, rgba;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (!SizeIsSane(cinfo.output_width, cinfo.output_height) || cinfo.output_components != 3 ||
      !sink.Begin(cinfo.output_width, cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  int width = cinfo.output_width;
  row.resize(static_cast<size_t>(width) * 3);
  rgba.assign(static_cast<size_t>(width) * 4, 255);
  while (cinfo.output_scanline < cinfo.output_height) {
    uint8_t* rowPointer = row.data();
    int y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &rowPointer, 1);
    for (int x = 0; x < width; ++x) memcpy(&rgba[x * 4], &row[x * 3], 3);
    sink.Row(y, rgba.data());
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// ---- BMP ---------------------------------------------------------------------
// Uncompressed 24- and 32-bit, bit-field 32-bit and 8-bit paletted files.

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// The 8-bit value of the bits of `mask` in `pixel`.
int MaskedChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 255;
  int shift = __builtin_ctz(mask);
  uint32_t max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

bool DecodeBmp(const uint8_t* data, size_t size, RowSink& sink) {
  if (size < 26) return false;
  uint32_t pixelOffset = Le(data + 10, 4);
  uint32_t headerSize = Le(data + 14, 4);
  if (headerSize < 12 || 14 + static_cast<size_t>(headerSize) > size) return false;
  bool core = headerSize < 40;  // the old 12-byte header: 16-bit sizes, 3-byte palette
  long long width, height;
  int bits;
  uint32_t compression = 0, paletteCount = 0;
  if (core) {
    width = Le(data + 18, 2);
    height = static_cast<int16_t>(Le(data + 20, 2));
    bits = Le(data + 24, 2);
  } else {
    width = static_cast<int32_t>(Le(data + 18, 4));
    height = static_cast<int32_t>(Le(data + 22, 4));
    bits = Le(data + 28, 2);
    compression = Le(data + 30, 4);
    paletteCount = Le(data + 46, 4);
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (!SizeIsSane(width, height)) return false;

  uint32_t masks[4] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0};
  if (compression == 3 && bits == 32) {
    size_t at = 14 + 40;  // the masks follow a 40-byte header, or are inside a longer one
    if (at + 12 > size) return false;
    for (int i = 0; i < 3; ++i) masks[i] = Le(data + at + i * 4, 4);
    if (headerSize >= 56) masks[3] = Le(data + at + 12, 4);
  } else if (compression != 0) {
    return false;
  }
  if (bits != 8 && bits != 24 && bits != 32) return false;

  uint8_t palette[256][3] = {};
  if (bits == 8) {
    int entryBytes = core ? 3 : 4;
    if (paletteCount == 0 || paletteCount > 256) paletteCount = 256;
    size_t at = 14 + headerSize;
    for (uint32_t i = 0; i < paletteCount && at + 3 <= size; ++i, at += entryBytes) {
      palette[i][0] = data[at + 2];
      palette[i][1] = data[at + 1];
      palette[i][2] = data[at];
    }
  }
  size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (pixelOffset > size || rowBytes * height > size - pixelOffset) return false;

  if (!sink.Begin(static_cast<int>(width), static_cast<int>(height))) return false;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * 4, 255);
  for (long long row = 0; row < height; ++row) {
    const uint8_t* from = data + pixelOffset + row * rowBytes;
    long long y = topDown ? row : height - 1 - row;
    uint8_t* to = rgba.data();
    for (long long x = 0; x < width; ++x, to += 4) {
      if (bits == 8) {
        memcpy(to, palette[from[x]], 3);
      } else if (bits == 24) {
        to[0] = from[x * 3 + 2];
        to[1] = from[x * 3 + 1];
        to[2] = from[x * 3];
      } else {
        uint32_t pixel = Le(from + x * 4, 4);
        for (int c = 0; c < 4; ++c) to[c] = static_cast<uint8_t>(MaskedChannel(pixel, masks[c]));
      }
    }
    sink.Row(static_cast<int>(y), rgba.data());
  }
  return true;
}

// The rows into one RGBA array.
class RgbaSink : public RowSink {
 public:
  explicit RgbaSink(RgbaPixels& out) : out_(out) {}
  bool Begin(int width, int height) override {
    out_.width = width;
    out_.height = height;
    return out_.rgba.Allocate(static_cast<size_t>(width) * height * 4);
  }
  void Row(int y, const uint8_t* rgba) override {
    memcpy(&out_.rgba[static_cast<size_t>(y) * out_.width * 4], rgba, out_.width * 4);
  }

 private:
  RgbaPixels& out_;
};

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, RowSink& sink) {
  if (!data) return false;
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) return DecodePng(data, size, sink);
  if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
    return DecodeJpeg(data, size, sink);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, sink);
  return false;
}

// A picture file whole; false when it cannot be read or is larger than any picture
// file of the largest size (its pixels uncompressed) could be.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  constexpr std::streamoff kFileLimit = kMaxPicturePixels * 4 + (1 << 20);
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kFileLimit) return false;
  bytes.resize(static_cast<size_t>(size));
  file.seekg(0);
  return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool DecodeImage(const uint8_t* data, size_t size, RgbaPixels& out) {
  RgbaSink sink(out);
  return DecodeImage(data, size, sink);
}

bool DecodeImageFile(const char* gamePath, RgbaPixels& out) {
  std::vector<uint8_t> bytes;
  return gamePath && ReadWholeFile(ResolvePath(gamePath), bytes) &&
         DecodeImage(bytes.data(), bytes.size(), out);
}

bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    int r, g, b;
    Unpack565(pixels[i], r, g, b);
    rgb[i * 3] = r;
    rgb[i * 3 + 1] = g;
    rgb[i * 3 + 2] = b;
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace kit
