// Picture files, pixel images and the handle rules of pictures.
#include <gtest/gtest.h>

#include <zlib.h>

#include "kit/image_test_files.h"
#include "kit/render_state.h"

namespace {

using imagetest::Rgba;

// Each test starts from a fresh kit and its own temporary folder. TearDown resets the render state
// and deletes that folder.
class ImageLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("image_load");
  }
  void TearDown() override {
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// Six pixels for a 3 x 2 picture, one of them in the key colour used by the tests below. Pixel
// images return that pixel's colour unchanged, as EveryFormatKeepsExactValuesAndSize checks.
const std::vector<Rgba> kSample = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                   {10, 20, 30},  {0, 123, 140}, {137, 137, 137}};

// Walks expected in row order: index i is pixel (i % w, i / w), so with w = 3, index 4 is (1, 1).
// Alpha is compared only when exactAlpha is set.
void ExpectPixels(int pixelImage, const std::vector<Rgba>& expected, int w, bool exactAlpha) {
  for (size_t i = 0; i < expected.size(); ++i) {
    int r, g, b, a;
    ASSERT_EQ(KitGetPixel(pixelImage, i % w, i / w, &r, &g, &b, &a), 0);
    EXPECT_EQ(r, expected[i].r) << i;
    EXPECT_EQ(g, expected[i].g) << i;
    EXPECT_EQ(b, expected[i].b) << i;
    if (exactAlpha) {
      EXPECT_EQ(a, expected[i].a) << i;
    }
  }
}

TEST_F(ImageLoad, EveryFormatKeepsExactValuesAndSize) {
  struct Case {
    const char* name;
    int bits;  // 0 PNG
    bool topDown;
  } cases[] = {{"a.png", 0, false},  {"b.bmp", 24, false}, {"c.BMP", 32, false},
               {"d.bmp", 8, false},  {"e.bmp", 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool written = c.bits ? imagetest::WriteBmp(Path(c.name), 3, 2, kSample, c.bits, c.topDown)
                          : imagetest::WritePng(Path(c.name), 3, 2, kSample);
    ASSERT_TRUE(written);
    int pixels = KitLoadPixelImage(c.name);  // relative to the game folder
    ASSERT_GT(pixels, 0);
    int w = 0, h = 0;
    EXPECT_EQ(KitGetPixelImageSize(pixels, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ExpectPixels(pixels, kSample, 3, true);
    int picture = KitLoadImage(c.name);
    EXPECT_EQ(KitGetImageSize(picture, &w, &h), 0);
    // Width and height packed into one number: 3 wide and 2 high give 32.
    EXPECT_EQ(w * 10 + h, 32);
  }
}

// The game's BMP files (24-bit, uncompressed, bottom-up) read pixel for pixel as the
// file stores them, each checked against its own bytes.
TEST_F(ImageLoad, EveryBmpOfTheGameFolderReadsAsItsFileSays) {
  kit::SetDataDir(MIRTE_GAME_DIR);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRTE_GAME_DIR) + "/Graphic")) {
    std::string name = entry.path().filename().string();
    // Only the last four characters are compared, in either case. A name shorter than four
    // characters would make substr throw.
    std::string ext = name.substr(name.size() - 4);
    if (ext != ".bmp" && ext != ".BMP") continue;
    SCOPED_TRACE(name);
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(b.size(), 54u);
    // Reads a little-endian 32-bit value from the file bytes at the given offset.
    auto le = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    ASSERT_EQ(b[28], 24);        // bits a pixel
    ASSERT_EQ(le(30), 0u);       // uncompressed
    int w = int(le(18)), h = int(le(22));
    // BMP rows are padded to whole 4-byte words: a width of 5 takes 15 bytes, padded to 16.
    size_t offset = le(10), rowBytes = (size_t(w) * 3 + 3) / 4 * 4;
    int pixels = KitLoadPixelImage(("Graphic/" + name).c_str());
    ASSERT_GT(pixels, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Bottom-up storage puts row y at file row h - 1 - y. Each pixel is stored blue, green,
        // red, hence p[2], p[1], p[0], and the alpha is always 255.
        const uint8_t* p = &b[offset + size_t(h - 1 - y) * rowBytes + size_t(x) * 3];
        int r, g, bl, a;
        ASSERT_EQ(KitGetPixel(pixels, x, y, &r, &g, &bl, &a), 0);
        ASSERT_EQ((std::vector<int>{r, g, bl, a}), (std::vector<int>{p[2], p[1], p[0], 255})) << x << "," << y;
      }
    }
    KitDeletePixelImage(pixels);
  }
  EXPECT_EQ(files, 14);
}

