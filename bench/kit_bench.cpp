// The drawing cost of a busy battle frame, and of its pieces. The other kit
// benchmarks of this folder link into the same program; its main is here.
#include <benchmark/benchmark.h>

#include "busy_scene.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

using busy_scene::BuildScene;
using busy_scene::DrawBusyFrame;
using busy_scene::Scene;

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
