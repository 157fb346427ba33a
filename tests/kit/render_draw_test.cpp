// Drawing pictures: key colour, blend modes, brightness, transforms, parts, quads, capture.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "kit/image_test_files.h"
#include "kit/render_state.h"

namespace {

using imagetest::At;
using imagetest::Rgba;
using imagetest::ScreenRgb;

// Each test starts from FreshKit with its own temporary directory for the PNG files it writes;
// TearDown resets the render state and then deletes that directory with every file in it.
class RenderDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    imagetest::FreshKit();
    dir_ = imagetest::MakeTempDir("render_draw");
  }
  void TearDown() override {
    kit::RenderReset();
    std::filesystem::remove_all(dir_);
  }
  // Writes the pixels as a new PNG in the test's directory and loads it, returning the picture
  // handle; the counter gives every call its own name (p0.png, p1.png, ...), so no load reads a
  // file written earlier in the same test.
  int Picture(int w, int h, const std::vector<Rgba>& pixels) {
    std::string file = "p";  // appended: GCC 12 misreads a one-letter literal put in front (-Wrestrict)
    file += std::to_string(count_++) + ".png";
    return imagetest::LoadPicture(dir_, file, w, h, pixels);
  }
  std::string dir_;
  int count_ = 0;
};

// kKey is the colour treated as transparent until KitSetTransparentColor changes it. It packs to
// 977: green 123 >> 2 = 30 gives 960, and blue 140 >> 3 = 17.
const Rgba kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255}, kKey = {0, 123, 140};

// Worked cases: (255, 150, 50) gives 31 << 11 + 37 << 5 + 6 = 63488 + 1184 + 6 = 64678. (7, 3, 7)
// loses every bit to the shifts. (-5, 300, 0) clamps to 0 and 255, which leaves only the full
// green field, 0x07e0.
TEST(RenderColour, PacksByTruncation) {
  struct Case {
    int r, g, b;
    unsigned word;
  } cases[] = {{0, 123, 140, 977},      {0, 91, 103, 716}, {255, 150, 50, 64678},
               {255, 255, 255, 65535},  {7, 3, 7, 0},      {-5, 300, 0, 0x07e0}};
  for (const Case& c : cases) EXPECT_EQ(KitGetColor(c.r, c.g, c.b), c.word) << c.r << "," << c.g;
}

TEST_F(RenderDraw, KeyColourIsTransparentOnlyWhenAskedAndOnlyExactly) {
  KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 255), 1);
  // The middle pixel's blue 141 >> 3 is still 17, so it packs to the same 977 as the key. Because
  // it is drawn anyway, transparency is decided on the loaded 8-bit colour, not on the packed
  // screen value.
  int picture = Picture(3, 1, {kKey, {0, 123, 141}, kRed});
  KitDrawImage(10, 10, picture, 1);
  EXPECT_EQ(At(10, 10), KitGetColor(0, 0, 255));  // key: transparent
  EXPECT_EQ(At(11, 10), 977u);                     // a near colour is drawn
  EXPECT_EQ(At(12, 10), KitGetColor(255, 0, 0));
  // With a last argument of 0 nothing is keyed out.
  KitDrawImage(10, 20, picture, 0);  // opaque: the key pixel in its own colour
  EXPECT_EQ(At(10, 20), 977u);
}

// The key colour is applied when a picture is loaded. A picture loaded before the change keeps red
// opaque, and a picture in the old key colour loaded afterwards is drawn as its packed 977.
TEST_F(RenderDraw, KeyColourAppliesToLaterLoads) {
  int before = Picture(1, 1, {kRed});
  KitSetTransparentColor(255, 0, 0);
  int after = Picture(1, 1, {kRed});
  int oldKey = Picture(1, 1, {kKey});
  KitDrawImage(0, 0, before, 1);
  KitDrawImage(1, 0, after, 1);
  KitDrawImage(2, 0, oldKey, 1);
  EXPECT_EQ(At(0, 0), KitGetColor(255, 0, 0));
  // The red pixel of "after" is now transparent, so the screen keeps the black it started with.
  EXPECT_EQ(At(1, 0), 0);
  EXPECT_EQ(At(2, 0), 977u);
}