TEST_F(ImageLoad, PngAlphaIsKept) {
  // A fully clear pixel and one of alpha 77; the pixel image keeps the colour of both as well as
  // their alpha.
  std::vector<Rgba> pixels = {{200, 100, 50, 0}, {200, 100, 50, 77}};
  ASSERT_TRUE(imagetest::WritePng(Path("alpha.png"), 2, 1, pixels));
  ExpectPixels(KitLoadPixelImage("alpha.png"), pixels, 2, true);
}

TEST_F(ImageLoad, JpegDecodesCloseToItsColours) {
  // JPEG is lossy, so the grey is checked within 3, while the alpha is always 255.
  std::vector<Rgba> grey(64, Rgba{120, 120, 120});
  ASSERT_TRUE(imagetest::WriteJpeg(Path("m.jpg"), 8, 8, grey));
  int pixels = KitLoadPixelImage("m.jpg");
  int r, g, b, a;
  ASSERT_EQ(KitGetPixel(pixels, 4, 4, &r, &g, &b, &a), 0);
  EXPECT_NEAR(r, 120, 3);
  EXPECT_NEAR(b, 120, 3);
  EXPECT_EQ(a, 255);
  EXPECT_GT(KitLoadImage("m.jpg"), 0);
}

TEST_F(ImageLoad, MissingAndCorruptFilesFail) {
  ASSERT_TRUE(imagetest::WritePng(Path("good.png"), 3, 2, kSample));
  std::ifstream in(Path("good.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const char* name, const std::string& content) {
    std::ofstream(Path(name), std::ios::binary) << content;
  };
  // Half a good PNG, an empty file, plain text, and a BMP and a JPEG cut after their first few
  // bytes. Each must fail both loaders with -1, as must a missing file.
  write("cut.png", bytes.substr(0, bytes.size() / 2));
  write("empty.png", "");
  write("text.png", "not a picture at all");
  write("cut.bmp", "BM\x10\0\0\0");
  write("cut.jpg", std::string("\xff\xd8\xff\xe0", 4));
  for (const char* name : {"none.png", "cut.png", "empty.png", "text.png", "cut.bmp", "cut.jpg"}) {
    EXPECT_EQ(KitLoadImage(name), -1) << name;
    EXPECT_EQ(KitLoadPixelImage(name), -1) << name;
  }
  EXPECT_EQ(KitLoadImage(nullptr), -1);
}

// A PNG whose header claims more pixels than a picture may have is refused before its
// pixels are allocated (8192 x 8192 would be 256 MB of RGBA, for a file of 70 bytes).
TEST_F(ImageLoad, PicturesClaimingMoreThanThePixelLimitAreRefused) {
  ASSERT_TRUE(imagetest::WritePng(Path("small.png"), 3, 2, kSample));
  std::ifstream in(Path("small.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Patches the IHDR chunk of a valid PNG: width at byte 16 and height at byte 20, both
  // big-endian. It then recomputes the CRC over the chunk type and its 13 data bytes, starting at
  // byte 12, and stores it at byte 29 so the file still passes its checksum.
  auto withSize = [&](const char* name, uint32_t w, uint32_t h) {
    std::string file = bytes;
    for (int i = 0; i < 4; ++i) {
      file[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      file[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + 12), 17);  // "IHDR" and its data
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    std::ofstream(Path(name), std::ios::binary) << file;
  };
  withSize("square.png", 8192, 8192);  // each side allowed, the whole too large
  // One side of 16385 is refused even with a single row.
  withSize("wide.png", 16385, 1);
  for (const char* name : {"square.png", "wide.png"}) {
    EXPECT_EQ(KitLoadImage(name), -1) << name;
    EXPECT_EQ(KitLoadPixelImage(name), -1) << name;
  }
  // Made pictures and pixel images of that size are refused in the same way.
  EXPECT_EQ(KitMakeImage(8192, 8192, 0), -1);
  EXPECT_EQ(KitMakePixelImage(8192, 8192), -1);
  // Patching in the file's own size must still load, which shows the patch itself does not corrupt
  // the file.
  withSize("same.png", 3, 2);  // the patching itself keeps a good file good
  EXPECT_GT(KitLoadImage("same.png"), 0);
}

TEST_F(ImageLoad, PixelImagesSetGetAndBecomePictures) {
  int pixels = KitMakePixelImage(4, 3);
  ASSERT_GT(pixels, 0);
  // 300 clamps to 255 and -9 clamps to 0.
  EXPECT_EQ(KitSetPixel(pixels, 1, 2, 300, 43, -9, 128), 0);  // values clamp to 0..255
  int r, g, b, a;
  KitGetPixel(pixels, 1, 2, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 43);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(a, 128);
  // One step past each edge in turn; both Set and Get refuse.
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}}) {
    EXPECT_EQ(KitSetPixel(pixels, x, y, 1, 1, 1, 1), -1);
    EXPECT_EQ(KitGetPixel(pixels, x, y, &r, &g, &b, &a), -1);
  }
  // Null outputs are allowed and simply not written.
  EXPECT_EQ(KitGetPixel(pixels, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);

  int picture = KitImageFromPixels(pixels);
  int w, h;
  KitGetImageSize(picture, &w, &h);
  EXPECT_EQ(w * 10 + h, 43);
  KitDeletePixelImage(pixels);
  // After a failed size query both outputs are zeroed, so w + h is 0.
  EXPECT_EQ(KitGetPixelImageSize(pixels, &w, &h), -1);
  EXPECT_EQ(w + h, 0);
  EXPECT_EQ(KitImageFromPixels(pixels), -1);
  KitDrawImage(0, 0, picture, 1);  // the picture outlives its pixel image
  // Red 255 at alpha 128 over black gives about 128. Green 43 gives about 43 * 128 / 255, close to
  // 21.
  EXPECT_NEAR(imagetest::ScreenRgb(1, 2).r, 128, 8);  // half of 255 over black
  EXPECT_NEAR(imagetest::ScreenRgb(1, 2).g, 21, 4);
  EXPECT_EQ(imagetest::At(0, 0), 0);  // alpha 0 draws nothing
}

// Rows are read and written whole: clipped to the width, refused outside the picture.
TEST_F(ImageLoad, PixelRowsAreReadAndWrittenWhole) {
  int pixels = KitMakePixelImage(3, 2);
  ASSERT_GT(pixels, 0);
  // Row 1 gets (0,20,30,40), (10,20,30,41) and (20,20,30,42), which are the first 12 bytes of
  // expected.
  for (int x = 0; x < 3; ++x) KitSetPixel(pixels, x, 1, 10 * x, 20, 30, 40 + x);
  uint8_t row[5 * 4];
  memset(row, 99, sizeof row);
  // Asking for 5 pixels of a 3-wide row fills 12 bytes. The 13th byte keeps its 99, showing
  // nothing is written past the width.
  EXPECT_EQ(KitGetPixelRow(pixels, 1, row, 5), 0);  // more than the width: three
  const uint8_t expected[13] = {0, 20, 30, 40, 10, 20, 30, 41, 20, 20, 30, 42, 99};
  EXPECT_EQ(memcmp(row, expected, sizeof expected), 0);
  // Row 2 is past the height of 2.
  EXPECT_EQ(KitGetPixelRow(pixels, 2, row, 3), -1);
  EXPECT_EQ(KitGetPixelRow(pixels, -1, row, 3), -1);
  EXPECT_EQ(KitGetPixelRow(pixels + 1000, 0, row, 3), -1);
  EXPECT_EQ(KitGetPixelRow(pixels, 0, nullptr, 3), -1);

  const uint8_t written[5 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Only 12 of the 20 bytes given are used, for the three pixels of the width.
  EXPECT_EQ(KitSetPixelRow(pixels, 0, written, 5), 0);  // the first three pixels
  EXPECT_EQ(KitGetPixelRow(pixels, 0, row, 3), 0);
  EXPECT_EQ(memcmp(row, written, 12), 0);
  EXPECT_EQ(KitGetPixelRow(pixels, 1, row, 3), 0);
  EXPECT_EQ(memcmp(row, expected, 12), 0) << "the next row is left alone";
  EXPECT_EQ(KitSetPixelRow(pixels, 2, written, 3), -1);
  EXPECT_EQ(KitSetPixelRow(pixels, 0, nullptr, 3), -1);
  EXPECT_EQ(KitSetPixelRow(pixels + 1000, 0, written, 3), -1);
}

// The drawn layout of a file's pixels, for rows of every width up to 11 with the key
// colour, opaque and translucent pixels at every position (several at a time are
// converted together): opaque ones keep their colour, the key's are clear and the
// translucent ones premultiplied.
TEST_F(ImageLoad, EveryPixelOfARowBecomesItsDrawnValue) {
  const uint8_t key[3] = {0, 123, 140};
  // An opaque colour, the key colour opaque, a half-clear colour, the key colour fully clear, a
  // clear white, and a second opaque colour.
  const Rgba kinds[] = {{200, 100, 50, 255}, {0, 123, 140, 255}, {200, 100, 50, 128},
                        {0, 123, 140, 0},    {255, 255, 255, 0}, {9, 8, 7, 255}};
  for (int width = 1; width <= 11; ++width) {
    for (int odd = 0; odd < 6; ++odd) {
      for (int at = 0; at < width; ++at) {
        kit::RgbaPixels pixels;
        pixels.width = width;
        pixels.height = 1;
        ASSERT_TRUE(pixels.rgba.Allocate(static_cast<size_t>(width) * 4));
        std::vector<Rgba> row(width, kinds[0]);
        // Every third pixel is the second opaque colour, so a row mixes two colours before one
        // pixel is replaced by the kind under test.
        for (int x = 0; x < width; x += 3) row[x] = kinds[5];
        row[at] = kinds[odd];
        for (int x = 0; x < width; ++x) memcpy(&pixels.rgba[x * 4], &row[x], 4);
        auto picture = kit::MakePicture(pixels, key);
        ASSERT_TRUE(picture);
        const uint32_t* drawn = picture->Pixels(true);
        for (int x = 0; x < width; ++x) {
          const Rgba& p = row[x];
          bool keyed = p.r == key[0] && p.g == key[1] && p.b == key[2];
          // Premultiplies with rounding. At alpha 128, red 200 gives (25600 + 127) / 255 = 100,
          // green 100 gives 50 and blue 50 gives 25, so the drawn value is 0x80643219.
          auto scale = [&](int c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
          // A key-coloured pixel is 0 whatever its alpha. A non-key pixel of alpha 0 also comes
          // out 0, because every channel scales to 0.
          uint32_t expected = keyed ? 0
                                    : (uint32_t{p.a} << 24) | (scale(p.r) << 16) |
                                          (scale(p.g) << 8) | scale(p.b);
          EXPECT_EQ(drawn[x], expected) << "width " << width << " kind " << odd << " at " << at
                                        << " x " << x;
        }
        // Only kinds 0 and 5, the two plain opaque colours, leave the picture without alpha. The
        // opaque key colour counts as clear.
        bool clear = odd != 0 && odd != 5;
        EXPECT_EQ(picture->hasAlpha(), clear) << width << " " << odd;
      }
    }
  }
}

// Drawn opaque, a picture shows every pixel in its own colour, clear ones included.
// Clear pixels that are all of one colour, with no key pixel (a silhouette), keep no
// second copy of the colours: that one colour stands for them.
TEST_F(ImageLoad, OpaqueDrawsShowTheColoursOfClearPixels) {
  const uint8_t kKeyRgb[3] = {0, 123, 140};
  struct Case {
    const char* name;
    Rgba pixels[2][3];  // two rows of three
    bool oneCopy;       // no second copy of the colours is kept
  } cases[] = {
      {"one clear colour", {{{0, 0, 0, 0}, {9, 9, 9}, {0, 0, 0, 0}}, {{9, 9, 9}, {0, 0, 0, 0}, {9, 9, 9}}}, true},
      {"two clear colours", {{{0, 0, 0, 0}, {9, 9, 9}, {200, 0, 0, 0}}, {{9, 9, 9}, {0, 0, 0, 0}, {9, 9, 9}}}, false},
      {"clear in a later row", {{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}, {{9, 9, 9}, {0, 250, 0, 0}, {9, 9, 9}}}, true},
      {"key, then clear", {{{0, 123, 140}, {9, 9, 9}, {9, 9, 9}}, {{9, 9, 9}, {0, 0, 0, 0}, {9, 9, 9}}}, false},
      {"clear, then key", {{{0, 0, 0, 0}, {9, 9, 9}, {9, 9, 9}}, {{9, 9, 9}, {0, 123, 140}, {9, 9, 9}}}, false},
      {"half see-through", {{{0, 0, 0, 0}, {9, 9, 9, 128}, {9, 9, 9}}, {{9, 9, 9}, {0, 0, 0, 0}, {9, 9, 9}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::RgbaPixels pixels;
    pixels.width = 3;
    pixels.height = 2;
    ASSERT_TRUE(pixels.rgba.Allocate(24));
    for (int i = 0; i < 6; ++i) memcpy(&pixels.rgba[i * 4], &c.pixels[i / 3][i % 3], 4);
    auto picture = kit::MakePicture(pixels, kKeyRgb);
    ASSERT_TRUE(picture);
    // plain is the separate copy of colours for opaque draws. It is left empty only when the clear
    // pixels all share one colour and no key pixel is present.
    EXPECT_EQ(picture->store()->plain.empty(), c.oneCopy);
    const uint32_t* colours = picture->Pixels(false);  // the colours of an opaque draw
    for (int i = 0; i < 6; ++i) {
      const Rgba& p = c.pixels[i / 3][i % 3];
      // An opaque draw shows every pixel at full alpha in its stored colour. That includes the
      // colours of clear pixels and of key-coloured ones.
      uint32_t expected = 0xff000000u | (p.r << 16) | (p.g << 8) | p.b;
      // Rows are stride words apart, which may be more than the width, so each row is indexed by
      // stride.
      EXPECT_EQ(colours[(i / 3) * picture->stride() + i % 3], expected) << i;
    }
  }
}

TEST_F(ImageLoad, BadFreedAndStaleHandlesDoNothing) {
  int first = imagetest::LoadPicture(dir_, "p.png", 3, 2, kSample);
  int second = KitMakeImage(5, 5);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(KitDeleteImage(first), 0);
  // A second delete of the same handle fails.
  EXPECT_EQ(KitDeleteImage(first), -1);
  KitDeleteAllImages();
  // Two stale handles, 0, -1, and a number never issued. None of these may draw, be captured into
  // or be derived from, which CountLit checks as no lit pixel on the screen.
  for (int handle : {first, second, 0, -1, 12345}) {
    int w = 7, h = 7;
    EXPECT_EQ(KitGetImageSize(handle, &w, &h), -1) << handle;
    EXPECT_EQ(w + h, 0);
    KitDrawImage(0, 0, handle, 1);
    KitDrawImageRotated(10, 10, 1.0, 0.5, handle, 1, 1);
    KitDrawImageQuad(0, 0, 9, 0, 9, 9, 0, 9, handle, 1);
    KitCaptureScreen(0, 0, 640, 480, handle);
    EXPECT_EQ(KitDeriveImage(0, 0, 1, 1, handle), -1);
  }
  EXPECT_EQ(imagetest::CountLit(), 0);
  // Numbers only grow, so a new picture comes after every number already given out.
  int third = KitMakeImage(2, 2);  // numbers already issued stay retired
  EXPECT_GT(third, second);
  // A zero or negative side is refused.
  EXPECT_EQ(KitMakeImage(0, 5), -1);
  EXPECT_EQ(KitMakeImage(5, -1), -1);
}

TEST_F(ImageLoad, DerivedPictureSharesItsSourceRectangle) {
  std::vector<Rgba> pixels;
  // Pixel i of the 4 x 4 source has red i * 16.
  for (int i = 0; i < 16; ++i) pixels.push_back({static_cast<uint8_t>(i * 16), 0, 0});
  int source = imagetest::LoadPicture(dir_, "s.png", 4, 4, pixels);
  // A rectangle from (1, 2) reaching past the edges is cut to 3 x 2, giving 32.
  int derived = KitDeriveImage(1, 2, 10, 10, source);  // clipped to 3 x 2
  int w, h;
  ASSERT_EQ(KitGetImageSize(derived, &w, &h), 0);
  EXPECT_EQ(w * 10 + h, 32);
  // x = 4 is past the source width of 4, and a width of 0 is empty; both are refused.
  EXPECT_EQ(KitDeriveImage(4, 0, 2, 2, source), -1);  // wholly outside
  EXPECT_EQ(KitDeriveImage(0, 0, 0, 2, source), -1);
  // The derived picture still draws after its source is deleted.
  KitDeleteImage(source);
  KitDrawImage(0, 0, derived, 1);
  // Derived (0, 0) is source (1, 2), index 2 * 4 + 1 = 9, so red is 144. Derived (2, 1) is source
  // (3, 3), index 15, so red is 240.
  EXPECT_EQ(imagetest::At(0, 0), KitGetColor(9 * 16, 0, 0));
  EXPECT_EQ(imagetest::At(2, 1), KitGetColor(15 * 16, 0, 0));
  // x = 3 is past the derived width of 3, so the screen there stays black.
  EXPECT_EQ(imagetest::At(3, 0), 0);
}

}  // namespace
