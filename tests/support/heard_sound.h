// What a loaded sound is doing now, read from the kit's mixer: whether it plays, loops,
// how far into it the latest play is and its volume. For the tests of music rules.
#pragma once

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "kit/audio_state.h"

namespace mirte_test {

struct Heard {
  std::string file;  // as the game loaded it
  bool loaded = false;
  bool playing = false;
  bool looping = false;  // the latest play
  double seconds = 0;    // into the sound, of the latest play
  int volume = 0;
  int plays = 0;         // plays begun since it was loaded
};

inline Heard Hear(int handle) {
  std::lock_guard lock(kit::Audio().mutex);
  const kit::Sound* sound = kit::Audio().sounds.Get(handle);
  if (sound == nullptr) return {};
  Heard heard{.file = sound->file,
              .loaded = true,
              .playing = sound->IsPlaying(),
              .volume = sound->volume,
              .plays = sound->playsStarted};
  if (sound->lastBuffer >= 0 && sound->lastBuffer < static_cast<int>(sound->voices.size())) {
    const kit::Voice& voice = sound->voices[static_cast<size_t>(sound->lastBuffer)];
    heard.looping = voice.looping;
    if (sound->clip && sound->clip->rate > 0) heard.seconds = voice.position / sound->clip->rate;
  }
  return heard;
}

// Whether a file the game loaded lies in `folder` (".\\BGM\\", upper case).
inline bool IsFileIn(const std::string& folder, const std::string& file) {
  return file.size() > folder.size() &&
         std::equal(folder.begin(), folder.end(), file.begin(),
                    [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
}

// Whether a sound the game loaded is a tune: the game keeps its music in the BGM folder.
inline bool IsTuneFile(const std::string& file) { return IsFileIn(".\\BGM\\", file); }

// Whether a sound the game loaded is an effect: the game keeps them in the SE folder.
inline bool IsEffectFile(const std::string& file) { return IsFileIn(".\\SE\\", file); }

// The files of the tunes playing now, at a volume above 0 (heard).
inline std::vector<std::string> HeardTunes() {
  std::vector<std::string> files;
  std::lock_guard lock(kit::Audio().mutex);
  kit::Audio().sounds.ForEach([&files](int, const kit::Sound& sound) {
    if (IsTuneFile(sound.file) && sound.IsPlaying() && sound.volume > 0) files.push_back(sound.file);
  });
  return files;
}

}  // namespace mirte_test
