// The mixer: voices resampled to the device's rate and summed into stereo 16-bit
// frames, and the same play state moved on by the virtual clock when headless.
#include <algorithm>
#include <cmath>

#include "kit/audio_state.h"
#include "kit/kit_internal.h"

namespace kit {

AudioState& Audio() {
  static AudioState state;
  return state;
}

bool Sound::IsPlaying() const {
  return std::any_of(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; });
}

double Sound::RemainingMs(const Voice& voice) const {
  double left = double(clip->Frames()) - voice.position;
  return left > 0 ? left * 1000.0 / playbackRate : 0;
}

float VolumeToGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= kFullVolume) return 1.0f;
  return float(std::sqrt(double(volume) / kFullVolume));  // 10^(10 log10(v/255) / 20)
}

int PlaybackRateFor(int hz, int fileRate) {
  if (hz <= 0) return fileRate;
  return std::clamp(hz, kLowestPlaybackRate, kHighestPlaybackRate);
}

void AdvanceVoice(Voice& voice, double frames, size_t length) {
  if (!voice.playing || length == 0) return;
  voice.position += frames;
  if (voice.position < double(length)) return;
  if (voice.looping) {
    voice.position = std::fmod(voice.position, double(length));
  } else {
    voice.playing = false;
    voice.position = 0;
  }
}

void MixVoice(const DecodedSound& clip, Voice& voice, double step, float gain, float* sums,
              int frames) {
  const size_t length = clip.Frames();
  const int16_t* samples = clip.samples.data();
  const bool stereo = clip.channels == 2;
  for (int i = 0; i < frames && voice.playing; ++i) {
    size_t at = size_t(voice.position);
    float between = float(voice.position - double(at));
    size_t next = at + 1;
    if (next >= length) next = voice.looping ? 0 : at;  // a single play holds its last frame
    float left, right;
    if (stereo) {
      float l0 = samples[at * 2], r0 = samples[at * 2 + 1];
      left = l0 + (samples[next * 2] - l0) * between;
      right = r0 + (samples[next * 2 + 1] - r0) * between;
    } else {
      float s0 = samples[at];
      left = right = s0 + (samples[next] - s0) * between;
    }
    sums[i * 2] += left * gain;
    sums[i * 2 + 1] += right * gain;
    AdvanceVoice(voice, step, length);
  }
}

void AudioMix(int16_t* out, int frames, int rate) {
  if (out == nullptr || frames <= 0) return;
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  std::vector<float>& sums = audio.mixBuffer;
  sums.assign(size_t(frames) * 2, 0.0f);
  if (rate > 0) {
    audio.sounds.ForEach([&](int, Sound& sound) {
      double step = double(sound.playbackRate) / rate;
      for (Voice& voice : sound.voices) {
        if (voice.playing) MixVoice(*sound.clip, voice, step, sound.gain, sums.data(), frames);
      }
    });
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    out[i] = int16_t(std::lrint(std::clamp(sums[i], -32768.0f, 32767.0f)));
  }
}

void AudioAdvanceVirtual(double ms) {
  if (!(ms > 0)) return;
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  audio.sounds.ForEach([&](int, Sound& sound) {
    double frames = ms * sound.playbackRate / 1000.0;
    for (Voice& voice : sound.voices) AdvanceVoice(voice, frames, sound.clip->Frames());
  });
}

void AudioReset() {
  AudioState& audio = Audio();
  std::lock_guard lock(audio.mutex);
  audio.sounds.Clear();
}

}  // namespace kit
