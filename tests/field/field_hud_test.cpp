// The field's status strip: spirit icons in quarters, the numbers it shows, and the
// slide in and out.
#include <gtest/gtest.h>

#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "drawing_test_support.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "flow/new_game.h"
#include "support/headless_fixture.h"

namespace {

using namespace drawing_test;

TEST(HudSpiritIcons, EachIconFillsInQuarters) {
  struct Case {
    double spirit;
    int maxSpirit;
    std::vector<int> icons;
  };
  const Case cases[] = {
      {2.75, 5, {4, 4, 3, 0, 0}},
      {3.0, 3, {4, 4, 4}},          // a whole number: no partial icon
      {0.0, 3, {0, 0, 0}},
      {1.5, 2, {4, 2}},
      {0.25, 2, {1, 0}},
      {0.1, 1, {0}},                // below a quarter: the partial icon is empty
  };
  for (const Case& c : cases) {
    std::vector<int> icons;
    for (int i = 0; i < c.maxSpirit; ++i) icons.push_back(HudSpiritIcon(c.spirit, i));
    EXPECT_EQ(icons, c.icons) << c.spirit;
  }
}

TEST(HudSlide, TenFramesInOrOutAndNothingWhileHidden) {
  struct Case {
    bool shown;
    int32_t slide;
    bool drawn;
    int32_t after;
  };
  const Case cases[] = {
      {false, -80, false, -80},  // hidden and out: nothing
      {true, -80, true, -72},    // newly shown
      {true, -4, true, 0},       // clamped at fully shown
      {true, 0, true, 0},
      {false, 0, true, -8},
      {false, -76, true, -80},   // the frame that reaches -80 is still drawn
      {false, -100, false, -100},
  };
  for (const Case& c : cases) {
    int32_t slide = c.slide;
    EXPECT_EQ(StepHudSlide(c.shown, slide, 8), c.drawn) << c.shown << " " << c.slide;
    EXPECT_EQ(slide, c.after) << c.shown << " " << c.slide;
  }
  int32_t slide = -80;
  int frames = 0;
  while (slide < 0 && frames < 100) {
    StepHudSlide(true, slide, 8);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
}

class HudTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const Rgb icons[5] = {kRed, kGreen, kBlue, kYellow, kPurple};
    for (int k = 0; k < 5; ++k) spriteBank.rpPictures[k] = Solid(20, 20, icons[k]);
    playerState.hp = 7;
    playerState.maxHp = 10;
    playerState.maxSpirit = 3;
    playerState.spirit = 1.5;
    playerState.expToNext = 12.9;
  }
};

TEST_F(HudTest, TheBandAndIconsFollowTheOffset) {
  for (int top : {0, -8}) {
    KitClearScreen();
    DrawFieldHud(top);
    // The orange band ends at row top + 48.
    EXPECT_FALSE(Blank(5, top + 47));
    EXPECT_TRUE(Blank(5, top + 48));
    // Icons at x 190, 212, 234 (the empty icon's width and 2), row top + 10.
    EXPECT_TRUE(Shows(195, top + 15, kPurple)) << top;
    EXPECT_TRUE(Shows(217, top + 15, kBlue)) << top;  // a half
    EXPECT_TRUE(Shows(239, top + 15, kRed)) << top;
    EXPECT_TRUE(Blank(262, top + 50)) << "only maxSpirit icons";
  }
}

TEST_F(HudTest, TheSlideOfTheFieldDrawsNothingWhenHidden) {
  fieldState.hudSlide = -80;
  fieldState.hudStep = 8;
  fieldState.hudShown = 0;
  SlideFieldHud();
  EXPECT_TRUE(Blank(5, 0));
  fieldState.hudShown = 1;
  SlideFieldHud();  // -72: the band has no height yet, the icons reach row -62 .. -42
  EXPECT_EQ(fieldState.hudSlide, -72);
  EXPECT_TRUE(Blank(5, 0));
  for (int i = 0; i < 9; ++i) SlideFieldHud();
  EXPECT_EQ(fieldState.hudSlide, 0);
  EXPECT_FALSE(Blank(5, 0));
}