// Mode 1 draws white over the black screen, so the red channel equals the clamped parameter: -25
// gives 0 and 319 gives 255. The tolerance of 8 covers one step of the 5-bit red field.
TEST_F(RenderDraw, AlphaParameterIsClamped) {
  struct Case {
    int param;
    int expected;  // the red channel of white over black
  } cases[] = {{-25, 0}, {0, 0}, {128, 128}, {255, 255}, {319, 255}};
  for (const Case& c : cases) {
    KitClearScreen();
    KitSetBlendMode(1, c.param);
    KitDrawBox(0, 0, 4, 4, KitGetColor(255, 255, 255), 1);
    EXPECT_NEAR(ScreenRgb(1, 1).r, c.expected, 8) << c.param;
  }
  // The blend mode persists between draws, so this box follows the last alpha case; switching to
  // mode 0 then draws full white despite the 128.
  KitSetBlendMode(0, 128);  // opaque ignores the parameter
  KitDrawBox(0, 0, 4, 4, KitGetColor(255, 255, 255), 1);
  EXPECT_EQ(At(1, 1), 0xffff);
}

// The blend parameter multiplies the pixel's own alpha. 128 with alpha 255 gives about 128, and
// 128 with alpha 128 gives about 64. The key pixel stays transparent, so the blue shows.
TEST_F(RenderDraw, AlphaCombinesWithThePicturesOwnAlphaAndKey) {
  KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 255), 1);
  int picture = Picture(3, 1, {{255, 255, 255, 255}, {255, 255, 255, 128}, kKey});
  KitSetBlendMode(1, 128);
  KitDrawImage(0, 0, picture, 1);
  EXPECT_NEAR(ScreenRgb(0, 0).r, 128, 8);
  EXPECT_NEAR(ScreenRgb(1, 0).r, 64, 8);
  EXPECT_EQ(At(2, 0), KitGetColor(0, 0, 255));
}

// Mode 11 moves the screen toward screen times picture by the parameter's share. 0 leaves white at
// 255, 255 gives 255 * 128 / 255 = 128, and 128 lands halfway at about 192. The pixel at (0, 0)
// lies outside the 1 x 1 picture and must stay white.
TEST_F(RenderDraw, MultiplyScalesTheScreenByThePicture) {
  int grey = Picture(1, 1, {{128, 128, 128}});
  for (auto [param, expected] : {std::pair{0, 255}, {255, 128}, {128, 192}}) {
    // The white backdrop is redrawn in opaque mode each round, because mode 11 from the previous
    // round would otherwise still be set.
    KitSetBlendMode(0, 0);
    KitDrawBox(0, 0, 4, 4, KitGetColor(255, 255, 255), 1);
    KitSetBlendMode(11, param);
    KitDrawImage(1, 1, grey, 1);
    EXPECT_NEAR(ScreenRgb(1, 1).r, expected, 8) << param;
    EXPECT_EQ(At(0, 0), 0xffff);
  }
}

// Brightness multiplies each channel and stays in force across plain and rotated draws until it is
// set again. At scale 2 the 2 x 1 picture covers x 98..101 around the centre, so x = 98 comes from
// the 255 column, and 128 brightness halves it to about 128.
TEST_F(RenderDraw, BrightnessTintsPicturesAndPersists) {
  int white = Picture(2, 1, {{255, 255, 255}, {200, 200, 200}});
  KitSetDrawBrightness(255, 0, 0);
  KitDrawImage(0, 0, white, 1);
  EXPECT_EQ(At(0, 0), KitGetColor(255, 0, 0));
  KitSetDrawBrightness(128, 128, 128);
  KitDrawImageRotated(100, 100, 2.0, 0.0, white, 1);
  EXPECT_NEAR(ScreenRgb(98, 100).r, 128, 8);
  KitSetDrawBrightness(255, 255, 255);
  KitDrawImage(0, 0, white, 1);
  EXPECT_EQ(At(0, 0), 0xffff);
}

