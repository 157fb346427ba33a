// The mixer: voices resampled to the device's rate (audio_resample.cpp) and summed into
// stereo 16-bit frames, and the same play state moved on by the virtual clock when
// headless.
#include <algorithm>
#include <cmath>

#include "kit/audio_state.h"
#include "kit/kit_internal.h"

namespace kit {

// A function-local static, made on the first call and shared by the game and device threads.
AudioState& Audio() {
  static AudioState state;
  return state;
}

bool Sound::IsPlaying() const {
  return std::any_of(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; });
}

// The position counts the sound's frames, so the time left depends on the current rate: 44100
// frames left at 22050 Hz gives 2000 ms.
double Sound::RemainingMs(const Voice& voice) const {
  double left = double(clip->Frames()) - voice.position;
  return left > 0 ? left * 1000.0 / playbackRate : 0;
}

// The square root turns the power ratio into an amplitude: 128 gives sqrt(128/255), about 0.709.
float VolumeToGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= kFullVolume) return 1.0f;
  return float(std::sqrt(double(volume) / kFullVolume));  // 10^(10 log10(v/255) / 20)
}

// A positive rate outside the range is clamped to it: 50 becomes 100.
int PlaybackRateFor(int hz, int fileRate) {
  if (hz <= 0) return fileRate;
  return std::clamp(hz, kLowestPlaybackRate, kHighestPlaybackRate);
}

// A loop keeps the fraction past its end: a length of 1000 and a position of 1002.5 give 2.5.
void AdvanceVoice(Voice& voice, double frames, size_t length) {
  if (!voice.playing || length == 0) return;
  voice.position += frames;
  if (voice.position < double(length)) return;
  if (voice.looping) {
    voice.position = std::fmod(voice.position, double(length));
  } else {
    voice.End();
  }
}

namespace {

// The device's rate: the sound's frames one for one from `from`.
void CopyVoice(const DecodedSound& clip, bool looping, double from, float gain, float* sums,
               int frames) {
  // Starts at the whole frame below `from`; a mono sound goes to both sides.
  const size_t length = clip.Frames();
  const int16_t* samples = clip.samples.data();
  size_t at = size_t(from);
  for (int i = 0; i < frames; ++i, ++at) {
    if (at >= length) {
      if (!looping) break;
      at = 0;
    }
    float left = samples[at * clip.channels];
    float right = clip.channels == 2 ? samples[at * 2 + 1] : left;
    sums[i * 2] += left * gain;
    sums[i * 2 + 1] += right * gain;
  }
}

}  // namespace

void MixVoice(const DecodedSound& clip, Voice& voice, int playbackRate, int deviceRate,
              float gain, float* sums, int frames, ResampleScratch& scratch) {
  // Kept before the advance below, which moves the position and may end the play (resetting it to
  // 0).
  const double from = voice.position;
  const bool looping = voice.looping;
  // The play moves on exactly as the virtual clock moves it; a single play fills the
  // frames up to its end.
  const double step = double(playbackRate) / deviceRate;
  int count = 0;
  // `count` is the number of device frames this play fills; a single play stops counting at the
  // frame where it ends.
  while (count < frames && voice.playing) {
    AdvanceVoice(voice, step, clip.Frames());
    ++count;
  }
  if (playbackRate == deviceRate) {
    CopyVoice(clip, looping, from, gain, sums, count);
    // This path leaves the resampler's state where it was, so it no longer follows the position
    // and must start over on its next use.
    voice.resamplerInStep = false;
    return;
  }
  if (voice.resampler == nullptr) {
    voice.resampler = std::make_unique<VoiceResampler>(clip.channels, playbackRate, deviceRate);
  }
  if (!voice.resampler->Usable()) return;
  if (!voice.resamplerInStep) voice.resampler->Restart(from, playbackRate, deviceRate);
  voice.resampler->MixInto(clip, looping, playbackRate, deviceRate, gain, sums, count, scratch);
  // An ended play leaves this false, so its next play restarts the filter.
  voice.resamplerInStep = voice.playing;
}

void AudioMix(int16_t* out, int frames, int rate) {
  if (out == nullptr || frames <= 0) return;
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  std::vector<float>& sums = audio.mixBuffer;
  sums.assign(size_t(frames) * 2, 0.0f);
  // With no known device rate the output is silence.
  if (rate > 0) {
    audio.sounds.ForEach([&](int, Sound& sound) {
      for (Voice& voice : sound.voices) {
        if (voice.playing) {
          MixVoice(*sound.clip, voice, sound.playbackRate, rate, sound.gain, sums.data(), frames,
                   audio.scratch);
        }
      }
    });
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    // Clamped before rounding, so loud sums saturate instead of wrapping around in int16_t.
    out[i] = int16_t(std::lrint(std::clamp(sums[i], -32768.0f, 32767.0f)));
  }
}

void AudioAdvanceVirtual(double ms) {
  // Written as a negation so that NaN is rejected too.
  if (!(ms > 0)) return;
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  audio.sounds.ForEach([&](int, Sound& sound) {
    // Milliseconds become the sound's frames at its own rate: 500 ms at 22050 Hz is 11025 frames.
    double frames = ms * sound.playbackRate / 1000.0;
    for (Voice& voice : sound.voices) {
      AdvanceVoice(voice, frames, sound.clip->Frames());
      // Each voice's position may have moved without its resampler.
      voice.resamplerInStep = false;
    }
  });
}

void AudioReset() {
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  audio.sounds.Clear();
}

}  // namespace kit
