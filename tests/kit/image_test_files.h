// Tiny picture files written by the tests, and reading the back buffer.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace imagetest {

struct Rgba {
  uint8_t r, g, b, a = 255;
};

// A fresh folder for one test, made the game folder.
inline std::string MakeTempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("mirte_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  kit::SetDataDir(dir.string());
  return dir.string();
}

inline bool WritePng(const std::string& path, int w, int h, const std::vector<Rgba>& pixels) {
  std::vector<uint8_t> bytes;
  for (const Rgba& p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP of 8 (palette of the pixels' colours), 24 or 32 bits, bottom-up unless topDown.
inline bool WriteBmp(const std::string& path, int w, int h, const std::vector<Rgba>& pixels,
                     int bits, bool topDown = false) {
  std::vector<Rgba> palette;
  std::vector<uint8_t> index;
  if (bits == 8) {
    for (const Rgba& p : pixels) {
      size_t i = 0;
      while (i < palette.size() && memcmp(&palette[i], &p, 3) != 0) ++i;
      if (i == palette.size()) palette.push_back(p);
      index.push_back(static_cast<uint8_t>(i));
    }
  }
  size_t rowBytes = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
  size_t offset = 54 + palette.size() * 4;
  std::vector<uint8_t> out(offset + rowBytes * h, 0);
  out[0] = 'B', out[1] = 'M';
  Put32(out, 2, out.size());
  Put32(out, 10, offset);
  Put32(out, 14, 40);
  Put32(out, 18, w);
  Put32(out, 22, topDown ? -h : h);
  out[26] = 1, out[28] = bits;
  Put32(out, 46, palette.size());
  for (size_t i = 0; i < palette.size(); ++i) {
    out[54 + i * 4] = palette[i].b, out[55 + i * 4] = palette[i].g, out[56 + i * 4] = palette[i].r;
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* row = &out[offset + rowBytes * (topDown ? y : h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      const Rgba& p = pixels[y * w + x];
      if (bits == 8) row[x] = index[y * w + x];
      else {
        uint8_t* q = row + x * (bits / 8);
        q[0] = p.b, q[1] = p.g, q[2] = p.r;
      }
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), out.size());
  return static_cast<bool>(file);
}

inline bool WriteJpeg(const std::string& path, int w, int h, const std::vector<Rgba>& pixels) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(w * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba& p = pixels[y * w + x];
      row[x * 3] = p.r, row[x * 3 + 1] = p.g, row[x * 3 + 2] = p.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  fclose(file);
  return true;
}

inline uint16_t At(int x, int y) { return kit::BackBuffer()[y * kit::kScreenWidth + x]; }
inline unsigned Word(int r, int g, int b) { return KitGetColor(r, g, b); }

// The 8-bit channels of the back-buffer pixel, as the screen shows them.
inline Rgba ScreenRgb(int x, int y) {
  unsigned w = At(x, y);
  int r5 = (w >> 11) & 31, g6 = (w >> 5) & 63, b5 = w & 31;
  return {static_cast<uint8_t>((r5 << 3) | (r5 >> 2)), static_cast<uint8_t>((g6 << 2) | (g6 >> 4)),
          static_cast<uint8_t>((b5 << 3) | (b5 >> 2))};
}

// Pixels of the back buffer that are not black.
inline int CountLit() {
  int count = 0;
  for (int i = 0; i < kit::kScreenWidth * kit::kScreenHeight; ++i) count += kit::BackBuffer()[i] != 0;
  return count;
}

// A fresh kit for drawing tests.
inline void FreshKit() {
  kit::RenderReset();
  kit::ResetHandleNumbers();
}

// A headless window over the game folder `dir`; KitInit's result.
inline int StartHeadless(const std::string& dir) {
  kit::HostOptions host;
  host.headless = true;
  host.dataDir = dir;
  kit::Configure(host);
  return KitInit();
}

// A w x h picture of stripes of colour and of the key colour, written as a PNG file in
// `dir` and loaded by its name.
inline int LoadStripedPicture(const std::string& dir, const std::string& name, int w, int h) {
  std::vector<Rgba> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(y) * w + x] = (x / 9 + y / 5) % 4 == 0 ? Rgba{0, 123, 140, 255}
                                                           : Rgba{uint8_t(x * 5), uint8_t(y * 3), uint8_t(x ^ y), 255};
  if (!WritePng(dir + "/" + name, w, h, pixels)) return -1;
  return KitLoadImage(name.c_str());
}

// A w x h picture of one colour per pixel, loaded through a PNG file.
inline int LoadPicture(const std::string& dir, const std::string& name, int w, int h,
                       const std::vector<Rgba>& pixels) {
  std::string path = dir + "/" + name;
  if (!WritePng(path, w, h, pixels)) return -1;
  return KitLoadImage(path.c_str(), 0);
}

}  // namespace imagetest
