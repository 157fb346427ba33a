/*
 * Runs the hammer and jump technique menus on the shared list-menu loop, and walks the heroine
 * toward a stop point. RunTechniqueMenu gives the list one row for the plain technique plus the
 * stored rows, capped at kTechniqueRows. Before each input it redraws the battle and the menu
 * through DrawMenu. It turns each row's spirit test into a list answer by way of MenuRowTechnique
 * and RowAnswerOf.
 */
#include "techniques/technique_menu.h"

#include <cstdlib>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_windows.h"
#include "battle/command_panel.h"
#include "battle/scene_drawing.h"
#include "core/list_menu.h"
#include "core/pad_input.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"
#include "techniques/technique_frame.h"

namespace {

void DrawMenu(const char* plainName, const TechniqueMenu& menu, int windowPicture, int cursor) {
  DrawBattleScene();
  DrawHeroine(0);
  DrawPartner(0);
  DrawEnemies();
  // Cursor 0 is the plain technique and has no description; cursor i + 1 describes stored row i.
  if (cursor > 0) {
    const TechniqueRow& row = menu.rows[cursor - 1];
    DrawDescriptionBox(row.line1.c_str(), row.line2.c_str());
  }
  KitDrawImage(20, 60, windowPicture, 1);
  WindowTextBox box(windowPicture, 20, 60, "the technique menu");
  const unsigned black = KitGetColor(0, 0, 0);
  KitDrawText(70, 80, plainName, black, Font(1));
  for (int i = 0; i < menu.count && i < kTechniqueRows; ++i)
    KitDrawText(70, 104 + 24 * i, menu.rows[i].name.c_str(), black, Font(1));
  DrawRowCursor(static_cast<uint8_t>(cursor));
}

// kSilent maps to kStay, so the menu stays open with no sound.
RowAnswer RowAnswerOf(RowTest test) {
  switch (test) {
    case RowTest::kPass: return RowAnswer::kChoose;
    case RowTest::kRefuse: return RowAnswer::kRefuse;
    case RowTest::kSilent: break;
  }
  return RowAnswer::kStay;
}

}  // namespace

int MenuRowTechnique(const TechniqueMenu& menu, int row) {
  if (row <= 0 || row > menu.count || row > kTechniqueRows) return 0;
  return menu.rows[row - 1].techniqueId;
}

int RunTechniqueMenu(const char* plainName, const TechniqueMenu& menu, int windowPicture, RowTestFunction test) {
  ListMenu list;
  list.rows = 1 + (menu.count < kTechniqueRows ? menu.count : kTechniqueRows);
  list.bothMoves = false;
  list.drawBeforeInput = [&](const ListMenu& m) { DrawMenu(plainName, menu, windowPicture, m.cursor); };
  list.answer = [&](int row) { return RowAnswerOf(test(MenuRowTechnique(menu, row))); };
  PadEdges pad = PadEdges::Settled();
  const int row = RunListMenu(list, pad);
  return row < 0 ? -1 : row;
}

// Frames 0 to 3 give 2 - |0 - 2| = 0, frames 8 to 11 give 2, and frames 16 to 19 give 0 again, so
// the cycle is 20 frames long.
int DashColumn(int frame) { return 2 - std::abs((frame / 4) % 5 - 2); }

void RunHeroineTo(double stopX, const char* instruction) {
  PlayerState& p = playerState;
  // The distance check comes before each step, so she ends at or past stopX, overshooting by less
  // than heroVx.
  for (int frame = 0; stopX - p.heroX > 0 && BattleWindowOpen(); ++frame) {
    // A heroine who cannot move forward would never arrive.
    if (p.heroVx <= 0) break;
    p.heroX += p.heroVx;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroineAction(3, static_cast<int16_t>(DashColumn(frame)));
    DrawPartner(0);
    if (instruction) DrawMessageBar(instruction, 0);
    KitFlip();
  }
}
