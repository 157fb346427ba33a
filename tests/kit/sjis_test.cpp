// Shift-JIS (CP932) texts to Unicode and back.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit_internal.h"

namespace {

// Each case pairs raw bytes with the code points they must decode to; the name is streamed on
// failure so the failing row can be told apart.
struct SjisCase {
  const char* name;
  std::string sjis;  // literals of this file are Shift-JIS at run time
  std::u32string expected;
};

std::string Bytes(const char* text) { return text; }

TEST(SjisTest, DecodesToUnicode) {
  // The malformed rows split a literal right after a hex escape so the next letter is not read
  // into the escape. Each bad sequence gives one U+FFFD; a lead byte followed by a byte that
  // cannot trail it does not swallow that byte, which is then decoded on its own.
  const SjisCase cases[] = {
      {"ascii", Bytes("Mirte 12"), U"Mirte 12"},
      {"hiragana", Bytes("みるて"), U"みるて"},
      {"katakana", Bytes("フワリミルテ"), U"フワリミルテ"},
      {"kanji", Bytes("体験版"), U"体験版"},
      {"full-width space", Bytes("　"), U"\u3000"},
      {"half-width katakana", Bytes("ﾎﾟｯﾌﾟ"), U"\uFF8E\uFF9F\uFF6F\uFF8C\uFF9F"},
      {"mixed caption", Bytes("フワリミルテ　体験版"), U"フワリミルテ\u3000体験版"},
      {"Windows extensions", Bytes("①～"), U"\u2460\uFF5E"},
      {"full-width signs", Bytes("！？"), U"\uFF01\uFF1F"},
      {"lone lead byte at the end", std::string("A\x82"), U"A\uFFFD"},
      {"lead byte before a non-trail byte", std::string("\x82\x20" "B"), U"\uFFFD B"},
      {"unassigned two-byte code", std::string("\x85\x40" "C"), U"\uFFFDC"},
      {"bytes that start nothing", std::string("\xA0\xFD\xFF"), U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const SjisCase& c : cases) {
    EXPECT_EQ(kit::SjisToUtf32(c.sjis.data(), c.sjis.size()), c.expected) << c.name;
  }
}

TEST(SjisTest, ByteCountsAreShiftJis) {
  const char* text = "あいう";
  // The limit counts bytes, not characters: 4 bytes hold exactly two two-byte characters.
  EXPECT_EQ(kit::SjisToUtf32(text, 4), U"あい");
  EXPECT_EQ(kit::SjisToUtf32(text, 3), U"あ\uFFFD");  // the limit cuts "い" in two
  EXPECT_EQ(kit::SjisToUtf32(text, 0), U"");
  // A null text gives an empty result whatever length is passed.
  EXPECT_EQ(kit::SjisToUtf32(nullptr, 5), U"");
}

TEST(SjisTest, ConvertsToAndFromUtf8) {
  const std::string caption = "フワリミルテ　体験版";
  // In C++20 u8 literals are char8_t arrays, so they are cast to compare them with std::string.
  const std::string utf8 = reinterpret_cast<const char*>(u8"フワリミルテ　体験版");
  EXPECT_EQ(kit::SjisToUtf8(caption.data(), caption.size()), utf8);
  EXPECT_EQ(kit::Utf8ToSjis(utf8), caption);
  const std::string mark = "！.png";
  EXPECT_EQ(kit::SjisToUtf8(mark.data(), mark.size()),
            reinterpret_cast<const char*>(u8"！.png"));
}

// Each character or byte sequence with no Shift-JIS form becomes one '?': a code point beyond the
// Basic Multilingual Plane, a stray byte, and a multi-byte sequence cut off at the end.
TEST(SjisTest, CharactersOutsideShiftJisBecomeQuestionMarks) {
  EXPECT_EQ(kit::Utf8ToSjis(reinterpret_cast<const char*>(u8"a\U0001F600b")), "a?b");
  EXPECT_EQ(kit::Utf8ToSjis(std::string("a\xFF" "b")), "a?b");
  EXPECT_EQ(kit::Utf8ToSjis(std::string("ab\xE3\x81")), "ab?");  // cut at the end
}

}  // namespace
