// Loads of one file share one set of pixels; what each load shows stays its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "kit/image_test_files.h"
#include "kit/kit_host.h"
#include "kit/render_state.h"
#include "support/resident_memory.h"

namespace {

using imagetest::At;
using imagetest::Rgba;

class PictureSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("picture_sharing");
  }
  void TearDown() override {
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static const kit::PixelStore* Store(int picture) {
    const kit::Picture* found = kit::FindPicture(picture);
    return found ? found->store().get() : nullptr;
  }
  std::string dir_;
};

const Rgba kRed = {255, 0, 0}, kKey = {0, 123, 140}, kBlue = {0, 0, 255};

// An interlaced PNG, which the decoder reads whole rather than row by row.
bool WriteInterlacedPng(const std::string& path, int w, int h, const std::vector<Rgba>& pixels) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(const_cast<Rgba*>(&pixels[y * w]));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  fclose(file);
  return true;
}

TEST_F(PictureSharing, LoadsOfOneFileShareItsPixelsUntilTheLastGoes) {
  ASSERT_TRUE(imagetest::WritePng(Path("a.png"), 2, 1, {kRed, kKey}));
  int first = KitLoadImage("a.png"), second = KitLoadImage("a.png");
  ASSERT_GT(first, 0);
  ASSERT_NE(first, second);
  EXPECT_EQ(Store(first), Store(second));
  KitSetTransparentColor(255, 0, 0);  // another key colour: other pixels
  int otherKey = KitLoadImage("a.png");
  EXPECT_NE(Store(otherKey), Store(first));
  KitSetTransparentColor(0, 123, 140);

  // Deleted and loaded again in one frame (as an area change does): the same pixels.
  const kit::PixelStore* shared = Store(first);
  KitDeleteImage(first);
  KitDeleteAllImages();
  int again = KitLoadImage("a.png");
  EXPECT_EQ(Store(again), shared);
  KitDrawImage(0, 0, again, 1);
  EXPECT_EQ(At(0, 0), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(1, 0), 0);
}

using mirte_test::ResidentBytes;

// An area's pictures deleted, as an area change does: kept to the flip for a load of
// the same files, then their pages go back to the system.
TEST_F(PictureSharing, ThePixelsOfDeletedPicturesLeaveTheProcessWithinTwoFlips) {
  kit::HostOptions host;
  host.headless = true;
  host.dataDir = dir_;
  kit::Configure(host);
  ASSERT_EQ(KitInit(), 0);
  constexpr int kPictures = 24;  // 24 x 1.2 MB
  // "p0.png"...: the number appended, as GCC 12 misreads a one-letter literal put in
  // front of a new string (-Wrestrict).
  const auto name = [](int i) {
    std::string file = "p";
    file += std::to_string(i) + ".png";
    return file;
  };
  for (int i = 0; i < kPictures; ++i)
    ASSERT_TRUE(imagetest::WritePng(Path(name(i)), 640, 480, std::vector<Rgba>(640 * 480, {uint8_t(i), 9, 9})));
  std::vector<int> pictures;
  for (int i = 0; i < kPictures; ++i) pictures.push_back(KitLoadImage(name(i).c_str()));
  for (int picture : pictures) ASSERT_GT(picture, 0);
  // Each drawn once: a picture's pixels are decoded at its first draw.
  for (int picture : pictures) KitDrawImageRotated(320, 240, 1.0, 0.1, picture, 1);
  KitFlip();
  const long loaded = ResidentBytes();
  ASSERT_GT(loaded, 0);
  const kit::PixelStore* first = Store(pictures[0]);
  for (int picture : pictures) KitDeleteImage(picture);
  KitFlip();
  // Kept over the first flip, for a load after a loading screen's flip.
  const int again = KitLoadImage("p0.png");
  EXPECT_EQ(Store(again), first);
  KitDeleteImage(again);
  KitFlip();
  KitFlip();
  // 28 MiB were freed; at least 16 MiB must have left (some pages are kept for the
  // next pictures).
  EXPECT_LT(ResidentBytes(), loaded - long{16 << 20});
  KitEnd();
}

TEST_F(PictureSharing, AFileWrittenAnewIsDecodedAnew) {
  ASSERT_TRUE(imagetest::WritePng(Path("b.png"), 1, 1, {kRed}));
  int old = KitLoadImage("b.png");
  ASSERT_TRUE(imagetest::WritePng(Path("b.png"), 1, 1, {kBlue}));  // the same length
  int fresh = KitLoadImage("b.png");
  KitDrawImage(0, 0, old, 0);
  KitDrawImage(1, 0, fresh, 0);
  EXPECT_EQ(At(0, 0), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(1, 0), KitGetColor(0, 0, 255));
}

TEST_F(PictureSharing, ACaptureIntoALoadedPictureLeavesTheOtherLoadsAlone) {
  ASSERT_TRUE(imagetest::WritePng(Path("c.png"), 2, 2, {kRed, kRed, kRed, kKey}));
  int target = KitLoadImage("c.png"), other = KitLoadImage("c.png");
  KitDrawBox(0, 0, 2, 2, KitGetColor(0, 255, 0), 1);
  ASSERT_EQ(KitCaptureScreen(0, 0, 2, 2, target), 0);
  EXPECT_NE(Store(target), Store(other));
  KitClearScreen();
  KitDrawImage(0, 0, target, 1);
  KitDrawImage(4, 0, other, 1);
  EXPECT_EQ(At(1, 1), KitGetColor(0, 255, 0)) << "the capture fills the key pixel too";
  EXPECT_EQ(At(4, 0), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(5, 1), 0);
  int reloaded = KitLoadImage("c.png");
  EXPECT_EQ(Store(reloaded), Store(other));
}

