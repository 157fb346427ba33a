// Drawing the puzzle: the backdrop, the frame, pieces, cells and their explosions,
// the cursor, the Rush gauge and the counters.
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"

namespace {

// Column c's centre is at 220 + 24c + 12, so column 0 is at x 232; rows work the same way from y
// 50.
constexpr int kBoardLeft = 220, kBoardTop = 50, kCellSize = 24;
constexpr double kBlockScale = 0.13;

// Source rows of the frame picture's 24 x 24 tiles.
enum FrameTile {
  kLeftSide = 0,
  kRightSide = 24,
  kBottom = 48,
  kTopRight = 72,
  kTopLeft = 96,
  kBottomLeft = 120,
  kBottomRight = 144,
};

int CellCentreX(int column) { return kBoardLeft + kCellSize * column + kCellSize / 2; }
int CellCentreY(int row) { return kBoardTop + kCellSize * row + kCellSize / 2; }

// Colour value v uses blocks[v - 1]; any other value gives picture 0.
int BlockPicture(uint8_t value) {
  return IsPuzzleColour(value) ? puzzleGame.resources.blocks[value - 1] : 0;
}

void DrawBlock(int x, int y, int picture) { KitDrawImageRotated(x, y, kBlockScale, 0, picture, 1); }

void DrawFrameTile(int x, int y, FrameTile tile) {
  KitDrawImagePart(x, y, 0, tile, kCellSize, kCellSize, puzzleGame.resources.frame, 1);
}

// Pieces glide between fall steps by the share of the fall interval gone by.
void DrawFallingPieces() {
  const PuzzleGame& g = puzzleGame;
  const int interval = g.fallInterval > 0 ? g.fallInterval : 1;
  for (const FallingPiece& piece : g.pieces) {
    if (!IsPuzzleColour(piece.colour) || !InPuzzleBoard(piece.column, piece.row)) continue;
    DrawBlock(CellCentreX(piece.column), CellCentreY(piece.row) + g.fallClock * kCellSize / interval,
              BlockPicture(piece.colour));
  }
}

void DrawFlashingCell(int column, int row, int at) {
  const PuzzleGame& g = puzzleGame;
  const int x = CellCentreX(column), y = CellCentreY(row);
  DrawBlock(x, y, BlockPicture(g.board[at]));
  // The flash's blend strength steps 0, 51 and so on up to 255 over six timer counts, then
  // repeats.
  KitSetBlendMode(1, 51 * (g.explosionTimer[at] % 6));
  DrawBlock(x, y, g.resources.flash);
  KitSetBlendMode(0, 0);
}

void DrawExplosionFrame(int column, int row, int at) {
  const PuzzleGame& g = puzzleGame;
  // Two timer counts per picture, 16 pictures in an 8 by 2 sheet of 96-pixel squares. From
  // explosionLength + 32 nothing is drawn. The square's corner lies 48 pixels up and left of the
  // cell centre (232 - 48 = 184).
  const int frame = (g.explosionTimer[at] - g.explosionLength) / 2;
  if (frame > 15) return;
  KitDrawImagePart(184 + kCellSize * column, 14 + kCellSize * row, 96 * (frame % 8), 96 * (frame / 8), 96, 96,
                   g.resources.explosionSheet, 1);
}

void DrawCells() {
  const PuzzleGame& g = puzzleGame;
  for (int row = 0; row < kPuzzleRows; ++row) {
    for (int column = 0; column < kPuzzleColumns; ++column) {
      const int at = PuzzleCellIndex(column, row);
      // Cells without a colour draw nothing. A colour is drawn plain, flashing before its
      // explosion goes off, or as the explosion itself.
      if (!IsPuzzleColour(g.board[at])) continue;
      if (!g.exploding[at]) DrawBlock(CellCentreX(column), CellCentreY(row), BlockPicture(g.board[at]));
      else if (g.explosionTimer[at] < g.explosionLength) DrawFlashingCell(column, row, at);
      else DrawExplosionFrame(column, row, at);
    }
  }
}

void DrawGauge() {
  PuzzleGame& g = puzzleGame;
  const bool full = g.rushGauge >= kRushGaugeFull;
  // The flash counter advances, running 0 to 30, only while the gauge is full, so drawing also
  // changes the record.
  if (full && ++g.gaugeFlash > 30) g.gaugeFlash = 0;
  // One 1-pixel column per 250 points, at most 120; a gauge below 250, negative included, draws
  // none.
  const int segments = g.rushGauge / 250;
  for (int i = 0; i < segments && i < 120; ++i) {
    if (g.rush) {
      KitDrawImage(270 + i, 446, g.resources.gaugeRush, 1);
      continue;
    }
    KitDrawImage(270 + i, 446, g.resources.gauge, 1);
    if (!full) continue;
    KitSetBlendMode(1, 8 * (g.gaugeFlash % 30));
    KitDrawImage(270 + i, 446, g.resources.gaugeBlink, 1);
    KitSetBlendMode(0, 0);
  }
}

void DrawCounters() {
  const PuzzleGame& g = puzzleGame;
  const unsigned white = KitGetColor(255, 255, 255);
  UsePuzzleTextSize(16);
  // Elapsed milliseconds shown as minutes and seconds, so 125500 gives 2 : 5, with the seconds
  // unpadded.
  KitDrawTextFormattedDefault(0, 50, white, "経過時間　%d : %d ", g.elapsed / 60000, g.elapsed % 60000 / 1000);
  KitDrawTextFormattedDefault(0, 100, white, "スコア　%d ", g.score);
  KitDrawTextFormattedDefault(0, 150, white, "同時消し数　%d", g.removedThisStep);
  KitDrawTextFormattedDefault(0, 200, white, "連鎖数　%d ", g.chainCount);
  KitDrawTextDefault(220, 450, "Rush", white);
  KitDrawTextFormattedDefault(540, 450, white, "fps　%.2f", g.fps);
}

}  // namespace

