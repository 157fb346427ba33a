// The practice battle's manual as drawn: every topic, entry and page line stands inside
// the window it is written in, clear of the frame, with the game's own fonts and the
// stand-in windows' sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "battle/battle_manual.h"
#include "core/font_table.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

class BattleManualFit : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateFontTable(spriteBank);
  }
};

int Width(const char* text, int font) { return KitMeasureText(text, static_cast<int>(std::strlen(text)), font); }

int PictureWidth(const char* path) {
  const int picture = KitLoadImage(path);
  int w = 0, h = 0;
  KitGetImageSize(picture, &w, &h);
  return w;
}

TEST_F(BattleManualFit, EveryLineStandsInsideItsWindow) {
  // The list window at (20, 60), its rows from x 50 at y 82 + 24n; the page window at
  // (240, 140) over it, its lines from x 260. A frame is 3 pixels: a line keeps 4
  // pixels from the window's outer edge. Rows low enough to reach the page window
  // (y + 20 past 140) end before it starts.
  const int listRight = 20 + PictureWidth(".\\Graphic\\BattleWindow.png");
  const int pageRight = 240 + PictureWidth(".\\Graphic\\MonoshiriWindow.png");
  ASSERT_GT(listRight, 20);
  ASSERT_GT(pageRight, 240);
  for (int topic = -1; topic < 5; ++topic) {
    const ManualPage page = BattleManualPage(topic < 0 ? 0 : 1, topic < 0 ? 0 : topic, 0);
    for (size_t n = 0; n < page.list.size(); ++n) {
      const int y = 82 + 24 * static_cast<int>(n);
      const int right = y + 20 > 140 ? std::min(listRight - 4, 240) : listRight - 4;
      EXPECT_LE(50 + Width(page.list[n], Font(1)), right) << page.list[n];
    }
    if (topic < 0) continue;
    for (size_t item = 0; item < page.list.size(); ++item)
      for (const char* line : BattleManualPage(1, topic, static_cast<int>(item)).page)
        EXPECT_LE(260 + Width(line, Font(4)), pageRight - 4) << line;
  }
}

}  // namespace
