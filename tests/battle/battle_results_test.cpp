// The end of a battle: EXP and money, the count with its level-ups, the level-up
// choice and the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/font_table.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class BattleResults : public mirte_test::HeadlessTest {
 protected:
  explicit BattleResults(mirte_test::TestFolder folder = mirte_test::TestFolder::kEmpty) : HeadlessTest(folder) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    Start("");
  }
  // Restarts with a script and sets the heroine up afresh.
  void Start(const std::string& script) {
    ResetGameRecords();
    HeadlessTest::Start({.padScript = script, .frameLimit = 3000});
    gameConfig = kDefaultGameConfig;
    PlayerState& p = playerState;
    p.level = 5;
    p.expToNext = 100;
    p.hp = 3;
    p.maxHp = 20;
    p.maxSpirit = 5;
    p.bpMax = 3;
    p.deckMax = 10;
    p.heroX = p.homeX = 140;
    p.heroY = p.homeY = 314;
  }
  void Party(std::initializer_list<int> levels) {
    battleState.enemyCount = static_cast<int>(levels.size());
    int i = 0;
    for (int level : levels) {
      battleEnemies[i] = BattleEnemy{};
      battleEnemies[i++].level = static_cast<int16_t>(level);
    }
  }
};

TEST_F(BattleResults, ExpIsRoundedPerEnemyAndMoneyComesFromTheLevels) {
  struct Case {
    std::initializer_list<int> levels;
    int exp, money;
  };
  const Case cases[] = {{{3}, 1, 300}, {{9}, 9, 900}, {{1, 1}, 0, 200}, {{3, 3}, 2, 600}, {{2, 2}, 2, 400}, {{1, 1, 1}, 0, 300}};
  for (const Case& c : cases) {
    Party(c.levels);
    const VictoryRewards r = ComputeVictoryRewards(0);
    EXPECT_EQ(r.exp, c.exp);
    EXPECT_EQ(r.money, c.money);
  }
  Party({3, 3});
  SetBadgeFlag(24, 1);
  EXPECT_EQ(ComputeVictoryRewards(0).money, 1200);
  battleEnemies[1].noReward = 1;
  EXPECT_EQ(ComputeVictoryRewards(0).money, 600);
  EXPECT_EQ(ComputeVictoryRewards(1).exp, 100);
  EXPECT_EQ(ComputeVictoryRewards(2).exp, 50);
  SetBadgeFlag(24, 0);
  battleEnemies[0].kind = 18;
  battleEnemies[0].charged = 1;
  EXPECT_EQ(ComputeVictoryRewards(0).money, 1300);
}

TEST_F(BattleResults, TheCountRaisesTheLevelAndDropsWhatLayBelowZero) {
  struct Case {
    double expToNext;
    int level, exp;
    double afterExp;
    int afterLevel;
    bool gained;
  };
  const Case cases[] = {
      {10, 1, 3, 7, 1, false},
      {10, 1, 10, 40, 2, true},    // 0 reached: level 2 needs 40
      {10, 1, 55, 55, 3, true},    // two levels in one count
      {3.4, 1, 3, 40, 2, true},    // 0.4 left is cut to 0, a level
      {10, 1, 0, 10, 1, false},
  };
  for (const Case& c : cases) {
    double expToNext = c.expToNext;
    int32_t level = c.level;
    EXPECT_EQ(CountExpUp(expToNext, level, c.exp), c.gained) << c.exp;
    EXPECT_DOUBLE_EQ(expToNext, c.afterExp) << c.exp;
    EXPECT_EQ(level, c.afterLevel) << c.exp;
  }
}

TEST_F(BattleResults, AVictoryPaysTheMoneyAndCountsTheExp) {
  Start("400 -\n");
  Party({9});
  playerState.money = 50;
  RunVictoryResults(0);
  EXPECT_EQ(playerState.money, 950);
  EXPECT_DOUBLE_EQ(playerState.expToNext, 91);
  EXPECT_EQ(playerState.level, 5);
  EXPECT_LT(kit::FrameCount(), 400);
}

