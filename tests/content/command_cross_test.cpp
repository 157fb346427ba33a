// The cross over a command that cannot be used, as the battle's command panel draws it
// over its rows: on the button circle of every row, in every colour a circle takes, it
// changes a good part of the circle, so that a refused row does not look usable.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/command_panel.h"
#include "content/colour_measure.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

namespace {

using content_test::Colour;

// A screen pixel as 8-bit channels.
Colour ScreenColour(const std::vector<uint16_t>& screen, int x, int y) {
  const uint16_t w = screen[static_cast<size_t>(y) * kit::kScreenWidth + x];
  const int r = (w >> 11) & 31, g = (w >> 5) & 63, b = w & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

class CommandCross : public town_test::TownTest {
 protected:
  // The heroine's main page drawn on a cleared screen, with or without its crosses.
  std::vector<uint16_t> Panel(bool crosses) {
    const int cross = battleScene.crossPicture;
    if (!crosses) battleScene.crossPicture = -1;
    KitClearScreen();
    DrawCommandPanel(0);
    battleScene.crossPicture = cross;
    const uint16_t* screen = kit::BackBuffer();
    return {screen, screen + kit::kScreenWidth * kit::kScreenHeight};
  }
};

TEST_F(CommandCross, TheCrossChangesAFifthOfEveryCircleInEveryColour) {
  StartWith("");
  fieldState.stage = 0;
  fieldState.area = 5;
  LoadAllGraphics();
  LoadEnemyParty(0);
  // Every row of her main page refused: no enemy to strike, no spirit, no card.
  battleState.enemyCount = 0;
  battleState.battlePhase = 0;
  playerState.spirit = 0;
  playerState.cardGauge = 0;
  // The rows' colours (A green, B red, C blue, D pink), then the grey of them all while
  // the enemies' turn is skipped.
  const char* colours[2][4] = {{"green", "red", "blue", "pink"}, {"grey", "grey", "grey", "grey"}};
  for (int skip = 0; skip < 2; ++skip) {
    battleState.skipEnemyPhase = static_cast<uint8_t>(skip);
    const std::vector<uint16_t> open = Panel(false), crossed = Panel(true);
    for (int row = 0; row < 4; ++row) {
      // The circle of radius 12 about (61, 72 + 28 row): its pixels, and those the cross
      // turns clearly another colour (ΔE*ab 20 or more).
      const int cx = 61, cy = 72 + 28 * row;
      int circle = 0, changed = 0;
      for (int y = cy - 12; y < cy + 12; ++y)
        for (int x = cx - 12; x < cx + 12; ++x) {
          if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > 12) continue;
          ++circle;
          changed += content_test::DeltaE(ScreenColour(open, x, y), ScreenColour(crossed, x, y)) >= 20;
        }
      EXPECT_GE(changed * 5, circle) << "row " << "ABCD"[row] << ", its circle " << colours[skip][row] << ": the cross changes "
                                     << changed << " of its " << circle << " pixels";
    }
  }
}

}  // namespace