TEST_F(PictureSharing, OpaqueDrawsShowTheFilesOwnColoursUnderTranslucentAndKeyPixels) {
  // A keyed pixel in the first row, translucent ones only in the last: the colours of
  // the rows read before the first translucent pixel still come out right.
  const std::vector<Rgba> pixels = {kKey, kRed, {0, 200, 0, 255}, {9, 9, 9, 255},
                                    {200, 100, 50, 0}, {40, 80, 120, 77}};
  ASSERT_TRUE(imagetest::WritePng(Path("flat.png"), 2, 3, pixels));
  ASSERT_TRUE(WriteInterlacedPng(Path("laced.png"), 2, 3, pixels));
  int x = 0;
  for (const char* name : {"flat.png", "laced.png"}) {
    SCOPED_TRACE(name);
    int picture = KitLoadImage(name);
    ASSERT_GT(picture, 0);
    KitDrawImage(x, 0, picture, 0);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(At(x + i % 2, i / 2), KitGetColor(pixels[i].r, pixels[i].g, pixels[i].b)) << i;
    KitDrawImage(x, 10, picture, 1);
    EXPECT_EQ(At(x, 10), 0) << "the key pixel";
    EXPECT_EQ(At(x, 12), 0) << "alpha 0";
    EXPECT_NEAR(imagetest::ScreenRgb(x + 1, 12).b, 120 * 77 / 255, 8);
    x += 4;
  }
}

TEST_F(PictureSharing, ShrunkCopiesOfSeveralSizesEachKeepTheirOwnPixels) {
  std::vector<Rgba> pixels;
  for (int i = 0; i < 64 * 64; ++i)
    pixels.push_back({static_cast<uint8_t>(i % 64 * 4), static_cast<uint8_t>(i / 64 * 4), 90});
  ASSERT_TRUE(imagetest::WritePng(Path("big.png"), 64, 64, pixels));
  int picture = KitLoadImage("big.png");
  KitSetScaleFilter(1);
  auto draw = [&](double scale) {
    KitClearScreen();
    KitDrawImageRotated(100, 100, scale, 0.0, picture, 1);
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 200);
  };
  // More sizes than a picture keeps, then each again: always what a fresh copy shows.
  const double scales[] = {0.25, 0.5, 0.3, 0.2, 0.4, 0.35, 0.45, 0.6, 0.15, 0.55};
  std::vector<std::vector<uint16_t>> first;
  for (double scale : scales) first.push_back(draw(scale));
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(scales); ++i) EXPECT_EQ(draw(scales[i]), first[i]) << scales[i];
  // After its pixels change, a copy shows the new ones.
  int blank = KitMakeImage(64, 64);
  KitClearScreen();
  KitDrawImage(0, 0, blank, 0);
  KitCaptureScreen(0, 0, 64, 64, picture);
  EXPECT_EQ(draw(0.25), std::vector<uint16_t>(640 * 200, 0));
  KitSetScaleFilter(0);
}

// The kit keeps a few hundred shrunk copies in all and redraws one in place for another
// picture or size once all are in use: a copy drawn in a place another copy had (of
// another size, mirrored or not) shows what the copy first drawn fresh showed.
TEST_F(PictureSharing, ShrunkCopiesRedrawnInAnotherCopysPlaceShowWhatFreshOnesShowed) {
  std::vector<Rgba> pixels;
  for (int i = 0; i < 48 * 48; ++i) {
    const uint8_t alpha = i % 7 == 0 ? 0 : i % 5 == 0 ? 128 : 255;
    pixels.push_back({static_cast<uint8_t>(i % 48 * 5), static_cast<uint8_t>(i / 48 * 5), 90, alpha});
  }
  ASSERT_TRUE(imagetest::WritePng(Path("soft.png"), 48, 48, pixels));
  std::vector<int> pictures;  // loads of one file: pictures of their own, one store
  for (int i = 0; i < 40; ++i) pictures.push_back(KitLoadImage("soft.png"));
  KitSetScaleFilter(1);
  struct Case {
    int picture;
    double scale;
    int mirror;
  };
  // More copies than the kit keeps, large and small in turn, at whole pixels (a
  // mirrored one is kept mirrored).
  const int sides[] = {30, 10, 24, 12, 32, 14, 20, 16};
  std::vector<Case> cases;
  for (int p = 0; p < 40; ++p)
    for (int k = 0; k < 8; ++k) cases.push_back({pictures[p], sides[(p + k) % 8] / 48.0, (p + k) % 3 == 0});
  auto draw = [](const Case& c) {
    KitClearScreen();
    KitDrawImageRotated(100, 100, c.scale, 0.0, c.picture, 1, c.mirror);
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 160);
  };
  std::vector<std::vector<uint16_t>> first;
  for (const Case& c : cases) first.push_back(draw(c));
  for (size_t i = 0; i < cases.size(); i += 3) EXPECT_EQ(draw(cases[i]), first[i]) << i;
  // A picture that went leaves its places; the others' copies stay right.
  KitDeleteImage(pictures[0]);
  for (size_t i = 8; i < cases.size(); i += 5) EXPECT_EQ(draw(cases[i]), first[i]) << i;
  KitSetScaleFilter(0);
}

}  // namespace
