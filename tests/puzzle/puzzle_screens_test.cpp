// The puzzle's screens run headless from pad scripts: the menus, a whole game to its
// game-over screen, the pause, and the pad and mouse of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"
#include "puzzle/puzzle_test_support.h"
#include "support/headless_fixture.h"

namespace {

using puzzle_test::BoardRows;
using puzzle_test::SetBoard;

// From the title into a game: "1Pモード", then the mode and the control chosen by
// how many rows down each is.
std::string StartGame(int modeRow, int controlRow) {
  std::string script = "3 -\n2 A\n3 -\n";
  for (int i = 0; i < modeRow; ++i) script += "2 down\n2 -\n";
  script += "2 A\n3 -\n";
  for (int i = 0; i < controlRow; ++i) script += "2 down\n2 -\n";
  return script + "2 A\n";
}

// The twelve measured frames and the three-second countdown.
const std::string kCountdown = "200 -\n";
// L held makes pieces come fast; the seeded game is over well within this.
const std::string kHurryToGameOver = "900 L\n";
// The key the game-over screen waits for at its end.
const std::string kAnyKey = "3 -\n2 A\n";
// Down to "ゲーム終了" and A.
const std::string kLeaveFromTitle = "3 -\n2 down\n2 -\n2 A\n";
// Frames after leaving, so that the window is still open when the puzzle returns.
const std::string kAfterwards = "30 -\n";

class PuzzleScreens : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    mirte_test::HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  void Run(const std::string& script) { Start({.padScript = script}); }

  // The puzzle left its resources behind it and the window is still open.
  void ExpectLeftProperly() {
    EXPECT_EQ(KitProcessMessages(), 0) << "the window closed before the puzzle returned";
    EXPECT_EQ(puzzleGame.resources.music, 0);
    EXPECT_EQ(puzzleGame.resources.background, 0);
    EXPECT_EQ(puzzleGame.resources.explosionSounds[49], 0);
  }
};

TEST_F(PuzzleScreens, TheStandInContentHasEveryPictureAndSound) {
  Start({});
  LoadPuzzlePictures();
  LoadPuzzleSounds();
  const PuzzleResources& r = puzzleGame.resources;
  for (int handle : {r.background, r.menuCursor, r.frame, r.cursor, r.explosionSheet, r.flash, r.gauge, r.gaugeBlink,
                     r.gaugeRush, r.music, r.cursorSound, r.countSound})
    EXPECT_GT(handle, 0);
  for (int block : r.blocks) EXPECT_GT(block, 0);
  for (int copy : r.explosionSounds) EXPECT_GT(copy, 0);
  int w = 0, h = 0;
  KitGetImageSize(r.explosionSheet, &w, &h);
  EXPECT_EQ(w, 768);
  EXPECT_EQ(h, 192);
  KitGetImageSize(r.frame, &w, &h);
  EXPECT_GE(h, 168) << "seven frame tiles";
  UnloadPuzzleResources();
  EXPECT_EQ(r.music, 0);
  EXPECT_EQ(r.explosionSounds[0], 0);
  EXPECT_EQ(r.flash, 0);
}

TEST_F(PuzzleScreens, LeavingAtOnceReturnsNoScoreOfAnEarlierCall) {
  // Down twice: the cursor stops at "ゲーム終了".
  Run("3 -\n2 down\n2 -\n2 down\n2 -\n2 A\n" + kAfterwards);
  EXPECT_EQ(RunPuzzleGame(), 0);
  ExpectLeftProperly();
  puzzleGame.score = puzzleGame.bestScore = 4321;  // as an earlier call's game left them
  Run(kLeaveFromTitle + kAfterwards);
  EXPECT_EQ(RunPuzzleGame(), 0) << "no game was played in this call";
  ExpectLeftProperly();
}

TEST_F(PuzzleScreens, AGameRunsFromTheTitleToGameOverAndReturnsItsScore) {
  // A retry from the game-over screen and B in its mode menu come back to the
  // game-over screen's key, then to the title.
  Run(StartGame(0, 0) + kCountdown + kHurryToGameOver + "2 -\n2 A\n3 -\n2 B\n" + kAnyKey + kLeaveFromTitle +
      kAfterwards);
  const int score = RunPuzzleGame();
  EXPECT_EQ(puzzleGame.gameOver, 1);
  EXPECT_EQ(puzzleGame.quitRequested, 0);
  EXPECT_EQ(score, puzzleGame.score);
  EXPECT_GT(score, 0) << "the seeded game clears some groups";
  EXPECT_EQ(puzzleGame.puzzleMode, kPuzzleSimple);
  EXPECT_EQ(puzzleGame.control, kPuzzleSlide);
  EXPECT_GT(puzzleGame.elapsed, 0);
  EXPECT_GT(puzzleGame.fps, 0);
  ExpectLeftProperly();
}

