// From round to round: the one-round effects, spirit, status countdowns and burns.
#include <gtest/gtest.h>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// Two live enemies with 5 HP and defence 2, and a heroine with 10 HP and a spirit cap of 5
// regenerating 1 per round.
class RoundStart : public mirte_test::HeadlessTest {
 protected:
  RoundStart() : HeadlessTest(mirte_test::TestFolder::kEmpty, {.frameLimit = 2000}) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
    PlayerState& p = playerState;
    p.hp = p.maxHp = 10;
    p.maxSpirit = 5;
    p.spiritRegen = 1;
    p.heroX = p.homeX = 140;
    p.heroY = p.homeY = 314;
    battleState.enemyCount = 2;
    // Starting at round 1 means the next StartRound is past the first round, so spirit regenerates
    // from the first call in most tests.
    battleState.roundCount = 1;
    for (int i = 0; i < 2; ++i) {
      battleEnemies[i].alive = 1;
      battleEnemies[i].hp = 5;
      battleEnemies[i].defence = battleEnemies[i].baseDefence = 2;
    }
  }
};

TEST_F(RoundStart, EachEffectCountsDownOnceAndIsUndoneWhenItEnds) {
  PlayerState& p = playerState;
  p.heroineDefence = 1;
  p.defenceBonus = 1;
  p.grazeFrames = 60;
  // The one-turn entry with id 1 ends on this round start, id 9 drops from 3 to 2, and id 0 stays
  // even though its count is 1.
  p.statusEffects = {MakeEffect(1, 1), MakeEffect(9, 3), MakeEffect(0, 1)};
  StartRound();
  ASSERT_EQ(p.statusEffects.size(), 2u);
  EXPECT_EQ(EffectId(p.statusEffects[0]), 9);
  EXPECT_EQ(EffectTurns(p.statusEffects[0]), 2);
  EXPECT_EQ(EffectId(p.statusEffects[1]), 0);  // id 0 is left alone
  EXPECT_EQ(p.heroineDefence, 0);
  EXPECT_EQ(p.defenceBonus, 0);
  EXPECT_EQ(p.grazeFrames, 60);
  StartRound();
  StartRound();
  // Id 9 counts down to 1 and then ends on the third round start, which puts the graze window back
  // to 30 frames.
  EXPECT_EQ(p.grazeFrames, 30);

  // Two entries ending together are both undone.
  battleState.blind = 1;
  battleState.evasion = 1;
  p.statusEffects = {MakeEffect(5, 1), MakeEffect(7, 1)};
  // Both one-turn entries end in the same pass, and each clears its own flag: id 5 clears blind
  // and id 7 clears evasion.
  CountDownHeroineEffects();
  EXPECT_TRUE(p.statusEffects.empty());
  EXPECT_EQ(battleState.blind, 0);
  EXPECT_EQ(battleState.evasion, 0);
}

TEST_F(RoundStart, EnemyDefenceComesBackWhenItsEffectEnds) {
  BattleEnemy& e = battleEnemies[1];
  e.defence = 0;
  // With 2 turns, the first round start leaves 1 turn and the defence still at 0. The second ends
  // the effect and restores baseDefence.
  e.statusEffects = {MakeEffect(4, 2)};
  StartRound();
  EXPECT_EQ(e.defence, 0);
  StartRound();
  EXPECT_EQ(e.defence, 2);
  EXPECT_TRUE(e.statusEffects.empty());
}

TEST_F(RoundStart, SpiritComesBackAfterTheFirstRoundAndTheChainDrainsAfterTheCap) {
  PlayerState& p = playerState;
  battleState.roundCount = 0;  // this round start makes it 1: no regeneration
  p.spirit = 2;
  StartRound();
  EXPECT_DOUBLE_EQ(p.spirit, 2);
  StartRound();
  EXPECT_DOUBLE_EQ(p.spirit, 3);
  p.spirit = 4.5;
  p.statusEffects = {MakeEffect(11, 3)};
  StartRound();
  EXPECT_DOUBLE_EQ(p.spirit, 3);  // 5.5 capped at 5, then 2 drained
  p.spirit = 0.5;
  p.spiritRegen = 0;
  // With no regeneration, spirit of 0.5 ends at 0, so the drain never leaves spirit below zero.
  StartRound();
  EXPECT_DOUBLE_EQ(p.spirit, 0);
}

TEST_F(RoundStart, OneRoundThingsEndAndTheTendoStanceStays) {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  b.shieldUp = 1;
  b.shieldHp = 7;
  b.shotImmune = 1;
  p.guardCommandUsed = 1;
  p.heroineDefence = 1;
  // Stances 1 and 2 fall back to 0 every round, while stances 3 and 4 carry over.
  for (int stance : {1, 2, 3, 4}) {
    p.guardStance = static_cast<uint8_t>(stance);
    StartRound();
    EXPECT_EQ(p.guardStance, stance >= 3 ? stance : 0) << stance;
  }
  EXPECT_EQ(b.shieldUp, 0);
  // The shield comes down, but its HP is kept.
  EXPECT_EQ(b.shieldHp, 7);
  EXPECT_EQ(b.shotImmune, 0);
  EXPECT_EQ(p.heroineDefence, 0);
  EXPECT_EQ(p.guardCommandUsed, 0);
}

TEST_F(RoundStart, BadgeFiveHealsExactlyOneEachRoundWhileEnemiesRemain) {
  PlayerState& p = playerState;
  SetBadgeFlag(5, 1);
  p.hp = 5;
  StartRound();
  EXPECT_EQ(p.hp, 6);
  StartRound();
  EXPECT_EQ(p.hp, 7);
  p.hp = 10;
  StartRound();
  EXPECT_EQ(p.hp, 10);  // not above the maximum
  // Without the badge, or with every enemy down, nothing.
  p.hp = 5;
  SetBadgeFlag(5, 0);
  StartRound();
  EXPECT_EQ(p.hp, 5);
  SetBadgeFlag(5, 1);
  // With every enemy defeated, badge 5 heals nothing.
  battleState.defeatedCount = battleState.enemyCount;
  StartRound();
  EXPECT_EQ(p.hp, 5);
}

TEST_F(RoundStart, BurnsTakeOneHpWhateverTheNumberOfEntries) {
  // Two burn entries on enemy 0 still take only 1 HP. Enemy 1, at 1 HP, dies, is removed and
  // counts as one defeat.
  battleEnemies[0].statusEffects = {MakeEffect(10, 3), MakeEffect(10, 3)};
  battleEnemies[1].hp = 1;
  battleEnemies[1].statusEffects = {MakeEffect(10, 3)};
  SetBadgeFlag(5, 1);
  playerState.hp = 5;
  TickEnemyBurns();
  EXPECT_EQ(battleEnemies[0].hp, 4);
  EXPECT_EQ(battleEnemies[1].alive, 0);
  EXPECT_EQ(battleEnemies[1].removed, 1);
  EXPECT_EQ(battleState.defeatedCount, 1);
}

TEST_F(RoundStart, TheDecoyGoesBackAndThePartnerSkipsTheComingRound) {
  // The partner stands in front at the heroine's home column while she waits at 60. The round
  // start swaps them back and sets partnerFirst.
  battleState.partnerInFront = 1;
  playerState.heroX = playerState.homeX = 60;
  partnerBattle.partnerBattleX = partnerBattle.partnerHomeX = 140;
  battleState.battlePhase = 0;
  StartRound();
  EXPECT_EQ(battleState.partnerInFront, 0);
  EXPECT_EQ(battleState.partnerFirst, 1);
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, 60);
}

}  // namespace
