// Sound files decoded whole into 16-bit samples at the file's own rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct DecodedSound {
  std::vector<int16_t> samples;  // interleaved, `channels` a frame
  int rate = 0;                  // frames a second
  int channels = 0;              // 1 or 2; wider files keep their first two
  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The most a sound may hold decoded: 10 minutes of 48 kHz stereo. The decoders never
// size their buffers by a length a header claims; they grow them as they decode and
// give up on a sound that passes this.
constexpr size_t kMaxSoundSamples = size_t(10) * 60 * 48000 * 2;
// Nor is a sound file larger than this read.
constexpr size_t kMaxSoundFileBytes = size_t(256) << 20;

// Room for `more` samples after `have`, within kMaxSoundSamples.
inline bool SoundHasRoom(size_t have, size_t more) {
  return more <= kMaxSoundSamples && have <= kMaxSoundSamples - more;
}

// Each decoder returns false (and leaves `out` unusable) for data it cannot read.
bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeMp3(const uint8_t* data, size_t size, DecodedSound& out);
bool DecodeOgg(const uint8_t* data, size_t size, DecodedSound& out);

// Picks the decoder by the data's first bytes (RIFF/WAVE, OggS, else MP3).
bool DecodeSoundData(const uint8_t* data, size_t size, DecodedSound& out);
// Reads and decodes a file by its file-system path. A file that is there but cannot
// be decoded (damaged, or over the limits) gives false and one line on stderr.
bool DecodeSoundFile(const std::string& path, DecodedSound& out);

// Keeps the first two channels of a wider interleaved buffer.
void KeepFirstTwoChannels(DecodedSound& sound);

}  // namespace kit
