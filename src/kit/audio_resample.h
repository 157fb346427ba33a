// One voice's resampler: SpeexDSP's windowed-sinc filter from the rate a sound plays at
// to the device's, fed with the sound's frames (around and around a loop, silence past
// a single play's end).
#pragma once

#include <vector>

#include "kit/audio_decode.h"

struct SpeexResamplerState_;

namespace kit {

// SpeexDSP's quality scale runs from 0 to 10; 5 is its "desktop" setting: an 80-tap
// Kaiser-windowed sinc whose images and aliases fall about 100 dB below the signal.
constexpr int kResamplerQuality = 5;

// The mixer's working buffers, shared by every voice (the mixer runs under the lock).
struct ResampleScratch {
  std::vector<float> in;   // source frames, interleaved
  std::vector<float> out;  // resampled frames, interleaved
};

class VoiceResampler {
 public:
  VoiceResampler(int channels, int inRate, int outRate);
  ~VoiceResampler();
  VoiceResampler(const VoiceResampler&) = delete;
  VoiceResampler& operator=(const VoiceResampler&) = delete;

  bool Usable() const { return state_ != nullptr; }
  // Starts over so that the next frame out is the source's frame `from`, with silence
  // before it: a fresh play, or a resume after the voice was silent.
  void Restart(double from, int inRate, int outRate);
  // Adds `frames` frames at `outRate` into stereo `sums`, each times `gain` (a mono
  // sound goes to both sides). A change of `inRate` keeps the filter's state, so the
  // sound goes on from the same place at its new pitch.
  void MixInto(const DecodedSound& clip, bool looping, int inRate, int outRate, float gain,
               float* sums, int frames, ResampleScratch& scratch);

 private:
  void SetRates(int inRate, int outRate);

  SpeexResamplerState_* state_ = nullptr;
  int channels_ = 0;
  int inRate_ = 0;
  int outRate_ = 0;
  long long next_ = 0;  // the next source frame to feed
};

}  // namespace kit
