// The generated game folder holds every file of its manifest, in the sizes and formats
// the game's logic relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "content/game_folder.h"

namespace {

using namespace content_test;

// Lowers ASCII letters one byte at a time; the cast to unsigned char keeps bytes above 127 out of
// the negative range that std::tolower does not accept, so multi-byte names pass through
// unchanged.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Linear search by exact, case-sensitive path; the pointer aims into the storage ManifestLines()
// returns, and nullptr means the path is not listed.
const ManifestLine* Find(const std::string& path) {
  for (const ManifestLine& m : ManifestLines())
    if (m.path == path) return &m;
  return nullptr;
}

TEST(ContentFolder, EveryManifestFileExistsWithItsPictureSize) {
  // A manifest that failed to load, or was cut short, would make every later loop pass trivially,
  // so the test stops here first.
  ASSERT_GT(ManifestLines().size(), 1000u) << "manifest.txt missing or short in " << MIRTE_GAME_DIR;
  std::set<std::string> lowerNames;
  for (const ManifestLine& m : ManifestLines()) {
    EXPECT_TRUE(FileExists(GamePath(m.path))) << m.path;
    // set::insert reports false for a lowered name already seen, so two paths that agree ignoring
    // case fail here: a case-insensitive file system would hold only one of them.
    EXPECT_TRUE(lowerNames.insert(Lower(m.path)).second) << "two files differ only by case: " << m.path;
    // Each manifest path must contain a dot; without one rfind yields npos and substr throws.
    std::string ext = Lower(m.path.substr(m.path.rfind('.')));
    // Only PNG and BMP pictures are measured; other picture extensions are checked only for
    // existence above.
    if (m.kind == "picture" && (ext == ".png" || ext == ".bmp")) {
      int w = 0, h = 0;
      ASSERT_TRUE(PictureSize(GamePath(m.path), w, h)) << m.path;
      EXPECT_EQ(w, m.width) << m.path;
      EXPECT_EQ(h, m.height) << m.path;
    }
  }
}

// A numbered series ends at its first missing number, so each must be exactly as long
// as its manifest says, without gaps and without a next number on disk.
TEST(ContentFolder, NothingInTheFolderIsOutsideTheManifest) {
  std::set<std::string> listed;
  for (const ManifestLine& m : ManifestLines()) listed.insert(m.path);
  size_t files = 0;
  // directory_iterator is not recursive, so only files directly inside these four folders are
  // counted.
  for (const char* folder : {"Graphic", "BGM", "SE", "Data"})
    for (const auto& entry : std::filesystem::directory_iterator(GamePath(folder))) {
      ++files;
      EXPECT_TRUE(listed.count(std::string(folder) + "/" + entry.path().filename().string())) << entry.path();
    }
  // Every file found is listed and listed paths are unique, so equal counts also mean no manifest
  // line lies outside these four folders.
  EXPECT_EQ(files, listed.size());
}

TEST(ContentFolder, GameSpelledNamesAreFoundInTheManifest) {
  EXPECT_NE(FindInManifest(".\\Graphic\\Kedama1.png"), nullptr);  // letter case differs on purpose
  EXPECT_NE(FindInManifest(".\\Graphic\\KedamaKing-Damage.png"), nullptr);
  EXPECT_NE(FindInManifest(".\\Graphic\\！.png"), nullptr);        // Shift-JIS in the game's code
  EXPECT_NE(FindInManifest(".\\Data\\Stage0-8Object.txt"), nullptr);
  EXPECT_NE(FindInManifest(".\\SE\\Cancel.ogg"), nullptr);
  EXPECT_EQ(FindInManifest(".\\Graphic\\Goriate-A4.png"), nullptr);
  EXPECT_EQ(FindInManifest(".\\Graphic\\Stage0-9.png"), nullptr);  // an area no exit reaches
}

TEST(ContentFolder, NumberedSeriesHaveExactlyTheirFrames) {
  std::map<std::string, std::set<int>> series;  // stem + extension -> numbers
  std::map<std::string, int> frames;
  for (const ManifestLine& m : ManifestLines()) {
    // Lines with one frame or none are single pictures, not members of a series.
    if (m.frames <= 1) continue;
    size_t dot = m.path.rfind('.');
    size_t digits = dot;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(m.path[digits - 1]))) --digits;
    // At least one digit must precede the dot, or the line cannot be placed in a series.
    ASSERT_LT(digits, dot) << m.path;
    // "Graphic/Bakuhatsu3.png" gives the key "Graphic/Bakuhatsu#.png" and the number 3.
    std::string key = m.path.substr(0, digits) + "#" + m.path.substr(dot);
    series[key].insert(std::stoi(m.path.substr(digits, dot - digits)));
    // The last line of a series sets its expected length, so every line of one series should state
    // the same frame count.
    frames[key] = m.frames;
  }
  ASSERT_FALSE(series.empty());
  for (const auto& [key, numbers] : series) {
    EXPECT_EQ(int(numbers.size()), frames[key]) << key;
    // The set holds distinct numbers, so its span equals its size only without gaps: {1,2,4} spans
    // 4 but holds 3.
    EXPECT_EQ(*numbers.rbegin() - *numbers.begin() + 1, int(numbers.size())) << key << " has a gap";
    std::string next = key;
    // With the key "Graphic/Bakuhatsu#.png" and a highest number of 8, this probes
    // "Graphic/Bakuhatsu9.png".
    next.replace(next.find('#'), 1, std::to_string(*numbers.rbegin() + 1));
    EXPECT_FALSE(FileExists(GamePath(next))) << next << " would lengthen the series";
  }
}

