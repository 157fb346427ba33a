/*
 * Checks the grey and silhouette copies made from a PNG, and how badge pictures are looked up. The
 * fixture writes a one-row, six-pixel RGBA PNG into the test folder's Graphic directory. Each copy
 * test loads it through a backslash path, draws the copy at the origin over a cleared screen, and
 * reads the first six back-buffer pixels. Pixels the copy leaves transparent read back as black. A
 * missing file gives -1, and a badge id outside the table leaves the badge unchanged.
 */
#include "battle/picture_copies.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/game_records.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// Channels are ints here and are cast to png_byte when the row is written, so each one should stay
// within 0..255.
struct Rgba {
  int r, g, b, a;
};

// Writes a one-row RGBA PNG.
void WritePng(const std::string& path, const std::vector<Rgba>& row) {
  FILE* file = std::fopen(path.c_str(), "wb");
  // An ASSERT in a void helper only returns from the helper. The test then goes on and fails
  // later, when the picture cannot be loaded.
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // The width is the number of pixels, the height is one row, and each channel has 8 bits, so
  // every pixel takes four bytes in the row buffer built below.
  png_set_IHDR(png, info, static_cast<png_uint_32>(row.size()), 1, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> bytes;
  // Bytes go in r, g, b, a order for each pixel, matching PNG_COLOR_TYPE_RGBA.
  for (const Rgba& p : row) bytes.insert(bytes.end(), {png_byte(p.r), png_byte(p.g), png_byte(p.b), png_byte(p.a)});
  png_write_row(png, bytes.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

class PictureCopiesTest : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // key, second key, see-through, white, red, a colour that packs like the key
    WritePng(folder_.Join("Graphic/CopyTest.png"),
             {{0, 123, 140, 255}, {0, 91, 103, 255}, {50, 60, 70, 0}, {255, 255, 255, 255}, {255, 0, 0, 255},
              {2, 122, 141, 255}});
  }

  // The pixels of a drawable picture, read back through the screen: drawn at (0, 0)
  // over a cleared screen with transparency, so a transparent pixel stays black.
  std::vector<unsigned> Drawn(int picture) {
    KitClearScreen();
    KitDrawImage(0, 0, picture, 1);
    std::vector<unsigned> out;
    const uint16_t* buffer = kit::BackBuffer();
    // The picture is six pixels wide and drawn at (0, 0), so only the first six entries of row 0
    // hold it. They are 16-bit screen colours, so the tests compare them against KitGetColor.
    for (int x = 0; x < 6; ++x) out.push_back(buffer[x]);
    return out;
  }
};

TEST_F(PictureCopiesTest, GreyValues) {
  EXPECT_EQ(GreyValue(255, 255, 255), 255);
  EXPECT_EQ(GreyValue(255, 0, 0), 76);
  EXPECT_EQ(GreyValue(0, 0, 0), 0);
}

TEST_F(PictureCopiesTest, AGreyCopyKeepsBothKeysAndTransparentPixelsClear) {
  int grey = MakeGreyPicture(".\\Graphic\\CopyTest.png");
  ASSERT_GT(grey, 0);
  std::vector<unsigned> px = Drawn(grey);
  const unsigned black = KitGetColor(0, 0, 0);
  // Both keys and the see-through pixel stay transparent in the grey copy, so the cleared black
  // screen shows through.
  EXPECT_EQ(px[0], black);
  EXPECT_EQ(px[1], black);
  EXPECT_EQ(px[2], black);
  EXPECT_EQ(px[3], KitGetColor(255, 255, 255));
  // The red pixel turns into grey 76, the value GreyValue gives for pure red.
  EXPECT_EQ(px[4], KitGetColor(76, 76, 76));
  EXPECT_EQ(px[5], black);  // packs to the key's screen colour
}

TEST_F(PictureCopiesTest, ASilhouetteTurnsTheSecondKeyWhite) {
  int white = MakeSilhouettePicture(".\\Graphic\\CopyTest.png");
  ASSERT_GT(white, 0);
  std::vector<unsigned> px = Drawn(white);
  const unsigned black = KitGetColor(0, 0, 0), full = KitGetColor(255, 255, 255);
  EXPECT_EQ(px[0], black);
  // In the silhouette the second key turns full white, while the first key stays transparent.
  EXPECT_EQ(px[1], full);
  EXPECT_EQ(px[2], black);
  EXPECT_EQ(px[3], full);
  EXPECT_EQ(px[4], full);
  EXPECT_EQ(px[5], black);
}

TEST_F(PictureCopiesTest, MissingFilesAndBadgeIdsOutsideTheTable) {
  // A file that does not exist gives -1 from both copy makers.
  EXPECT_EQ(MakeGreyPicture(".\\Graphic\\NoSuchPicture.png"), -1);
  EXPECT_EQ(MakeSilhouettePicture(".\\Graphic\\NoSuchPicture.png"), -1);
  // Ids 0 and 32 lie outside the badge table, and the preset greyIcon of 77 shows that
  // LoadBadgePicture left the badge alone.
  for (int id : {0, 32}) {
    Badge badge;
    badge.id = id;
    badge.greyIcon = 77;
    LoadBadgePicture(badge);
    EXPECT_EQ(badge.greyIcon, 77);
  }
  Badge gatsun;
  gatsun.id = 1;
  LoadBadgePicture(gatsun);
  EXPECT_GT(gatsun.greyIcon, 0);  // ".\Graphic\Badge-Gatsun.png" of the game folder
  // Id 31 maps to the stem "Skill".
  EXPECT_STREQ(BadgePictureStem(31), "Skill");
}

}  // namespace