// The victory screen's two lines show what the victory then gives: "EXP　%d" at y 80
// and "お金　%d円" at y 130, sliding in from x -300 to rest at x 40 while the EXP is
// counted.
TEST_F(BattleResults, TheVictoryShowsTheExpAndMoneyItGives) {
  struct Case {
    const char* name;
    std::initializer_list<int> levels;
    int mode;
    bool moneyBadge;
  };
  const Case cases[] = {
      {"a level-9 enemy", {9}, 0, false},
      {"two level-3 enemies with the money badge", {3, 3}, 0, true},
      {"the scripted reward of 20 a level", {1}, 1, false},
      {"the scripted reward of 10 a level", {2, 4}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("400 -\n");
    CreateFontTable(spriteBank);
    Party(c.levels);
    SetBadgeFlag(24, c.moneyBadge ? 1 : 0);
    playerState.expToNext = 1000;  // no level-up
    playerState.money = 50;
    std::string exp, money;
    int expFirstX = 1, moneyFirstX = 1, expAt40 = 0, moneyAt40 = 0, expY = -1, moneyY = -1;
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (t.text.rfind("EXP　", 0) == 0) {
        if (exp.empty()) expFirstX = t.x;
        exp = t.text;
        expAt40 += t.x == 40;
        expY = t.y;
      } else if (t.text.rfind("お金　", 0) == 0) {
        if (money.empty()) moneyFirstX = t.x;
        money = t.text;
        moneyAt40 += t.x == 40;
        moneyY = t.y;
      }
    });
    RunVictoryResults(static_cast<uint8_t>(c.mode));
    kit::WatchDrawnTexts(nullptr);
    SetBadgeFlag(24, 0);
    EXPECT_EQ(exp, "EXP　" + std::to_string(1000 - static_cast<int>(playerState.expToNext)));
    EXPECT_EQ(money, "お金　" + std::to_string(playerState.money - 50) + "円");
    EXPECT_EQ(expFirstX, -300);
    EXPECT_EQ(moneyFirstX, -300);
    EXPECT_GE(expAt40, 60);  // at rest through the count
    EXPECT_GE(moneyAt40, 60);
    EXPECT_EQ(expY, 80);
    EXPECT_EQ(moneyY, 130);
  }
}

// Money and EXP at the most a save keeps: the victory's money is held there (no
// overflow), the count goes on, and the save written afterwards reads back the same.
TEST_F(BattleResults, AVictoryAtTheLargestMoneyAndExpHoldsThemThere) {
  Start("400 -\n");
  Party({9, 9});
  playerState.money = kMoneyLimit - 100;
  playerState.expToNext = kExpLimit;
  RunVictoryResults(0);
  EXPECT_EQ(playerState.money, kMoneyLimit);
  EXPECT_DOUBLE_EQ(playerState.expToNext, kExpLimit - 18);
  EXPECT_EQ(playerState.level, 5);
  const std::string saved = EncodeSaveFile();
  ResetGameRecords();
  ASSERT_TRUE(DecodeSaveFile(saved));
  EXPECT_EQ(playerState.money, kMoneyLimit);
  EXPECT_DOUBLE_EQ(playerState.expToNext, kExpLimit - 18);
}

TEST_F(BattleResults, ALevelUpLetsThePlayerChooseAndRefills) {
  // The victory screens take 260 frames and the level-up panel comes after 27 more, on
  // row 0 (HP). Right moves to the next row, 2 wrapping to 0; Left to the previous one,
  // 0 wrapping to 2; A chooses: HP 20 -> 25, BP 3 -> 6, the deck's limit 10 -> 12.
  enum Row { kHp, kBp, kDeck };
  struct Case {
    const char* presses;
    Row chosen;
  };
  const Case cases[] = {{"", kHp},        {"right", kBp},           {"right right", kDeck},
                        {"right right right", kHp}, {"left", kDeck}, {"left left", kBp},
                        {"left left left", kHp},    {"right left", kHp}, {"left right right", kBp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("presses: ") + c.presses);
    std::string script = "300 -\n";
    std::istringstream presses(c.presses);
    for (std::string press; presses >> press;) script += "1 " + press + "\n1 -\n";
    Start(script + "1 A\n200 -\n");
    CreateFontTable(spriteBank);
    Party({9});
    playerState.expToNext = 5;
    // What each row shows under its picture while it is chosen: its label and "a → b",
    // centred on the picture (x 200, 320, 440); the last one drawn before A is the
    // choice made.
    std::string label[3], values[3];
    int lastRow = -1;
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      const int centre = (t.x + t.right) / 2, row = (centre - 140) / 120;
      if (t.y < 200 || centre < 140 || row > 2) return;
      if (t.text.find("→") != std::string::npos) {
        values[row] = t.text;
        lastRow = row;
        EXPECT_EQ(t.y, 189 + 125) << "the values under the panel resting at 189";
      } else if (t.text == "HP" || t.text == "BP" || t.text == "デッキ最大枚数") {
        label[row] = t.text;
        EXPECT_EQ(t.y, 189 + 75) << "the label under the panel resting at 189";
      }
    });
    RunVictoryResults(0);
    kit::WatchDrawnTexts(nullptr);
    EXPECT_EQ(lastRow, c.chosen);
    const char* labels[3] = {"HP", "BP", "デッキ最大枚数"};
    const int before[3] = {20, 3, 10}, now[3] = {playerState.maxHp, playerState.bpMax, playerState.deckMax};
    const int gain[3] = {5, 3, 2};
    for (int row = 0; row < 3; ++row) {
      if (values[row].empty()) continue;  // never chosen on the way
      char shown[32];
      std::snprintf(shown, sizeof shown, "%2d → %2d", before[row], before[row] + gain[row]);
      EXPECT_EQ(values[row], shown) << "row " << row;
      EXPECT_EQ(label[row], labels[row]) << "row " << row;
      if (row == c.chosen) {
        std::snprintf(shown, sizeof shown, "%2d → %2d", before[row], now[row]);
        EXPECT_EQ(values[row], shown) << "the chosen row " << row << " showed another value than it gave";
      }
    }
    EXPECT_EQ(playerState.level, 6);
    EXPECT_EQ(playerState.maxHp, c.chosen == kHp ? 25 : 20);
    EXPECT_EQ(playerState.bpMax, c.chosen == kBp ? 6 : 3);
    EXPECT_EQ(playerState.deckMax, c.chosen == kDeck ? 12 : 10);
    EXPECT_EQ(playerState.hp, playerState.maxHp);
    EXPECT_DOUBLE_EQ(playerState.spirit, 5);
  }
}

