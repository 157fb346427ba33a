// Pictures decoded ahead on a worker thread: a load takes them only for the same file,
// unchanged, under the same key colour, and what it takes is what a load on the spot
// decodes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/render_state.h"

namespace {

using imagetest::Rgba;

constexpr Rgba kKeyA{0, 123, 140}, kKeyB{255, 0, 255};

// Pixels of both key colours, clear, translucent and opaque ones.
std::vector<Rgba> Pattern(int width, int height, int seed, bool translucent = true) {
  std::vector<Rgba> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgba& p = pixels[size_t(y) * width + x];
      p = {uint8_t(x * 5 + seed), uint8_t(y * 3 + x), uint8_t(seed * 7 + y), 255};
      if ((x + y) % 9 == 0) p = kKeyA;
      if ((x * 3 + y) % 11 == 0) p = kKeyB;
      if ((x + 2 * y) % 13 == 0) p.a = 0;
      if (translucent && (x * y) % 17 == 5) p.a = 100;
    }
  return pixels;
}

// What a load of a picture holds, copied out, so that the store itself can go (a
// store still held would be handed to the next load of its file as it is).
struct Snapshot {
  int width = 0, height = 0;
  std::vector<uint32_t> premul, plain;
  std::vector<uint16_t> words;
  std::vector<uint32_t> runs, rowRuns;
  bool hasAlpha = false, binaryAlpha = false;
  uint32_t clearColour = 0;
  bool wordsAtLoad = false;  // the load found its screen words made already
  bool operator==(const Snapshot& o) const {
    return width == o.width && height == o.height && premul == o.premul && plain == o.plain && words == o.words &&
           runs == o.runs && rowRuns == o.rowRuns && hasAlpha == o.hasAlpha && binaryAlpha == o.binaryAlpha &&
           clearColour == o.clearColour;
  }
};

class DecodeAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("decode_ahead");
  }
  void TearDown() override {
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, int width, int height, const std::vector<Rgba>& pixels) {
    ASSERT_TRUE(imagetest::WritePng(dir_ + "/" + name, width, height, pixels));
  }
  // A load of `name` under `key` (decoded on the spot, or taken from what was decoded
  // ahead), its screen words and pixels made; the picture goes after.
  static Snapshot Load(const std::string& name, Rgba key) {
    KitSetTransparentColor(key.r, key.g, key.b);
    const int picture = KitLoadImage(name.c_str());
    Snapshot shot;
    if (picture <= 0) return shot;
    {
      kit::PixelStore& store = *kit::FindPicture(picture)->store();
      shot.wordsAtLoad = !store.words.empty();
      store.BuildWords();
      store.EnsurePixels();
      auto copy = [](const auto& from, auto& to) { to.assign(from.data(), from.data() + from.size()); };
      shot.width = store.width, shot.height = store.height;
      copy(store.premul, shot.premul);
      copy(store.plain, shot.plain);
      copy(store.words, shot.words);
      shot.runs = store.runs, shot.rowRuns = store.rowRuns;
      shot.hasAlpha = store.hasAlpha, shot.binaryAlpha = store.binaryAlpha, shot.clearColour = store.clearColour;
    }
    KitDeleteImage(picture);
    // The file's pixels go (a file's are kept a few flips after its last picture went):
    // the next load decodes them or takes them from ahead afresh.
    const uint8_t colour[3] = {key.r, key.g, key.b};
    const std::string file = kit::LoadedFileKey(kit::ResolvePath(name.c_str()), colour);
    for (int flips = 0; flips < 100 && kit::FileHeld(file); ++flips) kit::ImagesFrameEnd();
    EXPECT_FALSE(kit::FileHeld(file));
    return shot;
  }
  static void Ahead(const std::string& name, Rgba key) {
    ASSERT_EQ(KitDecodeAhead(name.c_str(), key.r, key.g, key.b), 0);
  }
  std::string dir_;
};

