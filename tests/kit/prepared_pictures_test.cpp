// A loaded picture's pixels are decoded at its first draw, or ahead of it on a worker
// when the game asks (KitPrepareImage); held pictures stay through the idle drop until
// their hold is released. Whenever the pixels come, a draw shows the same.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/render_state.h"

namespace {

using imagetest::Rgba;

class PreparedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("prepared_pictures");
  }
  void TearDown() override {
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  static kit::PixelStore& Store(int picture) { return *kit::FindPicture(picture)->store(); }
  static bool HasPixels(int picture) { return !Store(picture).premul.empty() || !Store(picture).words.empty(); }
  // Key-coloured, clear, translucent (unless asked not) and opaque pixels.
  static std::vector<Rgba> Pattern(int w, int h, bool translucent) {
    std::vector<Rgba> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba& p = pixels[size_t(y) * w + x];
        p = {uint8_t(x * 5 + y), uint8_t(y * 3), uint8_t(x ^ y), 255};
        if ((x / 7 + y / 5) % 4 == 0) p = {0, 123, 140, 255};
        if ((x / 11 + y / 3) % 9 == 0) p.a = 0;
        if (translucent && (x * y) % 23 == 4) p.a = 120;
      }
    return pixels;
  }
  int Load(const std::string& name, int w, int h, bool translucent = true) {
    if (!imagetest::WritePng(dir_ + "/" + name, w, h, Pattern(w, h, translucent))) return -1;
    return KitLoadImage((dir_ + "/" + name).c_str());
  }
  // A plain copy, one with half opacity and one turned and shrunk, over a pattern.
  static std::vector<uint16_t> Drawn(int picture) {
    KitClearScreen();
    for (int y = 0; y < 480; y += 16) KitDrawBox(0, y, 640, y + 8, KitGetColor(40, 90, 200), 1);
    KitDrawImage(0, 0, picture, 1);
    KitSetBlendMode(1, 128);
    KitDrawImage(200, 100, picture, 1);
    KitSetBlendMode(0, 255);
    KitSetScaleFilter(1);
    KitDrawImageRotated(400, 300, 0.3, 0.5, picture, 1);
    KitSetScaleFilter(0);
    return {kit::BackBuffer(), kit::BackBuffer() + 640 * 480};
  }
  static void Flips(int count) {
    for (int i = 0; i < count; ++i) kit::ImagesFrameEnd();
  }
  std::string dir_;
};

