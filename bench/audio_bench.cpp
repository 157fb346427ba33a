// The sound mixer's cost and the time to load a long MP3 whole.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../tests/kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using namespace audio_fixtures;

// A folder for the benchmark's sound files, removed when the program ends.
const std::string& BenchDir() {
  static const std::string dir = MakeTempDir();
  // Registered after `dir` is made, so it runs before `dir` is destroyed.
  static const int removal = std::atexit([] { std::filesystem::remove_all(BenchDir()); });
  (void)removal;
  return dir;
}

void FreshHeadlessKit() {
  kit::HostOptions options;
  options.headless = true;
  options.dataDir = BenchDir();
  kit::Configure(options);
}

// Something like music: a few tones and a little noise, stereo.
std::vector<int16_t> MusicLike(int frames, int rate) {
  std::vector<int16_t> out(size_t(frames) * 2);
  std::minstd_rand noise(7);
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double s = 6000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 331 * t) +
               2000 * std::sin(2 * M_PI * 1375 * t * (1 + 0.01 * std::sin(t)));
    double n = double(int(noise() % 2001) - 1000);
    out[size_t(i) * 2] = int16_t(s + n);
    out[size_t(i) * 2 + 1] = int16_t(s - n);
  }
  return out;
}

// Eight looping voices of mixed rates and layouts, as a busy scene has: music,
// ambience and effects, two of them at a changed playback rate.
void BM_AudioMixEightVoices(benchmark::State& state) {
  FreshHeadlessKit();
  const int deviceRate = 48000;
  const int formats[8][2] = {{44100, 2}, {44100, 2}, {22050, 1}, {22050, 1},
                             {44100, 1}, {11025, 1}, {48000, 2}, {32000, 2}};
  for (int i = 0; i < 8; ++i) {
    int rate = formats[i][0], channels = formats[i][1];
    std::string name = "voice" + std::to_string(i) + ".wav";
    WriteBytes(BenchDir() + "/" + name, Wav16(Sine(rate * 2, channels, rate, 300 + 50 * i, 3000),
                                              channels, rate));
    int sound = KitLoadSound(name.c_str(), 3, -1);
    if (i >= 6) KitSetSoundFrequency(rate + 2000 * i, sound);
    KitSetSoundVolume(200, sound);
    KitPlaySound(sound, 3, 1);
  }
  const int frames = 1024;  // one device callback
  std::vector<int16_t> out(frames * 2);
  for (auto _ : state) {
    kit::AudioMix(out.data(), frames, deviceRate);
    benchmark::DoNotOptimize(out.data());
  }
  // The percentage of one core the mixer takes while playing in real time (the
  // library prints the inverted rate with an "s" after it).
  double audioSeconds = double(frames) / deviceRate * double(state.iterations());
  state.counters["core_percent"] = benchmark::Counter(
      audioSeconds / 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  kit::AudioReset();
}
BENCHMARK(BM_AudioMixEightVoices)->Unit(benchmark::kMicrosecond);

// A three-minute 128 kbit/s stereo MP3, as the music files are, decoded whole.
void BM_AudioLoadThreeMinuteMp3(benchmark::State& state) {
  static const bool written = [] {
    const int rate = 44100;
    return WriteBytes(BenchDir() + "/long.mp3", EncodeMp3(MusicLike(rate * 180, rate), 2, rate));
  }();
  if (!written) {
    state.SkipWithError("could not write the MP3");
    return;
  }
  FreshHeadlessKit();
  for (auto _ : state) {
    int sound = KitLoadSound("long.mp3", 3, -1);
    if (sound == -1) {
      state.SkipWithError("the MP3 did not load");
      break;
    }
    KitDeleteSound(sound, 0);
  }
}
BENCHMARK(BM_AudioLoadThreeMinuteMp3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