// Small and large (held in the compact form) pictures, with and without translucent
// pixels, under either key colour: the picture taken from ahead is the picture decoded
// on the spot, and it was taken (its screen words were made on the worker).
TEST_F(DecodeAhead, APictureDecodedAheadIsThePictureDecodedOnTheSpot) {
  const struct {
    const char* name;
    int width, height;
    bool translucent;
    Rgba key;
  } cases[] = {
      {"small.png", 97, 61, true, kKeyA},
      {"small_b.png", 97, 61, true, kKeyB},
      {"opaque_keyed.png", 150, 40, false, kKeyA},
      {"large.png", 1100, 1000, false, kKeyA},
      {"large_translucent.png", 1100, 1000, true, kKeyB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.width, c.height, Pattern(c.width, c.height, c.width, c.translucent));
    const Snapshot onTheSpot = Load(c.name, c.key);
    Ahead(c.name, c.key);
    const Snapshot ahead = Load(c.name, c.key);
    EXPECT_FALSE(onTheSpot.premul.empty());
    EXPECT_TRUE(ahead == onTheSpot);
    EXPECT_TRUE(ahead.wordsAtLoad) << "taken from what was decoded ahead";
  }
}

// What was decoded ahead is not taken by a load of another file, of the file under
// another key colour, or of the file written anew since; each of those loads gets what
// a load on the spot gets.
TEST_F(DecodeAhead, NothingDecodedAheadIsHandedOutForAnotherFileKeyColourOrContents) {
  Write("a.png", 80, 50, Pattern(80, 50, 1));
  Write("b.png", 80, 50, Pattern(80, 50, 2));
  Write("c.png", 80, 50, Pattern(80, 50, 3));
  const Snapshot a = Load("a.png", kKeyA), aUnderB = Load("a.png", kKeyB), b = Load("b.png", kKeyA),
                 c = Load("c.png", kKeyA);
  ASSERT_FALSE(a == aUnderB) << "the two key colours give different pictures";

  Ahead("a.png", kKeyA);
  const Snapshot other = Load("b.png", kKeyA);
  EXPECT_TRUE(other == b) << "another file";
  EXPECT_FALSE(other.wordsAtLoad);

  const Snapshot otherKey = Load("a.png", kKeyB);
  EXPECT_TRUE(otherKey == aUnderB) << "another key colour";
  EXPECT_FALSE(otherKey.wordsAtLoad);

  // Decoded before the file was written anew.
  KitDropDecodedAhead();
  Ahead("a.png", kKeyA);
  kit::FinishDecodingAhead();
  Write("a.png", 80, 50, Pattern(80, 50, 3));
  const Snapshot rewritten = Load("a.png", kKeyA);
  EXPECT_TRUE(rewritten == c) << "the file written anew";

  // A file that no longer decodes is not loaded from what was decoded before.
  Ahead("a.png", kKeyA);
  std::ofstream(dir_ + "/a.png", std::ios::binary | std::ios::trunc) << "not a picture";
  KitSetTransparentColor(kKeyA.r, kKeyA.g, kKeyA.b);
  EXPECT_EQ(KitLoadImage("a.png"), -1);
}

// Decoding ahead what is never loaded, or a missing file, changes nothing a load sees.
TEST_F(DecodeAhead, DroppedOrMissingFilesDecodedAheadLeaveLoadsAsTheyWere) {
  Write("a.png", 40, 30, Pattern(40, 30, 4));
  const Snapshot onTheSpot = Load("a.png", kKeyA);
  Ahead("gone.png", kKeyA);
  KitSetTransparentColor(kKeyA.r, kKeyA.g, kKeyA.b);
  EXPECT_EQ(KitLoadImage("gone.png"), -1);
  Ahead("a.png", kKeyA);
  KitDropDecodedAhead();
  const Snapshot afterDrop = Load("a.png", kKeyA);
  EXPECT_FALSE(afterDrop.wordsAtLoad) << "decoded on the spot: the dropped one was not taken";
  EXPECT_TRUE(afterDrop == onTheSpot);
  EXPECT_EQ(KitDecodeAhead(nullptr, 0, 0, 0), -1);
}

}  // namespace