TEST(ContentFolder, PictureSizesTheLogicDependsOn) {
  struct Case {
    const char* path;
    int w, h;
  };
  const Case cases[] = {
      {"Graphic/Mirte-Default1.png", 224, 360},  // collision half extents 14 x 45
      {"Graphic/PushBlock.png", 200, 200},       // probe box from the picture
      {"Graphic/BigBlockN.png", 460, 460},       // hammer test uses w/4 = 115
      {"Graphic/BigBlockS.png", 460, 460},
      {"Graphic/Dokan.png", 200, 400},
      {"Graphic/Frame.bmp", 24, 168},            // seven 24x24 tiles
      {"Graphic/Baku.BMP", 768, 192},            // 16 frames of 96x96
      {"Graphic/Title.png", 640, 480},
      {"Graphic/Back01.png", 640, 480},
      {"Graphic/PazuruBack.png", 640, 480},
      {"Graphic/MenuFrame.png", 640, 450},
      {"Graphic/Blind.png", 120, 120},
      {"Graphic/Iku-HouseDoor.png", 106, 116},   // doors are drawn at full size
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(GamePath(c.path), w, h)) << c.path;
    EXPECT_EQ(w, c.w) << c.path;
    EXPECT_EQ(h, c.h) << c.path;
  }
  int w = 0, h = 0;
  ASSERT_TRUE(PictureSize(GamePath("Graphic/Effect-Fujou.png"), w, h));
  EXPECT_GE(h, 164);  // a shorter curtain never judges an enemy
  EXPECT_FALSE(FileExists(GamePath("Graphic/Goriate-A4.png")));  // A5 and A6 are appended after A1..A3
  EXPECT_TRUE(FileExists(GamePath("Graphic/\xEF\xBC\x81.png")));
  EXPECT_TRUE(FileExists(GamePath("Graphic/\xEF\xBC\x9F.png")));
}

TEST(ContentFolder, KeyColoursFollowThePicture) {
  const std::map<std::string, std::string> special = {
      {"Graphic/Back01.png", "0,91,103"},       {"Graphic/Shanhai-Raser1.png", "237,157,189"},
      {"Graphic/Shanhai-Raser2.png", "237,157,189"}, {"Graphic/Frame.bmp", "255,194,14"},
      {"Graphic/Baku.BMP", "255,194,14"},       {"Graphic/Mirte-Default1.png", "0,123,140"}};
  for (const auto& [path, key] : special) {
    const ManifestLine* m = Find(path);
    ASSERT_NE(m, nullptr) << path;
    EXPECT_EQ(m->key, key) << path;
  }
  // A character picture has the key colour around its shape and none near it inside.
  Rgb8Picture p;
  ASSERT_TRUE(ReadPngRgb(GamePath("Graphic/Mirte-Default1.png"), p));
  // Pixels are row-major with three bytes each; the returned pointer addresses the pixel's red
  // byte.
  auto at = [&p](int x, int y) { return &p.rgb[(size_t(y) * p.width + x) * 3]; };
  EXPECT_EQ(at(0, 0)[0], 0);
  EXPECT_EQ(at(0, 0)[1], 123);
  EXPECT_EQ(at(0, 0)[2], 140);
  int nearKey = 0;
  // Samples the middle half of the rows and the middle third of the columns, where the figure's
  // body lies.
  for (int y = p.height / 4; y < p.height * 3 / 4; ++y)
    for (int x = p.width / 3; x < p.width * 2 / 3; ++x) {
      const uint8_t* c = at(x, y);
      // The key (0,123,140) packs to 0, 30, 17; a pixel (5,121,143) packs to the same fields and
      // is counted.
      if (c[0] >> 3 == 0 && c[1] >> 2 == 123 >> 2 && c[2] >> 3 == 140 >> 3) ++nearKey;  // 565-packed like the key
    }
  EXPECT_EQ(nearKey, 0);
}

