// The sounds the game has loaded and the voices playing them. The audio device's
// thread mixes them while the game thread plays and stops them, so every access
// holds Audio().mutex.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/audio_decode.h"
#include "kit/audio_resample.h"
#include "kit/handle_table.h"

namespace kit {

constexpr int kDefaultSoundBuffers = 3;
constexpr int kMaxSoundBuffers = 8;
constexpr int kFullVolume = 255;
constexpr int kLowestPlaybackRate = 100;
constexpr int kHighestPlaybackRate = 200000;

// One play buffer: a single play or a loop of the sound.
struct Voice {
  bool playing = false;
  bool looping = false;
  double position = 0;  // in the sound's frames; back to 0 when a single play ends
  // The resampler follows `position` only while the mixer alone moves the play on.
  // Whatever else starts, resumes or moves a play clears this, and the mixer starts
  // the resampler over from `position`.
  bool resamplerInStep = false;
  std::unique_ptr<VoiceResampler> resampler;  // made when the voice is first resampled

  // A fresh play from the start, keeping the resampler for reuse.
  void Start(bool loop) {
    playing = true;
    looping = loop;
    position = 0;
    resamplerInStep = false;
  }
  // The play is over: the next resume starts from the beginning.
  void End() {
    playing = false;
    position = 0;
    resamplerInStep = false;
  }
};

struct Sound {
  std::string file;  // the path the game loaded it by, as the game wrote it
  std::shared_ptr<const DecodedSound> clip;
  std::vector<Voice> voices;  // the play buffers
  int lastBuffer = 0;         // the buffer of the latest play, which a resume continues
  int volume = kFullVolume;
  float gain = 1.0f;
  int playbackRate = 0;       // frames a second; the file's own unless changed
  int playsStarted = 0;       // plays begun (fresh or resumed), a blocking play included

  bool IsPlaying() const;
  // Milliseconds until a voice's single play ends at the current rate.
  double RemainingMs(const Voice& voice) const;
};

struct AudioState {
  std::mutex mutex;
  HandleTable<Sound> sounds;
  std::vector<float> mixBuffer;  // the mixer's stereo sums, kept between calls
  ResampleScratch scratch;
};
AudioState& Audio();

// The volume is a power ratio, volume/255 of full power, so the attenuation in
// decibels is 10 log10(volume/255): 128 is -3 dB, 26 is -10 dB, 3 is -19 dB, 1 is
// -24 dB. 0 and below are silent; above 255 is full.
float VolumeToGain(int volume);
// -1 (or any rate of 0 or below) means the file's own rate; others are kept in range.
int PlaybackRateFor(int hz, int fileRate);

// Moves a playing voice on by `frames` of its sound: a single play stops at its
// end and rewinds, a loop wraps around.
void AdvanceVoice(Voice& voice, double frames, size_t length);
// Adds a playing voice into `sums` (`frames` stereo pairs at `deviceRate`), the sound
// played at `playbackRate` frames a second: copied as it is at the device's own rate,
// otherwise through the voice's resampler.
void MixVoice(const DecodedSound& clip, Voice& voice, int playbackRate, int deviceRate,
              float gain, float* sums, int frames, ResampleScratch& scratch);

}  // namespace kit