// Rotated draws are centred on (x, y). At scale 1 the 4 x 2 picture covers x 98..101 and y
// 99..100, and the cases probe its two ends. A mirror followed by a half turn reverses left and
// right twice, so only the vertical flip remains.
TEST_F(RenderDraw, RotationTurnsClockwiseAndMirrorFlipsFirst) {
  // 4 x 2: left half red, right half green.
  int picture = Picture(4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
  struct Case {
    double angle;
    int mirror;
    int redX, redY, greenX, greenY;
  } cases[] = {
      {0, 0, 98, 100, 101, 100},           // as stored
      {0, 1, 101, 100, 98, 100},           // mirrored
      {M_PI / 2, 0, 100, 98, 100, 101},    // clockwise: the left end goes up
      {M_PI, 1, 98, 100, 101, 100},        // mirror + half turn: upside down only
  };
  for (const Case& c : cases) {
    KitClearScreen();
    KitDrawImageRotated(100, 100, 1.0, c.angle, picture, 1, c.mirror);
    EXPECT_EQ(At(c.redX, c.redY), KitGetColor(255, 0, 0)) << c.angle << " " << c.mirror;
    EXPECT_EQ(At(c.greenX, c.greenY), KitGetColor(0, 255, 0)) << c.angle << " " << c.mirror;
  }
  KitClearScreen();
  // Scale 2.5 makes 10 x 5 = 50 lit pixels. Centred on 100, the columns run from 95 to 104 and the
  // rows from 98 to 102, so column 94 stays dark.
  KitDrawImageRotated(100, 100, 2.5, 0, picture, 1);  // 10 x 5 centred
  EXPECT_EQ(imagetest::CountLit(), 50);
  EXPECT_NE(At(95, 98), 0);
  EXPECT_EQ(At(94, 98), 0);
}

// 248 keeps its low three bits zero, so the nearest filter's output can be compared exactly after
// 5- and 6-bit packing. The bilinear filter must give the middle of the stretch a value strictly
// between the two source pixels.
TEST_F(RenderDraw, ScaleFilterChoosesNearestOrBilinear) {
  int picture = Picture(2, 1, {{0, 0, 0}, {248, 248, 248}});
  KitDrawImageStretched(0, 0, 8, 1, picture, 0);
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(At(x, 0) == 0 || At(x, 0) == KitGetColor(248, 248, 248));
  KitSetScaleFilter(1);
  KitDrawImageStretched(0, 0, 8, 1, picture, 0);
  int r = ScreenRgb(4, 0).r;
  EXPECT_GT(r, 30);
  EXPECT_LT(r, 220);
}

// The source rectangle (-2, 0, 4, 1) overlaps the picture only in columns 0..1. Those columns land
// where they would have been, at 12 and 13, instead of being shifted to the destination's left
// edge.
TEST_F(RenderDraw, PartClipsToTheOverlapWithTheSource) {
  std::vector<Rgba> pixels;
  for (int i = 0; i < 4; ++i) pixels.push_back({static_cast<uint8_t>(40 + i * 60), 0, 0});
  int picture = Picture(4, 1, pixels);  // columns of red 40, 100, 160, 220
  KitDrawImagePart(10, 0, -2, 0, 4, 1, picture, 1);
  EXPECT_EQ(At(10, 0), 0);
  EXPECT_EQ(At(11, 0), 0);
  EXPECT_EQ(At(12, 0), KitGetColor(40, 0, 0));
  EXPECT_EQ(At(13, 0), KitGetColor(100, 0, 0));
  // The mirrored part takes columns 1..2 and reverses them, so nothing is drawn at 22.
  KitDrawImagePart(20, 0, 1, 0, 2, 1, picture, 1, 1);  // mirrored: 160 then 100
  EXPECT_EQ(At(20, 0), KitGetColor(160, 0, 0));
  EXPECT_EQ(At(21, 0), KitGetColor(100, 0, 0));
  EXPECT_EQ(At(22, 0), 0);
  // The three draws that follow use a source that starts past the right edge, rows -5..-3 above
  // the picture, and a negative width. None of them may light a pixel.
  int lit = imagetest::CountLit();
  KitDrawImagePart(30, 0, 4, 0, 4, 1, picture, 1);  // wholly outside
  KitDrawImagePart(30, 0, 0, -5, 4, 3, picture, 1);
  KitDrawImagePart(30, 0, 0, 0, -4, 1, picture, 1);
  EXPECT_EQ(imagetest::CountLit(), lit);
}

// Corners are given top-left, top-right, bottom-right, bottom-left, as the rectangle at the end
// shows. Swapping the x values of the left and right corners draws the 4 x 2 box mirrored, with
// green on the left.
TEST_F(RenderDraw, QuadsSquashThroughZeroToMirrored) {
  int picture = Picture(2, 1, {kRed, kGreen});
  KitDrawImageQuad(10, 0, 10, 0, 10, 4, 10, 4, picture, 1);  // zero width
  EXPECT_EQ(imagetest::CountLit(), 0);
  KitDrawImageQuad(14, 0, 10, 0, 10, 2, 14, 2, picture, 1);  // negative width: mirrored
  EXPECT_EQ(At(10, 0), KitGetColor(0, 255, 0));
  EXPECT_EQ(At(13, 1), KitGetColor(255, 0, 0));
  EXPECT_EQ(imagetest::CountLit(), 8);
  KitClearScreen();
  KitDrawImageQuad(0, 0, 4, 0, 4, 2, 0, 2, picture, 1);  // a rectangle: the box [0,4) x [0,2)
  EXPECT_EQ(imagetest::CountLit(), 8);
}

// The quad is filled as two triangles meeting on the diagonal from (100, 100) to (230, 180). The
// points sampled at t = 0.1..0.9 along that diagonal must all be lit.
TEST_F(RenderDraw, NonParallelogramQuadLeavesNoSeam) {
  int picture = Picture(1, 1, {kBlue});
  KitDrawImageQuad(100, 100, 200, 90, 230, 180, 90, 170, picture, 1);
  for (int i = 0; i <= 10; ++i) {  // along the shared diagonal, inside the quad
    double t = 0.1 + 0.08 * i;
    int x = static_cast<int>(100 + t * 130), y = static_cast<int>(100 + t * 80);
    EXPECT_EQ(At(x, y), KitGetColor(0, 0, 255)) << x << "," << y;
  }
  int lit = imagetest::CountLit();
  // Shoelace: (9000 - 20000) + (36000 - 20700) + (39100 - 16200) + (9000 - 17000) = 19200, halved
  // to 9600.
  EXPECT_NEAR(lit, 9600, 200);  // the quad's area by the shoelace formula
}

// Capture rectangles are x0, y0, x1, y1 with the far edges excluded, like boxes. The capture
// starting at (95, 95) puts screen pixel (100, 100) at picture pixel (5, 5).
TEST_F(RenderDraw, CaptureCopiesTheScreenRectangle) {
  KitDrawBox(100, 100, 110, 105, KitGetColor(255, 0, 0), 1);
  int capture = KitMakeImage(640, 480);
  KitCaptureScreen(0, 0, 640, 480, capture);
  int corner = KitMakeImage(20, 20);
  KitCaptureScreen(95, 95, 115, 115, corner);
  KitClearScreen();
  KitDrawImage(0, 0, capture, 1);
  EXPECT_EQ(At(100, 100), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(109, 104), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(110, 104), 0);
  KitClearScreen();
  KitDrawImage(0, 0, corner, 1);
  EXPECT_EQ(At(5, 5), KitGetColor(255, 0, 0));
  EXPECT_EQ(At(4, 5), 0);
  // This rectangle is larger than both the screen and the 20 x 20 picture.
  KitCaptureScreen(-50, -50, 700, 700, corner);  // partly off screen: no crash
}

// The disc has radius 20; at 0.25 it becomes about 5, so the strong pixels number about π · 25 and
// a pixel 7 away must stay dark. The 0.7 turn is also mirrored, because the flag is angle > 0.
TEST_F(RenderDraw, QuarterSizeBilinearDrawsKeepShapeAndColour) {
  // A 40 x 40 red disc on the key colour, drawn at 0.25 under the bilinear filter.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      pixels.push_back((x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 400 ? kRed : kKey);
  int disc = Picture(40, 40, pixels);
  KitSetScaleFilter(1);
  for (double angle : {0.0, 0.0, 0.7}) {  // twice upright: the second draw reuses the copy
    KitClearScreen();
    KitDrawImageRotated(100, 100, 0.25, angle, disc, 1, angle > 0);
    EXPECT_EQ(At(100, 100), KitGetColor(255, 0, 0)) << angle;
    EXPECT_EQ(At(99, 99), KitGetColor(255, 0, 0)) << angle;
    EXPECT_EQ(At(93, 100), 0) << angle;  // nothing beyond the soft edge
    EXPECT_EQ(At(100, 107), 0) << angle;
    int strong = 0;
    for (int y = 90; y < 110; ++y)
      for (int x = 90; x < 110; ++x) strong += ScreenRgb(x, y).r > 128;
    EXPECT_NEAR(strong, 3.14 * 25, 20) << angle;
  }
}

// A shrunk picture with soft edges, drawn at whole pixels over a patterned screen,
// upright and mirrored: each pixel is the copy's pixel (mirrored: from the other side)
// blended over the screen. The opaque runs are laid down as they are, the soft edges
// blended, and the mirrored draw uses a copy kept mirrored.
TEST_F(RenderDraw, ShrunkDrawsBlendEachPixelUprightAndMirrored) {
  // A 64 x 48 red disc with a blue mark on its right, on the key colour.
  std::vector<Rgba> pixels;
  // The disc has radius 22. The 16 x 12 quads are exactly a quarter of 64 x 48, so each screen
  // pixel should equal one pixel of the quarter-size copy.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      bool disc = (x - 31.5) * (x - 31.5) + (y - 23.5) * (y - 23.5) < 22 * 22;
      pixels.push_back(!disc ? kKey : x > 40 && y < 20 ? kBlue : kRed);
    }
  int picture = Picture(64, 48, pixels);
  // The pattern is deterministic, so the background is recorded once and serves as "under" in
  // every pass, after pattern() has been redrawn. Its channels stay below 256: at most 232, 228
  // and 31 * 7 = 217.
  auto pattern = [] {
    KitClearScreen();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        KitDrawBox(100 + x, 100 + y, 101 + x, 101 + y, KitGetColor(x * 8, y * 12, (x ^ y) * 7), 1);
  };
  pattern();
  std::vector<uint16_t> background;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) background.push_back(At(110 + x, 110 + y));
  KitSetScaleFilter(1);
  for (int pass = 0; pass < 4; ++pass) {  // the last two draw the kept copies
    const bool mirrored = pass % 2;
    SCOPED_TRACE(pass);
    pattern();
    // Mirroring is asked for by swapping the x values of the left and right corners.
    if (mirrored) KitDrawImageQuad(126, 110, 110, 110, 110, 122, 126, 122, picture, 1);
    else KitDrawImageQuad(110, 110, 126, 110, 126, 122, 110, 122, picture, 1);
    const kit::Picture* copy = kit::FindPicture(picture)->ScaledCopy(0.25, 0.25, true);
    ASSERT_TRUE(copy);
    int soft = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The top byte of the copy's pixel is its alpha. Zero leaves the recorded screen pixel,
        // and any other value must match Over565 of that pixel exactly.
        uint32_t p = copy->Pixels(true)[y * copy->stride() + (mirrored ? 15 - x : x)];
        soft += p >> 24 != 0 && p >> 24 != 255;
        uint16_t under = background[y * 16 + x];
        EXPECT_EQ(At(110 + x, 110 + y), p >> 24 ? kit::Over565(under, p) : under) << x << "," << y;
      }
    }
    EXPECT_GE(soft, 8) << "the edges are soft";
  }
}

