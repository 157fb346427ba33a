// The single sprites of the field's sequences: action poses, partner pictures, the
// turning heroine, the squashed door, the check mark, fragments and the puff.
#include <gtest/gtest.h>

#include <functional>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "drawing_test_support.h"
#include "field/field_drawing.h"

namespace {

using namespace drawing_test;

// Draws single field sprites onto the headless screen and checks pixels and row counts with the
// DrawingTest helpers. The fixture puts the heroine at (300, 200) and the partner at (100, 100),
// so expected pixels are offsets from those points. Pictures are made as solid or two-coloured
// images and stored in spriteBank sets before each draw. Calls with an index past the sets, or
// with an empty set, are followed by a blank check or by no check at all. The last test checks
// which drawing routines switch the scale filter on for themselves and off again afterwards.
class SpriteTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    playerState.heroX = 300;
    playerState.heroY = 200;
    fieldState.partnerX = 100;
    fieldState.partnerY = 100;
  }
};

TEST_F(SpriteTest, AnActionFramePastTheSetHoldsItsLastPicture) {
  // Set 12 holds two pictures, so frame 1 is the green one; frame 5 is past the end and still
  // shows green.
  spriteBank.heroineActions[12] = {Solid(40, 40, kRed), Solid(40, 40, kGreen)};
  DrawActionSprite(12, 1, 0);
  EXPECT_TRUE(Shows(300, 200, kGreen));
  KitClearScreen();
  DrawActionSprite(12, 5, 0);  // the throw lasts longer than its pictures
  EXPECT_TRUE(Shows(300, 200, kGreen));
  KitClearScreen();
  DrawActionSprite(19, 0, 0);  // an empty set
  DrawActionSprite(40, 0, 0);  // no such set
  EXPECT_TRUE(Blank(300, 200));
}

TEST_F(SpriteTest, TheHammerSwingIsDrawnALittleLarger) {
  spriteBank.heroineActions[0] = {Solid(100, 100, kRed)};
  spriteBank.heroineActions[13] = {Solid(100, 100, kRed)};
  DrawActionSprite(0, 0, 0);
  EXPECT_NEAR(CountInRow(200, 0, 640, kRed), 28, 1);
  KitClearScreen();
  DrawActionSprite(13, 0, 1);
  EXPECT_NEAR(CountInRow(200, 0, 640, kRed), 25, 1);
}

TEST_F(SpriteTest, PartnerPicturesOfTheCurrentPartner) {
  playerState.partnerIndex = 1;
  // Picture 1 is green on its left half and blue on its right; mirrored, the blue lands left of
  // the partner's x 100.
  spriteBank.partnerLists[1][8] = {Solid(40, 40, kRed), Halves(80, 40, kGreen, kBlue)};
  spriteBank.partnerLists[1][0] = {Solid(160, 160, kYellow)};
  DrawPartnerFrame(8, 1, 1);
  EXPECT_TRUE(Shows(97, 100, kBlue)) << "mirrored";
  KitClearScreen();
  fieldState.facing = 0;
  DrawPartnerScaled(0.5);  // 40 x 40 at half of the quarter size: 20 x 20
  EXPECT_NEAR(CountInRow(100, 0, 640, kYellow), 20, 1);
  playerState.partnerIndex = 5;  // no pictures
  DrawPartnerFrame(8, 0, 0);
  // No expectation follows; these calls are only run.
  DrawPartnerScaled(1.0);
}

