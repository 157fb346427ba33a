#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "kit/audio_fixtures.h"
#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using namespace audio_fixtures;

// The amplitude of the sine at `hz` in `x` (frames at 48 kHz, a whole number of its
// cycles), and the RMS of what remains when that sine is taken away.
struct SineFit {
  double amplitude;
  double restRms;
};
SineFit FitSine(const std::vector<double>& x, double hz) {
  const double w = 2 * M_PI * hz / 48000;
  double c = 0, s = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    c += x[i] * std::cos(w * double(i));
    s += x[i] * std::sin(w * double(i));
  }
  c *= 2.0 / double(x.size());
  s *= 2.0 / double(x.size());
  double rest = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    double r = x[i] - c * std::cos(w * double(i)) - s * std::sin(w * double(i));
    rest += r * r;
  }
  return {std::hypot(c, s), std::sqrt(rest / double(x.size()))};
}

class AudioMixing : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    kit::HostOptions options;
    options.headless = true;
    options.dataDir = dir_;
    kit::Configure(options);
  }
  void TearDown() override {
    kit::AudioReset();
    std::filesystem::remove_all(dir_);
  }
  int Load(const std::vector<int16_t>& samples, int channels, int rate) {
    std::string name = "s";  // appended: GCC 12 misreads a one-letter literal put in front (-Wrestrict)
    name += std::to_string(count_++) + ".wav";
    EXPECT_TRUE(WriteBytes(dir_ + "/" + name, Wav16(samples, channels, rate)));
    return KitLoadSound(name.c_str(), 3, -1);
  }
  // `frames` mixed frames, as left and right interleaved.
  static std::vector<int16_t> Mix(int frames, int rate) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    kit::AudioMix(out.data(), frames, rate);
    return out;
  }
  // The left side of `frames` frames at 48 kHz, mixed as the device asks for them:
  // a callback of 1000 frames at a time.
  static std::vector<double> MixLeft(int frames) {
    std::vector<double> left;
    for (int done = 0; done < frames; done += 1000) {
      std::vector<int16_t> out = Mix(std::min(1000, frames - done), kDevice);
      for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    }
    return left;
  }

  static constexpr int kDevice = 48000;

  std::string dir_;
  int count_ = 0;
};

TEST_F(AudioMixing, SilenceWhenNothingPlays) {
  Load({1000, 2000}, 1, 48000);
  EXPECT_EQ(Mix(3, 48000), std::vector<int16_t>(6, 0));
}

TEST_F(AudioMixing, SameRateMonoGoesToBothSidesThenStops) {
  int sound = Load({1000, -2000, 3000}, 1, 48000);
  KitPlaySound(sound, 1, 1);
  EXPECT_EQ(Mix(5, 48000), (std::vector<int16_t>{1000, 1000, -2000, -2000, 3000, 3000, 0, 0, 0, 0}));
  EXPECT_EQ(KitIsSoundPlaying(sound), 0);
}

TEST_F(AudioMixing, LoopWrapsAndVoicesAddUpAndClip) {
  int loop = Load({100, 200, 300}, 1, 8000);
  int loud = Load({30000, 30000, 30000, 30000}, 1, 8000);
  KitPlaySound(loop, 3, 1);
  KitPlaySound(loud, 1, 1);
  KitPlaySound(loud, 1, 1);  // a second overlapping copy
  std::vector<int16_t> out = Mix(6, 8000);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767,
                                       200, 200, 300, 300}));
}

TEST_F(AudioMixing, VolumeScalesTheSamples) {
  int sound = Load({10000, 10000}, 1, 8000);
  KitSetSoundVolume(128, sound);
  KitPlaySound(sound, 1, 1);
  std::vector<int16_t> out = Mix(1, 8000);
  EXPECT_NEAR(out[0], 10000 * kit::VolumeToGain(128), 1);
  KitSetSoundVolume(0, sound);
  EXPECT_EQ(Mix(1, 8000), (std::vector<int16_t>{0, 0}));
}

