/*
 * Drives a ListMenu a frame at a time: TakeMenuInput reads the pad, moves the cursor with
 * MoveMenuRow, keeps it in view, then asks the screen's answer on A or cancels on B. RunListMenu
 * wraps this in the flip loop around the screen's draw callbacks, and AskYesNoQuestion builds a
 * two-row menu drawn with DrawYesNoBox. The flags set the order: choiceFirst tests A and B before
 * the moves, and moveTakesFrame ignores them in a frame that moved.
 */
#include "core/list_menu.h"

#include <algorithm>

#include "core/game_config.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// kNoSound lets a menu silence any single event.
void Play(int slot) {
  if (slot != kNoSound) PlaySlot(slot);
}

// Keeps the cursor's row among the shown ones of a scrolling list. A wrap to the first
// row shows the list from its top, a wrap to the last row shows its last page.
void ScrollToCursor(ListMenu& menu, int step, int before) {
  if (menu.shownRows <= 0) return;
  // A forward step that lands below its start has wrapped; e.g. rows 5, shownRows 3, cursor 4 to 0
  // resets top to 0.
  if (step > 0 && menu.cursor < before) {
    menu.top = 0;
  } else if (step < 0 && menu.cursor > before) {
    // A backward wrap shows the last page: cursor 0 to 4 of 5 rows with 3 shown gives top 2.
    menu.top = menu.rows > menu.shownRows ? menu.rows - menu.shownRows : 0;
  } else if (menu.cursor >= menu.top + menu.shownRows) {
    // E.g. top 0, 3 shown, cursor moving to 3 gives top 1.
    menu.top = menu.cursor - menu.shownRows + 1;
  } else if (menu.cursor < menu.top) {
    menu.top = menu.cursor;
  }
}

// One move key: true when it was pressed in a list that has rows.
bool Move(ListMenu& menu, const PadEdges& pad, int32_t key, int step) {
  if (menu.rows <= 0 || !pad.Pressed(key)) return false;
  Play(menu.moveSound);
  const int before = menu.cursor;
  menu.cursor = MoveMenuRow(menu.cursor, step, menu.rows, menu.wrap);
  ScrollToCursor(menu, step, before);
  return true;
}

bool TakeMoves(ListMenu& menu, const PadEdges& pad) {
  const int32_t forward = menu.horizontal ? kPadRight : kPadDown;
  const int32_t back = menu.horizontal ? kPadLeft : kPadUp;
  const bool movedForward = Move(menu, pad, forward, +1);
  // Without bothMoves a forward press wins and the back key is not tested that frame.
  if (movedForward && !menu.bothMoves) return true;
  return Move(menu, pad, back, -1) || movedForward;
}

MenuEvent TakeChoice(ListMenu& menu, const PadEdges& pad) {
  if (pad.Pressed(gameConfig.padA)) {
    // With no answer callback every row is chosen.
    const RowAnswer answer = menu.answer ? menu.answer(menu.cursor) : RowAnswer::kChoose;
    if (answer == RowAnswer::kChoose) {
      Play(menu.chooseSound);
      return MenuEvent::kChosen;
    }
    // kStay ends the frame silently; the screen may have played its own sound.
    if (answer == RowAnswer::kRefuse) Play(menu.refuseSound);
    return MenuEvent::kNone;
  }
  if (menu.cancelWithB && pad.Pressed(gameConfig.padB)) {
    Play(menu.cancelSound);
    return MenuEvent::kCancelled;
  }
  return MenuEvent::kNone;
}

}  // namespace

int MoveMenuRow(int row, int step, int rows, bool wrap) {
  if (rows <= 0) return 0;
  const int moved = row + step;
  // Adding rows makes a negative remainder positive: rows 4, moved -1 gives 3.
  if (wrap) return (moved % rows + rows) % rows;
  return moved < 0 ? 0 : (moved >= rows ? rows - 1 : moved);
}

MenuEvent TakeMenuInput(ListMenu& menu, PadEdges& pad) {
  pad.Read();
  if (menu.choiceFirst) {
    const MenuEvent choice = TakeChoice(menu, pad);
    if (choice != MenuEvent::kNone) return choice;
    return TakeMoves(menu, pad) ? MenuEvent::kMoved : MenuEvent::kNone;
  }
  const bool moved = TakeMoves(menu, pad);
  if (moved && menu.moveTakesFrame) return MenuEvent::kMoved;
  const MenuEvent choice = TakeChoice(menu, pad);
  if (choice != MenuEvent::kNone) return choice;
  return moved ? MenuEvent::kMoved : MenuEvent::kNone;
}

int RunListMenu(ListMenu& menu, PadEdges& pad) {
  if (menu.rows > 0) menu.cursor = std::clamp(menu.cursor, 0, menu.rows - 1);
  while (KitProcessMessages() == 0) {
    if (menu.drawBeforeInput) menu.drawBeforeInput(menu);
    const MenuEvent event = TakeMenuInput(menu, pad);
    if (event == MenuEvent::kChosen || event == MenuEvent::kCancelled) {
      // Settling here keeps the deciding press from acting again in the caller.
      pad.Settle();
      return event == MenuEvent::kChosen ? menu.cursor : kMenuCancelled;
    }
    if (menu.drawAfterInput) menu.drawAfterInput(menu);
    // Keeps this frame's pad word so the next Read sees only new presses.
    pad.Roll();
    KitFlip();
  }
  return kMenuClosed;
}

int AskYesNoQuestion(const YesNoQuestion& question, PadEdges& pad) {
  ListMenu menu;
  menu.rows = 2;
  menu.cancelWithB = question.cancelWithB;
  menu.chooseSound = question.answerSound;
  auto draw = [&question](const ListMenu& m) {
    if (question.drawBehind) question.drawBehind();
    DrawYesNoBox(m.cursor, question.cursorPicture);
  };
  (question.drawFirst ? menu.drawBeforeInput : menu.drawAfterInput) = draw;
  return RunListMenu(menu, pad);
}

void DrawYesNoBox(int choice, int cursorPicture) {
  KitDrawBox(260, 200, 380, 280, KitGetColor(255, 255, 255), 1);
  KitTextBox box(260, 200, 380, 280, "the yes/no box");
  KitDrawText(310, 215, "はい", KitGetColor(0, 0, 0), Font(4));
  KitDrawText(310, 245, "いいえ", KitGetColor(0, 0, 0), Font(4));
  // The cursor sits at y 210 for kYes and 240 for kNo, beside each answer.
  KitDrawImage(270, 210 + 30 * choice, cursorPicture, 1);
}