// The 40 x 40 figure narrows to 40 × cos(30°) ≈ 34.6, counted as 34 within 2. Its centre moves 20
// × sin(30°) = 10 to x 310. At π/2 the cosine is 0, so nothing is drawn.
TEST_F(SpriteTest, TheSpinNarrowsWithTheCosineAndMovesWithTheSine) {
  spriteBank.heroinePoses[0] = {Solid(160, 160, kRed)};  // 40 x 40
  constexpr double kPi = 3.14159265358979323846;
  DrawHeroineSpin(20, 0);
  EXPECT_NEAR(CountInRow(200, 0, 640, kRed), 40, 1);
  KitClearScreen();
  DrawHeroineSpin(20, kPi / 2);  // edge on, 20 pixels to the right
  EXPECT_EQ(CountInRow(200, 0, 640, kRed), 0);
  KitClearScreen();
  DrawHeroineSpin(20, kPi / 6);  // half-width cos(30°) * 20 around x 310
  EXPECT_TRUE(Shows(310, 200, kRed));
  EXPECT_NEAR(CountInRow(200, 0, 640, kRed), 34, 2);
  KitClearScreen();
  // The height is about 34.6, spanning roughly y 193 to 227 around y 210, so 195 is inside while
  // 190 and 229 are outside.
  DrawHeroineFlip(20, kPi / 6);  // the same upright, around y 210
  EXPECT_TRUE(Shows(300, 210, kRed));
  EXPECT_TRUE(Shows(300, 195, kRed));
  EXPECT_TRUE(Blank(300, 190));
  EXPECT_TRUE(Blank(300, 229));
}

// The width shrinks by 2 pixels each step: 40 − 2 × 10 = 20, 40 − 2 × 19 = 2, and 0 at 20. Column
// 219, just left of the full-size right edge, stays red at every width above 0.
TEST_F(SpriteTest, TheSquashedDoorKeepsItsRightEdge) {
  MapObject door;
  door.kind = kDoor;
  door.x = 200;
  door.y = 200;
  door.pictures = {Solid(40, 80, kRed)};  // full size: right edge at 220
  fieldState.mapObjects = {door};
  struct Case {
    int steps, width;
  };
  for (Case c : {Case{0, 40}, Case{10, 20}, Case{19, 2}, Case{20, 0}}) {
    KitClearScreen();
    DrawObjectSquashed(c.steps, 0);
    EXPECT_NEAR(CountInRow(200, 0, 640, kRed), c.width, 1) << c.steps;
    if (c.width > 0) {
      EXPECT_TRUE(Shows(219, 200, kRed)) << c.steps;
    }
  }
  DrawObjectSquashed(0, 3);  // no such object
}

TEST_F(SpriteTest, TheCheckMarkSitsAboveTheObject) {
  MapObject sign;
  sign.x = 200;
  sign.y = 200;
  sign.pictures = {Solid(40, 60, kRed)};
  fieldState.mapObjects = {sign};
  spriteBank.objectCheckPicture = Solid(4, 4, kYellow);
  DrawCheckMark(0);
  EXPECT_TRUE(Shows(184, 200 - 30 - 37, kYellow));
  // The clear column at 183 beside the yellow at 184 fixes the mark's left edge exactly.
  EXPECT_TRUE(Blank(183, 200 - 30 - 37));
  // Only object 0 exists, so indices −1 and 1 fall outside the list.
  DrawCheckMark(-1);
  DrawCheckMark(1);
}

TEST_F(SpriteTest, FragmentsShowOnlyWhileLive) {
  spriteBank.fragmentPicture = Halves(40, 40, kRed, kBlue);  // 20 x 20 at half size
  for (int i = 0; i < 4; ++i) {
    fieldState.blockFragments[i].x = 100 + 50 * i;
    fieldState.blockFragments[i].y = 100;
  }
  // A flag of 0 draws nothing.
  DrawBlockFragments(0);
  EXPECT_TRUE(Blank(100, 100));
  DrawBlockFragments(1);
  // The 20 x 20 piece at x 100 covers x 90 to 109, so its red left half holds x 95. The mirrored
  // second piece shows blue at the same offset.
  EXPECT_TRUE(Shows(95, 100, kRed));
  EXPECT_TRUE(Shows(145, 100, kBlue)) << "the second mirrored";
  EXPECT_TRUE(Shows(195, 100, kRed));
  EXPECT_TRUE(Shows(245, 100, kBlue));

  KitClearScreen();
  FragmentBurst burst;
  for (int i = 0; i < 4; ++i) burst.pieces[i] = fieldState.blockFragments[i];
  fieldState.fragmentBursts = {burst};
  DrawFragmentBurst(0, 1);
  EXPECT_TRUE(Shows(145, 100, kBlue));
  // There is only one burst, so indices 1 and −1 fall outside the list.
  DrawFragmentBurst(1, 1);
  DrawFragmentBurst(-1, 1);
}

