// Face names to Japanese fonts, the fallback, thickness and the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/text.h"

namespace {

// Text state is reset on both sides, so handles and glyph caches made by one test are not seen by
// the next; GlyphsAreRasterisedOnce depends on starting with empty caches.
class TextFontsTest : public ::testing::Test {
 protected:
  void SetUp() override { kit::TextReset(); }
  void TearDown() override { kit::TextReset(); }
};

// Sums the mask's coverage values, so a result above zero means the glyph has some ink; the 0L
// seed makes the sum a long.
long Coverage(const kit::GlyphMask& mask) {
  return std::accumulate(mask.pixels.begin(), mask.pixels.end(), 0L);
}

TEST_F(TextFontsTest, EveryFaceTheGameAsksForDrawsJapanese) {
  struct FaceCase {
    const char* face;
    const char* family;  // the stand-in installed by tools/packages.txt
  };
  const FaceCase cases[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"HGP創英角ﾎﾟｯﾌﾟ体", "M PLUS 1"},     {"HGSｺﾞｼｯｸE", "M PLUS 1"},
      {"HG丸ｺﾞｼｯｸM-PRO", "MotoyaLMaru"},
      {"MS Pゴシック", "IPAPGothic"},  // half-width letters find the same face
  };
  for (const FaceCase& c : cases) {
    auto font = kit::Font::Create(c.face, 20, 2, kit::kFontAntialiased);
    ASSERT_NE(font, nullptr) << c.face;
    EXPECT_EQ(font->File().family, c.family) << c.face;
    // The set spans hiragana, katakana, kanji, the full-width space, half-width katakana, an
    // arrow, a full-width sign and a plain letter.
    for (char32_t codePoint : {U'あ', U'ア', U'漢', U'\u3000', U'\uFF8E', U'→', U'！', U'A'}) {
      EXPECT_TRUE(font->HasGlyph(codePoint)) << c.face << " U+" << std::hex << static_cast<uint32_t>(codePoint);
    }
    // HasGlyph alone does not prove the glyph draws anything; positive body coverage does.
    EXPECT_GT(Coverage(font->GetGlyph(U'験').body), 0) << c.face;
  }
}

TEST_F(TextFontsTest, UnknownFacesFallBackToJapanese) {
  // An empty name and a name with a style suffix must take the same fallback as an unknown name.
  for (const char* face : {"NoSuchFace", "", "Arial:weight=200"}) {
    auto font = kit::Font::Create(face, 16, -1, kit::kFontPlain);
    ASSERT_NE(font, nullptr) << face;
    EXPECT_TRUE(font->HasGlyph(U'ミ')) << face;
    EXPECT_GT(Coverage(font->GetGlyph(U'ミ').body), 0) << face;
  }
  // A null face name still yields a usable font.
  auto noName = kit::Font::Create(nullptr, 16, -1, kit::kFontPlain);
  ASSERT_NE(noName, nullptr);
  EXPECT_TRUE(noName->HasGlyph(U'ミ'));
}

TEST_F(TextFontsTest, MissingGlyphsComeFromTheFallback) {
  // The pop face's stand-in has no half-width katakana and no arrows.
  auto font = kit::Font::Create("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, kit::kFontAntialiased);
  ASSERT_NE(font, nullptr);
  // Both code points must still get a width and ink, which can only come from the fallback.
  for (char32_t codePoint : {U'\uFF8E', U'→'}) {
    const kit::Glyph& glyph = font->GetGlyph(codePoint);
    EXPECT_GT(glyph.advance, 0);
    EXPECT_GT(Coverage(glyph.body), 0);
  }
}

TEST_F(TextFontsTest, TheGamesWidthCheckKeepsThePopFace) {
  // The game falls back to the gothic face when this line of its message font
  // measures over 500 pixels; the stand-in must be narrow enough to pass.
  int font = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, 2, -1, -1, 0, -1, -1);
  const char* line = "・・・それでは、時間が迫ってきたのでこの辺で終了します";
  // 54 bytes is the whole line: 27 full-width characters of two bytes each.
  int width = KitMeasureText(line, 54, font, 0);
  EXPECT_GT(width, 400);
  EXPECT_LE(width, 500);
}

TEST_F(TextFontsTest, TheGothicFaceIsProportional) {
  auto font = kit::Font::Create("ＭＳ Ｐゴシック", 20, 2, kit::kFontAntialiased);
  ASSERT_NE(font, nullptr);
  // A proportional face gives the middle dot less advance than a kanji, and 'i' less than 'W'.
  EXPECT_LT(font->GetGlyph(U'・').advance, font->GetGlyph(U'漢').advance);
  EXPECT_LT(font->GetGlyph(U'i').advance, font->GetGlyph(U'W').advance);
}

TEST_F(TextFontsTest, ThicknessThickensStrokes) {
  auto thin = kit::Font::Create("HGP創英角ﾎﾟｯﾌﾟ体", 44, 2, kit::kFontAntialiased);
  auto heavy = kit::Font::Create("HGP創英角ﾎﾟｯﾌﾟ体", 44, 8, kit::kFontAntialiased);
  ASSERT_NE(thin, nullptr);
  ASSERT_NE(heavy, nullptr);
  // The heavy glyph must have over 10% more ink: with thin coverage 1000, heavy must exceed 1000 *
  // 11 / 10 = 1100.
  EXPECT_GT(Coverage(heavy->GetGlyph(U'勝').body), Coverage(thin->GetGlyph(U'勝').body) * 11 / 10);
  EXPECT_GE(heavy->GetGlyph(U'勝').advance, thin->GetGlyph(U'勝').advance);
}

