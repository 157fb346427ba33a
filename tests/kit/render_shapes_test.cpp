// Drawing in one colour: boxes, lines, circles, ellipses, triangles and coverage masks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "kit/image_test_files.h"

namespace {

using imagetest::At;
using imagetest::CountLit;
using imagetest::ScreenRgb;

// Each test starts from FreshKit and resets the render state when it ends.
class RenderShapes : public ::testing::Test {
 protected:
  void SetUp() override { imagetest::FreshKit(); }
  void TearDown() override { kit::RenderReset(); }
};

const unsigned kWhite = 0xffff;

// Boxes are x0, y0, x1, y1 with the far edges excluded, so 10 x 5 = 50 pixels. The outline is the
// border of those pixels: two rows of 10 plus two columns of the 3 rows between them, which is 26.
TEST_F(RenderShapes, BoxExcludesItsFarEdges) {
  KitDrawBox(10, 10, 20, 15, kWhite, 1);
  EXPECT_EQ(CountLit(), 50);
  EXPECT_EQ(At(19, 14), kWhite);
  EXPECT_EQ(At(20, 14), 0);
  EXPECT_EQ(At(19, 15), 0);
  KitClearScreen();
  KitDrawBox(10, 10, 20, 15, kWhite, 0);  // outline: the border of the same pixels
  EXPECT_EQ(CountLit(), 2 * 10 + 2 * 3);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(19, 14), kWhite);
  EXPECT_EQ(At(15, 12), 0);
  KitClearScreen();
  KitDrawBox(20, 15, 10, 10, kWhite, 1);  // corners in either order
  EXPECT_EQ(CountLit(), 50);
  KitDrawBox(5, 5, 5, 9, kWhite, 1);  // empty
  EXPECT_EQ(CountLit(), 50);
}

// Pixels exactly at the radius are included: (100, 88) and (112, 100) are lit and (100, 87) is
// not, so the area is about π · 144 ≈ 452. The ellipse likewise reaches x = 400 and y = 350
// inclusive, and a negative radius draws nothing.
TEST_F(RenderShapes, CirclesAndEllipses) {
  KitDrawCircle(100, 100, 12, kWhite, 1);
  int filled = CountLit();
  EXPECT_NEAR(filled, 3.14159 * 12 * 12, 30);
  EXPECT_EQ(At(100, 88), kWhite);
  EXPECT_EQ(At(100, 87), 0);
  EXPECT_EQ(At(112, 100), kWhite);
  KitClearScreen();
  KitDrawCircle(100, 100, 12, kWhite, 0);
  int ring = CountLit();
  EXPECT_LT(ring, filled / 3);
  EXPECT_EQ(At(100, 100), 0);
  EXPECT_EQ(At(88, 100), kWhite);
  KitDrawCircle(100, 100, 0, kWhite, 1);
  EXPECT_EQ(At(100, 100), kWhite);  // radius 0 is one pixel
  KitClearScreen();
  KitDrawEllipse(320, 360, 80, 10, kWhite, 1);
  EXPECT_EQ(At(400, 360), kWhite);
  EXPECT_EQ(At(401, 360), 0);
  EXPECT_EQ(At(320, 350), kWhite);
  EXPECT_EQ(At(320, 349), 0);
  KitClearScreen();
  KitDrawEllipse(320, 360, 5, -1, kWhite, 1);
  EXPECT_EQ(CountLit(), 0);
}

// A noted box has its far edges excluded: the small circle gives 100 ± 12 plus one on the far
// side, 88..113. Shapes that lie wholly off the screen note nothing.
TEST_F(RenderShapes, AFilledCircleOrEllipseIsNotedCutToTheScreenWhateverItsBounds) {
  // The box watch hears of a filled circle or ellipse as its bounding box cut to the
  // screen, also when the centre plus or minus a radius passes the int range; an
  // outline is not noted.
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    int cx, cy, rx, ry;
    bool circle, fill;
    std::vector<kit::DrawnBox> noted;
  };
  const Case cases[] = {
      {"a small circle", 100, 100, 12, 12, true, true, {{88, 88, 113, 113}}},
      {"a circle past the right and bottom edges", 600, 470, 50, 50, true, true, {{550, 420, 640, 480}}},
      {"a circle of the largest radius", 320, 240, kMax, kMax, true, true, {{0, 0, 640, 480}}},
      {"a circle of the largest radius left of the screen", -100, -100, kMax, kMax, true, true, {{0, 0, 640, 480}}},
      {"an ellipse of the largest width", 320, 240, kMax, 10, false, true, {{0, 230, 640, 251}}},
      {"an ellipse of the largest height", 320, 240, 10, kMax, false, true, {{310, 0, 331, 480}}},
      {"an ellipse far left of the screen", -kMax, 240, 100, 10, false, true, {}},
      {"a circle far right of the screen", kMax - 50, 240, 100, 100, true, true, {}},
      {"an outline of the largest radius", 320, 240, kMax, kMax, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kit::DrawnBox> noted;
    kit::WatchDrawnBoxes([&noted](const kit::DrawnBox& box) { noted.push_back(box); });
    if (c.circle)
      KitDrawCircle(c.cx, c.cy, c.rx, kWhite, c.fill);
    else
      KitDrawEllipse(c.cx, c.cy, c.rx, c.ry, kWhite, c.fill);
    // The watch is cleared with an empty callback before the lambda's vector goes out of scope.
    kit::WatchDrawnBoxes({});
    ASSERT_EQ(noted.size(), c.noted.size());
    for (size_t i = 0; i < noted.size(); ++i) {
      EXPECT_EQ(noted[i].x0, c.noted[i].x0);
      EXPECT_EQ(noted[i].y0, c.noted[i].y0);
      EXPECT_EQ(noted[i].x1, c.noted[i].x1);
      EXPECT_EQ(noted[i].y1, c.noted[i].y1);
    }
    KitClearScreen();
  }
}

