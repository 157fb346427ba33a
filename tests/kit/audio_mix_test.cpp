#include <gtest/gtest.h>

#include <filesystem>

#include "kit/audio_fixtures.h"
#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using namespace audio_fixtures;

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
    std::string name = "s" + std::to_string(count_++) + ".wav";
    EXPECT_TRUE(WriteBytes(dir_ + "/" + name, Wav16(samples, channels, rate)));
    return KitLoadSound(name.c_str(), 3, -1);
  }
  // `frames` mixed frames, as left and right interleaved.
  static std::vector<int16_t> Mix(int frames, int rate) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    kit::AudioMix(out.data(), frames, rate);
    return out;
  }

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

TEST_F(AudioMixing, HalfRateInterpolatesBetweenFrames) {
  int sound = Load({0, 0, 1000, -1000, 2000, 500}, 2, 24000);
  KitPlaySound(sound, 1, 1);
  EXPECT_EQ(Mix(7, 48000), (std::vector<int16_t>{0, 0, 500, -500, 1000, -1000, 1500, -250,
                                                 2000, 500, 2000, 500, 0, 0}));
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

}  // namespace
