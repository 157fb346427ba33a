// WAV files: PCM of 8, 16, 24 or 32 bits and 32-bit float, plain or extensible headers.
#include <cstring>

#include "kit/audio_decode.h"

namespace kit {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// One sample of `bytes` bytes, scaled to 16 bits.
int16_t ReadSample(const uint8_t* p, int bytes, bool isFloat) {
  if (isFloat) {
    uint32_t bits = Le32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!(value == value)) value = 0;  // NaN
    if (value > 1.0f) value = 1.0f;
    if (value < -1.0f) value = -1.0f;
    return int16_t(value * 32767.0f);
  }
  switch (bytes) {
    case 1: return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 2: return int16_t(Le16(p));
    case 3: return int16_t(Le16(p + 1));  // the top two bytes
    default: return int16_t(Le16(p + 2));
  }
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& out) {
  if (size < 12) return false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t id = Le32(data + at);
    size_t length = Le32(data + at + 4);
    size_t body = at + 8;
    size_t available = size - body;
    if (id == Le32(reinterpret_cast<const uint8_t*>("fmt ")) && length >= 16 && available >= 16) {
      format = Le16(data + body);
      channels = Le16(data + body + 2);
      rate = int(Le32(data + body + 4));
      bits = Le16(data + body + 14);
      if (format == kFormatExtensible && length >= 26 && available >= 26) format = Le16(data + body + 24);
    } else if (id == Le32(reinterpret_cast<const uint8_t*>("data"))) {
      samples = data + body;
      sampleBytes = length < available ? length : available;  // a cut-off file keeps what it has
      break;
    }
    if (length > available) break;
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  bool isFloat = format == kFormatFloat && bits == 32;
  bool isPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (samples == nullptr || channels < 1 || channels > 16 || rate < 1 || !(isFloat || isPcm)) return false;

  int bytesPerSample = bits / 8;
  size_t frameBytes = size_t(bytesPerSample) * channels;
  size_t frames = sampleBytes / frameBytes;
  if (!SoundHasRoom(0, frames * channels)) return false;
  out.rate = rate;
  out.channels = channels;
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i) {
    out.samples[i] = ReadSample(samples + i * bytesPerSample, bytesPerSample, isFloat);
  }
  return true;
}

}  // namespace kit
