// Small helpers of the battle tests: solid pictures of a known colour and size made
// in the test, and reading the back buffer.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "kit/kit_host.h"

namespace battle_test {

// A drawable picture of w x h filled with one opaque colour.
inline int SolidPicture(int w, int h, int r, int g, int b) {
  int pixels = KitMakePixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) KitSetPixel(pixels, x, y, r, g, b, 255);
  int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

// The packed 5-6-5 word at a screen pixel of the back buffer.
inline uint16_t PixelAt(int x, int y) { return kit::BackBuffer()[y * kit::kScreenWidth + x]; }

inline uint16_t Colour(int r, int g, int b) { return static_cast<uint16_t>(KitGetColor(r, g, b)); }

// The number of pixels in a rectangle that differ between two captures.
inline int CountDifferences(const uint16_t* a, const uint16_t* b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += a[y * kit::kScreenWidth + x] != b[y * kit::kScreenWidth + x];
  return n;
}

}  // namespace battle_test
