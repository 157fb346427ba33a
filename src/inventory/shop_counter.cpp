// The shop's counter menu: the keeper greets the heroine and offers her services until
// she leaves.
#include <vector>

#include "core/field_state.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/player_state.h"
#include "core/side_game_hooks.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

namespace {

const char* const kFirstQuestion = "今日はどんなご用だい？　　　";
const char* const kNextQuestion = "他に用はあるかい？　　　";

void DrawMenuRows(const CounterVisit& visit, const std::vector<ShopMenuRow>& rows, int cursor) {
  const unsigned black = KitGetColor(0, 0, 0);
  KitDrawBox(200, 170, 470, 400, KitGetColor(255, 255, 255), 1);
  KitTextBox box(200, 170, 470, 400, "the counter's menu");
  for (size_t r = 0; r < rows.size(); ++r) KitDrawText(260, 185 + 30 * static_cast<int>(r), rows[r].text, black, Font(4));
  KitDrawImage(210, 180 + 30 * cursor, visit.cursor.Handle(), 1);
}

// The menu under the question in the balloon; the row chosen, or below 0 to leave.
int ChooseService(CounterVisit& visit, const char* question, int& row) {
  const std::vector<ShopMenuRow>& rows = ShopMenuRows();
  int tailX = 0, tailY = 0;
  CounterSpeakerTail(visit.speaker, tailX, tailY);
  ListMenu menu;
  menu.rows = static_cast<int>(rows.size());
  menu.cursor = row;
  menu.drawBeforeInput = [&](const ListMenu&) {
    DrawCounterField();
    SpeechBalloon(question, kEmptyLine, kEmptyLine, 0, tailX, tailY, 0);
  };
  menu.drawAfterInput = [&](const ListMenu& m) { DrawMenuRows(visit, rows, m.cursor); };
  const int chosen = RunListMenu(menu, visit.pad);
  row = menu.cursor;
  return chosen;
}

// The puzzle corner: the area's and the shop's music stop for it, and the shop's
// starts again from its beginning afterwards.
void PlayAtTheCounter() {
  KitStopSound(soundBank.handles[kAreaBgm]);
  KitStopSound(soundBank.handles[kShopBgm]);
  sideGames.RunPuzzleCorner();
  PlaySlot(kShopBgm, 3, 1);
}

}  // namespace

const std::vector<ShopMenuRow>& ShopMenuRows() {
  static const std::vector<ShopMenuRow> rows = {
      {"アイテムをかいにきた", RunItemShop, AfterShopRow::kAskAgain},
      {"カードをかいにきた", RunCardShop, AfterShopRow::kAskAgain},
      {"うりにきた", RunSellCounter, AfterShopRow::kAskAgain},
      {"あずけにきた", RunDepositCounter, AfterShopRow::kAskAgain},
      {"ひきとりにきた", RunWithdrawCounter, AfterShopRow::kAskAgain},
      {"ゲームであそぶ", PlayAtTheCounter, AfterShopRow::kEndVisit},
      {"なんでもない", nullptr, AfterShopRow::kEndVisit},
  };
  return rows;
}

void RunShopCounter() {
  playerState.heroVx = 0;
  CounterVisit visit(kShopKeeper);
  if (!CounterSays(visit, "いらっしゃい！　　　　", "お値段異常、にとりショップへようこそ！　")) return;
  if (!CounterSays(visit, kFirstQuestion)) return;
  const char* question = kFirstQuestion;
  int row = 0;
  while (true) {
    const int chosen = ChooseService(visit, question, row);
    if (chosen < 0) return;  // B (Cancel played) or the window closing
    const ShopMenuRow& choice = ShopMenuRows()[chosen];
    if (choice.service == nullptr) {
      PlaySlot(kSeCancel);
      visit.pad.Settle();
      return;
    }
    choice.service();
    visit.pad.Settle();
    if (choice.after == AfterShopRow::kEndVisit) return;
    if (!CounterSays(visit, kNextQuestion)) return;
    question = kNextQuestion;
  }
}