// The same 8 x 8 image is captured twice with different colours. Both the plain draw and the
// bilinear half-size draw must show the second colour, so nothing drawn from the first capture may
// be left over.
TEST_F(RenderDraw, CaptureRefreshesWhatThePictureDraws) {
  int capture = KitMakeImage(8, 8);
  KitSetScaleFilter(1);
  for (unsigned colour : {KitGetColor(255, 0, 0), KitGetColor(0, 255, 0)}) {
    KitDrawBox(0, 0, 8, 8, colour, 1);
    KitCaptureScreen(0, 0, 8, 8, capture);
    KitClearScreen();
    KitDrawImage(100, 100, capture, 1);
    KitDrawImageRotated(200, 200, 0.5, 0, capture, 1);
    EXPECT_EQ(At(100, 100), colour);
    EXPECT_EQ(At(200, 200), colour);
  }
}

// These calls check only that the program survives. They use an unknown mode 99, brightness taken
// from the mode values, zero, tiny, negative, NaN and infinite scales, and coordinates at the int
// limits; mode & 1 alternates the transparency or fill flag.
TEST_F(RenderDraw, AbsurdArgumentsNeverCrash) {
  int picture = Picture(2, 2, {kRed, kGreen, kBlue, kKey});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  KitSetScaleFilter(1);
  for (int mode : {0, 1, 11, 99}) {
    KitSetBlendMode(mode, 200);
    KitSetDrawBrightness(mode, 255, 100);
    for (double scale : {0.0, 1e-12, 0.0125, 6.0, 1e9, -2.0, nan, inf}) {
      KitDrawImageRotated(INT_MAX, INT_MIN, scale, 1e300, picture, 1, 1);
      KitDrawImageRotated(320, 240, scale, 0.7, picture, mode & 1);
    }
    KitDrawImage(INT_MIN, INT_MAX, picture, 1);
    KitDrawImagePart(INT_MAX, 0, INT_MIN, INT_MAX, INT_MAX, INT_MAX, picture, 1, 1);
    KitDrawImageStretched(INT_MIN, INT_MIN, INT_MAX, INT_MAX, picture, 1);
    KitDrawImageQuad(INT_MIN, 0, INT_MAX, 5, 3, INT_MAX, 0, INT_MIN, picture, 1);
    KitDrawImageQuad(0, 0, 600, 10, 1, 1, 0, 400, picture, 0);
    KitDrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xffff, mode & 1);
    KitDrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xffff, 1);
    KitDrawLine(-5, 300, 700, 300, 0xffff, 40);
    KitDrawCircle(INT_MAX, 10, INT_MAX, 0xffff, 1);
    KitDrawEllipse(320, 240, INT_MAX, 3, 0xffff, 0);
    KitDrawTriangle(INT_MIN, INT_MIN, INT_MAX, 0, 0, INT_MAX, 0xffff, 1);
    uint8_t glyph[4] = {255, 128, 0, 255};
    // The 2 x 2 mask at (-1, 479) hangs off the left and bottom edges.
    kit::BlitCoverage(-1, 479, glyph, 2, 2, 2, 255, 255, 255);
    kit::BlitCoverage(INT_MAX, INT_MIN, glyph, 2, 2, 2, 255, 255, 255);
  }
}

