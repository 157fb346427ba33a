// The strips, bars and panels the game draws over every battle and field frame, at the
// extremes the game allows (the most spirit, the most HP, a full hand and gauge): every
// picture and text is caught as the kit draws it, and no picture meets a line of text
// without holding the whole line (a window or backdrop under its text holds it; an icon
// over a word's corner does not), nor does a hint cover a card of the hand.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "flow/new_game.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tabs.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/text_fit_watch.h"

namespace {

// Five spirit at the start, and a spirit badge worn for each of five more.
constexpr int kMostSpirit = 10;
// The most HP a save holds (its count is kept in a byte).
constexpr int kMostHp = 255;
constexpr double kFarthestNext = 99999;

struct Line {
  int x0, y0, x1, y1;
  std::string text;
};

struct Drawn {
  int x0, y0, x1, y1, image;
};

bool Meet(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1) {
  return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

class HudLayout : public town_test::TownTest {
 protected:
  void TearDown() override {
    kit::WatchDrawnTexts({});
    kit::WatchDrawnPictures({});
    TownTest::TearDown();
  }

  // The heroine at the extremes, her pictures loaded, and the kit catching what is drawn.
  void StartAtTheExtremes() {
    StartWith("");
    StartGameState();
    LoadAllGraphics();
    PlayerState& p = playerState;
    p.maxSpirit = kMostSpirit;
    p.spirit = kMostSpirit - 0.25;  // every icon drawn, one of them in part
    p.maxHp = kMostHp;
    p.hp = kMostHp;
    p.expToNext = kFarthestNext;
    kit::WatchDrawnTexts([this](const kit::DrawnText& t) {
      if (t.shown && !t.text.empty()) lines_.push_back({t.x, t.y, t.right, t.y + t.height, t.text});
    });
    kit::WatchDrawnPictures([this](const kit::DrawnPicture& d) { pictures_.push_back({d.x0, d.y0, d.x1, d.y1, d.image}); });
  }

  // Every picture caught that meets a line of text caught without holding it whole.
  std::vector<std::string> Covered() const {
    std::vector<std::string> out;
    std::set<std::string> said;
    for (const Line& l : lines_)
      for (const Drawn& d : pictures_) {
        if (!Meet(l.x0, l.y0, l.x1, l.y1, d.x0, d.y0, d.x1, d.y1)) continue;
        if (d.x0 <= l.x0 && d.y0 <= l.y0 && d.x1 >= l.x1 && d.y1 >= l.y1) continue;
        std::ostringstream s;
        s << "a picture at (" << d.x0 << ", " << d.y0 << ")-(" << d.x1 << ", " << d.y1 << ") covers part of \""
          << mirte_test::ReadableText(l.text) << "\" at (" << l.x0 << ", " << l.y0 << ")-(" << l.x1 << ", " << l.y1
          << ")";
        if (said.insert(s.str()).second) out.push_back(s.str());
      }
    return out;
  }

  std::vector<Line> lines_;
  std::vector<Drawn> pictures_;
};

TEST_F(HudLayout, TheFieldStripsIconsLeaveItsWordsClearWithTheMostSpiritAndHp) {
  StartAtTheExtremes();
  DrawFieldHud(0);
  ASSERT_GE(lines_.size(), 2u);  // the HP and the NEXT lines
  ASSERT_GE(pictures_.size(), static_cast<size_t>(kMostSpirit));
  for (const std::string& c : Covered()) ADD_FAILURE() << "the field's strip: " << c;
}

TEST_F(HudLayout, TheBattlesStripHandAndHintsLeaveWordsAndCardsClearAtTheExtremes) {
  StartAtTheExtremes();
  LoadBattleGraphics();
  PlayerState& p = playerState;
  for (int k = 0; k < kHandSlots; ++k) p.hand[k] = static_cast<int8_t>(1 + k);
  p.cardGauge = kHandSlots;
  battleState.battlePhase = 0;  // the heroine's turn: the swap hint shows
  battleState.partnerFirst = 0;
  for (int pinch : {0, 1}) {
    p.hp = pinch ? 1 : kMostHp;  // the pinch adds its word beside the HP
    lines_.clear();
    pictures_.clear();
    DrawBattleScene();
    ASSERT_GE(lines_.size(), 2u);
    for (const std::string& c : Covered()) ADD_FAILURE() << "the battle's strip" << (pinch ? " in a pinch: " : ": ") << c;
  }
  // The hints stand clear of the hand's cards.
  std::set<int> cards(std::begin(spriteBank.cardPictures), std::end(spriteBank.cardPictures));
  cards.insert(std::begin(spriteBank.cardGaugePictures), std::end(spriteBank.cardGaugePictures));
  const int hints[] = {battleScene.replacePicture, battleScene.cardRotatePicture};
  int hintsSeen = 0;
  for (const Drawn& hint : pictures_) {
    if (hint.image != hints[0] && hint.image != hints[1]) continue;
    ++hintsSeen;
    for (const Drawn& card : pictures_)
      if (cards.count(card.image) && Meet(hint.x0, hint.y0, hint.x1, hint.y1, card.x0, card.y0, card.x1, card.y1))
        ADD_FAILURE() << "a hint at (" << hint.x0 << ", " << hint.y0 << ")-(" << hint.x1 << ", " << hint.y1
                      << ") covers a card at (" << card.x0 << ", " << card.y0 << ")-(" << card.x1 << ", " << card.y1
                      << ")";
  }
  EXPECT_EQ(hintsSeen, 2);
}

TEST_F(HudLayout, TheStatusPagesSpiritIconsLeaveItsWordsClearWithTheMostSpiritAndHp) {
  StartAtTheExtremes();
  LoadPauseMenuGraphics();
  DrawStatusPage(false);
  ASSERT_GE(lines_.size(), 8u);
  ASSERT_GE(pictures_.size(), static_cast<size_t>(kMostSpirit));
  for (const std::string& c : Covered()) ADD_FAILURE() << "the status page: " << c;
}

}  // namespace