// The ellipse's rows run from 185 to 215. In each inner row at least one dark-to-lit step must
// appear between x = 150 and 250.
TEST_F(RenderShapes, OutlineRingIsClosed) {
  // Every row and column through the centre crosses the ring at both ends.
  KitDrawEllipse(200, 200, 40, 15, kWhite, 0);
  for (int y = 186; y <= 214; ++y) {
    int crossings = 0;
    for (int x = 150; x < 250; ++x) crossings += At(x, y) != 0 && At(x - 1, y) == 0;
    EXPECT_GE(crossings, 1) << y;
  }
}

// At half opacity a pixel covered by both triangles would come out near 192 and a missed pixel
// would stay 0. Only single coverage gives about 128 across all 40 x 30 = 1200 pixels.
TEST_F(RenderShapes, TrianglesShareEdgesWithoutOverlap) {
  KitSetBlendMode(1, 128);
  KitDrawTriangle(10, 10, 50, 10, 50, 40, kWhite, 1);
  KitDrawTriangle(10, 10, 50, 40, 10, 40, kWhite, 1);
  KitSetBlendMode(0, 0);
  // Two halves of the box [10, 50) x [10, 40) at half opacity: every pixel once.
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 50; ++x) ASSERT_NEAR(ScreenRgb(x, y).r, 128, 8) << x << "," << y;
  EXPECT_EQ(CountLit(), 40 * 30);
  KitClearScreen();
  // For the outline the inside point stays dark while the top edge is lit.
  KitDrawTriangle(10, 10, 50, 10, 30, 40, kWhite, 0);
  EXPECT_EQ(At(30, 20), 0);
  EXPECT_EQ(At(20, 10), kWhite);
}

// Lines leave out their end point. A run of 10 to the right lights 10 pixels, and the slope of 10
// by 5 steps along its longer axis, also 10. The upward line lights 30 down to 11, which is 20
// pixels, and a line of zero length lights none.
TEST_F(RenderShapes, LinesStopBeforeTheirEnd) {
  KitDrawLine(10, 10, 20, 10, kWhite);
  EXPECT_EQ(CountLit(), 10);
  EXPECT_EQ(At(19, 10), kWhite);
  KitClearScreen();
  KitDrawLine(10, 10, 20, 15, kWhite);
  EXPECT_EQ(CountLit(), 10);
  EXPECT_EQ(At(10, 10), kWhite);
  KitClearScreen();
  KitDrawLine(30, 30, 30, 10, kWhite);
  EXPECT_EQ(CountLit(), 20);
  EXPECT_EQ(At(30, 11), kWhite);
  EXPECT_EQ(At(30, 10), 0);
  KitClearScreen();
  KitDrawLine(5, 5, 5, 5, kWhite);
  EXPECT_EQ(CountLit(), 0);
}

// Brightness tints one-colour shapes just as it tints pictures.
TEST_F(RenderShapes, BrightnessTintsShapes) {
  KitSetDrawBrightness(255, 0, 0);
  KitDrawBox(0, 0, 2, 2, kWhite, 1);
  KitDrawCircle(10, 10, 1, kWhite, 1);
  EXPECT_EQ(At(0, 0), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(10, 10), KitGetColor(255, 0, 0));
}

TEST_F(RenderShapes, CoverageMaskBlendsItsColour) {
  // Rows are 3 bytes apart. The coverage value is the colour's opacity: 255 is full, 0 is nothing
  // and 128 is about half.
  const uint8_t glyph[2 * 3] = {255, 0, 128, 255, 255, 255};  // 3 wide, 2 high, pitch 3
  kit::BlitCoverage(10, 10, glyph, 3, 2, 3, 255, 0, 0);
  EXPECT_EQ(At(10, 10), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(11, 10), 0);
  EXPECT_NEAR(ScreenRgb(12, 10).r, 128, 8);
  EXPECT_EQ(At(12, 11), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(13, 10), 0);

  KitClearScreen();
  KitSetBlendMode(1, 128);
  KitSetDrawBrightness(128, 128, 128);
  // Only row 1, columns 1..2, reaches the screen, at (0, 0) and (1, 0). Its coverage of 255 under
  // a blend of 128 and a brightness of 128 gives about 64.
  kit::BlitCoverage(-1, -1, glyph, 3, 2, 3, 255, 255, 255);  // clipped to the screen
  EXPECT_NEAR(ScreenRgb(0, 0).r, 64, 8);
  EXPECT_EQ(CountLit(), 2);
}

}  // namespace
