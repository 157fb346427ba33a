// Drawing and measuring Shift-JIS texts through font handles and the default font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/text.h"

namespace {

class TextDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::TextReset();
    font_ = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 2, -1, -1, 0, -1, -1);
    ASSERT_GT(font_, 0);
  }
  void TearDown() override { kit::TextReset(); }
  int Width(const char* text, int bytes) { return KitMeasureText(text, bytes, font_, 0); }
  int font_ = -1;
};

TEST_F(TextDrawTest, MeasuresByShiftJisBytes) {
  const int a = Width("あ", 2), i = Width("い", 2), u = Width("う", 2);
  ASSERT_GT(a, 0);
  struct MeasureCase {
    const char* text;
    int bytes;
    int expected;
  };
  const MeasureCase cases[] = {
      {"あいう", 6, a + i + u},
      {"あいう", 4, a + i},
      {"あいう", 5, a + i},       // a character cut by the limit does not count
      {"あいう", 30, a + i + u},  // the limit runs past the text: stop at its end
      {"あいう", 0, 0},
      {"あいう", -4, 0},
      {"", 10, 0},
  };
  for (const MeasureCase& c : cases) {
    EXPECT_EQ(Width(c.text, c.bytes), c.expected) << c.bytes;
  }
  // Half-width characters take one byte each.
  EXPECT_EQ(Width("ﾐﾙﾃ", 2), Width("ﾐﾙ", 2));
  EXPECT_LT(Width("ﾐﾙ", 2), Width("ミル", 4));
  EXPECT_EQ(Width(nullptr, 4), 0);
}

TEST_F(TextDrawTest, FormattedTextsMeasureAsTheirPrintedForm) {
  EXPECT_EQ(KitMeasureTextFormatted(font_, "%dG", 120), Width("120G", 4));
  EXPECT_EQ(KitMeasureTextFormatted(font_, "%sをゲット！", "キノコ"),
            Width("キノコをゲット！", 16));
  std::string longText(2000, 'W');
  EXPECT_EQ(KitMeasureTextFormatted(font_, "%s", longText.c_str()), 2000 * Width("W", 1));
}

TEST_F(TextDrawTest, BadHandlesDoNothing) {
  int deleted = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 2, 2);
  EXPECT_EQ(KitDeleteFont(deleted), 0);
  for (int bad : {-1, 0, deleted, 999999}) {
    EXPECT_EQ(KitMeasureText("あ", 2, bad, 0), -1) << bad;
    EXPECT_EQ(KitMeasureTextFormatted(bad, "%d", 5), -1) << bad;
    EXPECT_EQ(KitDrawText(0, 0, "あ", 0xFFFF, bad), -1) << bad;
    EXPECT_EQ(KitDrawTextFormatted(0, 0, 0xFFFF, bad, "%d", 5), -1) << bad;
    EXPECT_EQ(KitDeleteFont(bad), -1) << bad;
  }
  EXPECT_EQ(KitDrawText(0, 0, nullptr, 0xFFFF, font_), 0);
}

TEST_F(TextDrawTest, ResetFontsDeletesEveryFontAndKeepsTheDefault) {
  int other = CreateFontToHandle("HGSｺﾞｼｯｸE", 24, 5, 3);
  EXPECT_EQ(KitResetFonts(), 0);
  EXPECT_EQ(KitMeasureText("あ", 2, font_, 0), -1);
  EXPECT_EQ(KitMeasureText("あ", 2, other, 0), -1);
  EXPECT_GT(KitMeasureTextFormattedDefault("%.2f fps", 60.0), 0);
  int again = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 2);
  EXPECT_NE(again, font_);  // numbers are never issued twice
  EXPECT_NE(again, other);
}

TEST_F(TextDrawTest, DefaultFontFollowsItsSettingsUntilReset) {
  kit::Font* initial = kit::CurrentDefaultFont();
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial->Size(), 16);
  EXPECT_EQ(initial->Type(), 0);
  const int small = KitMeasureTextFormattedDefault("%s", "ブロック");

  // The block puzzle's settings stay after it ends and survive a font reset.
  KitSetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  KitSetDefaultFontType(2);
  KitSetDefaultFontSize(32);
  KitResetFonts();
  kit::Font* puzzle = kit::CurrentDefaultFont();
  EXPECT_EQ(puzzle->Size(), 32);
  EXPECT_EQ(puzzle->Type(), 2);
  EXPECT_EQ(puzzle->File().family, "M PLUS 1");
  EXPECT_GT(KitMeasureTextFormattedDefault("%s", "ブロック"), small * 3 / 2);
  EXPECT_EQ(KitDrawTextFormattedDefault(540, 450, 0xFFFF, "%.2f fps", 59.94), 0);

  kit::TextReset();
  EXPECT_EQ(kit::CurrentDefaultFont()->Size(), 16);
  EXPECT_EQ(KitMeasureTextFormattedDefault("%s", "ブロック"), small);
}

// A screen that draws in two sizes every frame switches between two fonts: the font of
// settings used before is the same font again, not one made anew.
TEST_F(TextDrawTest, TheDefaultFontOfEarlierSettingsIsKept) {
  kit::Font* normal = kit::CurrentDefaultFont();
  KitSetDefaultFontSize(40);
  kit::Font* big = kit::CurrentDefaultFont();
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Size(), 40);
  KitSetDefaultFontSize(16);
  EXPECT_EQ(kit::CurrentDefaultFont(), normal);
  KitSetDefaultFontSize(40);
  EXPECT_EQ(kit::CurrentDefaultFont(), big);
  KitSetDefaultFontType(2);
  EXPECT_EQ(kit::CurrentDefaultFont()->Type(), 2);
  EXPECT_EQ(kit::CurrentDefaultFont()->Size(), 40);
}

