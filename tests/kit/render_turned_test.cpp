// Turned and scaled pictures under both filters: the screens recorded from the sampler
// that took one or two pixels at a time, over angles near the quarter turns, tiny and
// huge scales, pictures half off the screen, mirrors, fades, brightness and multiply,
// through the SSE2 and (where the machine has it) the AVX2 forms of the loops. A part
// of a larger picture must draw exactly like a picture of only that part: no sample
// may reach the pixels around it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "kit/image_test_files.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/screen_hash.h"
#include "kit/render_state.h"

namespace {

using mirte_test::ScreenHash;

// Pixel (x, y) of the patterned picture: varied colours, some pixels clear or half
// see-through, a clear margin like a character's.
void PatternPixel(int x, int y, int w, int h, int* c) {
  bool margin = x < w / 6 || y < h / 8 || x >= w - w / 7;
  c[0] = (x * 37 + y * 11) % 256, c[1] = (x * 5 + y * 29) % 256, c[2] = (x * y + 90) % 256;
  c[3] = margin ? 0 : (x * 7 + y * 3) % 11 == 0 ? 0 : (x + y) % 5 == 0 ? 128 : 255;
}

int Pattern(int w, int h) {
  int pixels = KitMakePixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int c[4];
      PatternPixel(x, y, w, h, c);
      KitSetPixel(pixels, x, y, c[0], c[1], c[2], c[3]);
    }
  int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

// The same pattern inside a larger picture of loud opaque pixels, as a part of it.
int PatternInside(int w, int h) {
  const int margin = 5;
  int pixels = KitMakePixelImage(w + 2 * margin, h + 2 * margin);
  for (int y = 0; y < h + 2 * margin; ++y)
    for (int x = 0; x < w + 2 * margin; ++x) {
      int c[4] = {255, 255, 0, 255};
      if (x >= margin && y >= margin && x < w + margin && y < h + margin)
        PatternPixel(x - margin, y - margin, w, h, c);
      KitSetPixel(pixels, x, y, c[0], c[1], c[2], c[3]);
    }
  int whole = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return KitDeriveImage(margin, margin, w, h, whole);
}

void Backdrop() {
  for (int y = 0; y < 480; y += 8) KitDrawBox(0, y, 640, y + 8, KitGetColor(y % 256, 255 - y % 256, 60), 1);
  KitDrawBox(100, 90, 300, 200, KitGetColor(250, 240, 10), 1);
}

struct Case {
  int w, h;
  int x, y;
  double scale, angle;
  int mirror, blend, opacity, brightness;
  uint64_t hash[2];  // the screen under the nearest, then the bilinear filter
};

const double kQuarter = M_PI / 2;

const Case kCases[] = {
    // Characters at a quarter of their size (the shrunk copy), turned.
    {200, 240, 300, 200, 0.25, 0.3, 0, 0, 255, 255, {0x5b6f3961a1cb8c17ull, 0xb457935afa696484ull}},
    {200, 240, 300, 200, 0.25, 2.5, 1, 0, 255, 255, {0xf22cd0248dd15fbeull, 0xb11ce94a7047a641ull}},
    {200, 240, 300, 200, 0.25, -0.7, 0, 1, 128, 255, {0xc38a769e1f465371ull, 0xd9bad331dd3c4d37ull}},
    // Near the quarter turns, and slightly off them.
    {50, 60, 320, 240, 1.0, 1e-9, 0, 0, 255, 255, {0xae3e21fcbc94a3baull, 0xae3e21fcbc94a3baull}},
    {50, 60, 320, 240, 1.0, -1e-7, 1, 0, 255, 255, {0x74fbf287e37c3648ull, 0x74fbf287e37c3648ull}},
    {50, 60, 320, 240, 1.0, kQuarter, 0, 0, 255, 255, {0xaa8c0d5ccb135c3cull, 0xaa8c0d5ccb135c3cull}},
    {50, 60, 320, 240, 1.0, kQuarter + 1e-6, 0, 0, 255, 255, {0xaa8c0d5ccb135c3cull, 0x1fd3bb20802d2c14ull}},
    {50, 60, 320, 240, 1.0, M_PI, 1, 0, 255, 255, {0x179221daac3024feull, 0x179221daac3024feull}},
    {50, 60, 320, 240, 1.0, M_PI - 1e-9, 0, 0, 255, 255, {0x8a7cb19e757fbb7cull, 0x8a7cb19e757fbb7cull}},
    {50, 60, 320, 240, 1.0, 3 * kQuarter + 1e-4, 0, 0, 255, 255, {0x97c62b04c9b458c2ull, 0x0412711dc8bc852eull}},
    // Turned and scaled up, down, tiny and huge.
    {50, 60, 200, 150, 2.7, 0.9, 0, 0, 255, 255, {0xa390350abe5d88adull, 0x72f7ca3ef37f52cbull}},
    {50, 60, 200, 150, 0.8, 4.0, 1, 0, 255, 255, {0xcfe6b82775120450ull, 0x50ad467d6c2443b8ull}},
    {50, 60, 200, 150, 0.02, 0.6, 0, 0, 255, 255, {0xcf114ec5caf886a5ull, 0x879813dde9ac4293ull}},
    {50, 60, 200, 150, 0.0013, 0.6, 0, 0, 255, 255, {0xcf114ec5caf886a5ull, 0xcf114ec5caf886a5ull}},
    {50, 60, 320, 240, 40.0, 0.35, 0, 0, 255, 255, {0xda15dceee5b95149ull, 0x19025dcf130d5087ull}},
    {7, 5, 320, 240, 63.0, 1.1, 1, 0, 255, 255, {0x713aa76bcc325fccull, 0x98a9ae2e00ff24b3ull}},
    {3, 2, 320, 240, 9.5, 0.5, 0, 0, 255, 255, {0xb66806e510a7f7adull, 0x5107c2540d150e07ull}},
    {2, 2, 101, 77, 1.0, 0.785398, 0, 0, 255, 255, {0x17173cf117de8a65ull, 0x8d9d1c4179e5eaa1ull}},
    // Half off each edge of the screen, and beyond it.
    {50, 60, -10, 240, 1.3, 0.4, 0, 0, 255, 255, {0x30e25aaac7d190d0ull, 0x50e82ffe97d0ea15ull}},
    {50, 60, 645, 100, 1.3, 2.2, 1, 0, 255, 255, {0x85dce6897e21b3bdull, 0xd3950a7e2859c536ull}},
    {50, 60, 300, -20, 1.3, 5.1, 0, 0, 255, 255, {0x0cbb17f43915216cull, 0x45f8c3779803e202ull}},
    {50, 60, 300, 490, 1.3, 0.01, 0, 0, 255, 255, {0xb529698dc8fa0415ull, 0xcfaf7460252b782aull}},
    {50, 60, -3, -4, 1.7, 0.8, 0, 0, 255, 255, {0xa444cd9cf323734full, 0xf9122da62e61139cull}},
    {50, 60, 900, 240, 1.0, 0.4, 0, 0, 255, 255, {0xcf114ec5caf886a5ull, 0xcf114ec5caf886a5ull}},
    // Faded, tinted, multiplied.
    {50, 60, 320, 240, 1.6, 1.2, 0, 1, 128, 255, {0xf81bf88acc2fd53aull, 0x7efa38c11626511dull}},
    {50, 60, 320, 240, 1.6, 1.2, 1, 1, 77, 255, {0x1e72cb4612fb2a75ull, 0xe18d2b7ef38a927eull}},
    {50, 60, 320, 240, 1.6, 1.2, 0, 0, 255, 150, {0xaf709af7e67381ebull, 0x4e04aabee294cd98ull}},
    {50, 60, 320, 240, 1.6, 1.2, 0, 11, 255, 255, {0xd16b43c88891ef16ull, 0xd4ec752712cd9dcbull}},
};

uint64_t DrawCase(const Case& c, int picture, int filter) {
  Backdrop();
  KitSetBlendMode(c.blend, c.opacity);
  KitSetDrawBrightness(c.brightness, 255, c.brightness);
  KitSetScaleFilter(filter);
  KitDrawImageRotated(c.x, c.y, c.scale, c.angle, picture, 1, c.mirror);
  KitSetScaleFilter(0);
  KitSetDrawBrightness(255, 255, 255);
  KitSetBlendMode(0, 0);
  return ScreenHash();
}

TEST(RenderTurned, TurnedDrawsLeaveTheRecordedScreens) {
  for (bool narrow : {true, false}) {
    kit::g_narrowVectorsForTests = narrow;
    for (const Case& c : kCases)
      for (int filter : {0, 1}) {
        imagetest::FreshKit();
        EXPECT_EQ(DrawCase(c, Pattern(c.w, c.h), filter), c.hash[filter])
            << c.w << "x" << c.h << " at " << c.x << "," << c.y << " scale " << c.scale << " angle " << c.angle
            << " filter " << filter << (narrow ? " (SSE2)" : "");
      }
  }
  kit::g_narrowVectorsForTests = false;
  kit::RenderReset();
}

// A busy frame: turned characters at many angles, half-see-through and faded pictures,
// see-through boxes of every width from 1 to 40 and a zoom of the screen. The AVX2
// forms of the loops must leave exactly the SSE2 forms' pixels.
TEST(RenderTurned, TheWideLoopsLeaveTheSamePixelsAsTheNarrowOnes) {
  auto frame = [] {
    imagetest::FreshKit();
    const int character = Pattern(200, 240), sprite = Pattern(64, 64), capture = KitMakeImage(640, 480);
    Backdrop();
    KitSetScaleFilter(1);
    for (int i = 0; i < 24; ++i)
      KitDrawImageRotated(30 + i * 25, 100 + (i * 37) % 300, i % 3 ? 0.25 : 1.3, 0.27 * i, character, 1, i % 2);
    KitSetScaleFilter(0);
    for (int opacity : {128, 77, 255}) {
      KitSetBlendMode(1, opacity);
      for (int i = 0; i < 8; ++i) KitDrawImage(i * 75 - 20, opacity + i * 9, sprite, 1);
      for (int w = 1; w <= 40; ++w) KitDrawBox(w * 15, 300 + opacity / 4, w * 15 + w, 340, KitGetColor(w * 6, 90, 200), 1);
    }
    KitSetBlendMode(0, 0);
    KitCaptureScreen(0, 0, 640, 480, capture);
    KitSetScaleFilter(1);
    KitDrawImageStretched(400, 20, 560, 140, capture, 0);
    KitSetScaleFilter(0);
    return ScreenHash();
  };
  kit::g_narrowVectorsForTests = true;
  const uint64_t narrow = frame();
  kit::g_narrowVectorsForTests = false;
  EXPECT_EQ(frame(), narrow);
  kit::RenderReset();
}

TEST(RenderTurned, APartOfALargerPictureDrawsLikeAPictureOfOnlyThePart) {
  for (const Case& c : kCases)
    for (int filter : {0, 1}) {
      imagetest::FreshKit();
      const uint64_t alone = DrawCase(c, Pattern(c.w, c.h), filter);
      imagetest::FreshKit();
      EXPECT_EQ(DrawCase(c, PatternInside(c.w, c.h), filter), alone)
          << c.w << "x" << c.h << " at " << c.x << "," << c.y << " scale " << c.scale << " angle " << c.angle
          << " filter " << filter;
    }
  kit::RenderReset();
}

}  // namespace
