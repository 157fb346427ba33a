// The game's sound operations: loading, playing, stopping, volume and rate.
//
// A sound has three play buffers. A fresh play takes the next buffer in turn, so a
// fourth overlapping play restarts the oldest of the three. A resume continues the
// buffer of the latest play from where it was stopped (from the start when that
// play ran to its end) and does nothing while any buffer plays.
#include <algorithm>
#include <cstring>
#include <time.h>

#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

using kit::Audio;
using kit::Sound;
using kit::Voice;

constexpr int kPlayBlocking = 0;
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;

// How long a blocking play waits past the sound's length for a device that never mixes.
constexpr double kBlockingGraceMs = 1000;

// Starts the play and answers the buffer it uses, or -1 when nothing starts.
int StartPlay(Sound& sound, bool looping, bool fromStart) {
  int buffers = int(sound.voices.size());
  if (fromStart) {
    ++sound.playsStarted;
    sound.lastBuffer = (sound.lastBuffer + 1) % buffers;
    sound.voices[sound.lastBuffer].Start(looping);
    return sound.lastBuffer;
  }
  if (sound.IsPlaying()) return -1;
  ++sound.playsStarted;
  Voice& voice = sound.voices[sound.lastBuffer];
  voice.playing = true;
  voice.looping = looping;
  voice.resamplerInStep = false;
  return sound.lastBuffer;
}

// Headless: the whole length passes at once, for every voice alike.
int FinishBlockingVirtually(int handle, int buffer) {
  if (KitProcessMessages() == -1) return -1;
  double ms = 0;
  {
    std::lock_guard lock(Audio().mutex);
    Sound* sound = Audio().sounds.Get(handle);
    if (sound == nullptr) return 0;
    ms = sound->RemainingMs(sound->voices[buffer]);
    sound->voices[buffer].End();  // ended, even where rounding leaves a fraction of a frame
  }
  kit::AudioAdvanceVirtual(ms);
  kit::AdvanceVirtualClock(ms);
  return 0;
}

double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

void SleepMs(long ms) {
  timespec pause{0, ms * 1000000L};
  nanosleep(&pause, nullptr);
}

// A window: the device's mixer ends the play while the messages are pumped.
int WaitForBlockingPlay(int handle, int buffer) {
  double deadline = 0;
  {
    std::lock_guard lock(Audio().mutex);
    Sound* sound = Audio().sounds.Get(handle);
    if (sound == nullptr) return 0;
    deadline = MonotonicMs() + sound->RemainingMs(sound->voices[buffer]) + kBlockingGraceMs;
  }
  for (;;) {
    if (KitProcessMessages() == -1) return -1;
    {
      std::lock_guard lock(Audio().mutex);
      Sound* sound = Audio().sounds.Get(handle);
      if (sound == nullptr || !sound->voices[buffer].playing) return 0;
      if (MonotonicMs() > deadline) {  // no device is mixing: end the play as if it had
        sound->voices[buffer].End();
        return 0;
      }
    }
    SleepMs(5);
  }
}

}  // namespace

int KitLoadSound(const char* path, int buffers, int unused) {
  if (path == nullptr) return -1;
  auto clip = std::make_shared<kit::DecodedSound>();
  if (!kit::DecodeSoundFile(kit::ResolvePath(path), *clip)) return -1;
  auto sound = std::make_unique<Sound>();
  sound->file = path;
  int count = buffers > 0 ? std::min(buffers, kit::kMaxSoundBuffers) : kit::kDefaultSoundBuffers;
  sound->voices.resize(size_t(count));
  sound->lastBuffer = count - 1;  // so the first fresh play takes buffer 0
  sound->playbackRate = clip->rate;
  sound->clip = std::move(clip);
  std::lock_guard lock(Audio().mutex);
  const int handle = Audio().sounds.Add(std::move(sound));
  if (kit::g_tracing) [[unlikely]] kit::TraceNameSound(handle, kit::SjisToUtf8(path, std::strlen(path)));
  return handle;
}

int KitPlaySound(int handle, int type, int fromStart) {
  if (type != kPlayBlocking && type != kPlayOnce && type != kPlayLoop) return -1;
  int buffer;
  {
    std::lock_guard lock(Audio().mutex);
    Sound* sound = Audio().sounds.Get(handle);
    if (sound == nullptr) return -1;
    if (kit::g_tracing) [[unlikely]]
      kit::TraceCall(false, false, "play %s %s%s", kit::TraceSoundName(handle).c_str(),
                     type == kPlayLoop ? "loop" : type == kPlayOnce ? "once" : "blocking", fromStart ? "" : " resumed");
    buffer = StartPlay(*sound, type == kPlayLoop, fromStart != 0);
  }
  if (buffer < 0 || type != kPlayBlocking) return 0;
  return kit::IsHeadless() ? FinishBlockingVirtually(handle, buffer)
                           : WaitForBlockingPlay(handle, buffer);
}

int KitStopSound(int handle) {
  std::lock_guard lock(Audio().mutex);
  Sound* sound = Audio().sounds.Get(handle);
  if (sound == nullptr) return -1;
  if (kit::g_tracing) [[unlikely]] kit::TraceCall(false, false, "stop %s", kit::TraceSoundName(handle).c_str());
  for (Voice& voice : sound->voices) voice.playing = false;  // positions stay for a resume
  return 0;
}

int KitDeleteSound(int handle, int unused) {
  std::lock_guard lock(Audio().mutex);
  return Audio().sounds.Remove(handle) ? 0 : -1;
}

int KitDeleteAllSounds() {
  std::lock_guard lock(Audio().mutex);
  Audio().sounds.Clear();
  return 0;
}

int KitIsSoundPlaying(int handle) {
  std::lock_guard lock(Audio().mutex);
  Sound* sound = Audio().sounds.Get(handle);
  return sound != nullptr && sound->IsPlaying() ? 1 : 0;
}

int KitSetSoundVolume(int volume, int handle) {
  std::lock_guard lock(Audio().mutex);
  Sound* sound = Audio().sounds.Get(handle);
  if (sound == nullptr) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(false, false, "volume %s %d", kit::TraceSoundName(handle).c_str(), volume);
  sound->volume = std::clamp(volume, 0, kit::kFullVolume);
  sound->gain = kit::VolumeToGain(sound->volume);
  return 0;
}

int KitSetSoundFrequency(int hz, int handle) {
  std::lock_guard lock(Audio().mutex);
  Sound* sound = Audio().sounds.Get(handle);
  if (sound == nullptr) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(false, false, "frequency %s %d", kit::TraceSoundName(handle).c_str(), hz);
  sound->playbackRate = kit::PlaybackRateFor(hz, sound->clip->rate);
  return 0;
}