TEST_F(PuzzleScreens, QuittingFromThePauseEndsTheGameWithoutGameOver) {
  Run(StartGame(0, 0) + kCountdown + "2 START\n3 -\n2 down\n2 -\n2 A\n" + kLeaveFromTitle + kAfterwards);
  RunPuzzleGame();
  EXPECT_EQ(puzzleGame.quitRequested, 1);
  EXPECT_EQ(puzzleGame.gameOver, 0);
  ExpectLeftProperly();
}

// Every text of the puzzle's screens at its place and in its size: the menus' rows at
// x 270, 32 pixels apart (from y 300 on the title and mode menus, from 250 on the pause
// and game-over screens), the countdown's digits at (300, 200) and "GameOver" at (190,
// 200) at size 64, "Pause" at (270, 200) at size 32, the rest at 16.
TEST_F(PuzzleScreens, EachScreensTextsStandAtTheirPlacesInTheirSizes) {
  struct Text {
    int x, y;
    std::string text;
    int size;
  };
  std::vector<Text> drawn;
  Run(StartGame(0, 0) + kCountdown + "2 START\n3 -\n2 A\n3 -\n" + kHurryToGameOver + "2 -\n2 down\n2 -\n2 A\n" +
      kAnyKey + kLeaveFromTitle + kAfterwards);
  kit::WatchDrawnTexts([&drawn](const kit::DrawnText& t) {
    if (t.shown) drawn.push_back({t.x, t.y, t.text, t.height});
  });
  RunPuzzleGame();
  kit::WatchDrawnTexts(nullptr);
  ASSERT_EQ(puzzleGame.gameOver, 1);
  // Sizes told apart by the font's line height.
  const auto sizeOf = [](int height) { return height >= 56 ? 64 : height >= 28 ? 32 : 16; };
  const Text expected[] = {
      {270, 300, "1Pモード", 16},       {270, 332, "ゲーム終了", 16},     {270, 300, "シンプルモード", 16},
      {270, 332, "連結モード", 16},     {270, 364, "15パズルモード", 16}, {270, 396, "グラブモード", 16},
      {300, 200, "3", 64},              {300, 200, "2", 64},              {300, 200, "1", 64},
      {270, 200, "Pause", 32},          {270, 250, "つづける", 16},       {270, 282, "タイトルに戻る", 16},
      {190, 200, "GameOver", 64},       {270, 250, "リトライ", 16},
  };
  for (const Text& e : expected) {
    const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const Text& t) {
      return t.x == e.x && t.y == e.y && t.text == e.text && sizeOf(t.size) == e.size;
    });
    EXPECT_TRUE(found) << "no \"" << e.text << "\" at (" << e.x << ", " << e.y << ") in size " << e.size;
  }
}

TEST_F(PuzzleScreens, EachMenuCursorStopsAtTheEndsOfItsRows) {
  // Up at the title's first row stays on "1Pモード"; three downs at each level of the
  // mode menu stop at "連結モード" and at "グラブモード"; the game is left from the
  // pause.
  Run("3 -\n2 up\n2 -\n2 A\n" + std::string("3 -\n") + "2 down\n2 -\n2 down\n2 -\n2 down\n2 -\n2 A\n3 -\n" +
      "2 down\n2 -\n2 down\n2 -\n2 down\n2 -\n2 up\n2 -\n2 up\n2 -\n2 up\n2 -\n2 A\n" + kCountdown +
      "2 START\n3 -\n2 down\n2 -\n2 down\n2 -\n2 A\n" + kLeaveFromTitle + kAfterwards);
  RunPuzzleGame();
  EXPECT_EQ(puzzleGame.puzzleMode, kPuzzleLinked);
  EXPECT_EQ(puzzleGame.control, kPuzzleSlide) << "three ups from the last row stop at the pair's first";
  EXPECT_EQ(puzzleGame.quitRequested, 1);
  ExpectLeftProperly();
}

