// Silhouettes are built row by row each time the graphics load; nothing is kept.
#include "core/silhouettes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/kit.h"

bool IsKeyColour(int r, int g, int b) {
  // Compared as packed 16-bit screen colours, so colours that pack to the key's word
  // count as the key as well.
  return KitGetColor(r, g, b) == KitGetColor(0, 123, 140);
}

int MakeSilhouette(const char* path, int r, int g, int b) {
  int source = KitLoadPixelImage(path);
  if (source == -1) return -1;
  int width = 0, height = 0;
  KitGetPixelImageSize(source, &width, &height);
  int shape = KitMakePixelImage(width, height);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  auto channel = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  const uint8_t body[4] = {channel(r), channel(g), channel(b), 255};
  // Runs of one colour are common: the last colour's answer is kept.
  uint32_t lastColour = 0xffffffff;
  bool lastIsKey = false;
  for (int y = 0; y < height; ++y) {
    KitGetPixelRow(source, y, row.data(), width);
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      uint32_t colour = p[0] | (p[1] << 8) | (p[2] << 16);
      if (colour != lastColour) {
        lastColour = colour;
        lastIsKey = IsKeyColour(p[0], p[1], p[2]);
      }
      static const uint8_t kClear[4] = {0, 0, 0, 0};
      memcpy(p, lastIsKey ? kClear : body, 4);
    }
    KitSetPixelRow(shape, y, row.data(), width);
  }
  int picture = KitImageFromPixels(shape);
  KitDeletePixelImage(shape);
  KitDeletePixelImage(source);
  return picture;
}

int MakeTintedSilhouette(const char* path) { return MakeSilhouette(path, 177, 183, 244); }
int MakeWhiteSilhouette(const char* path) { return MakeSilhouette(path, 255, 255, 255); }
int MakeBlackSilhouette(const char* path) { return MakeSilhouette(path, 0, 0, 0); }