// ---- through the renderer into the back buffer --------------------------------

class TextBackBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::HostOptions options;
    options.headless = true;
    kit::Configure(options);
    kit::TextReset();
    ASSERT_EQ(KitInit(), 0);
    KitSetDrawTarget(-2);
    KitClearScreen();
    // Until the renderer blits, there is no back buffer to look at.
    KitDrawBox(0, 0, 1, 1, KitGetColor(255, 255, 255), 1);
    bool rendererDraws = kit::BackBuffer()[0] != 0;
    KitClearScreen();
    if (!rendererDraws) GTEST_SKIP() << "the renderer does not draw yet";
  }
  void TearDown() override {
    KitEnd();
    kit::TextReset();
  }
  // Pixels of one exact colour word inside a rectangle.
  static int Count(unsigned colour, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) count += kit::BackBuffer()[y * kit::kScreenWidth + x] == colour;
    }
    return count;
  }
};

TEST_F(TextBackBufferTest, EdgedTextLandsWithItsEdge) {
  const unsigned white = KitGetColor(255, 255, 255), red = KitGetColor(255, 0, 0);
  int plain = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 32, 3, 2);
  int edged = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 32, 3, 3);
  KitDrawText(100, 100, "勝", white, plain, red);
  KitDrawText(300, 100, "勝", white, edged, red);
  EXPECT_GT(Count(white, 100, 100, 140, 140), 30);
  EXPECT_EQ(Count(red, 90, 90, 150, 150), 0);  // no edge on a plain font
  EXPECT_GT(Count(white, 300, 100, 340, 140), 30);
  EXPECT_GT(Count(red, 290, 90, 350, 150), 30);
  // Nothing outside the text.
  EXPECT_EQ(Count(0, 0, 0, 640, 80), 640 * 80);
  EXPECT_EQ(Count(0, 0, 150, 640, 480), 640 * 330);
}

// A watched text carries the box its drawer named around it: the innermost of nested
// boxes, the outer one again once the inner ends, none outside every box; its end is
// measured by the cell (the advance) and by the ink.
TEST_F(TextBackBufferTest, AWatchedTextCarriesTheBoxNamedAroundIt) {
  const int font = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 2);
  std::vector<kit::DrawnText> drawn;
  kit::WatchDrawnTexts([&drawn](const kit::DrawnText& t) { drawn.push_back(t); });
  const unsigned white = KitGetColor(255, 255, 255);
  KitDrawText(10, 10, "まえ", white, font);
  {
    KitTextBox outer(20, 30, 400, 200, "outer");
    KitDrawText(30, 40, "そと", white, font);
    {
      KitTextBox inner(50, 60, 300, 100, "inner");
      KitDrawText(60, 70, "なか　", white, font);
    }
    KitDrawText(30, 120, "そと", white, font);
  }
  KitDrawText(10, 300, "あと", white, font);
  ASSERT_EQ(drawn.size(), 5u);
  const char* const expected[] = {nullptr, "outer", "inner", "outer", nullptr};
  for (size_t i = 0; i < drawn.size(); ++i) {
    const kit::TextBox& box = drawn[i].box;
    if (expected[i] == nullptr) {
      EXPECT_EQ(box.name, nullptr) << i;
      continue;
    }
    ASSERT_NE(box.name, nullptr) << i;
    EXPECT_STREQ(box.name, expected[i]);
  }
  EXPECT_EQ(drawn[2].box.x0, 50);
  EXPECT_EQ(drawn[2].box.y0, 60);
  EXPECT_EQ(drawn[2].box.x1, 300);
  EXPECT_EQ(drawn[2].box.y1, 100);
  EXPECT_EQ(drawn[1].box.x1, 400);
  // "なか　": the advance takes the trailing space's cell, the ink ends before it.
  EXPECT_EQ(drawn[2].right, 60 + KitMeasureText("なか　", 6, font));
  EXPECT_GT(drawn[2].inkRight, 60 + KitMeasureText("な", 2, font));
  EXPECT_LE(drawn[2].inkRight, 60 + KitMeasureText("なか", 4, font) + 1);
  for (const kit::DrawnText& t : drawn) EXPECT_TRUE(t.shown);
  // A line noted as to come reaches the watch measured alike, drawing nothing.
  {
    KitTextBox box(0, 400, 640, 480, "noted");
    KitNoteTextToCome(60, 420, "なか　", font);
  }
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_FALSE(drawn[5].shown);
  EXPECT_STREQ(drawn[5].box.name, "noted");
  EXPECT_EQ(drawn[5].right, drawn[2].right);
  EXPECT_EQ(drawn[5].inkRight, drawn[2].inkRight);
  EXPECT_EQ(Count(0, 0, 400, 640, 480), 640 * 80);
  kit::WatchDrawnTexts({});
}

TEST_F(TextBackBufferTest, BadHandlesDrawNothing) {
  KitDrawText(10, 10, "みるて", KitGetColor(255, 255, 255), -1);
  KitDrawTextFormatted(10, 40, KitGetColor(255, 255, 255), 0, "%d", 7);
  EXPECT_EQ(Count(0, 0, 0, 640, 480), 640 * 480);
}

}  // namespace
