// Large pictures (the maps of the areas) are held in their compact form: screen words
// and runs of opaque pixels, their premultiplied pixels decoded again only for a draw
// that needs them. Every draw shows what the same pixels held whole show.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/kit_host.h"
#include "kit/render_state.h"
#include "support/resident_memory.h"

namespace {

using imagetest::Rgba;

constexpr int kWidth = 1280, kHeight = 1024;  // large enough for the compact form

class CompactPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("compact_pictures");
  }
  void TearDown() override {
    KitSetBlendMode(0, 255);
    KitSetDrawBrightness(255, 255, 255);
    KitSetScaleFilter(0);
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  static kit::PixelStore& Store(int picture) { return *kit::FindPicture(picture)->store(); }
  // The same pixels loaded from a file and made from pixels in memory (held whole).
  void LoadBoth(const std::vector<Rgba>& pixels) {
    ASSERT_TRUE(imagetest::WritePng(dir_ + "/map.png", kWidth, kHeight, pixels));
    fromFile_ = KitLoadImage("map.png");
    const int image = KitMakePixelImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      KitSetPixelRow(image, y, reinterpret_cast<const uint8_t*>(&pixels[size_t(y) * kWidth]), kWidth);
    whole_ = KitImageFromPixels(image);
    KitDeletePixelImage(image);
    ASSERT_GT(fromFile_, 0);
    ASSERT_GT(whole_, 0);
  }
  static std::vector<uint16_t> Screen() { return {kit::BackBuffer(), kit::BackBuffer() + 640 * 480}; }
  // What one draw of each picture shows on a screen of a pattern.
  template <typename Draw>
  void ExpectSameDraw(const char* what, Draw draw) {
    std::vector<uint16_t> shown[2];
    for (int i = 0; i < 2; ++i) {
      KitClearScreen();
      for (int y = 0; y < 480; y += 16) KitDrawBox(0, y, 640, y + 8, KitGetColor(40, 90, 200), 1);
      draw(i == 0 ? fromFile_ : whole_);
      shown[i] = Screen();
    }
    EXPECT_TRUE(shown[0] == shown[1]) << what;
  }
  std::string dir_;
  int fromFile_ = -1, whole_ = -1;
};

// Colours whose low bits the screen words drop, key-coloured and clear pixels.
std::vector<Rgba> MapPixels(bool translucent) {
  std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgba& p = pixels[size_t(y) * kWidth + x];
      p = {uint8_t(x * 7 + y), uint8_t(x ^ y), uint8_t(y * 3 + 1), 255};
      if ((x / 13 + y / 7) % 5 == 0) p = {0, 123, 140, 255};  // the key colour
      if ((x / 29 + y / 11) % 7 == 0) p.a = 0;                // clear, in its own colour
    }
  if (translucent) pixels[size_t(500) * kWidth + 600].a = 99;
  return pixels;
}

TEST_F(CompactPictures, EveryKindOfDrawShowsWhatTheWholePixelsShow) {
  LoadBoth(MapPixels(false));
  ExpectSameDraw("part, keyed", [](int p) { KitDrawImagePart(0, 0, 333, 250, 640, 480, p, 1); });
  EXPECT_TRUE(Store(fromFile_).premul.empty()) << "held as screen words only";
  EXPECT_FALSE(Store(fromFile_).words.empty());
  ExpectSameDraw("part, opaque", [](int p) { KitDrawImagePart(0, 0, 17, 900, 640, 480, p, 0); });
  ExpectSameDraw("under a brightness", [](int p) {
    KitSetDrawBrightness(200, 120, 60);
    KitDrawImage(-40, -30, p, 1);
    KitSetDrawBrightness(255, 255, 255);
  });
  EXPECT_TRUE(Store(fromFile_).premul.empty()) << "plain copies need no more than the words";
  ExpectSameDraw("mirrored", [](int p) { KitDrawImagePart(5, 5, 100, 100, 600, 400, p, 1, 1); });
  ExpectSameDraw("half see-through", [](int p) {
    KitSetBlendMode(1, 128);
    KitDrawImage(-300, -200, p, 1);
    KitSetBlendMode(0, 255);
  });
  ExpectSameDraw("turned and shrunk", [](int p) {
    KitSetScaleFilter(1);
    KitDrawImageRotated(320, 240, 0.3, 0.5, p, 1);
    KitSetScaleFilter(0);
  });
  ExpectSameDraw("stretched", [](int p) { KitDrawImageStretched(10, 10, 630, 470, p, 1); });
  EXPECT_FALSE(Store(fromFile_).premul.empty()) << "decoded again for the blended draws";
}

