// What the field drawing tests share: a headless kit with fresh records, pictures of
// known colours made in the test, and reading the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace drawing_test {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kKey = {0, 123, 140};  // transparent
constexpr Rgb kRed = {248, 0, 0};
constexpr Rgb kGreen = {0, 248, 0};
constexpr Rgb kBlue = {0, 0, 248};
constexpr Rgb kYellow = {248, 248, 0};
constexpr Rgb kWhite = {248, 252, 248};
constexpr Rgb kPurple = {160, 0, 160};
constexpr Rgb kCyan = {0, 200, 200};

// A drawable picture of w x h whose pixel (x, y) has the colour `at` gives.
inline int Picture(int w, int h, const std::function<Rgb(int, int)>& at) {
  int pixels = KitMakePixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = at(x, y);
      KitSetPixel(pixels, x, y, c.r, c.g, c.b, 255);
    }
  int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

inline int Solid(int w, int h, Rgb c) {
  return Picture(w, h, [c](int, int) { return c; });
}

// Left half one colour, right half another.
inline int Halves(int w, int h, Rgb left, Rgb right) {
  return Picture(w, h, [=](int x, int) { return x < w / 2 ? left : right; });
}

// The four quarters: top-left, top-right, bottom-left, bottom-right.
inline int Quarters(int w, int h, Rgb tl, Rgb tr, Rgb bl, Rgb br) {
  return Picture(w, h, [=](int x, int y) {
    if (y < h / 2) return x < w / 2 ? tl : tr;
    return x < w / 2 ? bl : br;
  });
}

inline uint16_t Word(Rgb c) { return static_cast<uint16_t>(KitGetColor(c.r, c.g, c.b)); }
// The screen word at (x, y). A point off the screen is a fault of the test: it is
// reported and reads as a word no colour above makes.
inline uint16_t PixelAt(int x, int y) {
  if (x < 0 || x >= kit::kScreenWidth || y < 0 || y >= kit::kScreenHeight) {
    ADD_FAILURE() << "(" << x << ", " << y << ") is off the screen";
    return 0x0821;  // a grey of 8, 4, 8 that no test picture uses
  }
  return kit::BackBuffer()[y * kit::kScreenWidth + x];
}
inline bool Shows(int x, int y, Rgb c) { return PixelAt(x, y) == Word(c); }
inline bool Blank(int x, int y) { return PixelAt(x, y) == 0; }

// The number of pixels of one colour in screen row y from x1 to x2 (exclusive).
inline int CountInRow(int y, int x1, int x2, Rgb c) {
  int n = 0;
  for (int x = x1; x < x2; ++x) n += Shows(x, y, c);
  return n;
}

// A headless kit with fresh records and layer counters, the screen cleared.
class DrawingTest : public mirte_test::HeadlessTest {
 protected:
  DrawingTest() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    KitSetTransparentColor(kKey.r, kKey.g, kKey.b);
    KitClearScreen();
  }
};

}  // namespace drawing_test
