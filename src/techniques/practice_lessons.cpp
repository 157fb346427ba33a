// The practice battle's lessons: the topics of the battle manual, then the entries of
// one topic with the page of the entry under the cursor. Nothing in the battle
// changes and no turn is used.
#include "battle/battle_manual.h"
#include "battle/battle_sprites.h"
#include "battle/scene_drawing.h"
#include "core/list_menu.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "techniques/heroine_commands.h"

namespace {

// The rows of a level: the topics, or the entries of `topic`.
int LessonRows(int level, int topic) { return static_cast<int>(BattleManualPage(level, topic, 0).list.size()); }

ListMenu LessonMenu(int level, int topic, int cursor) {
  ListMenu menu;
  menu.rows = LessonRows(level, topic);
  menu.cursor = cursor;
  menu.drawBeforeInput = [level, topic](const ListMenu& m) {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemies();
    DrawPartner(0);
    DrawBattleManual(static_cast<uint8_t>(level), static_cast<uint8_t>(topic), static_cast<uint8_t>(m.cursor));
  };
  if (level == 1) {
    // An entry's page is already shown: A only sounds.
    menu.answer = [](int) {
      PlaySlot(kSeSelect);
      return RowAnswer::kStay;
    };
  }
  return menu;
}

}  // namespace

void PracticeLessonMenu() {
  PadEdges pad = PadEdges::Settled();
  int topic = 0;
  for (;;) {
    ListMenu topics = LessonMenu(0, 0, topic);
    const int chosen = RunListMenu(topics, pad);
    if (chosen < 0) return;  // B, or the window is closing
    topic = chosen;
    ListMenu entries = LessonMenu(1, topic, 0);
    if (RunListMenu(entries, pad) == kMenuClosed) return;
  }
}