TEST_F(CompactPictures, ATranslucentPixelKeepsTheWholePixels) {
  LoadBoth(MapPixels(true));
  ExpectSameDraw("part, keyed", [](int p) { KitDrawImagePart(0, 0, 400, 300, 640, 480, p, 1); });
  EXPECT_FALSE(Store(fromFile_).premul.empty());
  ExpectSameDraw("opaque", [](int p) { KitDrawImage(-500, -400, p, 0); });
}

TEST_F(CompactPictures, ACaptureIntoACompactPictureWritesItsOwnCopy) {
  LoadBoth(MapPixels(false));
  const int other = KitLoadImage("map.png");
  KitDrawBox(0, 0, 640, 480, KitGetColor(0, 255, 0), 1);
  ASSERT_EQ(KitCaptureScreen(0, 0, 64, 64, fromFile_), 0);
  ExpectSameDraw("the other load", [&](int p) { KitDrawImage(0, 0, p == fromFile_ ? other : p, 1); });
  KitClearScreen();
  KitDrawImage(0, 0, fromFile_, 1);
  EXPECT_EQ(imagetest::At(10, 10), KitGetColor(0, 255, 0));
}

// The far layer of an area (1600 x 480) is held as its screen words alone as well.
TEST_F(CompactPictures, AnAreasFarLayerIsHeldAsScreenWordsAlone) {
  std::vector<Rgba> pixels(size_t(1600) * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 1600; ++x)
      pixels[size_t(y) * 1600 + x] = (x / 40 + y / 30) % 3 ? Rgba{uint8_t(x), uint8_t(y), 90, 255} : Rgba{0, 123, 140, 255};
  ASSERT_TRUE(imagetest::WritePng(dir_ + "/far.png", 1600, 480, pixels));
  const int far = KitLoadImage("far.png");
  ASSERT_GT(far, 0);
  KitClearScreen();
  KitDrawImagePart(0, 0, 500, 0, 640, 480, far, 1);
  EXPECT_TRUE(Store(far).premul.empty());
  EXPECT_FALSE(Store(far).words.empty());
  EXPECT_EQ(imagetest::At(0, 0), KitGetColor(0, 0, 0)) << "(500, 0) is of the key colour";
  EXPECT_EQ(imagetest::At(140, 10), KitGetColor(640 & 255, 10, 90));
}

// The words of a large map with clear pixels hold its opaque pixels alone (the rest
// of the map is never touched); a draw without transparency, which shows the clear
// pixels' own colours, finds them all again.
TEST_F(CompactPictures, AMapsWordsHoldItsOpaquePixelsAlone) {
  LoadBoth(MapPixels(false));
  ExpectSameDraw("part, keyed", [](int p) { KitDrawImagePart(0, 0, 333, 250, 640, 480, p, 1); });
  const kit::PixelStore& store = Store(fromFile_);
  size_t opaque = 0;
  for (size_t r = 0; r + 1 < store.runs.size(); r += 2) opaque += store.runs[r + 1] - store.runs[r];
  EXPECT_GT(opaque, size_t(kWidth) * kHeight / 2);
  EXPECT_EQ(store.words.size(), opaque);
  ExpectSameDraw("part, opaque", [](int p) { KitDrawImagePart(0, 0, 17, 900, 640, 480, p, 0); });
  EXPECT_EQ(store.words.size(), size_t(kWidth) * kHeight);
  EXPECT_TRUE(store.premul.empty());
  ExpectSameDraw("keyed again", [](int p) { KitDrawImage(-200, -100, p, 1); });
}

TEST_F(CompactPictures, ALargeMapTakesTheRoomOfItsScreenWords) {
  if (mirte_test::kResidentCountsShadow)
    GTEST_SKIP() << "ThreadSanitizer's shadow memory counts in the resident memory";
  // 2048 x 2048: 8 MiB of screen words where the premultiplied pixels would add 16.
  std::vector<Rgba> pixels(size_t(2048) * 2048, {0, 123, 140, 255});
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x)
      if ((x / 64 + y / 64) % 2) pixels[size_t(y) * 2048 + x] = {uint8_t(x), 200, uint8_t(y >> 3), 255};
  ASSERT_TRUE(imagetest::WritePng(dir_ + "/large.png", 2048, 2048, pixels));
  pixels = {};
  const long before = mirte_test::ResidentBytes();
  ASSERT_GT(before, 0);
  const int map = KitLoadImage("large.png");
  ASSERT_GT(map, 0);
  KitDrawImage(0, 0, map, 1);
  EXPECT_LT(mirte_test::ResidentBytes() - before, long{12} << 20);
}

}  // namespace
