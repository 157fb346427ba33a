// MP3 files through libmpg123, fed the whole file from memory.
#include <mpg123.h>

#include <mutex>

#include "kit/audio_decode.h"

namespace kit {
namespace {

void InitMpg123Once() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

// Only signed 16-bit output, mono or stereo, at whatever rate the file has.
void AskForSigned16(mpg123_handle* mh) {
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
}

// Appends each decoded frame (mpg123 lends its own buffer) to `out.samples`.
// The buffer grows as frames come (a length in the file's tag is not trusted).
bool DecodeFed(mpg123_handle* mh, DecodedSound& out) {
  for (;;) {
    off_t frameNumber = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    int status = mpg123_decode_frame(mh, &frameNumber, &audio, &bytes);
    if (status == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      if (encoding != MPG123_ENC_SIGNED_16) return false;
      if (out.rate != 0 && (out.rate != rate || out.channels != channels)) break;  // keep the first part
      out.rate = int(rate);
      out.channels = channels;
      continue;
    }
    if (status != MPG123_OK) break;  // MPG123_NEED_MORE: all of the file is decoded; else damage
    if (audio != nullptr && bytes > 0 && out.channels > 0) {
      const int16_t* samples = reinterpret_cast<const int16_t*>(audio);
      size_t count = bytes / sizeof(int16_t);
      if (!SoundHasRoom(out.samples.size(), count)) return false;
      out.samples.insert(out.samples.end(), samples, samples + count);
    }
  }
  size_t filled = out.channels > 0 ? out.samples.size() / out.channels * out.channels : 0;
  out.samples.resize(filled);
  if (out.samples.capacity() > filled + filled / 4) out.samples.shrink_to_fit();
  return out.rate > 0 && filled > 0;
}

}  // namespace

bool DecodeMp3(const uint8_t* data, size_t size, DecodedSound& out) {
  InitMpg123Once();
  int error = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &error);
  if (mh == nullptr) return false;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  AskForSigned16(mh);
  bool ok = mpg123_open_feed(mh) == MPG123_OK && mpg123_feed(mh, data, size) == MPG123_OK &&
            DecodeFed(mh, out);
  mpg123_delete(mh);
  return ok;
}

}  // namespace kit
