// Picture files: PNG (libpng), JPEG (libjpeg) and BMP (SDL) read row by row as 8-bit
// RGBA with the exact values stored in the file, and 5-6-5 screens written as PNG.
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE and size_t

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cstring>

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
// Through SDL's reader (every depth, bit fields and run-length coding), converted to
// 8-bit RGBA. SDL sizes the picture by its header before reading the pixels, so the
// header's size is checked first.

// The width and height a BMP's header claims, from either the old 12-byte header
// (16-bit sizes) or the later ones.
bool BmpClaimedSize(const uint8_t* data, size_t size, long long& width, long long& height) {
  if (size < 26) return false;
  uint32_t headerSize = data[14] | data[15] << 8 | data[16] << 16 | uint32_t(data[17]) << 24;
  if (headerSize < 40) {
    width = data[18] | data[19] << 8;
    height = int16_t(data[20] | data[21] << 8);
  } else {
    width = int32_t(data[18] | data[19] << 8 | data[20] << 16 | uint32_t(data[21]) << 24);
    height = int32_t(data[22] | data[23] << 8 | data[24] << 16 | uint32_t(data[25]) << 24);
  }
  if (height < 0) height = -height;
  return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, RowSink& sink) {
  long long width = 0, height = 0;
  if (size > size_t(INT32_MAX) || !BmpClaimedSize(data, size, width, height) ||
      !SizeIsSane(width, height)) {
    return false;
  }
  SDL_Surface* read = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(size)), 1);
  if (read == nullptr) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(read);
  if (rgba == nullptr) return false;
  bool ok = sink.Begin(rgba->w, rgba->h);  // a fresh surface of plain pixels: no lock needed
  if (ok) {
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) sink.Row(y, pixels + static_cast<size_t>(y) * rgba->pitch);
  }
  SDL_FreeSurface(rgba);
  return ok;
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
  FILE* file = OpenRegularForReading(path, "rb");
  if (!file) return false;
  constexpr long long kFileLimit = kMaxPicturePixels * 4 + (1 << 20);
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  bool read = size >= 0 && size <= kFileLimit && std::fseek(file, 0, SEEK_SET) == 0;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return read;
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
