/*
 * Tests of playing loaded sounds against the kit's virtual clock, where kit::AudioAdvanceVirtual
 * moves time forward and play positions follow it. Each sound has three voices; KitPlaySound's
 * second argument chooses the play type (0 blocks until the sound ends, 1 plays once, 3 loops) and
 * its third chooses a fresh start (1) or a resume (0). The fixture loads a one-second mono tone
 * and a four-second stereo track, and the helpers read voice positions straight from the audio
 * state under its mutex.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/audio_fixtures.h"
#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using namespace audio_fixtures;

// Sounds at 1000 frames a second, so a position in frames reads as milliseconds.
class AudioPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    kit::HostOptions options;
    options.headless = true;
    options.dataDir = dir_;
    kit::Configure(options);
    ASSERT_EQ(KitInit(), 0);
    ASSERT_TRUE(WriteBytes(dir_ + "/tone.wav", Wav16(Sine(1000, 1, 1000, 50, 8000), 1, 1000)));
    ASSERT_TRUE(WriteBytes(dir_ + "/bgm.wav", Wav16(Sine(4000, 2, 1000, 50, 8000), 2, 1000)));
    tone_ = KitLoadSound("tone.wav", 3, -1);
    bgm_ = KitLoadSound("bgm.wav", 3, -1);
    ASSERT_GT(tone_, 0);
    ASSERT_GT(bgm_, 0);
  }
  void TearDown() override {
    KitEnd();
    kit::AudioReset();
    std::filesystem::remove_all(dir_);
  }

  // Each buffer's position in frames, or -1 where it is not playing.
  std::vector<double> Buffers(int handle) {
    // The voice list is read under the audio state's mutex, as every direct look at the sounds
    // here does.
    std::lock_guard lock(kit::Audio().mutex);
    std::vector<double> out;
    for (const kit::Voice& voice : kit::Audio().sounds.Get(handle)->voices) {
      // A voice that has stopped reports -1 instead of its last position.
      out.push_back(voice.playing ? voice.position : -1);
    }
    return out;
  }
  double Position(int handle, int buffer) {
    std::lock_guard lock(kit::Audio().mutex);
    return kit::Audio().sounds.Get(handle)->voices[size_t(buffer)].position;
  }

  std::string dir_;
  int tone_ = -1;
  int bgm_ = -1;
};

// Each new play takes another voice, so after three plays 100 ms apart the first voice is furthest
// along; a fourth play restarts the oldest at 0.
TEST_F(AudioPlay, ThreeOverlapAndAFourthRestartsTheOldest) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(KitPlaySound(tone_, 1, 1), 0);
    kit::AudioAdvanceVirtual(100);
  }
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{300, 200, 100}));
  KitPlaySound(tone_, 1, 1);
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{0, 200, 100}));
  kit::AudioAdvanceVirtual(850);  // the second play ends, the third and fourth go on
  // After 850 more: voice 0 at 850, voice 1 past 200+850 = 1050 > 1000 and ended, voice 2 at
  // 100+850 = 950.
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{850, -1, 950}));
  EXPECT_EQ(KitIsSoundPlaying(tone_), 1);
  kit::AudioAdvanceVirtual(150);
  EXPECT_EQ(KitIsSoundPlaying(tone_), 0);
}

TEST_F(AudioPlay, StopKeepsThePositionAndResumeContinues) {
  KitPlaySound(bgm_, 3, 1);
  kit::AudioAdvanceVirtual(400);
  EXPECT_EQ(KitStopSound(bgm_), 0);
  EXPECT_EQ(KitIsSoundPlaying(bgm_), 0);
  kit::AudioAdvanceVirtual(1000);
  KitPlaySound(bgm_, 3, 0);
  // The resume continues at the 400 frames reached before the stop, in the first voice.
  EXPECT_EQ(Buffers(bgm_), (std::vector<double>{400, -1, -1}));
  kit::AudioAdvanceVirtual(4000);  // a loop wraps and keeps going
  // A loop of 4000 frames advanced by 4000 wraps back to 400.
  EXPECT_EQ(Buffers(bgm_), (std::vector<double>{400, -1, -1}));
}

TEST_F(AudioPlay, ResumeWhilePlayingDoesNothing) {
  KitPlaySound(tone_, 1, 1);
  kit::AudioAdvanceVirtual(300);
  // Resuming a sound that is still playing adds no voice and keeps its position.
  EXPECT_EQ(KitPlaySound(tone_, 3, 0), 0);
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{300, -1, -1}));
  kit::AudioAdvanceVirtual(700);  // still a single play: it ends
  EXPECT_EQ(KitIsSoundPlaying(tone_), 0);
}

TEST_F(AudioPlay, ResumeAfterTheEndStartsOver) {
  KitPlaySound(tone_, 1, 0);  // a sound never played starts at its beginning
  // A resume with no stopped position starts at frame 0 in the third voice.
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{-1, -1, 0}));
  kit::AudioAdvanceVirtual(1500);
  EXPECT_EQ(KitIsSoundPlaying(tone_), 0);
  KitPlaySound(tone_, 1, 0);
  EXPECT_EQ(Buffers(tone_), (std::vector<double>{-1, -1, 0}));
}

TEST_F(AudioPlay, BlockingPlayEndsBeforeItReturnsWhileOthersMoveOn) {
  KitPlaySound(bgm_, 3, 1);
  int before = KitGetMilliseconds();
  // The blocking play runs the virtual clock for the tone's 1000 ms, so the looping track moves to
  // 1000 while it waits.
  EXPECT_EQ(KitPlaySound(tone_, 0, 1), 0);
  EXPECT_EQ(KitIsSoundPlaying(tone_), 0);
  EXPECT_NEAR(Position(bgm_, 0), 1000, 1e-6);
  EXPECT_EQ(KitGetMilliseconds() - before, 1000);

  // At twice the rate it lasts half as long.
  KitSetSoundFrequency(2000, tone_);
  KitPlaySound(tone_, 0, 1);
  // At 2000 Hz the 1000-frame tone lasts 500 ms, taking the track from 1000 to 1500.
  EXPECT_NEAR(Position(bgm_, 0), 1500, 1e-6);
}

TEST_F(AudioPlay, BlockingPlayReturnsAtOnceWhenTheWindowCloses) {
  kit::RequestClose();
  // With a close requested, a blocking play gives up with -1 instead of waiting out the sound.
  EXPECT_EQ(KitPlaySound(tone_, 0, 1), -1);
}

TEST_F(AudioPlay, VolumeClampsOnAMonotonicCurve) {
  EXPECT_EQ(kit::VolumeToGain(0), 0.0f);
  EXPECT_EQ(kit::VolumeToGain(-17), 0.0f);
  EXPECT_EQ(kit::VolumeToGain(255), 1.0f);
  EXPECT_EQ(kit::VolumeToGain(300), 1.0f);
  EXPECT_NEAR(kit::VolumeToGain(128), 0.7085f, 1e-3);  // half the power, -3 dB
  for (int v = 1; v <= 255; ++v) EXPECT_GT(kit::VolumeToGain(v), kit::VolumeToGain(v - 1)) << v;

  // Stored volume is clamped to 0..255; each pair is {given, kept}.
  const int cases[][2] = {{-17, 0}, {0, 0}, {3, 3}, {255, 255}, {300, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(KitSetSoundVolume(c[0], tone_), 0);
    std::lock_guard lock(kit::Audio().mutex);
    EXPECT_EQ(kit::Audio().sounds.Get(tone_)->volume, c[1]) << c[0];
  }
}

TEST_F(AudioPlay, FrequencyChangesTheRateAndMinusOneRestoresIt) {
  KitPlaySound(tone_, 1, 1);
  KitSetSoundFrequency(2000, tone_);
  kit::AudioAdvanceVirtual(250);
  // At 2000 Hz, 250 ms advances 500 frames; back at the file's own 1000 Hz, the next 250 ms adds
  // 250, making 750.
  EXPECT_NEAR(Position(tone_, 0), 500, 1e-6);
  KitSetSoundFrequency(-1, tone_);
  kit::AudioAdvanceVirtual(250);
  EXPECT_NEAR(Position(tone_, 0), 750, 1e-6);

  // 0 and -1 both restore the file's rate; rates outside the kit's range are clamped to its lowest
  // or highest.
  const int cases[][2] = {{22050, 22050}, {0, 1000}, {-1, 1000}, {50, kit::kLowestPlaybackRate},
                          {1 << 30, kit::kHighestPlaybackRate}};
  for (const auto& c : cases) {
    KitSetSoundFrequency(c[0], tone_);
    std::lock_guard lock(kit::Audio().mutex);
    EXPECT_EQ(kit::Audio().sounds.Get(tone_)->playbackRate, c[1]) << c[0];
  }
}

TEST_F(AudioPlay, BadHandlesDoNothing) {
  int deleted = KitLoadSound("tone.wav", 3, -1);
  KitPlaySound(deleted, 3, 1);
  EXPECT_EQ(KitDeleteSound(deleted, 0), 0);
  // Each call refuses -1, 0, a deleted handle and one never given out.
  for (int handle : {-1, 0, deleted, deleted + 1000}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(KitPlaySound(handle, 0, 1), -1);
    EXPECT_EQ(KitIsSoundPlaying(handle), 0);
    EXPECT_EQ(KitStopSound(handle), -1);
    EXPECT_EQ(KitSetSoundVolume(100, handle), -1);
    EXPECT_EQ(KitSetSoundFrequency(100, handle), -1);
    EXPECT_EQ(KitDeleteSound(handle, 0), -1);
  }
  EXPECT_EQ(KitPlaySound(tone_, 2, 1), -1);  // not a play type
  EXPECT_EQ(KitIsSoundPlaying(tone_), 0);
  EXPECT_GT(KitLoadSound("tone.wav", 3, -1), deleted);  // numbers are not reused

  KitPlaySound(bgm_, 3, 1);
  EXPECT_EQ(KitDeleteAllSounds(), 0);
  EXPECT_EQ(KitIsSoundPlaying(bgm_), 0);
  KitEnd();
  // Deleting every sound after KitEnd still succeeds.
  EXPECT_EQ(KitDeleteAllSounds(), 0);  // the game deletes sounds after the kit has ended
}

}  // namespace
