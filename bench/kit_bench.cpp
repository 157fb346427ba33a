// The drawing cost of a busy battle frame, and of its pieces. The other kit
// benchmarks of this folder link into the same program; its main is here.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

// A picture made through a pixel image: `shade(x, y, rgba)` gives each pixel.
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
  int characters[6];
};

const Scene& BuildScene() {
  static Scene scene = [] {
    kit::RenderReset();
    Scene s;
    // The stage: scenery with holes of the key colour (sky shows the back picture).
    s.stage = MakePicture(1600, 800, [](int x, int y, int* c) {
      bool sky = y < 200 + 40 * std::sin(x * 0.01);
      c[0] = sky ? 0 : x % 256, c[1] = sky ? 123 : y % 256, c[2] = sky ? 140 : 90, c[3] = 255;
    });
    s.back = MakePicture(1000, 600, [](int x, int y, int* c) {
      c[0] = 60, c[1] = 100 + y % 100, c[2] = 200 - x % 50, c[3] = 255;
    });
    // Characters: a body on the key colour with a soft shadow, stored at four times size.
    for (int i = 0; i < 6; ++i) {
      s.characters[i] = MakePicture(200, 240, [i](int x, int y, int* c) {
        double dx = (x - 100) / 90.0, dy = (y - 120) / 110.0, d = dx * dx + dy * dy;
        bool body = d < 1;
        c[0] = body ? 40 * i : 0, c[1] = body ? 200 - y / 2 : 123, c[2] = body ? x : 140;
        c[3] = body || d > 1.1 ? 255 : 128;
      });
    }
    s.sprite = MakePicture(64, 64, [](int x, int y, int* c) {
      c[0] = 255, c[1] = 4 * x, c[2] = 4 * y, c[3] = (x + y) % 255;
    });
    s.capture = KitMakeImage(640, 480);
    return s;
  }();
  return scene;
}

void DrawBusyFrame(const Scene& s, int frame) {
  KitSetBlendMode(0, 0);
  KitDrawImagePart(0, 0, (frame * 3) % 300, 100, 640, 480, s.back, 0);
  KitDrawImagePart(0, 0, (frame * 7) % 960, 200, 640, 480, s.stage, 1);
  KitSetScaleFilter(1);
  for (int i = 0; i < 60; ++i) {
    int x = 40 + (i * 97) % 560, y = 60 + (i * 53) % 380;
    double angle = i < 40 ? 0.0 : 0.05 * (frame + i);
    KitDrawImageRotated(x, y, 0.25, angle, s.characters[i % 6], 1, i % 2);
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

void BM_BusyFrame(benchmark::State& state) {
  const Scene& scene = BuildScene();
  int frame = 0;
  for (auto _ : state) DrawBusyFrame(scene, frame++);
  benchmark::DoNotOptimize(kit::BackBuffer()[0]);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_FullScreenPart(benchmark::State& state) {
  const Scene& scene = BuildScene();
  for (auto _ : state) KitDrawImagePart(0, 0, 300, 200, 640, 480, scene.stage, 1);
}
BENCHMARK(BM_FullScreenPart)->Unit(benchmark::kMicrosecond);

// 60 characters at a quarter size, bilinear; arg 1 turns them.
void BM_Characters(benchmark::State& state) {
  const Scene& scene = BuildScene();
  KitSetScaleFilter(1);
  for (auto _ : state)
    for (int i = 0; i < 60; ++i)
      KitDrawImageRotated(40 + (i * 97) % 560, 60 + (i * 53) % 380, 0.25,
                          state.range(0) ? 0.3 + i : 0.0, scene.characters[i % 6], 1, i % 2);
  KitSetScaleFilter(0);
}
BENCHMARK(BM_Characters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CaptureAndStretch(benchmark::State& state) {
  const Scene& scene = BuildScene();
  for (auto _ : state) {
    KitCaptureScreen(0, 0, 640, 480, scene.capture);
    KitDrawImageStretched(400, 20, 560, 140, scene.capture, 0);
  }
}
BENCHMARK(BM_CaptureAndStretch)->Unit(benchmark::kMicrosecond);

void BM_DarkenedFrame(benchmark::State& state) {  // brightness below white on everything
  const Scene& scene = BuildScene();
  KitSetDrawBrightness(160, 160, 160);
  int frame = 0;
  for (auto _ : state) DrawBusyFrame(scene, frame++);
  KitSetDrawBrightness(255, 255, 255);
}
BENCHMARK(BM_DarkenedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
