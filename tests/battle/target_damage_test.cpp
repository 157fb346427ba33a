// Choosing a target and the one place where an enemy's HP falls.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "battle/enemy_defeats.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "core/game_config.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class TargetDamage : public mirte_test::HeadlessTest {
 protected:
  TargetDamage() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    Start("");
  }
  // Restarts with a script and lays the battle out afresh.
  void Start(const std::string& script) {
    ResetGameRecords();
    HeadlessTest::Start({.padScript = script, .frameLimit = 1000});
    gameConfig = kDefaultGameConfig;
    battleState.enemyCount = 4;
    for (int i = 0; i < 4; ++i) {
      battleEnemies[i].alive = (i == 0 || i == 3) ? 1 : 0;
      battleEnemies[i].removed = battleEnemies[i].alive ? 0 : 1;
      battleEnemies[i].hp = 4;
    }
  }
};

TEST_F(TargetDamage, TheCursorWrapsOverTheAliveEnemiesOnly) {
  EXPECT_EQ(NextAliveSlot(0), 3);
  EXPECT_EQ(NextAliveSlot(3), 0);
  EXPECT_EQ(PreviousAliveSlot(0), 3);
  EXPECT_EQ(PreviousAliveSlot(3), 0);
  battleEnemies[3].alive = 0;
  EXPECT_EQ(NextAliveSlot(0), 0);
  EXPECT_EQ(PreviousAliveSlot(0), 0);
}

TEST_F(TargetDamage, ChoosingWithTheCursor) {
  // Right moves to slot 3, then A confirms; B alone cancels; A and B together confirm.
  Start("1 -\n1 right\n1 -\n1 A\n5 -\n");
  EXPECT_EQ(SelectTarget(0, "hint"), 3);
  Start("1 -\n1 B\n5 -\n");
  EXPECT_EQ(SelectTarget(0, nullptr), kTargetCancelled);
  Start("1 -\n1 A+B\n5 -\n");
  EXPECT_EQ(SelectTarget(3, nullptr), 0);
}

TEST_F(TargetDamage, TheHammersReachSkipsHighFlyers) {
  Start("1 -\n1 A\n5 -\n");
  battleEnemies[0].altitude = 2;
  EXPECT_EQ(SelectTarget(1, nullptr), 0);  // the first alive slot is returned
  EXPECT_EQ(battleState.target, 3);        // the reachable one is the target
  battleEnemies[3].altitude = 2;
  EXPECT_EQ(FindFirstTarget(), kNoTarget);
}

// What each mode of the choice marks, on its first frame: the pointer over the enemy
// under the cursor (the first alive one), over the first enemy the hammer reaches, over
// every alive enemy on the ground, over every alive enemy, over the heroine or over the
// partner, with the name on the tab where the mode names one.
TEST_F(TargetDamage, EachModeMarksWhomItChooses) {
  // Slot 0 flies high, slot 1 is down, slot 2 flies low, slot 3 stands; each enemy's
  // picture is 80 x 160, so its pointer's top-left is at (x - 10 - 25, y - 20 - 30).
  struct Case {
    int mode;
    std::vector<int> slots;   // the enemies marked
    bool heroine, partner;
    std::string name;         // on the tab; "" for none
  };
  const Case cases[] = {
      {0, {0}, false, false, "スロット0"},       {1, {2}, false, false, "スロット2"},
      {2, {3}, false, false, ""},                {3, {0, 2, 3}, false, false, ""},
      {4, {}, true, false, "みるて"},            {5, {}, false, true, "ゆうぎ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Start("3 -\n1 B\n5 -\n");
    CreateFontTable(spriteBank);
    spriteBank.nextMark = battle_test::SolidPicture(16, 16, 250, 250, 0);
    spriteBank.enemyA[0][0] = {battle_test::SolidPicture(80, 160, 90, 90, 90)};
    const int altitudes[4] = {2, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
      BattleEnemy& e = battleEnemies[i];
      e.alive = i == 1 ? 0 : 1;
      e.removed = 0;
      e.kind = 0;
      e.altitude = static_cast<uint8_t>(altitudes[i]);
      e.x = static_cast<float>(300 + 80 * i);
      e.y = 300;
      std::snprintf(e.name, sizeof e.name, "スロット%d", i);
    }
    playerState.heroX = 140;
    playerState.heroY = 314;
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
    battleState.battlePhase = 2;
    std::set<std::pair<int, int>> marks;
    std::string name;
    const int first = kit::FrameCount();
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& d) {
      if (kit::FrameCount() == first && d.image == spriteBank.nextMark) marks.insert({d.x0, d.y0});
    });
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (kit::FrameCount() == first && t.x == 110 && t.y == 100) name = t.text;
    });
    EXPECT_EQ(SelectTarget(static_cast<uint8_t>(c.mode), nullptr), kTargetCancelled);
    kit::WatchDrawnPictures(nullptr);
    kit::WatchDrawnTexts(nullptr);
    std::set<std::pair<int, int>> expected;
    for (int slot : c.slots) expected.insert({300 + 80 * slot - 35, 300 - 50});
    if (c.heroine) expected.insert({140 + 20, 314 - 60});
    if (c.partner) expected.insert({60 + 20, 300 - 60});
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(name, c.name);
  }
}

TEST_F(TargetDamage, DamageCountsADefeatOnce) {
  DamageEnemy(0, 3);
  EXPECT_EQ(battleEnemies[0].hp, 1);
  EXPECT_EQ(battleEnemies[0].alive, 1);
  DamageEnemy(0, 1);  // exactly 0 defeats
  EXPECT_EQ(battleEnemies[0].alive, 0);
  EXPECT_EQ(battleState.defeatedCount, 1);
  DamageEnemy(0, 5);  // already down: lower, not counted again
  EXPECT_EQ(battleEnemies[0].hp, -5);
  EXPECT_EQ(battleState.defeatedCount, 1);
  DamageEnemy(3, -2);  // no clamping: a negative amount heals
  EXPECT_EQ(battleEnemies[3].hp, 6);
  DamageEnemy(9, 1);   // outside the slots: nothing
}

TEST_F(TargetDamage, TheDefeatsEndWithTheHeroineHomeWhateverHerSpeed) {
  PlayerState& p = playerState;
  p.homeX = 140;
  p.heroX = 300;
  p.heroVx = -8;  // would walk her away from home once turned round
  battleEnemies[0].alive = 0;
  PlayEnemyDefeats();
  EXPECT_DOUBLE_EQ(p.heroX, 140);
  EXPECT_EQ(battleEnemies[0].removed, 1);
  EXPECT_EQ(kit::FrameCount(), 81);  // the defeat's 80 frames and the one that ends it
}

}  // namespace