// Little-endian: reading from the highest byte down leaves b[at] in the low byte, so the bytes
// 0x22, 0x56 give 0x5622 = 22050. The caller keeps at + bytes within b.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
  return v;
}

// The sample rate of the first MPEG audio frame, or 0.
int Mp3Rate(const std::string& b) {
  // Looks only in the first 8192 bytes for a frame sync, an 0xFF byte followed by a byte with its
  // top three bits set; i + 4 < size keeps b[i + 2] readable.
  for (size_t i = 0; i + 4 < b.size() && i < 8192; ++i) {
    if (uint8_t(b[i]) != 0xFF || (uint8_t(b[i + 1]) & 0xE0) != 0xE0) continue;
    int version = (uint8_t(b[i + 1]) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int index = (uint8_t(b[i + 2]) >> 2) & 3;
    static const int kBase[3] = {44100, 48000, 32000};
    // Index 3 and version 1 are reserved values, so such a match is taken as stray data and the
    // search goes on.
    if (index == 3 || version == 1) continue;
    // Version 2 with index 0 gives 44100 / 2 = 22050; version 0 with index 1 gives 48000 / 4 =
    // 12000.
    return version == 3 ? kBase[index] : version == 2 ? kBase[index] / 2 : kBase[index] / 4;
  }
  return 0;
}

TEST(ContentFolder, SoundsAreRealAudioAtTheRatesTheGameUses) {
  int wavs = 0, oggs = 0, mp3s = 0;
  for (const ManifestLine& m : ManifestLines()) {
    if (m.kind != "sound" && m.kind != "music") continue;
    std::string b;
    ASSERT_TRUE(ReadWhole(GamePath(m.path), b)) << m.path;
    std::string ext = Lower(m.path.substr(m.path.rfind('.')));
    if (ext == ".wav") {
      ++wavs;
      ASSERT_GT(b.size(), 44u) << m.path;
      EXPECT_EQ(b.compare(0, 4, "RIFF"), 0) << m.path;
      // These offsets follow the canonical 44-byte header, where the fmt chunk comes straight
      // after "RIFF…WAVE": format at 20, sample rate at 24, bits per sample at 34.
      EXPECT_EQ(Le(b, 20, 2), 1u) << m.path;   // PCM
      EXPECT_EQ(Le(b, 34, 2), 16u) << m.path;  // 16-bit
      EXPECT_EQ(int(Le(b, 24, 4)), m.rate) << m.path;
    } else if (ext == ".ogg") {
      ++oggs;
      EXPECT_EQ(b.compare(0, 4, "OggS"), 0) << m.path;
      EXPECT_NE(b.find("vorbis"), std::string::npos) << m.path;
    } else {
      ++mp3s;
      EXPECT_EQ(Mp3Rate(b), m.rate) << m.path;
    }
  }
  // The three counts together fix the number of sound and music lines at 105.
  EXPECT_EQ(oggs, 2);
  EXPECT_EQ(mp3s, 27);
  EXPECT_EQ(wavs, 76);
  std::string b;
  ASSERT_TRUE(ReadWhole(GamePath("BGM/Victory.mp3"), b));
  EXPECT_EQ(Mp3Rate(b), 48000);
  ASSERT_TRUE(ReadWhole(GamePath("SE/DrillCharge.wav"), b));
  EXPECT_EQ(Le(b, 24, 4), 22050u);
  for (const char* blocking : {"BGM/Rest.mp3", "BGM/nakama.mp3"}) {
    const ManifestLine* m = Find(blocking);
    ASSERT_NE(m, nullptr);
    EXPECT_LE(m->millis, 1500) << blocking << " holds the game while it plays";
  }
}

}  // namespace
