// What the five action-command cards show over each enemy: the last damage number drawn
// beside an enemy is the HP it then loses, and an enemy that loses nothing shows none.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/font_table.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/card_effects.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class CardShownDamage : public technique_test::TechniqueBattle {};

// The target chosen with A on the second frame, `wait` frames, then A.
std::string SecondPressAfter(int wait) { return "1 -\n1 A\n" + std::to_string(wait) + " -\n1 A\n600 -\n"; }

TEST_F(CardShownDamage, TheLastNumberOverEachEnemyIsTheHpItLoses) {
  struct Case {
    const char* name;
    int card;
    std::string script;
    int skill;
    int enemies;
    int lost0, lost1;  // what the game deals with these presses (the cards' own tests)
  };
  const Case cases[] = {
      {"laser, nearly closed", 1, SecondPressAfter(1), 3, 2, 14, 10},
      {"quake in the centre, the second enemy flying", 5, SecondPressAfter(24), 0, 2, 5, 0},
      {"rush, ten presses", 3, "1 -\n1 A\n30 -\n" + Repeat("1 A\n1 -\n", 10) + "400 -\n", 3, 2, 10, 0},
      {"big rush, five presses", 19, "1 -\n1 A\n100 -\n" + Repeat("1 A\n1 -\n", 5) + "400 -\n", 3, 2, 10, 0},
      {"button mash, ten A", 17, "1 -\n1 A\n2 -\n" + Repeat("1 A\n1 -\n", 10) + "800 -\n", 0, 2, 6, 1},
      {"button mash, three B", 17, "1 -\n1 A\n2 -\n" + Repeat("1 B\n1 -\n", 3) + "800 -\n", 0, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.script, c.enemies);
    CreateFontTable(spriteBank);
    playerState.skillLevel = c.skill;
    RecomputeSkillValues();
    battleState.partnerFirst = 1;  // no trading of places afterwards
    battleState.target = 0;
    if (c.card == 5) battleEnemies[1].altitude = 1;
    // The number beside each enemy: ShowEnemyDamage centres it 27 pixels right of the
    // enemy's right edge (these enemies' hit pictures have no width).
    std::map<int, std::string> last;
    kit::WatchDrawnTexts([&last, &c](const kit::DrawnText& t) {
      if (t.text.empty() || t.text.find_first_not_of("0123456789") != std::string::npos) return;
      const double centre = (t.x + t.right) / 2.0;
      for (int i = 0; i < c.enemies; ++i)
        if (std::fabs(centre - (battleEnemies[i].x + 27)) < 40) last[i] = t.text;
    });
    playerState.playedCard = static_cast<int8_t>(c.card);
    ASSERT_EQ(CardEffectOf(c.card)(), 0);
    kit::WatchDrawnTexts(nullptr);
    const int lost[2] = {100 - battleEnemies[0].hp, 100 - battleEnemies[1].hp};
    EXPECT_EQ(lost[0], c.lost0);
    EXPECT_EQ(lost[1], c.lost1);
    for (int i = 0; i < c.enemies; ++i) {
      if (lost[i] > 0)
        EXPECT_EQ(last[i], std::to_string(lost[i])) << "enemy " << i;
      else
        EXPECT_EQ(last.count(i), 0u) << "enemy " << i << " lost nothing but showed " << last[i];
    }
  }
}

}  // namespace
