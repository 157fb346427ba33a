// Shift-JIS (CP932) decoding one character at a time, for code that must keep
// its byte counts in Shift-JIS while it works on code points (measuring, drawing).
// Whole-string conversions are declared in kit_internal.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

constexpr char32_t kReplacementChar = 0xFFFD;

// True for the first byte of a two-byte character.
inline bool IsSjisLeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Decodes the character at `text` (at most `available` bytes, at least 1) into
// `codePoint` and returns how many bytes it took (1 or 2). A byte that is not
// part of a valid character becomes U+FFFD and takes one byte (two when it is a
// lead byte followed by a trail byte that maps to nothing).
size_t DecodeSjisChar(const char* text, size_t available, char32_t& codePoint);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kit
