// How cleanly the mixer brings a sound to the device's rate, and what it costs: a sine
// sweep from 100 Hz to 0.45 x the source rate, mixed to 48 kHz through the mixer's
// resampler and through linear interpolation between neighbouring frames (what the
// mixer did before; kept here only for the comparison). For each it prints the energy
// outside the sweep's own frequency (images and aliases, in dB below the signal) and
// the time the mixing takes for each second of audio.
//
//   build/test/bench/resample_bench   (or build/release/bench/resample_bench)
#include <time.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../tests/kit/audio_fixtures.h"
#include "kit/audio_decode.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kCallbackFrames = 1024;  // one device callback
constexpr double kSweepSeconds = 2.0;
constexpr double kSweepAmplitude = 16000;
constexpr int kWindow = 4096;  // the analysis's FFT length
constexpr int kHop = 1024;
constexpr int kRepeats = 5;  // the mixing cost is the quickest of these

// The thread's own processor time, so that other work on the machine does not count.
double Seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// ---- the sweep and its analysis ------------------------------------------------

// A linear sweep from 100 Hz to 0.45 x `rate`, and its frequency `seconds` in.
double SweepTop(int rate) { return 0.45 * rate; }
double SweepHz(int rate, double seconds) {
  return 100 + (SweepTop(rate) - 100) * seconds / kSweepSeconds;
}

std::vector<int16_t> Sweep(int rate) {
  const int frames = int(kSweepSeconds * rate);
  std::vector<int16_t> out(frames);
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double phase = 2 * M_PI * (100 * t + (SweepTop(rate) - 100) * t * t / (2 * kSweepSeconds));
    out[i] = int16_t(std::lround(kSweepAmplitude * std::sin(phase)));
  }
  return out;
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The energy outside the sweep's own frequency against the energy at it, in dB, over
// Blackman-Harris windows that lie wholly inside the sound (its abrupt start and end
// are the sound's own, not the resampler's). `playbackRate` over `sourceRate` is how
// much faster than recorded the sound plays; the sweep's frequency is scaled by it,
// and above the device's half rate it has no place: all there is alias.
double OutsideTheSweepDb(const std::vector<int16_t>& mono, int sourceRate, int playbackRate) {
  const double speed = double(playbackRate) / sourceRate;
  const double binHz = double(kDeviceRate) / kWindow;
  std::vector<double> window(kWindow);
  for (int i = 0; i < kWindow; ++i) {
    double x = 2 * M_PI * i / (kWindow - 1);
    window[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
  }
  double inside = 0, outside = 0;
  std::vector<std::complex<double>> spectrum(kWindow);
  for (size_t start = kWindow; start + 2 * kWindow <= mono.size(); start += kHop) {
    for (int i = 0; i < kWindow; ++i) spectrum[i] = mono[start + i] * window[i];
    Fft(spectrum);
    // The sweep's frequencies over the window, widened by the window's main lobe.
    double from = SweepHz(sourceRate, double(start) / kDeviceRate * speed) * speed - 5 * binHz;
    double to = SweepHz(sourceRate, double(start + kWindow) / kDeviceRate * speed) * speed + 5 * binHz;
    for (int bin = 1; bin < kWindow / 2; ++bin) {
      double hz = bin * binHz;
      double energy = std::norm(spectrum[bin]);
      (hz >= from && hz <= to && hz < kDeviceRate / 2.0 ? inside : outside) += energy;
    }
  }
  return 10 * std::log10(outside / inside);
}

// ---- the two paths -------------------------------------------------------------

// Linear interpolation between neighbouring frames, as the mixer did before: one mono
// voice summed into stereo and rounded to 16 bits, a callback at a time.
struct LinearVoice {
  const kit::DecodedSound* clip;
  double position = 0;
  bool playing = true;
};

void LinearMix(LinearVoice& voice, double step, int16_t* out, int frames, std::vector<float>& sums) {
  sums.assign(size_t(frames) * 2, 0.0f);
  const size_t length = voice.clip->Frames();
  const int16_t* samples = voice.clip->samples.data();
  for (int i = 0; i < frames && voice.playing; ++i) {
    size_t at = size_t(voice.position);
    float between = float(voice.position - double(at));
    size_t next = at + 1 < length ? at + 1 : at;
    float s0 = samples[at];
    float value = s0 + (samples[next] - s0) * between;
    sums[i * 2] += value;
    sums[i * 2 + 1] += value;
    voice.position += step;
    if (voice.position >= double(length)) voice.playing = false;
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    out[i] = int16_t(std::lrint(std::clamp(sums[i], -32768.0f, 32767.0f)));
  }
}

struct Run {
  std::vector<int16_t> left;  // the mixed sound's left side
  double secondsOfMixing = 0;
};

// Mixes callback after callback until `playing` says the sound is over; the quickest of
// several runs.
Run MixWhole(const std::function<void()>& start, const std::function<bool()>& playing,
             const std::function<void(int16_t*, int)>& mix) {
  Run best;
  std::vector<int16_t> out(size_t(kCallbackFrames) * 2);
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    Run run;
    start();
    double spent = 0;
    while (playing()) {
      double before = Seconds();
      mix(out.data(), kCallbackFrames);
      spent += Seconds() - before;
      for (int i = 0; i < kCallbackFrames; ++i) run.left.push_back(out[size_t(i) * 2]);
    }
    run.secondsOfMixing = spent;
    if (repeat == 0 || run.secondsOfMixing < best.secondsOfMixing) best = std::move(run);
  }
  return best;
}

