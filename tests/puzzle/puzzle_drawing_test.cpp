// The puzzle's screen drawn with pictures of known colours: blocks on their cells,
// gliding pieces, explosion frames and the gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "field/drawing_test_support.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"
#include "puzzle/puzzle_test_support.h"

namespace {

using namespace drawing_test;

class PuzzleDrawing : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    puzzle_test::InstallTestHooks();
    PuzzleResources& r = puzzleGame.resources;
    r.blocks[0] = Solid(184, 184, kRed);
    r.blocks[1] = Solid(184, 184, kGreen);
    r.cursor = Solid(24, 24, kPurple);
    // Explosion frames alternate blue and cyan along the sheet.
    r.explosionSheet = Picture(768, 192, [](int x, int) { return (x / 96) % 2 ? kCyan : kBlue; });
    r.gauge = Solid(2, 16, kYellow);
    r.gaugeRush = Solid(2, 16, kCyan);
    puzzleGame.cursorColumn = 7;
    puzzleGame.cursorRow = 0;
  }
};

int CentreX(int column) { return 232 + 24 * column; }

// The backdrop is dimmed once and then copied: every frame shows the same dimmed
// pixels as the first, over whatever the screen held (a picture smaller than the
// screen leaves the rest black).
TEST_F(PuzzleDrawing, TheBackdropIsTheSameDimmedPictureEveryFrame) {
  PuzzleResources& r = puzzleGame.resources;
  r.background = Picture(600, 400, [](int x, int y) { return Rgb{x % 256, y % 256, (x + y) % 256}; });
  DrawPuzzleBackdrop();
  const std::vector<uint16_t> first(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  // Dimmed to 100/255 (within a step of 5-6-5 rounding).
  const uint16_t dimmed = PixelAt(200, 100);
  EXPECT_NEAR(dimmed >> 11, 200 * 100 / 255 >> 3, 1);
  EXPECT_NEAR((dimmed >> 5) & 63, 100 * 100 / 255 >> 2, 1);
  EXPECT_NEAR(dimmed & 31, 300 % 256 * 100 / 255 >> 3, 1);
  EXPECT_TRUE(Blank(620, 450));
  for (int frame = 0; frame < 2; ++frame) {
    KitDrawBox(0, 0, 640, 480, Word(kYellow), 1);
    DrawPuzzleBackdrop();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), kit::BackBuffer())) << frame;
  }
}
int CentreY(int row) { return 62 + 24 * row; }

TEST_F(PuzzleDrawing, BlocksSitOnTheirCellsAndTheHoleShowsNothing) {
  puzzle_test::SetBoard({"R#G....."});
  puzzleGame.cursorColumn = 5;
  puzzleGame.cursorRow = 14;
  DrawPuzzleScreen();
  EXPECT_TRUE(Shows(CentreX(0), CentreY(15), kRed));
  EXPECT_TRUE(Shows(CentreX(2), CentreY(15), kGreen));
  EXPECT_FALSE(Shows(CentreX(1), CentreY(15), kRed));
  EXPECT_FALSE(Shows(CentreX(1), CentreY(15), kGreen));
  EXPECT_TRUE(Shows(220 + 24 * 5 + 1, 50 + 24 * 14 + 1, kPurple));  // the cursor's top-left
}

TEST_F(PuzzleDrawing, APieceGlidesDownByTheShareOfTheFallIntervalGone) {
  puzzleGame.pieces[0] = FallingPiece{3, 5, kCellGreen, 1};
  puzzleGame.pieces[1] = FallingPiece{4, -1, kCellGreen, 1};  // above the board: not drawn
  puzzleGame.fallInterval = 200;
  puzzleGame.fallClock = 100;
  DrawPuzzleScreen();
  EXPECT_TRUE(Shows(CentreX(3), CentreY(5) + 20, kGreen));
  EXPECT_FALSE(Shows(CentreX(3), CentreY(5) - 6, kGreen));
  EXPECT_FALSE(Shows(CentreX(4), CentreY(0) - 14, kGreen));
}

TEST_F(PuzzleDrawing, AnExplosionShowsSixteenFramesAndThenNothing) {
  struct Case {
    int timer;
    Rgb shown;
    bool drawn;
  };
  const Case cases[] = {{30, kBlue, true}, {32, kCyan, true}, {30 + 30, kCyan, true}, {30 + 32, kBlue, false}};
  for (const Case& c : cases) {
    puzzle_test::SetBoard({"R......."});
    puzzleGame.exploding[PuzzleCellIndex(0, 15)] = 1;
    puzzleGame.explosionTimer[PuzzleCellIndex(0, 15)] = static_cast<int16_t>(c.timer);
    KitClearScreen();
    DrawPuzzleScreen();
    EXPECT_EQ(Shows(CentreX(0), CentreY(15), c.shown), c.drawn) << "timer " << c.timer;
    EXPECT_FALSE(Shows(CentreX(0), CentreY(15), kRed)) << "timer " << c.timer;
    // The drawn frame moved the explosion on.
    EXPECT_EQ(puzzleGame.explosionTimer[PuzzleCellIndex(0, 15)], c.timer + 1);
  }
}

TEST_F(PuzzleDrawing, TheGaugeShowsAPixelPer250PointsUpTo120) {
  struct Case {
    int gauge;
    bool rush;
    Rgb colour;
    int pixels;  // segments are two pixels wide, one apart
  };
  const Case cases[] = {{15000, false, kYellow, 61}, {-600, false, kYellow, 0}, {30000, true, kCyan, 121},
                        {249, false, kYellow, 0}};
  for (const Case& c : cases) {
    puzzleGame.rushGauge = static_cast<int16_t>(c.gauge);
    puzzleGame.rush = c.rush;
    KitClearScreen();
    DrawPuzzleScreen();
    EXPECT_EQ(CountInRow(454, 260, 400, c.colour), c.pixels) << "gauge " << c.gauge;
  }
}

}  // namespace