TEST_F(HudTest, TheNumbersAreHpAndTheWholeExpStillNeeded) {
  spriteBank.fonts[4] = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 18, 2, 2);
  unsigned white = KitGetColor(255, 255, 255);
  auto capture = [] {
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  };
  DrawFieldHud(0);
  std::vector<uint16_t> hud = capture();

  // The same texts drawn by hand over the same band and icons.
  auto expected = [&](const char* next) {
    KitClearScreen();
    KitSetBlendMode(1, 200);
    KitDrawBox(0, 0, 640, 48, KitGetColor(255, 150, 50), 1);
    KitSetBlendMode(0, 0);
    for (int i = 0; i < 3; ++i)
      KitDrawImage(190 + 22 * i, 10, spriteBank.rpPictures[HudSpiritIcon(1.5, i)], 1);
    KitDrawText(30, 16, "HP 7/10", white, Font(5));
    KitDrawText(380, 16, next, white, Font(5));
    return capture();
  };
  EXPECT_EQ(hud, expected("NEXT：12 EXP"));
  EXPECT_NE(hud, expected("NEXT：13 EXP"));
}

// An overkill leaves HP below 0; the strip shows 0.
TEST_F(HudTest, TheHpShownNeverGoesBelowZero) {
  spriteBank.fonts[4] = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 18, 2, 2);
  auto hudWithHp = [](int hp) {
    playerState.hp = hp;
    KitClearScreen();
    DrawFieldHud(0);
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  };
  const std::vector<uint16_t> zero = hudWithHp(0);
  EXPECT_EQ(hudWithHp(-2), zero);
  EXPECT_EQ(hudWithHp(-100), zero);
  EXPECT_NE(hudWithHp(1), zero);
}

// Played from a new game at home, with SELECT held for a few frames as a player holds
// it: the strip the player showed stays shown over the walk into the meadow, and once
// hidden there it stays hidden on the walk back home.
class HudOverAreaChanges : public mirte_test::HeadlessTest {
 protected:
  HudOverAreaChanges() : HeadlessTest(mirte_test::TestFolder::kGameCopy) {}

  void Hold(int pad, int frames) {
    pad_ = pad;
    mirte_test::RunFrames(frames, [] { RunFieldFrame(); });
  }
  // Walks with `pad` held until the heroine is in `area`, then stands a while.
  void WalkInto(int area, int pad) {
    pad_ = pad;
    for (int frames = 0; frames < 1500 && fieldState.area != area && KitProcessMessages() == 0; ++frames) {
      RunFieldFrame();
      KitFlip();
    }
    ASSERT_EQ(fieldState.area, area);
    Hold(0, 40);
  }

  int pad_ = 0;
};

// The strip's orange band over whatever the field shows at the top of the screen.
bool StripBandAt(int x, int y) {
  const uint16_t w = PixelAt(x, y);
  const int r = (w >> 11) << 3, g = ((w >> 5) & 63) << 2, b = (w & 31) << 3;
  return r >= 190 && g >= 100 && g <= 180 && b <= 100;
}

TEST_F(HudOverAreaChanges, TheStripStaysAsThePlayerSetIt) {
  Start({.frameLimit = 6000, .padProvider = [this](int) { return pad_; }});
  gameConfig = kDefaultGameConfig;
  constexpr int kRight = 4, kLeft = 2;
  const int select = gameConfig.padSelect;
  // The main game's set-up of a new game, without its opening scenes: she drops in at
  // home with the strip hidden above the screen.
  fieldState.hudSlide = -80;
  fieldState.hudStep = 8;
  StartGameState();
  LoadAllGraphics();
  ASSERT_EQ(fieldState.area, 0);
  Hold(0, 50);
  EXPECT_FALSE(StripBandAt(5, 5)) << "hidden at the start";
  Hold(select, 6);
  Hold(0, 20);
  ASSERT_EQ(fieldState.hudShown, 1);
  ASSERT_EQ(fieldState.hudSlide, 0);

  WalkInto(1, kRight);
  EXPECT_EQ(fieldState.hudShown, 1);
  EXPECT_EQ(fieldState.hudSlide, 0);
  EXPECT_TRUE(StripBandAt(5, 5)) << "shown in the meadow";
  EXPECT_TRUE(StripBandAt(620, 40));

  Hold(select, 6);
  Hold(0, 20);
  ASSERT_EQ(fieldState.hudShown, 0);
  WalkInto(0, kLeft);
  EXPECT_EQ(fieldState.hudShown, 0);
  EXPECT_EQ(fieldState.hudSlide, -80);
  EXPECT_FALSE(StripBandAt(5, 5)) << "hidden at home again";
}

}  // namespace
