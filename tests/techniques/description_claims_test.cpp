// The numbers that the cards' and items' descriptions state hold for what the game does:
// each status card's lines are read from the generated card lists and the card is
// played, and each item's line names the amount its effect gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "support/headless_fixture.h"
#include "techniques/card_effects.h"

namespace {

constexpr int kStatusTurns = 3;

// The heroine's values a status card changes.
struct Values {
  int attack, defence, graze;
  double spiritRegen;
  static Values Now() {
    const PlayerState& p = playerState;
    return {p.attackBonus, p.heroineDefence, p.grazeFrames, p.spiritRegen};
  }
};

// The turns left of the heroine's status entry `id`, or -1 when she has none.
int TurnsOf(int id) {
  for (uint16_t entry : playerState.statusEffects)
    if ((entry & 0xFF) == id) return static_cast<int8_t>(entry >> 8);
  return -1;
}

struct CardClaim {
  int card;
  const char* words;  // a part of the card's first description line
  int plays;          // how often it is played in one battle
  int status;         // its status id, or 0
  std::function<bool(const Values& before, const Values& after)> holds;
};

class DescriptionClaims : public mirte_test::HeadlessTest {
 protected:
  // A heroine without effects, at the start of a battle: a graze of 30 frames, spirit
  // regained 1.0 a round.
  static void Fresh() {
    battleState = BattleState{};
    playerState.statusEffects.clear();
    playerState.grazeFrames = 30;
    playerState.spiritRegen = 1.0;
  }
};

TEST_F(DescriptionClaims, EachStatusCardDoesWhatItsLinesSay) {
  const CardClaim claims[] = {
      {10, "3ターン防御力が1アップする", 1, 1,
       [](const Values& b, const Values& a) { return a.defence == b.defence + 1 && a.attack == b.attack; }},
      {14, "3ターングレイズ時間が2倍になる", 1, 9,
       [](const Values& b, const Values& a) { return a.graze == 2 * b.graze; }},
      {15, "3ターン攻撃力が1アップし、防御力が1ダウンする", 1, 2,
       [](const Values& b, const Values& a) { return a.attack == b.attack + 1 && a.defence == b.defence - 1; }},
      {16, "3回目に使うと3ターン防御力が100アップする", 2, 0,
       [](const Values& b, const Values& a) { return a.defence == b.defence; }},
      {16, "3回目に使うと3ターン防御力が100アップする", 3, 3,
       [](const Values& b, const Values& a) { return a.defence == b.defence + 100; }},
      {11, "1枚あたり0.25増加する", 1, 0,
       [](const Values& b, const Values& a) { return a.spiritRegen == b.spiritRegen + 0.25; }},
  };
  for (const CardClaim& c : claims) {
    Fresh();
    std::string line1, line2;
    CardLines(c.card, line1, line2);
    ASSERT_NE(line1.find(c.words), std::string::npos) << "card " << c.card << " no longer says " << c.words;
    const Values before = Values::Now();
    const CardEffect effect = CardEffectOf(c.card);
    ASSERT_NE(effect, nullptr) << "card " << c.card;
    for (int i = 0; i < c.plays; ++i) effect();
    EXPECT_TRUE(c.holds(before, Values::Now())) << "card " << c.card << " played " << c.plays << " times";
    if (c.status != 0) {
      EXPECT_EQ(TurnsOf(c.status), kStatusTurns) << "card " << c.card;
    }
  }
}

// The grimoire card's second line: its gain stops at the fourth card.
TEST_F(DescriptionClaims, TheGrimoireCardGainsForFourCardsAsItsLinesSay) {
  Fresh();
  std::string line1, line2;
  CardLines(11, line1, line2);
  ASSERT_NE(line2.find("効果があるのは4枚まで"), std::string::npos);
  const CardEffect effect = CardEffectOf(11);
  ASSERT_NE(effect, nullptr);
  for (int i = 0; i < 5; ++i) effect();
  EXPECT_DOUBLE_EQ(playerState.spiritRegen, 1.0 + 4 * 0.25);
}

// The items' first lines name what each restores: 5, 15 and 50 HP, spirit to the full.
TEST_F(DescriptionClaims, EachItemNamesWhatItsEffectGives) {
  struct Said {
    int type;
    const char* line1;
    const char* line2;  // nullptr: the stand-in's own words
  };
  const Said said[] = {{1, "HPが5回復する", nullptr},         {2, "HPが15回復する", nullptr},
                       {3, "HPが50回復する", nullptr},        {4, "敵全体に雷を落とす", "戦闘中にだけ使える"},
                       {5, "霊力が全回復する", nullptr},      {6, "町に帰ることができる", "戦闘中は使えない"}};
  for (const Said& s : said) {
    const Item item = MakeItem(s.type);
    EXPECT_EQ(item.description1, s.line1) << "item " << s.type;
    if (s.line2) {
      EXPECT_EQ(item.description2, s.line2) << "item " << s.type;
    }
  }
}

}  // namespace