TEST_F(SpriteTest, ThePuffFadesSinksAndIsGoneAtFrame32) {
  for (int k = 0; k < 9; ++k) spriteBank.explosions.push_back(Solid(20, 20, k == 8 ? kGreen : kRed));
  fieldState.scrollX = 50;
  // With the scroll at 50, world x 150 lands on screen x 100.
  SplashEffect(150, 100, 0);
  EXPECT_TRUE(Shows(100, 100, kRed));
  KitClearScreen();
  SplashEffect(150, 100, 10);  // picture 9 of 9, half transparent, 5 lower
  uint16_t faded = PixelAt(100, 112);
  EXPECT_NE(faded, 0);
  EXPECT_NE(faded, Word(kGreen));
  EXPECT_TRUE(Blank(100, 92));
  KitClearScreen();
  SplashEffect(150, 100, 32);
  // Frames 32 and 40 both draw nothing, and the blank check covers both.
  SplashEffect(150, 100, 40);
  EXPECT_TRUE(Blank(100, 116));
  // A full-strength white box coming out white shows that no blend mode is left on.
  KitDrawBox(0, 0, 10, 10, KitGetColor(255, 255, 255), 1);
  EXPECT_TRUE(Shows(5, 5, kWhite)) << "the blend mode is put back";
}

// Whether the bilinear filter is on: a two-pixel picture blown up ten times shows
// blended pixels between its halves only under the filter.
bool FilterIsOn() {
  // The probe picture is made on the first call and reused after that.
  static int probe = -1;
  if (probe == -1) probe = Halves(2, 1, kRed, kBlue);
  // The strip is cleared first so pixels from earlier draws are not counted.
  KitDrawBox(0, 400, 100, 480, 0, 1);
  KitDrawImageRotated(50, 450, 10.0, 0.0, probe, 0);
  // Without the filter, every counted column from 41 to 59 is pure red or blue, giving 18; each
  // blended column lowers the count.
  return CountInRow(450, 41, 59, kRed) + CountInRow(450, 41, 59, kBlue) < 18;
}

TEST_F(DrawingTest, CharacterLayersBracketTheirOwnFilterAndTheOthersLeaveItAlone) {
  KitSetScaleFilter(1);
  ASSERT_TRUE(FilterIsOn());
  KitSetScaleFilter(0);
  ASSERT_FALSE(FilterIsOn());

  playerState.partnerIndex = 0;
  spriteBank.partnerLists[0][0] = {Solid(8, 8, kRed)};
  spriteBank.heroinePoses[0] = {Solid(8, 8, kRed)};
  spriteBank.heroineActions[0] = {Solid(8, 8, kRed)};
  MapObject block;
  block.pictures = {Solid(8, 8, kRed)};
  fieldState.mapObjects = {block};
  struct Case {
    const char* name;
    std::function<void()> draw;
    bool ownsFilter;  // switches it on for itself and off at the end
  };
  const Case cases[] = {
      {"heroine", [] { DrawFieldHeroine(0, 0, 0, 0, 0); }, true},
      {"partner", [] { DrawFieldPartner(0, 0, 0, 0, 0, 0); }, true},
      {"enemies", [] { DrawFieldEnemies(); }, true},
      {"action", [] { DrawActionSprite(0, 0, 0); }, true},
      {"partner frame", [] { DrawPartnerFrame(0, 0, 0); }, true},
      {"squashed", [] { DrawObjectSquashed(3, 0); }, true},
      {"background", [] { DrawFieldBackground(); }, false},
      {"objects", [] { DrawMapObjects(); }, false},
      {"characters", [] { DrawFieldNpcs(); }, false},
      {"darkness", [] { DrawDarkness(); }, false},
  };
  for (const Case& c : cases) {
    // The filter is switched on before each draw, so it is off afterwards only if the routine
    // turned it off.
    KitSetScaleFilter(1);
    c.draw();
    EXPECT_EQ(FilterIsOn(), !c.ownsFilter) << c.name;
  }
}

}  // namespace