void Report(const char* path, const Run& run, int sourceRate, int playbackRate) {
  double audioSeconds = double(run.left.size()) / kDeviceRate;
  std::printf("  %-22s %8.1f dB %12.0f us\n", path, OutsideTheSweepDb(run.left, sourceRate, playbackRate),
              run.secondsOfMixing / audioSeconds * 1e6);
}

}  // namespace

int main() {
  const std::string dir = audio_fixtures::MakeTempDir();
  kit::HostOptions options;
  options.headless = true;
  options.dataDir = dir;
  kit::Configure(options);

  std::printf("A sine sweep from 100 Hz to 0.45 x the source rate, %.0f s, mixed to %d Hz.\n",
              kSweepSeconds, kDeviceRate);
  std::printf("Energy outside the sweep's own frequency (below the signal), and the processor\n"
              "time mixing takes for each second of audio (one voice; the quickest of %d runs).\n\n",
              kRepeats);
  const struct {
    int sourceRate;
    double speed;
  } cases[] = {{22050, 1.0}, {44100, 1.0}, {22050, 1.5}, {44100, 1.5}};
  for (const auto& c : cases) {
    const int playbackRate = int(std::lround(c.sourceRate * c.speed));
    std::printf("%d Hz -> %d Hz, played at %.1fx (%d Hz)\n", c.sourceRate, kDeviceRate, c.speed,
                playbackRate);
    std::vector<uint8_t> wav = audio_fixtures::Wav16(Sweep(c.sourceRate), 1, c.sourceRate);
    const std::string name = "sweep" + std::to_string(c.sourceRate) + ".wav";
    audio_fixtures::WriteBytes(dir + "/" + name, wav);

    kit::DecodedSound clip;
    kit::DecodeSoundData(wav.data(), wav.size(), clip);
    LinearVoice linear{&clip};
    std::vector<float> sums;
    const double step = double(playbackRate) / kDeviceRate;
    Run old = MixWhole([&] { linear = LinearVoice{&clip}; }, [&] { return linear.playing; },
                       [&](int16_t* out, int frames) { LinearMix(linear, step, out, frames, sums); });
    Report("linear interpolation", old, c.sourceRate, playbackRate);

    int sound = KitLoadSound(name.c_str(), 3, -1);
    KitSetSoundFrequency(playbackRate, sound);
    Run now = MixWhole([&] { KitPlaySound(sound, 1, 1); },
                       [&] { return KitIsSoundPlaying(sound) == 1; },
                       [&](int16_t* out, int frames) { kit::AudioMix(out, frames, kDeviceRate); });
    Report("the mixer (SpeexDSP)", now, c.sourceRate, playbackRate);
    KitDeleteSound(sound, 0);
  }
  kit::AudioReset();
  std::filesystem::remove_all(dir);
  return 0;
}