// After the reset the screen is black, the picture handle is gone (the size query returns -1), and
// a white box draws as full 0xffff despite the mode 1 alpha of 10 and the zero brightness set
// before.
TEST_F(RenderDraw, ResetClearsScreenStateAndPictures) {
  int picture = Picture(1, 1, {kRed});
  KitSetBlendMode(1, 10);
  KitSetDrawBrightness(0, 0, 0);
  KitDrawBox(0, 0, 10, 10, 0xffff, 1);
  kit::RenderReset();
  EXPECT_EQ(imagetest::CountLit(), 0);
  EXPECT_EQ(KitGetImageSize(picture, nullptr, nullptr), -1);
  KitDrawBox(0, 0, 1, 1, 0xffff, 1);
  EXPECT_EQ(At(0, 0), 0xffff);
}

TEST_F(RenderDraw, BackBufferSavesAsPng) {
  KitDrawBox(0, 0, 1, 1, KitGetColor(255, 150, 50), 1);
  std::string path = dir_ + "/shot.png";
  ASSERT_TRUE(kit::SaveBackBufferPng(path));
  int pixels = KitLoadPixelImage(path.c_str());
  int w, h, r, g, b, a;
  KitGetPixelImageSize(pixels, &w, &h);
  // Width and height are packed into one number so that a single comparison checks 640 x 480.
  EXPECT_EQ(w * 1000 + h, 640480);
  KitGetPixel(pixels, 0, 0, &r, &g, &b, &a);
  // The reloaded pixel is compared after packing, because the back buffer holds only the 565 value
  // of (255, 150, 50).
  EXPECT_EQ(KitGetColor(r, g, b), KitGetColor(255, 150, 50));
  EXPECT_FALSE(kit::SaveBackBufferPng(dir_ + "/no/such/folder/x.png"));
}

}  // namespace

