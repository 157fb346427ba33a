/*
 * Shared pieces of the shop counters. A CounterVisit holds the speaker, the pad edges, and the
 * cursor and coin pictures for one visit. CounterSays and AskCounterYesNo draw the counter's field
 * behind a speech balloon, with a money or coin box on request, and RunShopList runs a list menu
 * whose rows, price column and info box come from a ShopList. Every step is handed the visit's
 * pad, so its edge state carries from one step to the next.
 */
#include "inventory/counter_pieces.h"

#include <algorithm>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

// A scrolling list shows ten rows at a time, starting from the menu's top row.
constexpr int kShownRows = 10;

unsigned DarkGrey() { return KitGetColor(32, 32, 32); }
unsigned White() { return KitGetColor(255, 255, 255); }

void DrawRows(const CounterVisit& visit, const ShopList& list, const ListMenu& menu, int window) {
  // The long window sits higher: its rows start at y 20 in a window drawn at y 10, against 60 in
  // one at 40.
  const int y0 = list.longWindow ? 20 : 60;
  KitDrawImage(140, list.longWindow ? 10 : 40, window, 1);
  const int count = static_cast<int>(list.rows.size());
  // Example: 14 rows with top 10 show rows 10 to 13; a list that does not scroll draws every row.
  const int last = list.scrolls ? std::min(menu.top + kShownRows, count) : count;
  const int first = list.scrolls ? menu.top : 0;
  {
    WindowTextBox box(window, 140, list.longWindow ? 10 : 40, "the shop list");
    for (int r = first; r < last; ++r) {
      const ShopRow& row = list.rows[r];
      const int k = r - first;
      KitDrawImageRotated(190, y0 + 10 + 24 * k, 0.4, 0, row.picture, 1, 0);
      KitDrawText(210, y0 + 24 * k, row.name.c_str(), DarkGrey(), Font(4));
      if (!row.price.empty()) KitDrawText(list.priceX, y0 + 24 * k, row.price.c_str(), DarkGrey(), Font(4));
    }
  }
  // The cursor is placed relative to the first row shown: cursor 12 with top 10 sits 48 pixels
  // below the first row.
  KitDrawImage(145, y0 - 5 + 24 * (menu.cursor - first), visit.cursor.Handle(), 1);
  const ShopRow& under = list.rows[menu.cursor];
  // The item box is drawn even for empty lines; the two-line box only when at least one line has
  // text.
  if (list.info == ShopInfo::kItemBox) {
    ItemInfoBox(under.line1, under.line2);
  } else if (!under.line1.empty() || !under.line2.empty()) {
    TwoLineBox(under.line1.c_str(), under.line2.c_str());
  }
}

}  // namespace

// The pad starts settled, so a press still held when the counter opens is not taken as a new one.
CounterVisit::CounterVisit(int who) : speaker(who), pad(PadEdges::Settled()), cursor(".\\Graphic\\icon.bmp") {}

void DrawCounterField() { DrawFieldBackdrop(kCounterLayers); }

void DrawMoneyBox() {
  KitDrawBox(400, 350, 610, 380, White(), 1);
  KitTextBox box(400, 350, 610, 380, "the money box");
  KitDrawTextFormatted(410, 355, DarkGrey(), Font(4), "所持金　%d円", playerState.money);
}

void DrawCoinBox(int coinPicture) {
  KitDrawBox(505, 340, 625, 390, White(), 1);
  KitTextBox box(505, 340, 625, 390, "the coin box");
  KitDrawImageRotated(535, 365, 0.125, 0, coinPicture, 1, 0);
  KitDrawTextFormatted(550, 355, DarkGrey(), Font(4), "　 × %d", playerState.peachCoins);
}

void DrawCounterBox(const CounterVisit& visit, CounterBox box) {
  if (box == CounterBox::kMoney) DrawMoneyBox();
  if (box == CounterBox::kCoins) DrawCoinBox(visit.coin.Handle());
}

void ItemInfoBox(const std::string& line1, const std::string& line2) {
  const unsigned black = KitGetColor(0, 0, 0);
  KitDrawImage(20, 385, spriteBank.menuWindow, 1);
  WindowTextBox box(spriteBank.menuWindow, 20, 385, "the item box");
  KitDrawText(40, 398, line1.c_str(), black, Font(1));
  KitDrawText(40, 428, line2.c_str(), black, Font(1));
}

void CounterSpeakerTail(int speaker, int& tailX, int& tailY) {
  const std::vector<FieldNpc>& npcs = fieldState.fieldNpcs;
  // A speaker index outside fieldNpcs points the tail at the heroine instead.
  if (speaker >= 0 && speaker < static_cast<int>(npcs.size())) {
    SpeakerTail(npcs[speaker].x, npcs[speaker].y, tailX, tailY);
  } else {
    SpeakerTail(playerState.heroX, playerState.heroY, tailX, tailY);
  }
}

bool CounterSays(CounterVisit& visit, const char* line1, const char* line2, const char* line3, CounterBox box) {
  MessageStep step;
  step.line1 = line1;
  step.line2 = line2;
  step.line3 = line3;
  CounterSpeakerTail(visit.speaker, step.tailX, step.tailY);
  step.drawBehind = DrawCounterField;
  // The box lambda holds the visit by reference, which is enough since RunMessageStep runs within
  // this call.
  if (box != CounterBox::kNone) step.drawOver = [&visit, box] { DrawCounterBox(visit, box); };
  return RunMessageStep(step, visit.pad);
}

int AskCounterYesNo(CounterVisit& visit, const char* line1, const char* line2, const char* line3, CounterBox box,
                    bool cancelAllowed) {
  // The tail is worked out once, before the question loop, and the lambda reuses it on every
  // frame.
  int tailX = 0, tailY = 0;
  CounterSpeakerTail(visit.speaker, tailX, tailY);
  YesNoQuestion question;
  question.drawBehind = [&] {
    DrawCounterField();
    SpeechBalloon(line1, line2, line3, 0, tailX, tailY, 0);
    DrawCounterBox(visit, box);
  };
  question.cursorPicture = visit.cursor.Handle();
  question.drawFirst = true;
  question.cancelWithB = cancelAllowed;
  question.answerSound = kSeSelect;
  return AskYesNoQuestion(question, visit.pad);
}

int RunShopList(CounterVisit& visit, const ShopList& list) {
  // An empty list gives kMenuCancelled without loading the window picture, so callers handle it
  // like a cancel.
  if (list.rows.empty()) return kMenuCancelled;
  OwnedPicture window(list.longWindow ? ".\\Graphic\\ShopWindowL.png" : ".\\Graphic\\ShopWindow.png");
  ListMenu menu;
  menu.rows = static_cast<int>(list.rows.size());
  // Zero shown rows is the setting for a list that does not scroll.
  menu.shownRows = list.scrolls ? kShownRows : 0;
  menu.drawBeforeInput = [&](const ListMenu& m) {
    DrawCounterField();
    DrawCounterBox(visit, list.box);
    DrawRows(visit, list, m, window.Handle());
  };
  return RunListMenu(menu, visit.pad);
}