void UsePuzzleTextSize(int size) {
  int& current = puzzleGame.resources.textSize;
  // The kit font changes only when the size differs from the one last set here.
  if (size == current) return;
  KitSetDefaultFontSize(size);
  current = size;
}

void DrawPuzzleBackdrop() {
  PuzzleResources& r = puzzleGame.resources;
  KitClearScreen();
  // The dimming is the same every frame: done once and kept as a picture of the
  // screen, which is then copied as it is.
  if (r.dimmedBackground > 0) {
    // A capture giving 0 or below leaves the dimmed draw to run again next frame.
    KitDrawImage(0, 0, r.dimmedBackground, 0);
    return;
  }
  KitSetDrawBrightness(100, 100, 100);
  KitDrawImage(0, 0, r.background, 0);
  KitSetDrawBrightness(255, 255, 255);
  r.dimmedBackground = CaptureSecondScreenPicture();
}

// The tiles ring an area 8 cells wide and 16 high. The sides are at x 196 and 412 from y 50 to
// 410, and the bottom is at y 434 from x 220 to 388.
void DrawPuzzleFrame() {
  DrawFrameTile(196, 26, kTopLeft);
  DrawFrameTile(412, 26, kTopRight);
  DrawFrameTile(196, 434, kBottomLeft);
  DrawFrameTile(412, 434, kBottomRight);
  for (int y = 50; y <= 410; y += kCellSize) {
    DrawFrameTile(196, y, kLeftSide);
    DrawFrameTile(412, y, kRightSide);
  }
  for (int x = 220; x <= 388; x += kCellSize) DrawFrameTile(x, 434, kBottom);
}

void DrawPuzzleMenuRows(const char* const* rows, int count, int top, int menuRow) {
  const unsigned white = KitGetColor(255, 255, 255);
  for (int i = 0; i < count; ++i) KitDrawTextDefault(270, top + 32 * i, rows[i], white);
  // The cursor sits 35 pixels left of the text and 10 above the chosen row.
  KitDrawImage(235, top - 10 + 32 * menuRow, puzzleGame.resources.menuCursor, 1);
}

void DrawPuzzleScreen() {
  const PuzzleGame& g = puzzleGame;
  DrawPuzzleBackdrop();
  DrawPuzzleFrame();
  DrawFallingPieces();
  DrawCells();
  // Explosion timers advance here, once per drawn frame, after the cells were drawn with their old
  // values. The explosion sounds start from here too.
  AdvancePuzzleExplosions();
  KitDrawImage(kBoardLeft + kCellSize * g.cursorColumn, kBoardTop + kCellSize * g.cursorRow, g.resources.cursor, 1);
  DrawGauge();
  DrawCounters();
}