namespace {

// A clear followed by a full-screen copy: the copy's key pixels and the parts it does
// not reach show black, whichever way the copy is made.
TEST_F(RenderDraw, AClearUnderAFullScreenCopyLeavesOnlyThePictureAndBlack) {
  // The picture is larger than the screen, and a 7 x 5 cell of every third diagonal is key colour.
  // Each case draws the 640 x 480 part starting at (1, 1): at the origin with and without the key,
  // shifted up-left so that it is clipped, and shifted down-right so that strips of the screen
  // stay uncovered.
  std::vector<Rgba> pixels(700 * 500, kRed);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 700; ++x)
      if ((x / 7 + y / 5) % 3 == 0) pixels[y * 700 + x] = kKey;
  int keyed = Picture(700, 500, pixels);
  struct Case {
    int x, y, transparent;
  } cases[] = {{0, 0, 1}, {0, 0, 0}, {-3, -2, 1}, {5, 7, 1}, {5, 7, 0}};
  for (const Case& c : cases) {
    // Blue is laid down before the clear, so any pixel the clear missed, or any key pixel not
    // drawn by the copy, would show blue instead of the expected 0.
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 255), 1);
    KitClearScreen();
    KitDrawImagePart(c.x, c.y, 1, 1, 640, 480, keyed, c.transparent);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int px = x - c.x + 1, py = y - c.y + 1;  // the part starts at (1, 1)
        bool inside = x >= c.x && y >= c.y && x < c.x + 640 && y < c.y + 480;
        bool key = inside && (px / 7 + py / 5) % 3 == 0;
        unsigned want = !inside ? 0 : key ? (c.transparent ? 0 : 977) : KitGetColor(255, 0, 0);
        wrong += At(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << c.x << " " << c.y << " " << c.transparent;
  }
}

}  // namespace
