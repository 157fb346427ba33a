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

bool DecodeFed(mpg123_handle* mh, DecodedSound& out) {
  unsigned char buffer[1 << 16];
  for (;;) {
    size_t done = 0;
    int status = mpg123_read(mh, buffer, sizeof buffer, &done);
    if (status == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      if (encoding != MPG123_ENC_SIGNED_16) return false;
      if (out.rate != 0 && (out.rate != rate || out.channels != channels)) break;  // keep the first part
      out.rate = int(rate);
      out.channels = channels;
    }
    if (done > 0 && out.channels > 0) {
      const int16_t* samples = reinterpret_cast<const int16_t*>(buffer);
      out.samples.insert(out.samples.end(), samples, samples + done / sizeof(int16_t));
    }
    if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
    break;  // MPG123_NEED_MORE: everything fed has been decoded; anything else is an error
  }
  if (out.channels > 0) out.samples.resize(out.samples.size() / out.channels * out.channels);
  return out.rate > 0 && !out.samples.empty();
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
