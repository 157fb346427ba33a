// What a loaded sound is doing now, read from the kit's mixer: whether it plays, loops,
// how far into it the latest play is and its volume. For the tests of music rules.
#pragma once

#include <mutex>

#include "kit/audio_state.h"

namespace mirte_test {

struct Heard {
  bool loaded = false;
  bool playing = false;
  bool looping = false;  // the latest play
  double seconds = 0;    // into the sound, of the latest play
  int volume = 0;
};

inline Heard Hear(int handle) {
  std::lock_guard lock(kit::Audio().mutex);
  const kit::Sound* sound = kit::Audio().sounds.Get(handle);
  if (sound == nullptr) return {};
  Heard heard{.loaded = true, .playing = sound->IsPlaying(), .volume = sound->volume};
  if (sound->lastBuffer >= 0 && sound->lastBuffer < static_cast<int>(sound->voices.size())) {
    const kit::Voice& voice = sound->voices[static_cast<size_t>(sound->lastBuffer)];
    heard.looping = voice.looping;
    if (sound->clip && sound->clip->rate > 0) heard.seconds = voice.position / sound->clip->rate;
  }
  return heard;
}

}  // namespace mirte_test
