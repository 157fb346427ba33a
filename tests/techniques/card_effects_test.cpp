// The cards without an action command, each played on its own against the two-enemy
// battle of the technique tests: what it sets, what it pays and whether the heroine
// keeps the turn.
#include <gtest/gtest.h>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/card_effects.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_test_support.h"

namespace {

class CardEffects : public technique_test::TechniqueBattle {
 protected:
  // Plays a card's effect as the card command would.
  int32_t Play(int card) {
    playerState.playedCard = static_cast<int8_t>(card);
    return CardEffectOf(card)();
  }
  int Turns(int id) const {
    for (StatusEffect e : playerState.statusEffects)
      if (EffectId(e) == id) return EffectTurns(e);
    return 0;
  }
};

TEST_F(CardEffects, SevenCardsKeepTheTurnAndTheOthersHandItOn) {
  struct Case {
    int card;
    bool keeps;
  };
  const Case cases[] = {{7, true},  {9, true},   {10, true},  {11, true}, {14, true}, {15, true},
                        {16, true}, {2, false},  {4, false},  {6, false}, {8, false}, {13, false},
                        {18, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Start("300 -\n");
    EXPECT_EQ(Play(c.card), 0);
    EXPECT_EQ(battleState.battlePhase, c.keeps ? 0 : 1);
  }
}

TEST_F(CardEffects, CardFifteenAndTheGuardLeaveDefenceAsItWasOnceBothHaveEnded) {
  // Defence 0 (and 1 with badge 28's +1): card 15 takes 1, the guard of a later round
  // gives 1, the round start after the guard takes back exactly that 1 (below 0 while
  // card 15 still runs), and card 15's end gives its 1 back.
  for (int16_t before : {0, 1}) {
    SCOPED_TRACE(before);
    Start("300 -\n");
    PlayerState& p = playerState;
    p.heroineDefence = before;
    Play(15);
    EXPECT_EQ(p.heroineDefence, before - 1);
    StartRound();
    HeroineGuard();
    EXPECT_EQ(p.heroineDefence, before);
    StartRound();
    EXPECT_EQ(p.heroineDefence, before - 1) << "the guard's +1 outlived its round";
    StartRound();  // card 15's third round start: it ends
    EXPECT_EQ(Turns(2), 0);
    EXPECT_EQ(p.heroineDefence, before);
    EXPECT_EQ(p.attackBonus, 0);
    EXPECT_EQ(p.defenceBonus, 0);
  }
}

TEST_F(CardEffects, TheHandOverGoesToTheEnemiesWhenThePartnerActedFirst) {
  Start("300 -\n");
  battleState.partnerFirst = 1;
  Play(13);
  EXPECT_EQ(battleState.battlePhase, 3);
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);  // no trading of places
}

TEST_F(CardEffects, GuardStancesByTheCardPlayed) {
  struct Case {
    int card;
    bool saving;  // badge 25: half a spirit back
    int stance;
    double spirit;
  };
  const Case cases[] = {{2, false, 1, 4}, {4, false, 2, 4}, {18, false, 4, 2}, {18, true, 4, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Start("100 -\n");
    SetBadgeFlag(25, c.saving ? 1 : 0);
    Play(c.card);
    EXPECT_EQ(playerState.guardStance, c.stance);
    EXPECT_DOUBLE_EQ(playerState.spirit, c.spirit);
  }
}

TEST_F(CardEffects, StatusCardsApplyOnceAndARepeatOnlyRenewsTheTurns) {
  Start("10 -\n");
  PlayerState& p = playerState;
  Play(10);
  p.statusEffects[0] = MakeEffect(1, 1);  // a round later
  Play(10);
  EXPECT_EQ(Turns(1), 3);
  EXPECT_EQ(p.heroineDefence, 1);
  EXPECT_EQ(p.defenceBonus, 1);

  Play(14);
  Play(14);
  EXPECT_EQ(p.grazeFrames, 30);  // from 0 in the fixture
  EXPECT_EQ(Turns(9), 3);

  Play(15);
  Play(15);
  EXPECT_EQ(p.attackBonus, 1);
  EXPECT_EQ(p.heroineDefence, 0);
  EXPECT_EQ(p.defenceBonus, 0);
  EXPECT_EQ(p.statusEffects.size(), 3u);
}

TEST_F(CardEffects, TheIronWallTakesThreePlaysThenRenewsOnEveryPlay) {
  Start("10 -\n");
  PlayerState& p = playerState;
  Play(16);
  Play(16);
  EXPECT_EQ(battleState.ironWallLevel, 2);
  EXPECT_EQ(p.heroineDefence, 0);
  EXPECT_TRUE(p.statusEffects.empty());
  Play(16);
  EXPECT_EQ(p.heroineDefence, 100);
  EXPECT_EQ(Turns(3), 3);
  EXPECT_EQ(battleState.ironWallLevel, 0);
  // While the wall stands, three more plays reach it again and renew it from then on.
  p.statusEffects[0] = MakeEffect(3, 1);
  Play(16);
  Play(16);
  EXPECT_EQ(Turns(3), 1);
  Play(16);
  EXPECT_EQ(Turns(3), 3);
  EXPECT_EQ(battleState.ironWallLevel, 3);
  p.statusEffects[0] = MakeEffect(3, 2);
  Play(16);
  EXPECT_EQ(Turns(3), 3);
  EXPECT_EQ(p.heroineDefence, 100);
}

TEST_F(CardEffects, SpiritCards) {
  Start("200 -\n");
  PlayerState& p = playerState;
  p.spiritRegen = 1;
  for (int i = 0; i < 5; ++i) Play(11);
  EXPECT_EQ(battleState.spiritRegenStacks, 4);
  EXPECT_DOUBLE_EQ(p.spiritRegen, 2);  // the fifth play does nothing
  p.spirit = 0.25;
  Play(7);
  EXPECT_DOUBLE_EQ(p.spirit, 5);
}

TEST_F(CardEffects, HealSkipAndDrawTwo) {
  Start("300 -\n");
  PlayerState& p = playerState;
  p.maxHp = 17;
  p.hp = 2;
  Play(8);
  EXPECT_EQ(p.hp, 7);  // 30 % of 17, truncated

  Play(9);
  EXPECT_EQ(battleState.skipEnemyPhase, 1);

  p.cardGauge = 0.5;
  p.drawPile = {3, 4, 5};
  Play(13);
  EXPECT_DOUBLE_EQ(p.cardGauge, 2.5);
  EXPECT_EQ(p.hand[0], 3);
  EXPECT_EQ(p.hand[1], 4);
  EXPECT_EQ(p.drawPile.size(), 1u);
  // With the pile used up the gauge does not move.
  p.drawPile.clear();
  Play(13);
  EXPECT_DOUBLE_EQ(p.cardGauge, 2.5);
}

TEST_F(CardEffects, TheShieldFallsInFrontOfTheHeroine) {
  Start("300 -\n");
  playerState.skillLevel = 2;
  RecomputeSkillValues();
  Play(6);
  EXPECT_EQ(battleState.shieldUp, 1);
  EXPECT_EQ(battleState.shieldHp, 20);  // 5 s + 10
  // y -285, -270, ... up to 298 (heroY - 16): 39 frames, then the 5 of the swap.
  EXPECT_EQ(kit::FrameCount(), 39 + 5);
}

TEST_F(CardEffects, TheDefenceBreakRunsToTheFirstEnemyAndTakesItsDefenceForThreeRounds) {
  // A on the target; the run, the wait and the touch.
  Start("2 -\n1 A\n400 -\n");
  battleEnemies[0].defence = battleEnemies[0].baseDefence = 3;
  battleState.target = 0;
  EXPECT_EQ(Play(12), 0);
  const BattleEnemy& e = battleEnemies[0];
  EXPECT_EQ(e.defence, 0);
  EXPECT_EQ(e.hp, 100);
  ASSERT_EQ(e.statusEffects.size(), 1u);
  EXPECT_EQ(EffectId(e.statusEffects[0]), 4);
  EXPECT_EQ(EffectTurns(e.statusEffects[0]), 3);
  EXPECT_EQ(battleState.battlePhase, 1);
  EXPECT_DOUBLE_EQ(playerState.heroY, 314);  // the trembling is over
  // She walked back from the enemy before the partner came forward: she stands in the
  // place she stepped back to (home 140 less 80), not 80 short of where her run ended.
  EXPECT_DOUBLE_EQ(playerState.heroX, 60);
  EXPECT_DOUBLE_EQ(playerState.homeX, 60);
  // The enemy's defence comes back when the three rounds are over.
  for (int round = 0; round < 3; ++round) CountDownEnemyEffects(0);
  EXPECT_EQ(e.defence, 3);
}

}  // namespace
