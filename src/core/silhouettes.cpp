// Silhouettes are built pixel by pixel each time the graphics load; nothing is kept.
#include "core/silhouettes.h"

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
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int pr = 0, pg = 0, pb = 0, pa = 0;
      KitGetPixel(source, x, y, &pr, &pg, &pb, &pa);
      if (IsKeyColour(pr, pg, pb)) {
        KitSetPixel(shape, x, y, 0, 0, 0, 0);
      } else {
        KitSetPixel(shape, x, y, r, g, b, 255);
      }
    }
  }
  int picture = KitImageFromPixels(shape);
  KitDeletePixelImage(shape);
  KitDeletePixelImage(source);
  return picture;
}

int MakeTintedSilhouette(const char* path) { return MakeSilhouette(path, 177, 183, 244); }
int MakeWhiteSilhouette(const char* path) { return MakeSilhouette(path, 255, 255, 255); }
int MakeBlackSilhouette(const char* path) { return MakeSilhouette(path, 0, 0, 0); }
