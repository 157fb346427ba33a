// Pictures scaled up without turning (a scene's zoom): sampled column by column, and
// what a plain draw laid down kept for the next draw of the same picture. Both must
// leave exactly the pixels of sampling every screen pixel on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/screen_hash.h"

namespace {

using mirte_test::ScreenHash;

// A picture of varied colours; with `holes`, some pixels clear or half see-through.
int Pattern(int w, int h, bool holes) {
  int pixels = KitMakePixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int a = !holes ? 255 : (x * 7 + y * 3) % 11 == 0 ? 0 : (x + y) % 5 == 0 ? 128 : 255;
      KitSetPixel(pixels, x, y, (x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y + 90) % 256, a);
    }
  int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

// A screen of stripes and boxes under the draws.
void Backdrop() {
  for (int y = 0; y < 480; y += 8) KitDrawBox(0, y, 640, y + 8, KitGetColor(y % 256, 255 - y % 256, 60), 1);
  KitDrawBox(100, 90, 300, 200, KitGetColor(250, 240, 10), 1);
}

struct Case {
  int w, h;
  bool holes;
  int x, y;
  double scale;
  int mirror, blend, opacity;
  uint64_t hash;  // the screen as the per-pixel sampler left it
};

// Magnified, at the picture's own size off whole pixels, mirrored, half off the
// screen, with clear and see-through pixels, faded and multiplied.
const Case kCases[] = {
    {640, 480, false, 320, 240, 1.5, 0, 0, 255, 0xbcfac61a4de4896dull},
    {640, 480, false, 320, 240, 1.02, 0, 0, 255, 0x07201f4339a26ee1ull},
    {640, 480, false, 320, 240, 1.26, 0, 0, 255, 0x3141648949057f95ull},
    {97, 61, true, 200, 150, 3.3, 0, 0, 255, 0x443ef81cb11806a9ull},
    {97, 61, true, 200, 150, 3.3, 1, 0, 255, 0xabc8cc3daa34243dull},
    {97, 61, false, 610, 20, 2.0, 0, 0, 255, 0x514e184deae69844ull},
    {50, 40, true, 321, 241, 1.0, 0, 0, 255, 0x851ceccfb010720aull},
    {33, 47, true, 120, 300, 4.7, 1, 1, 140, 0x74945922ea977ec8ull},
    {33, 47, false, 500, 400, 2.5, 0, 11, 255, 0x45ebe9595a83594full},
};

void DrawCase(const Case& c, int picture) {
  Backdrop();
  KitSetBlendMode(c.blend, c.opacity);
  KitSetScaleFilter(1);
  KitDrawImageRotated(c.x, c.y, c.scale, 0, picture, 1, c.mirror);
  KitSetScaleFilter(0);
  KitSetBlendMode(0, 0);
}

TEST(RenderUpright, ScaledUpDrawsLeaveThePixelsOfPerPixelSampling) {
  for (const Case& c : kCases) {
    imagetest::FreshKit();
    DrawCase(c, Pattern(c.w, c.h, c.holes));
    EXPECT_EQ(ScreenHash(), c.hash) << c.w << "x" << c.h << " at " << c.x << "," << c.y << " scale " << c.scale;
  }
  kit::RenderReset();
}

// A scene's zoom: the screen captured and drawn scaled up, frame after frame. What the
// last draw laid down is kept; the next frame's draw of a screen unchanged, or changed
// in a band of rows only, must equal a fresh draw of the same screen.
TEST(RenderUpright, AZoomOfAStillOrPartlyChangedScreenEqualsAFreshOne) {
  auto frame = [](int capture, int band) {
    Backdrop();
    if (band >= 0) KitDrawBox(200, band, 260, band + 30, KitGetColor(10, 20, 250), 1);
    KitCaptureScreen(0, 0, 640, 480, capture);
    KitClearScreen();
    KitSetScaleFilter(1);
    KitDrawImageRotated(320, 240, 1.5, 0, capture, 1, 0);
    KitSetScaleFilter(0);
    return ScreenHash();
  };
  imagetest::FreshKit();
  const int kept = KitMakeImage(640, 480);
  std::vector<uint64_t> shown;
  for (int band : {-1, -1, 200, 210, 210, 10, 470, -1}) shown.push_back(frame(kept, band));
  int i = 0;
  for (int band : {-1, -1, 200, 210, 210, 10, 470, -1}) {
    imagetest::FreshKit();
    EXPECT_EQ(frame(KitMakeImage(640, 480), band), shown[i]) << "frame " << i;
    ++i;
  }
  EXPECT_NE(shown[2], shown[0]);
  kit::RenderReset();
}

// A zoom drawn just after a clear: where it writes every pixel of the screen the clear
// is left out, so nothing of the screen before may show through anywhere.
TEST(RenderUpright, AZoomAfterAClearShowsNothingOfTheScreenBefore) {
  struct Zoom {
    int w, h;
    double scale;
  };
  // Over the whole screen; over it with the edge pixels' taps half off the picture;
  // smaller than the screen; at the picture's own size.
  for (const Zoom z : {Zoom{640, 480, 1.5}, Zoom{640, 480, 1.02}, Zoom{213, 160, 3.0}, Zoom{640, 480, 0.9},
                       Zoom{640, 480, 1.0}}) {
    imagetest::FreshKit();
    const int picture = Pattern(z.w, z.h, false);
    auto draw = [&](bool dirty) {
      if (dirty) Backdrop();
      else KitDrawBox(0, 0, 640, 480, 0, 1);
      KitClearScreen();
      KitSetScaleFilter(1);
      KitDrawImageRotated(320, 240, z.scale, 0, picture, 1, 0);
      KitSetScaleFilter(0);
      return ScreenHash();
    };
    EXPECT_EQ(draw(true), draw(false)) << z.w << "x" << z.h << " scale " << z.scale;
  }
  kit::RenderReset();
}

}  // namespace
