/*
 * Checks that the three silhouette makers turn a picture into a one-colour shape. Pixels whose
 * colour packs to the key's 5-6-5 screen word stay transparent, and every other pixel takes the
 * fill, even one that is transparent in the file. The fixture writes a six-pixel PNG into an empty
 * test folder. Drawn paints the screen grey, draws the result and reads back the first six screen
 * words.
 */
#include "core/silhouettes.h"

#include <gtest/gtest.h>

#include "kit/image_test_files.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using imagetest::Rgba;

class Silhouettes : public mirte_test::HeadlessTest {
 protected:
  Silhouettes() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    std::filesystem::create_directories(folder_.Join("Graphic"));
    // Key, a colour that packs to the key's word, red, a transparent blue, white, black.
    ASSERT_TRUE(imagetest::WritePng(folder_.Join("Graphic/Shape.png"), 6, 1,
                                    {{0, 123, 140}, {3, 121, 139}, {255, 0, 0}, {0, 0, 255, 0},
                                     {255, 255, 255}, {0, 0, 0}}));
  }
  // The silhouette drawn with transparency over grey, as screen words.
  std::vector<uint16_t> Drawn(int picture) {
    KitDrawBox(0, 0, 640, 480, KitGetColor(128, 128, 128), 1);
    KitDrawImage(0, 0, picture, 1);
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 6);
  }
};

TEST_F(Silhouettes, KeyColouredPixelsStayTransparentAndTheRestTakeTheFill) {
  struct Case {
    int (*make)(const char*);
    int r, g, b;
  };
  const Case cases[] = {
      {MakeTintedSilhouette, 177, 183, 244},
      {MakeWhiteSilhouette, 255, 255, 255},
      {MakeBlackSilhouette, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The game-style backslash path reaches the file SetUp wrote under Graphic. A handle of -1
    // means the picture could not be made, as the last test shows.
    int picture = c.make(".\\Graphic\\Shape.png");
    ASSERT_NE(picture, -1);
    uint16_t grey = KitGetColor(128, 128, 128), fill = KitGetColor(c.r, c.g, c.b);
    // The picture's own transparency (the fourth pixel) is not consulted.
    EXPECT_EQ(Drawn(picture), (std::vector<uint16_t>{grey, grey, fill, fill, fill, fill}));
  }
}

TEST_F(Silhouettes, TheKeyIsComparedAsAPackedScreenColour) {
  EXPECT_TRUE(IsKeyColour(0, 123, 140));
  // The packed word keeps the top 5, 6 and 5 bits. So 7>>3 = 0, 120>>2 = 30 and 143>>3 = 17, the
  // same as for 0, 123, 140. In the cases below, 8>>3 = 1, 124>>2 = 31 and 144>>3 = 18 each change
  // one field, so none of them is the key.
  EXPECT_TRUE(IsKeyColour(7, 120, 143));   // the same 5-6-5 word
  EXPECT_FALSE(IsKeyColour(8, 123, 140));  // one red step away
  EXPECT_FALSE(IsKeyColour(0, 124, 140));
  EXPECT_FALSE(IsKeyColour(0, 123, 144));
}

TEST_F(Silhouettes, APictureWithoutTheKeyBecomesAFilledRectangle) {
  ASSERT_TRUE(imagetest::WritePng(folder_.Join("Graphic/Full.png"), 2, 2,
                                  {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}));
  int picture = MakeWhiteSilhouette(".\\Graphic\\Full.png");
  int width = 0, height = 0;
  KitGetImageSize(picture, &width, &height);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  KitClearScreen();
  KitDrawImage(0, 0, picture, 1);
  const uint16_t white = KitGetColor(255, 255, 255);
  EXPECT_EQ(kit::BackBuffer()[0], white);
  // With rows 640 words wide, index 641 is the picture's second row, second pixel, so the whole
  // 2×2 area has been filled.
  EXPECT_EQ(kit::BackBuffer()[641], white);
}

TEST_F(Silhouettes, AMissingFileGivesTheFailedHandle) {
  EXPECT_EQ(MakeTintedSilhouette(".\\Graphic\\Nothing.png"), -1);
}

}  // namespace