// A steady sine, brought to the device's rate, is the same sine: its frequency and
// level kept, and everything else (the images and aliases of resampling) more than 60
// dB below it. Linear interpolation leaves images only 20 to 40 dB down.
TEST_F(AudioMixing, ASineKeepsItsFrequencyAndLevelAndNothingElseComesWithIt) {
  const struct {
    int rate, channels;
    double hz;
    int playbackRate;  // -1 the file's own
    double heardHz;
  } cases[] = {
      {22050, 1, 1000, -1, 1000},   {44100, 2, 3000, -1, 3000},   {22050, 1, 9000, -1, 9000},
      {24000, 2, 5000, -1, 5000},   {22050, 1, 1000, 33075, 1500}, {44100, 2, 4000, 66150, 6000},
  };
  const double amplitude = 10000;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.hz << " Hz tone at " << c.playbackRate);
    int sound = Load(Sine(c.rate, c.channels, c.rate, c.hz, amplitude), c.channels, c.rate);
    KitSetSoundFrequency(c.playbackRate, sound);
    KitPlaySound(sound, 1, 1);
    std::vector<double> left = MixLeft(14400);
    std::vector<double> steady(left.begin() + 9600, left.end());  // 0.1 s, whole cycles
    SineFit fit = FitSine(steady, c.heardHz);
    EXPECT_NEAR(fit.amplitude, amplitude, amplitude * 0.01);  // within 0.1 dB
    EXPECT_LT(20 * std::log10(fit.restRms / (fit.amplitude / std::sqrt(2.0))), -60);
    KitDeleteSound(sound, 0);
  }
}

// Around a loop the resampler is fed the loop's start after its end, so the join is as
// smooth as the sound itself: no step between two frames is larger than the sine's own.
TEST_F(AudioMixing, LoopsJoinWithoutAClick) {
  const double hz = 450, amplitude = 10000;  // 49 frames a cycle at 22050 Hz
  for (int playbackRate : {-1, 30000}) {
    SCOPED_TRACE(playbackRate);
    int loop = Load(Sine(490, 1, 22050, hz, amplitude), 1, 22050);  // ten whole cycles
    KitSetSoundFrequency(playbackRate, loop);
    KitPlaySound(loop, 3, 1);
    std::vector<double> left = MixLeft(9000);  // through seven or more joins
    double heardHz = hz * (playbackRate > 0 ? playbackRate / 22050.0 : 1.0);
    double ownStep = 2 * amplitude * std::sin(M_PI * heardHz / kDevice);
    double largest = 0;
    for (size_t i = 100; i + 1 < left.size(); ++i) largest = std::max(largest, std::abs(left[i + 1] - left[i]));
    EXPECT_LE(largest, ownStep * 1.02 + 2);
    EXPECT_EQ(KitIsSoundPlaying(loop), 1);
    KitDeleteSound(loop, 0);
  }
}

// The sound heard is the source at the place the play state says: from its first
// frame on the device's first frame, through changes of rate while it plays (the
// filter goes on from the same place at the new pitch, without a break), and through a
// stop and resume. Only the few frames after a start or resume ring with the sound's
// sudden edge, as any band-limited start from silence does.
TEST_F(AudioMixing, ARateChangeOrAResumeContinuesFromTheSamePlace) {
  const int rate = 22050;
  const double hz = 300, amplitude = 10000;
  int sound = Load(Sine(rate * 2, 1, rate, hz, amplitude), 1, rate);
  std::vector<double> heard;
  std::vector<double> place;  // the source frame each device frame should be
  double at = 0;
  auto play = [&](int frames, double step) {
    std::vector<double> left = MixLeft(frames);
    heard.insert(heard.end(), left.begin(), left.end());
    for (int i = 0; i < frames; ++i, at += step) place.push_back(at);
  };
  KitPlaySound(sound, 1, 1);
  play(3000, double(rate) / kDevice);
  KitSetSoundFrequency(33075, sound);
  play(3000, 33075.0 / kDevice);
  KitStopSound(sound);
  EXPECT_EQ(Mix(500, kDevice), std::vector<int16_t>(1000, 0));
  KitPlaySound(sound, 1, 0);
  at = std::floor(at);  // a resume starts on the whole frame it stopped in
  play(3000, 33075.0 / kDevice);
  KitSetSoundFrequency(66150, sound);  // faster than the device: a longer filter
  play(3000, 66150.0 / kDevice);
  for (size_t i = 0; i < heard.size(); ++i) {
    if (i % 6000 < 64 && i != 3000 && i != 9000) continue;  // a start's own edge rings
    double expected = amplitude * std::sin(2 * M_PI * hz * place[i] / rate);
    ASSERT_NEAR(heard[i], expected, amplitude * 0.01) << "device frame " << i;
  }
}

}  // namespace
