// Prints the bytes of literals that are hard to convert (a Shift-JIS second byte of
// 0x5c, an escape before a hex digit, escapes, concatenation, half-width kana, a
// multi-byte character literal, game texts): the test build compares the output of
// g++'s build of this file with clang's build of its converted copy.
#include <cstdio>

int main() {
  const char* const texts[] = {
      "ソA",
      "表示\n\"ソ\"\\",
      "レベル %d　　%s",
      "ﾎﾟｯﾌﾟ" "ab" "ソf",
      "フワリミルテ　体験版",
      "セーブできませんでした",
      "よみこめません",
      "をゲット！",
      "①②ⅰ～",
  };
  for (const char* text : texts) {
    for (const char* at = text; *at; ++at) std::printf("%02x", static_cast<unsigned char>(*at));
    std::printf("\n");
  }
  std::printf("%x\n", static_cast<unsigned>('ソ'));
  return 0;
}