// The mode list pressed as a player presses: A held for several frames, the arrows
// tapped for a single frame. The list is chosen in two steps: the first two rows
// ("シンプルモード", "連結モード") choose the mode, and A on one of them moves the cursor
// on to "15パズルモード", the first of the two rows that choose the control; Up there
// stays, since the control's rows are the list's last two. A held on goes on to nothing
// more, and every single-frame tap moves the cursor.
TEST_F(PuzzleScreens, TheModeListTakesHeldPressesOnceAndSingleFrameTaps) {
  auto taps = [](const char* key, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += std::string("1 ") + key + "\n4 -\n";
    return script;
  };
  std::vector<int> rows;  // the cursor's row on each frame it changed
  Start({.padScript = "3 -\n8 A\n3 -\n" + taps("down", 1) + taps("up", 1) + "8 A\n4 -\n" + taps("up", 1) +
                      taps("down", 1) + taps("up", 1) + taps("down", 1) + "8 A\n" + kCountdown +
                      "2 START\n3 -\n2 down\n2 -\n2 A\n" + kLeaveFromTitle + kAfterwards,
         .watch = [&rows](int) {
           if (puzzleGame.resources.music != 0 && (rows.empty() || rows.back() != puzzleGame.menuRow))
             rows.push_back(puzzleGame.menuRow);
         }});
  RunPuzzleGame();
  EXPECT_EQ(puzzleGame.puzzleMode, kPuzzleSimple);
  EXPECT_EQ(puzzleGame.control, kPuzzleGrab);
  // The title's "1Pモード", then the mode list: down and up, A to the control's rows,
  // Up at their first, down, up, down; then the pause's rows.
  const std::vector<int> modeRows = {0, 1, 0, 2, 3, 2, 3};
  ASSERT_GE(rows.size(), modeRows.size());
  EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + modeRows.size()), modeRows);
  ExpectLeftProperly();
}

// ---- the input of play, a frame at a time -------------------------------------------

class PuzzleInput : public PuzzleScreens {
 protected:
  // Runs the input step once a frame for `frames` frames.
  void Frames(int frames) {
    for (int i = 0; i < frames && KitProcessMessages() == 0; ++i) {
      ReadPuzzleInput();
      KitFlip();
    }
  }
};

TEST_F(PuzzleInput, ThePadPushesTheHoleDownUpLeftRightInThatOrder) {
  Run("1 down+right\n1 -\n1 up\n1 -\n1 left\n5 -\n");
  SetBoard({"RGBY#RGB", "GBYRGBYR", "BYRGBYRG"});
  puzzleGame.cursorColumn = 4;
  puzzleGame.cursorRow = 13;
  Frames(1);
  // Down, then right from the new place.
  EXPECT_EQ(puzzleGame.cursorRow, 14);
  EXPECT_EQ(puzzleGame.cursorColumn, 5);
  EXPECT_EQ(BoardRows()[14], "GBYRB#YR");
  Frames(4);
  EXPECT_EQ(puzzleGame.cursorRow, 13);
  EXPECT_EQ(puzzleGame.cursorColumn, 4);
}

TEST_F(PuzzleInput, TheMouseDragsABlockTwoCellsAndItsButtonsActInLinkedMode) {
  Run("1 - mouse=230,420,1\n1 - mouse=280,420,1\n1 - mouse=280,420,0\n1 - mouse=280,420,2\n1 - mouse=280,420,2\n"
      "1 - mouse=280,420,4\n5 -\n");
  puzzleGame.control = kPuzzleGrab;
  puzzleGame.puzzleMode = kPuzzleLinked;
  puzzleGame.explosionLength = 300;
  SetBoard({"RGBYRGBY"});
  puzzleGame.exploding[PuzzleCellIndex(7, 15)] = 1;
  puzzleGame.explosionTimer[PuzzleCellIndex(7, 15)] = 10;
  Frames(2);
  EXPECT_EQ(BoardRows()[15], "BGRYRGBY");  // the red followed the pointer to column 2
  EXPECT_EQ(puzzleGame.cursorColumn, 2);
  Frames(2);
  EXPECT_EQ(puzzleGame.explosionTimer[PuzzleCellIndex(7, 15)], 300);
  puzzleGame.explosionTimer[PuzzleCellIndex(7, 15)] = 10;
  Frames(1);  // the right button still held: no new press
  EXPECT_EQ(puzzleGame.explosionTimer[PuzzleCellIndex(7, 15)], 10);
  Frames(1);
  EXPECT_EQ(puzzleGame.fallInterval, 10);  // the middle button hurries
}

TEST_F(PuzzleInput, APressOfADetonatesOnlyInLinkedModeAndNotWhenItClosesThePause) {
  Run("1 A\n1 -\n1 A\n1 -\n1 START\n2 -\n5 A\n3 -\n");
  puzzleGame.explosionLength = 300;
  const int at = PuzzleCellIndex(0, 15);
  puzzleGame.board[at] = kCellRed;
  puzzleGame.exploding[at] = 1;
  puzzleGame.explosionTimer[at] = 10;
  Frames(2);
  EXPECT_EQ(puzzleGame.explosionTimer[at], 10);
  puzzleGame.puzzleMode = kPuzzleLinked;
  Frames(2);
  EXPECT_EQ(puzzleGame.explosionTimer[at], 300);
  puzzleGame.explosionTimer[at] = 10;
  Frames(4);  // the pause opens; A held over its end chooses "つづける" only
  EXPECT_EQ(puzzleGame.quitRequested, 0);
  EXPECT_EQ(puzzleGame.explosionTimer[at], 10);
}

}  // namespace
