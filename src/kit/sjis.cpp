// Shift-JIS (CP932) to and from Unicode through iconv.
//
// Decoding happens on every drawn text each frame, so the whole CP932 code table
// is asked of iconv once and kept: decoding is then a table walk.
#include "kit/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include "kit/kit_internal.h"

namespace kit {
namespace {

bool IsSjisTrailByte(uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// One iconv conversion of a short byte run to a single code point; U+FFFD when iconv
// refuses it or it yields anything but exactly one character.
char32_t ConvertOne(iconv_t cd, const uint8_t* bytes, size_t length) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
  char32_t out[2] = {0, 0};
  char* inPtr = in;
  size_t inLeft = length;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (result == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof(char32_t)) {
    return kReplacementChar;
  }
  return out[0];
}

// Code points by character code: a single byte at its own index, a two-byte
// character at (lead << 8) | trail. Unmapped codes hold U+FFFD.
class SjisTable {
 public:
  SjisTable() {
    codes_.fill(kReplacementChar);
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      // Without iconv at least ASCII and half-width katakana still decode.
      for (int b = 0; b < 0x80; ++b) codes_[b] = static_cast<char32_t>(b);
      for (int b = 0xA1; b <= 0xDF; ++b) codes_[b] = static_cast<char32_t>(0xFF61 + b - 0xA1);
      return;
    }
    for (int lead = 0; lead < 0x100; ++lead) {
      uint8_t bytes[2] = {static_cast<uint8_t>(lead), 0};
      if (!IsSjisLeadByte(bytes[0])) {
        codes_[lead] = lead < 0x80 ? static_cast<char32_t>(lead) : ConvertOne(cd, bytes, 1);
        continue;
      }
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        bytes[1] = static_cast<uint8_t>(trail);
        if (IsSjisTrailByte(bytes[1])) codes_[(lead << 8) | trail] = ConvertOne(cd, bytes, 2);
      }
    }
    iconv_close(cd);
  }
  char32_t Single(uint8_t byte) const { return codes_[byte]; }
  char32_t Double(uint8_t lead, uint8_t trail) const { return codes_[(lead << 8) | trail]; }

 private:
  std::array<char32_t, 0x10000> codes_;
};

const SjisTable& Table() {
  static const std::unique_ptr<SjisTable> table = std::make_unique<SjisTable>();
  return *table;
}


// Length of the UTF-8 sequence that starts with `byte` (1 for a stray byte).
size_t Utf8SequenceLength(uint8_t byte) {
  if (byte >= 0xF5) return 1;
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC2) return 2;
  return 1;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t DecodeSjisChar(const char* text, size_t available, char32_t& codePoint) {
  const auto lead = static_cast<uint8_t>(text[0]);
  if (!IsSjisLeadByte(lead)) {
    codePoint = Table().Single(lead);
    return 1;
  }
  if (available < 2 || !IsSjisTrailByte(static_cast<uint8_t>(text[1]))) {
    codePoint = kReplacementChar;
    return 1;
  }
  codePoint = Table().Double(lead, static_cast<uint8_t>(text[1]));
  return 2;
}

std::u32string SjisToUtf32(const char* text, size_t byteLength) {
  std::u32string out;
  if (text == nullptr) return out;
  out.reserve(byteLength);
  size_t at = 0;
  while (at < byteLength) {
    char32_t c;
    at += DecodeSjisChar(text + at, byteLength - at, c);
    out += c;
  }
  return out;
}

std::string SjisToUtf8(const char* text, size_t byteLength) {
  std::string out;
  for (char32_t c : SjisToUtf32(text, byteLength)) AppendUtf8(out, c);
  return out;
}

std::string Utf8ToSjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A character CP932 lacks, or a broken sequence: a '?' in its place.
    size_t skip = std::min(Utf8SequenceLength(static_cast<uint8_t>(*in)), inLeft);
    if (errno == EINVAL) skip = inLeft;
    in += skip;
    inLeft -= skip;
    out += '?';
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace kit
