// The pixels of a file's pictures that no draw has read for a while leave memory, and a
// later draw shows them as before; pictures drawn every frame keep what their draws read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/kit_host.h"
#include "kit/render_state.h"
#include "support/resident_memory.h"

namespace {

class IdlePixels : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("idle_pixels");
    ASSERT_EQ(imagetest::StartHeadless(dir_), 0);
  }
  void TearDown() override {
    KitSetScaleFilter(0);
    KitEnd();
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  static kit::PixelStore& Store(int picture) { return *kit::FindPicture(picture)->store(); }
  int Load(const std::string& name, int w, int h) { return imagetest::LoadStripedPicture(dir_, name, w, h); }
  // The sprite turned and shrunk, the map and the backdrop copied as they are.
  std::vector<uint16_t> Draw() {
    KitClearScreen();
    KitDrawImagePart(0, 0, 300, 200, 640, 480, map_, 1);
    KitDrawImage(10, 10, backdrop_, 1);
    KitSetScaleFilter(1);
    KitDrawImageRotated(400, 300, 0.25, 0.3, sprite_, 1);
    KitSetScaleFilter(0);
    return {kit::BackBuffer(), kit::BackBuffer() + 640 * 480};
  }
  std::string dir_;
  int map_ = -1, backdrop_ = -1, sprite_ = -1;
};

TEST_F(IdlePixels, PixelsNoDrawReadForAWhileLeaveAndComeBackTheSame) {
  map_ = Load("map.png", 1280, 1024);
  backdrop_ = Load("back.png", 320, 240);
  sprite_ = Load("sprite.png", 224, 360);
  const int shown = Load("shown.png", 200, 320);
  for (int picture : {map_, backdrop_, sprite_, shown}) ASSERT_GT(picture, 0);
  // Pictures enough for their leaving to show in the resident memory: 32 x 1.2 MB,
  // each drawn once (a picture's pixels are decoded at its first draw).
  std::vector<int> unused;
  for (int i = 0; i < 32; ++i) {
    unused.push_back(Load("unused" + std::to_string(i) + ".png", 640, 480));
    KitDrawImageRotated(320, 240, 1.0, 0.1, unused.back(), 1);  // reads the pixels alone
  }
  const std::vector<uint16_t> before = Draw();
  KitFlip();
  const long loaded = mirte_test::ResidentBytes();
  ASSERT_GT(loaded, 0);
  for (int frame = 0; frame < 20 * 60; ++frame) {
    KitDrawImage(0, 0, shown, 1);
    KitFlip();
  }
  EXPECT_FALSE(Store(shown).words.empty()) << "copied every frame: its screen words stay";
  EXPECT_TRUE(Store(shown).premul.empty()) << "which are all its copies read";
  for (int picture : {map_, backdrop_, sprite_, unused[0]}) {
    EXPECT_TRUE(Store(picture).premul.empty()) << picture;
    EXPECT_TRUE(Store(picture).words.empty()) << picture;
  }
  // About 42 MB left; at least 24 MiB must have gone back to the system.
  EXPECT_LT(mirte_test::ResidentBytes(), loaded - long{24 << 20});
  EXPECT_EQ(Draw(), before);
  EXPECT_TRUE(Store(map_).premul.empty()) << "the map comes back as its screen words";
}

// Scaled copies are kept for the draws that find them again, but those not drawn for a
// while give their memory back once the copies keep much, while a copy drawn every
// frame stays as it was made; a copy that went is made again the same.
TEST_F(IdlePixels, ScaledCopiesNotDrawnLatelyLeaveAndComeBackTheSame) {
  if (mirte_test::kResidentCountsShadow)
    GTEST_SKIP() << "ThreadSanitizer's shadow memory counts in the resident memory";
  // Copies of 770 x 700 (2 MiB each, in memory of their own) shrunk from 1100 x 1000.
  sprite_ = Load("sprite.png", 1100, 1000);
  ASSERT_GT(sprite_, 0);
  const int drawn = KitMakeImage(1100, 1000);
  ASSERT_GT(drawn, 0);
  auto shrink = [](int picture) {
    KitSetScaleFilter(1);
    KitDrawImageRotated(320, 240, 0.7, 0.0, picture, 1);
    KitSetScaleFilter(0);
  };
  KitClearScreen();
  shrink(sprite_);
  const std::vector<uint16_t> before(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  // 12 copies of pictures drawn once: 26 MiB.
  for (int i = 0; i < 12; ++i) {
    const int picture = KitMakeImage(1100, 1000);
    ASSERT_GT(picture, 0);
    shrink(picture);
  }
  shrink(drawn);
  const kit::Picture* copy = kit::FindPicture(drawn)->ScaledCopy(0.7, 0.7, true);
  ASSERT_NE(copy, nullptr);
  const uint32_t version = copy->store()->version;
  KitFlip();
  const long kept = mirte_test::ResidentBytes();
  ASSERT_GT(kept, 0);
  for (int frame = 0; frame < 3 * 60; ++frame) {
    shrink(drawn);
    KitFlip();
  }
  // At least 16 MiB of them must have gone back to the system.
  EXPECT_LT(mirte_test::ResidentBytes(), kept - long{16 << 20});
  EXPECT_EQ(kit::FindPicture(drawn)->ScaledCopy(0.7, 0.7, true), copy) << "drawn every frame: kept";
  EXPECT_EQ(copy->store()->version, version) << "and not made again";
  KitClearScreen();
  shrink(sprite_);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), kit::BackBuffer()));
}

}  // namespace
