// The busy battle frame of the drawing benchmarks: its pictures, given pixel by pixel
// so that other renderers can be handed the same ones, and its draw list.
#pragma once

#include <cmath>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace busy_scene {

// Each picture's size and pixels: shade(x, y, rgba) gives the pixel (key colour
// (0, 123, 140) for the transparent ones of the scenery and characters).
inline void StagePixel(int x, int y, int* c) {  // scenery with holes where sky shows
  bool sky = y < 200 + 40 * std::sin(x * 0.01);
  c[0] = sky ? 0 : x % 256, c[1] = sky ? 123 : y % 256, c[2] = sky ? 140 : 90, c[3] = 255;
}
inline void BackPixel(int x, int y, int* c) {
  c[0] = 60, c[1] = 100 + y % 100, c[2] = 200 - x % 50, c[3] = 255;
}
// A body on the key colour with a soft shadow, stored at four times its size.
inline void CharacterPixel(int i, int x, int y, int* c) {
  double dx = (x - 100) / 90.0, dy = (y - 120) / 110.0, d = dx * dx + dy * dy;
  bool body = d < 1;
  c[0] = body ? 40 * i : 0, c[1] = body ? 200 - y / 2 : 123, c[2] = body ? x : 140;
  c[3] = body || d > 1.1 ? 255 : 128;
}
inline void SpritePixel(int x, int y, int* c) {
  c[0] = 255, c[1] = 4 * x, c[2] = 4 * y, c[3] = (x + y) % 255;
}

constexpr int kStageW = 1600, kStageH = 800, kBackW = 1000, kBackH = 600;
constexpr int kCharacterW = 200, kCharacterH = 240, kSpriteW = 64, kSpriteH = 64;
constexpr int kCharacters = 6;

// A kit picture made through a pixel image.
template <typename Shade>
int MakePicture(int w, int h, Shade shade) {
  int pixels = KitMakePixelImage(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int c[4];
      shade(x, y, c);
      KitSetPixel(pixels, x, y, c[0], c[1], c[2], c[3]);
    }
  int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

struct Scene {
  int stage, back, sprite, capture;
  int characters[kCharacters];
};

inline const Scene& BuildScene() {
  static Scene scene = [] {
    kit::RenderReset();
    Scene s;
    s.stage = MakePicture(kStageW, kStageH, StagePixel);
    s.back = MakePicture(kBackW, kBackH, BackPixel);
    for (int i = 0; i < kCharacters; ++i)
      s.characters[i] = MakePicture(kCharacterW, kCharacterH,
                                    [i](int x, int y, int* c) { CharacterPixel(i, x, y, c); });
    s.sprite = MakePicture(kSpriteW, kSpriteH, SpritePixel);
    s.capture = KitMakeImage(640, 480);
    return s;
  }();
  return scene;
}

// Where the draw list puts character i and how it turns it.
inline void CharacterPlace(int i, int frame, int& x, int& y, double& angle) {
  x = 40 + (i * 97) % 560, y = 60 + (i * 53) % 380;
  angle = i < 40 ? 0.0 : 0.05 * (frame + i);
}

inline void DrawBusyFrame(const Scene& s, int frame) {
  KitSetBlendMode(0, 0);
  KitDrawImagePart(0, 0, (frame * 3) % 300, 100, 640, 480, s.back, 0);
  KitDrawImagePart(0, 0, (frame * 7) % 960, 200, 640, 480, s.stage, 1);
  KitSetScaleFilter(1);
  for (int i = 0; i < 60; ++i) {
    int x, y;
    double angle;
    CharacterPlace(i, frame, x, y, angle);
    KitDrawImageRotated(x, y, 0.25, angle, s.characters[i % kCharacters], 1, i % 2);
  }
  KitSetScaleFilter(0);
  KitSetBlendMode(1, 128);
  for (int i = 0; i < 20; ++i) {
    KitDrawBox(20 * i, 300 + i * 3, 20 * i + 120, 330 + i * 3, KitGetColor(0, 0, 0), 1);
    KitDrawImage((i * 131) % 600, (i * 71) % 440, s.sprite, 1);
  }
  KitSetBlendMode(0, 0);
  KitCaptureScreen(0, 0, 640, 480, s.capture);
  KitSetScaleFilter(1);
  KitDrawImageStretched(400, 20, 560, 140, s.capture, 0);
  KitSetScaleFilter(0);
}

}  // namespace busy_scene