// Small and large (compact) pictures: nothing of their pixels is in memory after the
// load; the first draw decodes them and shows what a picture made from the same pixels
// in memory shows. A file that does not decode still fails at its load.
TEST_F(PreparedPictures, ALoadKeepsNoPixelsUntilTheFirstDraw) {
  const struct {
    const char* name;
    int width, height;
    bool translucent;
  } cases[] = {{"sprite.png", 180, 150, true}, {"map.png", 1100, 1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int loaded = Load(c.name, c.width, c.height, c.translucent);
    ASSERT_GT(loaded, 0);
    EXPECT_FALSE(HasPixels(loaded));
    int width = 0, height = 0;
    EXPECT_EQ(KitGetImageSize(loaded, &width, &height), 0);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);

    const std::vector<Rgba> pixels = Pattern(c.width, c.height, c.translucent);
    const int image = KitMakePixelImage(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      KitSetPixelRow(image, y, reinterpret_cast<const uint8_t*>(&pixels[size_t(y) * c.width]), c.width);
    const int inMemory = KitImageFromPixels(image);
    KitDeletePixelImage(image);
    EXPECT_EQ(Drawn(loaded), Drawn(inMemory));
    EXPECT_TRUE(HasPixels(loaded));
  }
  std::string bytes(100, 'x');
  std::ofstream(dir_ + "/cut.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << bytes;
  EXPECT_EQ(KitLoadImage((dir_ + "/cut.png").c_str()), -1);
}

// A prepared picture's pixels are taken in at a flip, before any draw; one drawn before
// the worker is done waits for it. Either draws as a picture decoded at its draw does.
TEST_F(PreparedPictures, APreparedPictureIsReadyAtTheNextFlipAndDrawsAsOneDecodedOnTheSpot) {
  for (const auto& [width, height] : {std::pair{180, 150}, std::pair{1100, 1000}}) {
    SCOPED_TRACE(width);
    const int onTheSpot = Load("spot" + std::to_string(width) + ".png", width, height, width < 1000);
    const int atFlip = Load("flip" + std::to_string(width) + ".png", width, height, width < 1000);
    const int atDraw = Load("draw" + std::to_string(width) + ".png", width, height, width < 1000);
    ASSERT_EQ(KitPrepareImage(atFlip, 0), 0);
    ASSERT_EQ(KitPrepareImage(atDraw, 0), 0);
    EXPECT_EQ(KitPrepareImage(atDraw, 0), 0) << "asked twice: one job";
    const std::vector<uint16_t> drawnAtDraw = Drawn(atDraw);
    kit::FinishDecodingAhead();
    Flips(1);
    EXPECT_TRUE(HasPixels(atFlip)) << "taken in at the flip";
    EXPECT_FALSE(HasPixels(onTheSpot));
    const std::vector<uint16_t> drawn = Drawn(onTheSpot);
    EXPECT_EQ(Drawn(atFlip), drawn);
    EXPECT_EQ(drawnAtDraw, drawn);
  }
}

// Pictures drawn once and then not for a while: the one held keeps its pixels through
// the idle drop, the other loses them; released, the held one loses them too, and
// prepared again, they are back at the next flip without a draw.
TEST_F(PreparedPictures, AHeldPictureStaysThroughTheIdleDropUntilItsHoldIsReleased) {
  const int held = Load("held.png", 200, 120), free = Load("free.png", 200, 120);
  const std::vector<uint16_t> first = Drawn(held);
  Drawn(free);
  ASSERT_EQ(KitPrepareImage(held, 3), 0);
  ASSERT_EQ(KitPrepareImage(held, 32), 0);  // under two holds
  Flips(700);
  EXPECT_FALSE(HasPixels(free));
  EXPECT_TRUE(HasPixels(held));
  EXPECT_EQ(KitReleaseImages(3), 0);
  Flips(700);
  EXPECT_TRUE(HasPixels(held)) << "still under hold 32";
  EXPECT_EQ(KitReleaseImages(32), 0);
  Flips(700);
  EXPECT_FALSE(HasPixels(held));

  ASSERT_EQ(KitPrepareImage(held, 0), 0);
  kit::FinishDecodingAhead();
  Flips(1);
  EXPECT_TRUE(HasPixels(held)) << "prepared again after the drop";
  EXPECT_EQ(Drawn(held), first);

  for (int hold : {-1, 33}) EXPECT_EQ(KitPrepareImage(held, hold), -1) << hold;
  for (int hold : {0, 33}) EXPECT_EQ(KitReleaseImages(hold), -1) << hold;
  EXPECT_EQ(KitPrepareImage(99999, 0), -1);
}

// A picture drawn as a plain copy before the idle drop comes back from a worker with its
// screen words made, so that its next plain copy builds nothing on the game thread, and
// so does an opaque picture (a backdrop) or a large one with clear pixels (a window)
// prepared before its first draw; a small one with see-through pixels only ever drawn
// turned (a character) comes back without them.
TEST_F(PreparedPictures, APlainCopyComesBackPreparedWithItsScreenWords) {
  std::vector<Rgba> sky(320u * 240u, Rgba{90, 140, 230, 255});
  ASSERT_TRUE(imagetest::WritePng(dir_ + "/sky.png", 320, 240, sky));
  const int backdrop = KitLoadImage((dir_ + "/sky.png").c_str());
  ASSERT_EQ(KitPrepareImage(backdrop, 0), 0);
  kit::FinishDecodingAhead();
  Flips(1);
  EXPECT_FALSE(Store(backdrop).words.empty()) << "opaque";
  const int window = Load("window.png", 520, 300, false);  // clear pixels, no translucent ones
  ASSERT_EQ(KitPrepareImage(window, 0), 0);
  kit::FinishDecodingAhead();
  Flips(1);
  EXPECT_FALSE(Store(window).words.empty()) << "large";

  const int plain = Load("plain.png", 300, 200, false), turned = Load("turned.png", 300, 200, false);
  KitDrawImage(0, 0, plain, 1);
  KitSetScaleFilter(1);
  KitDrawImageRotated(300, 200, 0.5, 0.3, turned, 1);
  KitSetScaleFilter(0);
  ASSERT_FALSE(Store(plain).words.empty());
  Flips(700);
  ASSERT_FALSE(HasPixels(plain));
  ASSERT_FALSE(HasPixels(turned));

  ASSERT_EQ(KitPrepareImage(plain, 0), 0);
  ASSERT_EQ(KitPrepareImage(turned, 0), 0);
  kit::FinishDecodingAhead();
  Flips(1);
  EXPECT_FALSE(Store(plain).words.empty());
  EXPECT_TRUE(Store(turned).words.empty());
}

// Loading bytes that were checked before does not check them again, but a file written
// anew is checked at its next load: broken, it fails; another picture, it has its size.
TEST_F(PreparedPictures, AFileWrittenAnewIsCheckedAgainAtItsNextLoad) {
  const std::string path = dir_ + "/again.png";
  int first = Load("again.png", 120, 80);
  ASSERT_GT(first, 0);
  KitDeleteImage(first);
  Flips(3);  // the store kept after its last picture went is gone
  int second = KitLoadImage(path.c_str());
  ASSERT_GT(second, 0) << "the same bytes again";
  KitDeleteImage(second);
  Flips(3);

  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(200, 'x');
  EXPECT_EQ(KitLoadImage(path.c_str()), -1);
  ASSERT_TRUE(imagetest::WritePng(path, 90, 60, Pattern(90, 60, true)));
  const int other = KitLoadImage(path.c_str());
  ASSERT_GT(other, 0);
  int width = 0, height = 0;
  KitGetImageSize(other, &width, &height);
  EXPECT_EQ(width, 90);
  EXPECT_EQ(height, 60);
}

// A picture drawn only as plain copies for a while keeps its screen words but gives its
// premultiplied pixels back; made ready, it has them again for a stretched draw to come.
TEST_F(PreparedPictures, APictureKeptOnlyAsScreenWordsGetsItsPixelsBack) {
  const int backdrop = Load("backdrop.png", 320, 240, false);
  for (int frame = 0; frame < 700; ++frame) {
    KitDrawImage(0, 0, backdrop, 1);
    Flips(1);
  }
  ASSERT_FALSE(Store(backdrop).words.empty());
  ASSERT_TRUE(Store(backdrop).premul.empty());
  ASSERT_EQ(KitPrepareImage(backdrop, 0), 0);
  kit::FinishDecodingAhead();
  Flips(1);
  EXPECT_FALSE(Store(backdrop).premul.empty());
}

}  // namespace
