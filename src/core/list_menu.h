// The list menu and the yes/no question: the cursor loop of every window with rows.
//
// The runner owns the loop: it reads the pad, moves the cursor with its sound, asks
// the screen about a row on A, cancels on B and flips. The screen owns the look: its
// `draw` paints the whole frame (what lies behind, the window, the rows and the cursor
// at menu.cursor), so every window keeps its own pictures and positions.
//
//   OwnedPicture window(".\\Graphic\\BattleWindow.png");
//   ListMenu menu;
//   menu.rows = 3;
//   menu.drawBeforeInput = [&](const ListMenu& m) {
//     DrawMyBackground();
//     KitDrawImage(20, 60, window.Handle(), 1);
//     for (int r = 0; r < m.rows; ++r) KitDrawText(90, 82 + 24 * r, kMyRows[r], ink, Font(1));
//     KitDrawImage(20, 75 + 24 * m.cursor, cursorPicture, 1);
//   };
//   menu.answer = [](int row) { return row == 2 ? RowAnswer::kRefuse : RowAnswer::kChoose; };
//   PadEdges pad = PadEdges::Settled();
//   const int row = RunListMenu(menu, pad);
//   if (row < 0) return;  // B (kMenuCancelled) or the window is closing (kMenuClosed)
//
// A frame of the runner: drawBeforeInput, read the pad, the moves, then A or B. A
// choice or a cancel ends the menu at once (that frame is not flipped) and settles the
// pad, so that the press does not act again in the caller. Otherwise drawAfterInput,
// keep the pad word and flip. A screen draws in either or both: what it draws before
// the input shows the cursor where the frame found it, what it draws after shows it
// moved.
#pragma once

#include <cstdint>
#include <functional>

#include "core/pad_input.h"
#include "core/sound_bank.h"

// What runs a menu returns besides a row.
constexpr int kMenuCancelled = -1;  // B
constexpr int kMenuClosed = -2;     // the window is closing

// No sound for a menu event.
constexpr int kNoSound = -1;

// What the screen says of A on a row.
enum class RowAnswer : uint8_t {
  kChoose,  // the choice sound; the menu ends with the row
  kRefuse,  // the refusal sound (Bubu); the menu stays
  kStay,    // nothing (the screen may have played its own sound); the menu stays
};

// What one frame's input did.
enum class MenuEvent : uint8_t { kNone, kMoved, kChosen, kCancelled };

struct ListMenu {
  int rows = 0;      // rows to choose from; with none the cursor does not move
  int cursor = 0;    // the row under the cursor: where it starts, and where it ended
  int top = 0;       // the first row shown, when only shownRows are shown at once
  int shownRows = 0; // rows shown at once (the list scrolls to keep the cursor shown);
                     // 0 shows them all

  bool horizontal = false;   // Right and Left move the cursor instead of Down and Up
  bool wrap = true;          // past either end to the other; else it stops at the ends
  bool bothMoves = true;     // both directions count in one frame; else only the forward one
  bool moveTakesFrame = false;  // a frame in which the cursor moved takes no A or B
  bool choiceFirst = false;  // A and B are tested before the moves
  bool cancelWithB = true;   // B ends the menu with kMenuCancelled

  // SoundBank slots, or kNoSound. The move sound plays on every move key, also where
  // the cursor stops at an end.
  int moveSound = kSeMoveCursor;
  int chooseSound = kSeSelect;
  int refuseSound = kSeBubu;
  int cancelSound = kSeCancel;

  // The screen's frame (no flip), drawn before the pad is read on every frame, or after
  // the input on the frames that go on.
  std::function<void(const ListMenu&)> drawBeforeInput;
  std::function<void(const ListMenu&)> drawAfterInput;
  std::function<RowAnswer(int row)> answer;  // A on a row; empty: every row is chosen
};

// Runs the menu until a row is chosen (returns it, also left in menu.cursor), B
// (kMenuCancelled) or the window closing (kMenuClosed). A cursor outside the rows
// starts on the nearest row. `pad` is the caller's: it is read every frame and
// settled after a choice or a cancel.
int RunListMenu(ListMenu& menu, PadEdges& pad);

// One frame's input for loops of their own: reads the pad into `pad`, moves the cursor
// and plays the menu's sounds, and on A asks `answer`. Does not draw, flip or settle.
MenuEvent TakeMenuInput(ListMenu& menu, PadEdges& pad);

// The row after a move of `step` (+1 or -1) in a list of `rows`: wrapping to the other
// end, or stopping at the ends. With no rows, 0.
int MoveMenuRow(int row, int step, int rows, bool wrap);

// The yes/no question: "はい" (kYes) and "いいえ" (kNo) in a white box under the
// screen's own window with the question.
enum YesNoAnswer : int { kYes = 0, kNo = 1 };

struct YesNoQuestion {
  std::function<void()> drawBehind;  // the frame under the box: the field, the window
                                     // with the question and any box of the screen
  int cursorPicture = 0;             // drawn beside the answer; the caller owns it
  bool drawFirst = false;            // all drawn before the input (else after it)
  bool cancelWithB = false;          // B ends the question with kMenuCancelled (Cancel sound)
  int answerSound = kNoSound;        // played when A answers
};

// Asks until A answers (kYes or kNo), B cancels where allowed (kMenuCancelled) or the
// window closes (kMenuClosed). Up and Down both toggle, each with MoveCursor.
int AskYesNoQuestion(const YesNoQuestion& question, PadEdges& pad);

// The answer box: a white box (260, 200)-(380, 280), "はい" at (310, 215) and "いいえ"
// at (310, 245) in black, the cursor picture at (270, 210 + 30 × choice).
void DrawYesNoBox(int choice, int cursorPicture);