TEST_F(TextFontsTest, TypesGiveHardSmoothAndEdgedGlyphs) {
  auto plain = kit::Font::Create("ＭＳ Ｐゴシック", 20, 2, kit::kFontPlain);
  auto smooth = kit::Font::Create("ＭＳ Ｐゴシック", 20, 2, kit::kFontAntialiased);
  auto edged = kit::Font::Create("ＭＳ Ｐゴシック", 20, 2, kit::kFontEdged);
  ASSERT_TRUE(plain && smooth && edged);

  const kit::Glyph& hard = plain->GetGlyph(U'あ');
  // The plain type gives hard glyphs: every coverage value is either 0 or 255.
  EXPECT_TRUE(std::all_of(hard.body.pixels.begin(), hard.body.pixels.end(),
                          [](uint8_t v) { return v == 0 || v == 255; }));
  const kit::Glyph& soft = smooth->GetGlyph(U'あ');
  EXPECT_TRUE(std::any_of(soft.body.pixels.begin(), soft.body.pixels.end(),
                          [](uint8_t v) { return v > 0 && v < 255; }));
  // A font that is not edged carries an empty edge mask.
  EXPECT_TRUE(soft.edge.pixels.empty());

  // The edge is the body grown by a pixel all round, in its own mask.
  const kit::Glyph& ringed = edged->GetGlyph(U'あ');
  // The edge width follows the size: 1 pixel at size 20 here, 2 at size 32 below.
  EXPECT_EQ(edged->EdgeWidth(), 1);
  EXPECT_TRUE(std::ranges::equal(ringed.body.pixels, soft.body.pixels));
  EXPECT_EQ(ringed.edge.width, ringed.body.width + 2);
  EXPECT_EQ(ringed.edge.height, ringed.body.height + 2);
  EXPECT_EQ(ringed.edge.left, ringed.body.left - 1);
  // Left goes down by one but top goes up by one, so top is measured upward; GrowMask below shows
  // the same (top 5 grown by 2 gives 7).
  EXPECT_EQ(ringed.edge.top, ringed.body.top + 1);
  // It rings the body and leaves out what the body covers fully.
  int ringPixels = 0, underFullBody = 0;
  for (int y = 0; y < ringed.edge.height; ++y) {
    for (int x = 0; x < ringed.edge.width; ++x) {
      // The edge mask starts one pixel left of and above the body, so edge pixel (x, y) lies over
      // body pixel (x - 1, y - 1).
      int bx = x - 1, by = y - 1;
      bool inBody = bx >= 0 && by >= 0 && bx < ringed.body.width && by < ringed.body.height;
      uint8_t body = inBody ? ringed.body.pixels[by * ringed.body.width + bx] : 0;
      uint8_t edge = ringed.edge.pixels[y * ringed.edge.width + x];
      if (body == 0 && edge > 0) ++ringPixels;
      if (body == 255 && edge > 0) ++underFullBody;
    }
  }
  EXPECT_GT(ringPixels, 30);
  // Where the body is fully covered the edge is 0, so the edge never shows beneath solid ink.
  EXPECT_EQ(underFullBody, 0);

  auto big = kit::Font::Create("ＭＳ Ｐゴシック", 32, 2, kit::kFontEdged);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->EdgeWidth(), 2);
}

TEST_F(TextFontsTest, GrowMaskUsesARoundBrush) {
  kit::CoverageMask dot;
  dot.left = 3;
  dot.top = 5;
  dot.width = dot.height = 1;
  dot.pixels = {200};
  // Growing a 1x1 dot by radius 2 gives a 5x5 mask, with left 3 - 2 = 1 and top 5 + 2 = 7.
  kit::CoverageMask grown = kit::GrowMask(dot, 2);
  ASSERT_EQ(grown.width, 5);
  ASSERT_EQ(grown.height, 5);
  EXPECT_EQ(grown.left, 1);
  EXPECT_EQ(grown.top, 7);
  // The corner lies sqrt(8) pixels from the dot, beyond radius 2, while the diagonal at sqrt(2)
  // lies inside; the covered pixels copy the dot's value 200 rather than a weaker one.
  EXPECT_EQ(grown.pixels[0], 0);            // corners stay clear
  EXPECT_EQ(grown.pixels[2], 200);          // straight up by two
  EXPECT_EQ(grown.pixels[1 * 5 + 1], 200);  // diagonal by one
  EXPECT_EQ(grown.pixels[2 * 5 + 2], 200);
}

TEST_F(TextFontsTest, GlyphsAreRasterisedOnce) {
  int font = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 2);
  KitDrawText(0, 0, "みるてみるて", 0xFFFF, font);
  KitDrawText(0, 20, "みるて", 0xFFFF, font);
  // The nine characters drawn use only three distinct glyphs, so three entries mean each glyph was
  // rasterised once.
  EXPECT_EQ(kit::FontForHandle(font)->CachedGlyphs(), 3u);
  // A font made anew with the same settings finds them; another size has its own.
  KitDeleteFont(font);
  font = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 2);
  // The cache outlives the deleted handle and is found again by a font with equal settings.
  EXPECT_EQ(kit::FontForHandle(font)->CachedGlyphs(), 3u);
  int other = CreateFontToHandle("ＭＳ Ｐゴシック", 24, 2, 2);
  // A different size starts with no cached glyphs.
  EXPECT_EQ(kit::FontForHandle(other)->CachedGlyphs(), 0u);
}

}  // namespace
