// A voice resampled by SpeexDSP. The filter's frame out lies half the filter's length
// behind the frames fed in; a play starts with the filter told to skip that much of
// its (silent) history, so the first frame out is the play's place itself and a sound
// starts on the device's frame the virtual clock gives it.
#include "kit/audio_resample.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// The most frames put out in one call to the filter.
constexpr int kChunkFrames = 1024;
// Enough calls for any buffer: each puts out frames or the buffer is done.
constexpr int kMostRounds = 4096;

// `count` frames from source frame `from` as floats: a loop wraps around, a single play
// is silent past its end.
void Gather(const DecodedSound& clip, bool looping, long long from, size_t count, float* into) {
  const long long length = static_cast<long long>(clip.Frames());
  const int channels = clip.channels;
  size_t done = 0;
  while (done < count) {
    long long at = from + static_cast<long long>(done);
    if (looping && at >= length) at %= length;
    size_t run = count - done;
    float* to = into + done * channels;
    if (at >= length) {
      std::fill(to, to + run * channels, 0.0f);
    } else {
      run = std::min(run, static_cast<size_t>(length - at));
      const int16_t* from16 = clip.samples.data() + at * channels;
      for (size_t i = 0; i < run * channels; ++i) to[i] = from16[i];
    }
    done += run;
  }
}

}  // namespace

VoiceResampler::VoiceResampler(int channels, int inRate, int outRate)
    : channels_(channels), inRate_(inRate), outRate_(outRate) {
  int error = 0;
  state_ = speex_resampler_init(spx_uint32_t(channels), spx_uint32_t(inRate), spx_uint32_t(outRate),
                                kResamplerQuality, &error);
}

VoiceResampler::~VoiceResampler() {
  if (state_ != nullptr) speex_resampler_destroy(state_);
}

void VoiceResampler::SetRates(int inRate, int outRate) {
  if (inRate == inRate_ && outRate == outRate_) return;
  speex_resampler_set_rate(state_, spx_uint32_t(inRate), spx_uint32_t(outRate));
  inRate_ = inRate;
  outRate_ = outRate;
}

void VoiceResampler::Restart(double from, int inRate, int outRate) {
  if (state_ == nullptr) return;
  SetRates(inRate, outRate);
  speex_resampler_reset_mem(state_);
  speex_resampler_skip_zeros(state_);
  next_ = static_cast<long long>(std::floor(from));
}

void VoiceResampler::MixInto(const DecodedSound& clip, bool looping, int inRate, int outRate,
                             float gain, float* sums, int frames, ResampleScratch& scratch) {
  if (state_ == nullptr || frames <= 0) return;
  SetRates(inRate, outRate);
  const double ratio = double(inRate) / outRate;
  const long long length = static_cast<long long>(clip.Frames());
  int done = 0;
  for (int round = 0; done < frames && round < kMostRounds; ++round) {
    const int want = std::min(frames - done, kChunkFrames);
    // What `want` frames out need, and the filter's look-ahead besides (twice over, for
    // a start): what it does not take is fed again next time.
    const size_t feed = size_t(std::ceil(want * ratio)) +
                        2 * size_t(speex_resampler_get_input_latency(state_)) + 2;
    if (scratch.in.size() < feed * channels_) scratch.in.resize(feed * channels_);
    if (scratch.out.size() < size_t(want) * channels_) scratch.out.resize(size_t(want) * channels_);
    Gather(clip, looping, next_, feed, scratch.in.data());
    spx_uint32_t taken = spx_uint32_t(feed);
    spx_uint32_t made = spx_uint32_t(want);
    speex_resampler_process_interleaved_float(state_, scratch.in.data(), &taken,
                                              scratch.out.data(), &made);
    float* to = sums + size_t(done) * 2;
    const float* from = scratch.out.data();
    if (channels_ == 2) {
      for (spx_uint32_t i = 0; i < made * 2; ++i) to[i] += from[i] * gain;
    } else {
      for (spx_uint32_t i = 0; i < made; ++i) {
        to[i * 2] += from[i] * gain;
        to[i * 2 + 1] += from[i] * gain;
      }
    }
    next_ += taken;
    if (looping && next_ >= length) next_ %= length;
    done += int(made);
    if (taken == 0 && made == 0) break;
  }
}

}  // namespace kit
