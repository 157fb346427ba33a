// Choosing a decoder for a sound file and reading the file whole.
#include "kit/audio_decode.h"

#include <cstdio>
#include <cstring>

#include "kit/kit_internal.h"

namespace kit {
namespace {

// The size check comes first so that both compares stay inside the data; a WAV needs "RIFF" at
// offset 0 and "WAVE" at offset 8.
bool LooksLikeWav(const uint8_t* data, size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}
bool LooksLikeOgg(const uint8_t* data, size_t size) {
  return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}
// Matches any data that is not empty, so it must stay last in kFormats; empty data matches no
// entry and DecodeSoundData answers false.
bool AnythingElse(const uint8_t*, size_t size) { return size > 0; }

struct Format {
  bool (*matches)(const uint8_t*, size_t);
  bool (*decode)(const uint8_t*, size_t, DecodedSound&);
};

// MP3 has no reliable magic (tags, bare frames), so it takes what the others do not.
const Format kFormats[] = {
    {LooksLikeWav, DecodeWav},
    {LooksLikeOgg, DecodeOgg},
    {AnythingElse, DecodeMp3},
};

// Checked after the channels are narrowed, so a wider file that decoded passes as stereo.
bool Usable(const DecodedSound& sound) {
  return sound.rate > 0 && (sound.channels == 1 || sound.channels == 2) && sound.Frames() > 0;
}

}  // namespace

// Works in place: frame i is written to 2i and 2i+1, which never pass its read place i*channels,
// so no unread frame is overwritten. With 4 channels, frame 1 is read from samples 4 and 5 and
// written to 2 and 3.
void KeepFirstTwoChannels(DecodedSound& sound) {
  if (sound.channels <= 2) return;
  size_t frames = sound.Frames();
  for (size_t i = 0; i < frames; ++i) {
    sound.samples[i * 2] = sound.samples[i * sound.channels];
    sound.samples[i * 2 + 1] = sound.samples[i * sound.channels + 1];
  }
  sound.samples.resize(frames * 2);
  sound.channels = 2;
}

bool DecodeSoundData(const uint8_t* data, size_t size, DecodedSound& out) {
  if (data == nullptr) return false;
  // The first format that matches decides; a failed decode is not retried with a later format.
  for (const Format& format : kFormats) {
    if (!format.matches(data, size)) continue;
    // Cleared so that nothing the caller left in `out` survives into the decoded sound.
    out = DecodedSound{};
    if (!format.decode(data, size, out)) return false;
    KeepFirstTwoChannels(out);
    return Usable(out);
  }
  return false;
}

bool DecodeSoundFile(const std::string& path, DecodedSound& out) {
  FILE* file = OpenRegularForReading(path, "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got;
  bool fits = true;
  // Reading stops at the first chunk that would pass the limit, and the file then fails as a
  // whole.
  while (fits && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    fits = bytes.size() + got <= kMaxSoundFileBytes;
    if (fits) bytes.insert(bytes.end(), chunk, chunk + got);
  }
  std::fclose(file);
  if (fits && DecodeSoundData(bytes.data(), bytes.size(), out)) return true;
  // Cleared on every failure, so a partly filled sound never reaches the caller.
  out = DecodedSound{};
  std::fprintf(stderr, "mirte: the sound %s cannot be decoded (damaged, or longer than 10 minutes)\n",
               path.c_str());
  return false;
}

}  // namespace kit
