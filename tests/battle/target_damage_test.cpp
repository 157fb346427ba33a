// Choosing a target and the one place where an enemy's HP falls.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/first_target.h"
#include "battle/target_damage.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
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
