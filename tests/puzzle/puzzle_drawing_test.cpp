// The puzzle's screen drawn with pictures of known colours: blocks on their cells,
// gliding pieces, explosion frames and the gauge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

// The frame's seven tiles, each of its own colour as the frame picture stacks them (the
// left wall, the right wall, the floor, the top-right, top-left, bottom-left and
// bottom-right corners), land where the board's border has them: the walls beside the
// sixteen rows, the floor under the eight columns, a corner at each end, nothing over
// the top.
TEST_F(PuzzleDrawing, EachFrameTileStandsOnItsSideOfTheBoard) {
  const Rgb tiles[7] = {kRed, kGreen, kBlue, kYellow, kPurple, kCyan, kWhite};
  puzzleGame.resources.frame = Picture(24, 7 * 24, [&tiles](int, int y) { return tiles[y / 24]; });
  enum { kLeft, kRight, kFloor, kTopRight, kTopLeft, kBottomLeft, kBottomRight };
  struct Place {
    int x, y, tile;
  };
  std::vector<Place> places = {{196, 26, kTopLeft}, {412, 26, kTopRight}, {196, 434, kBottomLeft},
                               {412, 434, kBottomRight}};
  for (int y = 50; y <= 410; y += 24) places.insert(places.end(), {{196, y, kLeft}, {412, y, kRight}});
  for (int x = 220; x <= 388; x += 24) places.push_back({x, 434, kFloor});
  ASSERT_EQ(places.size(), 4u + 2 * 16 + 8);
  KitClearScreen();
  DrawPuzzleFrame();
  for (const Place& p : places)
    for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{22, 1}, std::pair{1, 22}, std::pair{22, 22}})
      EXPECT_TRUE(Shows(p.x + dx, p.y + dy, tiles[p.tile])) << "tile " << p.tile << " at (" << p.x << ", " << p.y << ")";
  for (int x = 220; x < 412; ++x) EXPECT_TRUE(Blank(x, 38)) << "a top edge at x " << x;
  for (int y = 50; y < 434; y += 7) EXPECT_TRUE(Blank(232, y)) << "the frame over the board at y " << y;
}

// The counters down the left, the gauge's label and the frame rate at the foot: each
// text at its place with its value.
TEST_F(PuzzleDrawing, TheCountersStandAtTheirPlacesWithTheirValues) {
  puzzleGame.elapsed = 2 * 60000 + 5 * 1000 + 999;
  puzzleGame.score = 1234;
  puzzleGame.removedThisStep = 6;
  puzzleGame.chainCount = 3;
  puzzleGame.fps = 59.5;
  struct Text {
    int x, y;
    std::string text;
  };
  std::vector<Text> drawn;
  kit::WatchDrawnTexts([&drawn](const kit::DrawnText& t) {
    if (t.shown) drawn.push_back({t.x, t.y, t.text});
  });
  DrawPuzzleScreen();
  kit::WatchDrawnTexts(nullptr);
  const Text expected[] = {{0, 50, "経過時間　2 : 5 "}, {0, 100, "スコア　1234 "}, {0, 150, "同時消し数　6"},
                           {0, 200, "連鎖数　3 "},       {220, 450, "Rush"},      {540, 450, "fps　59.50"}};
  for (const Text& e : expected) {
    const bool found = std::any_of(drawn.begin(), drawn.end(),
                                   [&e](const Text& t) { return t.x == e.x && t.y == e.y && t.text == e.text; });
    EXPECT_TRUE(found) << "no \"" << e.text << "\" at (" << e.x << ", " << e.y << ")";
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
