/*
 * Reads the game folder under MIRTE_GAME_DIR for the content tests. It lists areas from Data file
 * names, collects object rows, and parses the manifest once and caches it. It splits text into
 * tokens and lines, and decodes pictures to 8-bit RGB from PNG, through libpng, or from 24-bit
 * BMP.
 */
#include "content/game_folder.h"

#include <png.h>

#include <cctype>

#include "kit/kit_internal.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace content_test {

// Every game-folder path is MIRTE_GAME_DIR, a slash and the relative path, with no check that the
// file exists.
std::string GamePath(const std::string& relative) { return std::string(MIRTE_GAME_DIR) + "/" + relative; }

std::vector<std::pair<int, int>> GameFolderAreas() {
  std::set<std::pair<int, int>> areas;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(GamePath("Data"), error)) {
    int stage = 0, area = 0;
    char rest[8] = {};
    // All three conversions must succeed, so %1s needs at least one character after "tx":
    // "Stage2-3_Enemy.txt" yields (2, 3). The set sorts by stage then area and drops repeats.
    if (std::sscanf(entry.path().filename().string().c_str(), "Stage%d-%d_Enemy.tx%1s", &stage, &area, rest) == 3)
      areas.insert({stage, area});
  }
  return {areas.begin(), areas.end()};
}

std::vector<ObjectRowPlace> GameFolderObjectRows(int kind) {
  std::vector<ObjectRowPlace> out;
  for (const auto& [stage, area] : GameFolderAreas()) {
    std::ifstream in(GamePath("Data/Stage" + std::to_string(stage) + "-" + std::to_string(area) + "Object.txt"));
    std::string line;
    // A missing Object file fails this first getline and adds nothing. Rows whose first three
    // fields are not integers are skipped.
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::istringstream row(line);
      int k = -1, x = 0, y = 0;
      if (row >> k >> x >> y && k == kind) out.push_back({stage, area, x, y});
    }
  }
  return out;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

bool FileExists(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

const std::vector<ManifestLine>& ManifestLines() {
  // Parsed once per process on the first call; a missing manifest gives an empty list that stays
  // cached.
  static const std::vector<ManifestLine> lines = [] {
    std::vector<ManifestLine> out;
    std::string text;
    if (!ReadWhole(GamePath("manifest.txt"), text)) return out;
    for (const std::string& line : Lines(text)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> f;
      std::stringstream s(line);
      std::string field;
      while (std::getline(s, field, '\t')) f.push_back(field);
      if (f.size() < 9) continue;
      ManifestLine m;
      m.path = f[0];
      m.kind = f[1];
      m.width = std::stoi(f[2]);
      m.height = std::stoi(f[3]);
      m.frames = std::stoi(f[4]);
      m.key = f[5];
      m.rate = std::stoi(f[6]);
      m.millis = std::stoi(f[7]);
      m.purpose = f[8];
      if (f.size() > 9) m.look = f[9];
      out.push_back(m);
    }
    return out;
  }();
  return lines;
}

const ManifestLine* FindInManifest(const std::string& gamePath) {
  auto normal = [](const std::string& path) {
    std::string out;
    for (char c : path) out += c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    while (out.rfind("./", 0) == 0) out.erase(0, 2);
    return out;
  };
  // Only the game path goes through kit::SjisToUtf8. Both sides then have backslashes turned into
  // slashes, letters lowered and leading "./" removed. The returned pointer refers into the cached
  // manifest.
  std::string wanted = normal(kit::SjisToUtf8(gamePath.data(), gamePath.size()));
  for (const ManifestLine& m : ManifestLines())
    if (normal(m.path) == wanted) return &m;
  return nullptr;
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      // One CR before each LF is dropped and empty lines are kept, but nothing is added after a
      // final LF: "a\r\n\nb" gives a, an empty line, then b.
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

namespace {
uint32_t Be32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint8_t(b[at + 3]);
}
int32_t Le32(const std::string& b, size_t at) {
  return int32_t(uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16) |
                 (uint32_t(uint8_t(b[at + 3])) << 24));
}
}  // namespace

bool PictureSize(const std::string& path, int& width, int& height) {
  std::string b;
  if (!ReadWhole(path, b) || b.size() < 30) return false;
  // After the eight-byte PNG signature come the IHDR length and type, so width and height sit
  // big-endian at bytes 16 and 20. A BMP holds them little-endian at 18 and 22, where a negative
  // height means top-down rows.
  if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    width = int(Be32(b, 16));
    height = int(Be32(b, 20));
    return true;
  }
  if (b[0] == 'B' && b[1] == 'M') {
    width = Le32(b, 18);
    height = Le32(b, 22);
    if (height < 0) height = -height;
    return true;
  }
  return false;
}

bool Rgb8Picture::Solid(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

bool ReadPngRgb(const std::string& path, Rgb8Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // PNG_FORMAT_RGB makes libpng convert any colour type to three bytes per pixel; a row stride of
  // 0 means packed rows.
  image.format = PNG_FORMAT_RGB;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool ReadPictureRgb(const std::string& path, Rgb8Picture& out) {
  std::string b;
  if (!ReadWhole(path, b) || b.size() < 54) return false;
  // Anything not starting with BM goes to the PNG reader. Only 24-bit BMPs up to 4096 pixels each
  // way are read here.
  if (b[0] != 'B' || b[1] != 'M') return ReadPngRgb(path, out);
  const int32_t offset = Le32(b, 10), width = Le32(b, 18), height = Le32(b, 22);
  const int bits = uint8_t(b[28]) | (uint8_t(b[29]) << 8);
  if (bits != 24 || width <= 0 || height == 0 || width > 4096 || std::abs(height) > 4096) return false;
  // Rows are padded to four bytes: width 5 needs 15 bytes and takes 16.
  const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
  const int rows = std::abs(height);
  if (offset < 0 || b.size() < size_t(offset) + rowBytes * rows) return false;
  out.width = width;
  out.height = rows;
  out.rgb.resize(size_t(width) * rows * 3);
  for (int y = 0; y < rows; ++y) {
    // A positive height stores rows bottom-up, so output row y reads stored row rows-1-y. Bytes
    // come as blue, green, red, and 2-k reverses them.
    const size_t from = size_t(offset) + rowBytes * size_t(height > 0 ? rows - 1 - y : y);
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k) out.rgb[(size_t(y) * width + x) * 3 + k] = uint8_t(b[from + x * 3 + 2 - k]);
  }
  return true;
}

}  // namespace content_test
