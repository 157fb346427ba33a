// WAV files through libsndfile: PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or
// extensible headers, any rate, read from memory as 16-bit samples.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/audio_decode.h"

namespace kit {
namespace {

// The file's bytes as libsndfile's virtual file.
struct MemoryFile {
  const uint8_t* data;
  sf_count_t size;
  sf_count_t at;
};

MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }

sf_count_t Length(void* user) { return Of(user).size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& file = Of(user);
  sf_count_t base = whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.size : 0;
  sf_count_t to = (offset < 0 && -offset > base) ? 0 : base + offset;
  file.at = std::min(to, file.size);
  return file.at;
}

sf_count_t Read(void* into, sf_count_t count, void* user) {
  MemoryFile& file = Of(user);
  sf_count_t got = std::clamp<sf_count_t>(count, 0, file.size - file.at);
  std::memcpy(into, file.data + file.at, size_t(got));
  file.at += got;
  return got;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return Of(user).at; }

// The sample formats the kit plays.
bool Playable(int format) {
  int container = format & SF_FORMAT_TYPEMASK;
  if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) return false;
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
      return true;
    default:
      return false;
  }
}

// libsndfile gives every format as -1..1 (PCM divided by its full scale, exactly); back
// to 16 bits that is 8-bit samples moved up, 16-bit ones as they were, wider ones
// their top 16 bits, and float clamped.
int16_t To16Bits(double sample) {
  if (!(sample == sample)) return 0;  // NaN
  return int16_t(std::clamp(std::floor(sample * 32768.0), -32768.0, 32767.0));
}

constexpr int kMostChannels = 16;
constexpr sf_count_t kBlockFrames = 4096;

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out) {
  MemoryFile memory{data, sf_count_t(size), 0};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (file == nullptr) return false;
  bool ok = Playable(info.format) && info.channels >= 1 && info.channels <= kMostChannels &&
            info.samplerate >= 1;
  if (ok) {
    out.rate = info.samplerate;
    out.channels = info.channels;
    // The samples grow with what is read, never by the length the header claims.
    std::vector<double> block(size_t(kBlockFrames) * info.channels);
    sf_count_t got;
    while (ok && (got = sf_readf_double(file, block.data(), kBlockFrames)) > 0) {
      size_t samples = size_t(got) * info.channels;
      ok = SoundHasRoom(out.samples.size(), samples);
      for (size_t i = 0; ok && i < samples; ++i) out.samples.push_back(To16Bits(block[i]));
    }
  }
  sf_close(file);
  return ok;
}

}  // namespace kit
