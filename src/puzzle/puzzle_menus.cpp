// The puzzle's menus: title, mode, pause and game over, and the entry of the side
// game.
#include "core/list_menu.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"

namespace {

const char* const kTitleRows[] = {"1Pモード", "ゲーム終了"};
const char* const kModeRows[] = {"シンプルモード", "連結モード", "15パズルモード", "グラブモード"};
const char* const kPauseRows[] = {"つづける", "タイトルに戻る"};
const char* const kGameOverRows[] = {"リトライ", "タイトルに戻る"};

enum TitleRow { kOnePlayer = 0, kLeaveGame = 1 };
enum PauseRow { kGoOn = 0, kBackToTitle = 1 };
enum GameOverRow { kRetry = 0 };

// A two-row puzzle menu: the cursor stops at the ends, the puzzle's own cursor sound
// plays when it moves, A plays Select and B, where allowed, Cancel.
ListMenu PuzzleMenu(bool cancelWithB) {
  ListMenu menu;
  menu.rows = 2;
  menu.wrap = false;
  menu.cancelWithB = cancelWithB;
  menu.moveSound = kNoSound;
  return menu;
}

// Runs the menu a pass at a time: `draw` paints the pass with the cursor on
// `menuRow`, which is the menu's cursor plus `firstRow`. Returns the chosen row (of
// the menu, from 0), kMenuCancelled or kMenuClosed.
template <typename Draw>
int RunPuzzleMenu(ListMenu& menu, int firstRow, Draw&& draw) {
  PuzzleGame& g = puzzleGame;
  while (KitProcessMessages() == 0) {
    g.menuRow = static_cast<int8_t>(firstRow + menu.cursor);
    draw();
    const int before = menu.cursor;
    const MenuEvent event = TakeMenuInput(menu, g.pad);
    if (menu.cursor != before) KitPlaySound(g.resources.cursorSound, 1, 1);
    g.menuRow = static_cast<int8_t>(firstRow + menu.cursor);
    if (event == MenuEvent::kChosen || event == MenuEvent::kCancelled) {
      g.pad.Settle();
      return event == MenuEvent::kChosen ? menu.cursor : kMenuCancelled;
    }
    g.pad.Roll();
    KitFlip();
  }
  return kMenuClosed;
}

// The pause and game-over passes: the dimmed backdrop, the empty frame and two rows
// from y 250.
void DrawBoardMenu(const char* const* rows) {
  DrawPuzzleBackdrop();
  DrawPuzzleFrame();
  DrawPuzzleMenuRows(rows, 2, 250, puzzleGame.menuRow);
}

}  // namespace

int RunPuzzleGame() {
  // Only the games of this call count: no score of an earlier visit, or of a game
  // before a load, can win anything.
  puzzleGame.bestScore = 0;
  puzzleGame.pad = PadEdges::Settled();
  LoadPuzzlePictures();
  LoadPuzzleSounds();
  RunPuzzleTitleMenu();
  return puzzleGame.bestScore;
}

void RunPuzzleTitleMenu() {
  PuzzleGame& g = puzzleGame;
  KitPlaySound(g.resources.music, 3, 1);
  ListMenu menu = PuzzleMenu(false);
  auto draw = [] {
    DrawPuzzleBackdrop();
    DrawPuzzleMenuRows(kTitleRows, 2, 300, puzzleGame.menuRow);
  };
  // Each menu keeps its own cursor: the title's is where it was after a game.
  while (RunPuzzleMenu(menu, 0, draw) == kOnePlayer) RunPuzzleModeMenu();
  UnloadPuzzleResources();
}

void RunPuzzleModeMenu() {
  PuzzleGame& g = puzzleGame;
  KitWait(500);
  ListMenu menu = PuzzleMenu(true);
  auto draw = [] {
    DrawPuzzleBackdrop();
    DrawPuzzleMenuRows(kModeRows, 4, 300, puzzleGame.menuRow);
  };
  const int mode = RunPuzzleMenu(menu, 0, draw);
  if (mode < 0) return;
  g.puzzleMode = static_cast<uint8_t>(mode == 1 ? kPuzzleLinked : kPuzzleSimple);
  menu.cursor = 0;
  const int control = RunPuzzleMenu(menu, 2, draw);
  if (control < 0) return;
  g.control = static_cast<uint8_t>(control == 1 ? kPuzzleGrab : kPuzzleSlide);
  RunPuzzleRound();
}

void RunPuzzlePause() {
  ListMenu menu = PuzzleMenu(false);
  auto draw = [] {
    DrawBoardMenu(kPauseRows);
    UsePuzzleTextSize(32);
    KitDrawTextDefault(270, 200, "Pause", KitGetColor(0, 0, 255));
    UsePuzzleTextSize(16);
  };
  if (RunPuzzleMenu(menu, 0, draw) == kBackToTitle) puzzleGame.quitRequested = 1;
}

void RunPuzzleGameOver() {
  UsePuzzleTextSize(64);
  KitDrawTextDefault(190, 200, "GameOver", KitGetColor(255, 0, 0));
  KitFlip();
  UsePuzzleTextSize(16);
  KitWait(2000);
  ListMenu menu = PuzzleMenu(false);
  const int row = RunPuzzleMenu(menu, 0, [] { DrawBoardMenu(kGameOverRows); });
  if (row == kMenuClosed) return;
  // A retry plays its games from here; every level waits for a key as it ends.
  if (row == kRetry) RunPuzzleModeMenu();
  KitWaitForKey();
  puzzleGame.pad.Settle();
}