// Whether the screen pixel (x, y) lies inside the light that falls on row 0's picture
// once the panel rests at 189: from (320, -20) to (140, 129) and (260, 129).
bool InRowZerosLight(int x, int y) {
  if (y <= -20 || y >= 129) return false;
  const double t = (y + 20) / 149.0;
  return x > 320 - 180 * t + 1 && x < 320 - 60 * t - 1;
}

int Red(uint16_t pixel) { return (pixel >> 11) * 255 / 31; }

// The same with the game's pictures and fonts, for what the screen shows.
class LevelUpScreen : public BattleResults {
 protected:
  LevelUpScreen() : BattleResults(mirte_test::TestFolder::kGameCopy) {}
};

TEST_F(LevelUpScreen, TheLightFallsUnderTheTitleAndBlinksWithTheChoice) {
  // The choice of HP (row 0) stands from frame 287 until A; its light is drawn before
  // the pictures and the title, so the title keeps its own yellow where the light
  // crosses it. After the choice the light blinks with the picture: on in frames 1 to
  // 7 (counted by the HP refilled one a frame), off in frames 8 to 15.
  const std::string values = "20 → 25";
  const uint16_t yellow = static_cast<uint16_t>(KitGetColor(255, 255, 100));
  kit::DrawnText title;
  bool choosing = false;
  int choiceFrames = 0, yellowInLight = 0;
  int lightAfter[16] = {};  // the red of a pixel of the light under the title, by frame after the choice
  for (int& red : lightAfter) red = -1;
  Start("");
  HeadlessTest::Start({.padScript = "300 -\n1 A\n200 -\n", .frameLimit = 3000, .watch = [&](int) {
                         const uint16_t* screen = kit::BackBuffer();
                         if (choosing) {
                           ++choiceFrames;
                           for (int y = title.y; y < title.y + title.height; ++y)
                             for (int x = title.x; x < title.right; ++x)
                               if (InRowZerosLight(x, y) && screen[y * kit::kScreenWidth + x] == yellow) ++yellowInLight;
                         }
                         choosing = false;
                         const int after = playerState.hp - 3;
                         if (playerState.maxHp == 25 && after >= 1 && after < 16 && lightAfter[after] < 0)
                           lightAfter[after] = Red(screen[105 * kit::kScreenWidth + 225]);
                       }});
  CreateFontTable(spriteBank);
  Party({9});
  playerState.expToNext = 5;
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.text == "レベルアップ！") title = text;
    if (text.text == values) choosing = true;
  });
  RunVictoryResults(0);
  kit::WatchDrawnTexts(nullptr);
  ASSERT_EQ(playerState.maxHp, 25);
  ASSERT_GT(choiceFrames, 0);
  EXPECT_GT(yellowInLight, 0) << "the light lies over the title";
  for (int frame = 1; frame < 16; ++frame) {
    if (frame < 8)
      EXPECT_GE(lightAfter[frame], 180) << "frame " << frame << " after the choice: no light";
    else
      EXPECT_LT(lightAfter[frame], 100) << "frame " << frame << " after the choice: a light";
  }
}

TEST_F(BattleResults, ThreeLevelUpChoices) {
  for (int row = 0; row < 3; ++row) ApplyLevelUpChoice(row);
  EXPECT_EQ(playerState.maxHp, 25);
  EXPECT_EQ(playerState.bpMax, 6);
  EXPECT_EQ(playerState.deckMax, 12);
}

TEST_F(BattleResults, TheDefeatFadesOutInTwoHundredFrames) {
  Start("400 -\n");
  RunDefeatSequence();
  EXPECT_EQ(kit::FrameCount(), 20 + 90 + 30 + 60);
}

TEST_F(BattleResults, TheZoomStepsKeepWholePixels) {
  ResultsZoom zoom;
  zoom.Step();
  EXPECT_DOUBLE_EQ(zoom.top, -12);
  EXPECT_DOUBLE_EQ(zoom.right, 666);
  EXPECT_DOUBLE_EQ(zoom.bottom, 489);
  zoom.Step();
  EXPECT_DOUBLE_EQ(zoom.top, -24);
  EXPECT_DOUBLE_EQ(zoom.right, 691);
  EXPECT_DOUBLE_EQ(zoom.bottom, 498);
  EXPECT_DOUBLE_EQ(zoom.scale, 0.265);
}

}  // namespace
