/*
 * Checks the font table in two stages: FontTableSpec describes each 1-based font by face, size,
 * thickness and type, and with its fallback flag set swaps every face other than kGothic for
 * kGothic. CreateFontTable then fills spriteBank.fonts with one handle per font, and
 * ApplyFontFallback measures kFontCheckSentence in font 4 and remakes the non-Gothic handles when
 * the width passes 500. The fallback call therefore needs the table to be created first, and its
 * result says whether any handle was replaced.
 */
#include "core/font_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/game_records.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


// The face compared with strcmp to tell which entries the fallback leaves alone.
const char* const kGothic = "ＭＳ Ｐゴシック";

TEST(FontTable, NamesNineteenFontsByFaceSizeThicknessAndType) {
  struct Case {
    int n;
    const char* face;
    int size, thickness, type;
  };
  const Case cases[] = {
      {1, kGothic, 20, 2, 2},
      {4, "HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, 2},
      {6, "HGP創英角ﾎﾟｯﾌﾟ体", 40, 4, 2},
      {7, "HGSｺﾞｼｯｸE", 20, 2, 3},
      {10, "HGP創英角ﾎﾟｯﾌﾟ体", 32, 3, 3},
      {17, "HG丸ｺﾞｼｯｸM-PRO", 32, 6, 3},
      {19, "HGSｺﾞｼｯｸE", 24, 5, 3},
  };
  for (const Case& c : cases) {
    // False asks for the plain entry; n runs from 1 to kFontCount, not from 0.
    FontSpec spec = FontTableSpec(c.n, false);
    EXPECT_STREQ(spec.face, c.face) << c.n;
    EXPECT_EQ(spec.size, c.size) << c.n;
    EXPECT_EQ(spec.thickness, c.thickness) << c.n;
    EXPECT_EQ(spec.type, c.type) << c.n;
  }
}

TEST(FontTable, TheFallbackRemakesTheSixteenOtherFacesInTheGothic) {
  int replaced = 0;
  for (int n = 1; n <= kFontCount; ++n) {
    FontSpec plain = FontTableSpec(n, false);
    FontSpec fallback = FontTableSpec(n, true);
    EXPECT_STREQ(fallback.face, kGothic) << n;
    EXPECT_EQ(fallback.size, plain.size) << n;
    if (std::strcmp(plain.face, kGothic) == 0) {
      EXPECT_EQ(fallback.thickness, plain.thickness) << n;  // F1, F13 and F14 stay as they are
      continue;
    }
    ++replaced;
    EXPECT_EQ(fallback.thickness, -1) << n;
    // Font 10 is plain type 3 but falls back as type 2; every other replaced font keeps its type.
    EXPECT_EQ(fallback.type, n == 10 ? 2 : plain.type) << n;
  }
  // Nineteen fonts less the three already in the Gothic (F1, F13, F14) leaves 16.
  EXPECT_EQ(replaced, 16);
}

class FontTableFonts : public mirte_test::HeadlessTest {
 protected:
  FontTableFonts() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
};

TEST_F(FontTableFonts, TheCheckSentenceDecidesTheFallback) {
  CreateFontTable(spriteBank);
  // Handles are kept at n - 1, so before[3] is font 4.
  int before[kFontCount];
  for (int n = 0; n < kFontCount; ++n) {
    before[n] = spriteBank.fonts[n];
    EXPECT_GT(before[n], 0) << n + 1;
  }
  EXPECT_EQ(std::strlen(kFontCheckSentence), 54u);
  // fonts[3] is font 4, and 54 is the whole length of the sentence, so the width covers all of it.
  int width = KitMeasureText(kFontCheckSentence, 54, spriteBank.fonts[3]);
  bool replaced = ApplyFontFallback(spriteBank);
  // The width alone decides: over 500 replaces, 500 or less keeps every handle.
  EXPECT_EQ(replaced, width > 500) << width;
  for (int n = 1; n <= kFontCount; ++n) {
    bool gothic = std::strcmp(FontTableSpec(n, false).face, kGothic) == 0;
    bool changed = spriteBank.fonts[n - 1] != before[n - 1];
    // A handle changes only when the fallback ran and its font was not already Gothic.
    EXPECT_EQ(changed, replaced && !gothic) << n;
    // Replaced or kept, every handle must still measure a character wider than zero.
    EXPECT_GT(KitMeasureText("あ", 2, spriteBank.fonts[n - 1]), 0) << n;
  }
}

}  // namespace
