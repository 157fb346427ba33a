// The rules of the scripted battles that need no whole battle: free slots and
// placement, the merge, the draws of the boss turns, the damage of a boss blow, the
// spell banner and the dragon jewel's bullets, and the rows a summon reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "techniques/boss_blow.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_spells.h"
#include "techniques/boss_turns.h"

namespace {

class BossRules : public mirte_test::HeadlessTest {
 protected:
  BossRules() : HeadlessTest(mirte_test::TestFolder::kEmpty, {.frameLimit = 4000}) {}
  void Stand(std::initializer_list<int> alive) {
    battleState.enemyCount = static_cast<int>(alive.size());
    int i = 0;
    for (int a : alive) battleEnemies[i++].alive = static_cast<int16_t>(a);
  }
};

TEST_F(BossRules, ASummonFillsTheHighestFreeSlotBelowThreeAndNeverSlotThree) {
  struct Case {
    std::initializer_list<int> alive;
    int slot;
  };
  const Case cases[] = {
      {{0, 0, 0, 1}, 2}, {{0, 0, 1, 1}, 1}, {{0, 1, 1, 1}, 0},
      {{1, 0, 1, 1}, 1},  // a grimoire beaten in slot 1 is replaced before slot 0 fills
      {{1, 1, 1, 0}, -1},  // the spirits: slot 3 down, the rest standing: no free slot
      {{1, 1, 1, 1}, -1},
  };
  for (const Case& c : cases) {
    Stand(c.alive);
    EXPECT_EQ(FreeSummonSlot(), c.slot);
  }
}

TEST_F(BossRules, ASummonWithoutAFreeSlotWritesNothingAndStrikesInstead) {
  folder_.Write("Data/EnemyList.txt", "h h h h h h h h h h\n");
  Stand({1, 1, 1, 0});
  for (int i = 0; i < 4; ++i) battleEnemies[i].kind = kEnemySpirit;
  battleEnemies[3].kind = kEnemySpirit;
  battleState.actingEnemy = 0;
  const BattleEnemy before = battleEnemies[4];
  SummonSpirit();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(battleEnemies[i].alive, 1);
  EXPECT_EQ(battleEnemies[3].alive, 0);
  EXPECT_EQ(battleEnemies[4].kind, before.kind);
  EXPECT_EQ(battleEnemies[4].removed, before.removed);
}

TEST_F(BossRules, PlacementFromTheRightWithAndWithoutTheGap) {
  for (int i = 0; i < 4; ++i) battleEnemies[i].kind = static_cast<int16_t>(40 + i);  // kinds without pictures
  // Pictures of known sizes stand in for the kinds' first standing pictures.
  spriteBank.enemyA[kEnemyDoll][0] = {KitMakeImage(80, 120)};
  spriteBank.enemyA[kEnemyAlice][0] = {KitMakeImage(160, 320)};
  battleEnemies[2].kind = kEnemyDoll;
  battleEnemies[2].altitude = 1;
  battleEnemies[3].kind = kEnemyAlice;
  battleEnemies[3].altitude = 0;
  PlaceSlot(3, true);
  PlaceSlot(2, false);
  EXPECT_FLOAT_EQ(battleEnemies[3].x, 540);
  EXPECT_FLOAT_EQ(battleEnemies[3].y, 360 - 320 / 8);
  EXPECT_FLOAT_EQ(battleEnemies[2].x, 540 - (80 / 8 + 160 / 8 + 20));
  EXPECT_FLOAT_EQ(battleEnemies[2].y, 360 - 120 / 8 - 20);
  EXPECT_FLOAT_EQ(battleEnemies[2].homeX, battleEnemies[2].x);
  PlaceSlot(2, false, 0);  // the small Suika's rule leaves the gap out
  EXPECT_FLOAT_EQ(battleEnemies[2].x, 540 - (80 / 8 + 160 / 8));
  battleEnemies[2].altitude = 2;
  PlaceSlot(2, false);
  EXPECT_FLOAT_EQ(battleEnemies[2].y, 360 - 120 / 8 - 100);
}

TEST_F(BossRules, TheMergedSpiritGrowsWithTheSpiritsThatMerged) {
  struct Case {
    int n, hp, strike;
    double scale;
  };
  for (const Case& c : {Case{4, 40, 10, 0.85}, Case{2, 20, 6, 0.55}, Case{3, 30, 8, 0.7}}) {
    const MergedSpirit m = MergedSpiritOf(c.n);
    EXPECT_EQ(m.hp, c.hp);
    EXPECT_EQ(m.strikePower, c.strike);
    EXPECT_NEAR(m.scale, c.scale, 1e-9);
  }
}

TEST_F(BossRules, AReadRowMakesAFreshEnemyWhateverTheSlotHeldBefore) {
  folder_.Write("Data/EnemyList.txt",
                "h h h h h h h h h h\n" + [] {
                  std::string rows;
                  for (int k = 0; k < kEnemyGrimoire; ++k) rows += "E 1 3 1 0 0 0 0 0 0\n";
                  return rows;
                }() + "Grimoire 5 12 2 1.5 6 1 4 1 1\n");
  BattleEnemy& e = battleEnemies[1];
  e.charged = 1;
  e.noReward = 1;
  e.statusEffects = {0x0208};
  e.pose = 6;
  e.kind = kEnemyGrimoire;
  ReadEnemyRow(1);
  EXPECT_STREQ(e.name, "Grimoire");
  EXPECT_EQ(e.hp, 12);
  EXPECT_EQ(e.maxHp, 12);
  EXPECT_EQ(e.strikePower, 2);
  EXPECT_DOUBLE_EQ(e.bPower, 1.5);
  EXPECT_EQ(e.baseDefence, 1);
  EXPECT_EQ(e.charged, 0);
  EXPECT_EQ(e.noReward, 0);
  EXPECT_TRUE(e.statusEffects.empty());
  EXPECT_EQ(e.pose, 0);
  EXPECT_EQ(e.alive, 1);
  EXPECT_EQ(e.removed, 0);
  // The grimoire's spawn frames: five and three, six and four above difficulty 1.
  EXPECT_EQ(e.bSpawnFrames.size(), 5u);
  EXPECT_EQ(e.cSpawnFrames.size(), 3u);
  difficulty = 2;
  ReadEnemyRow(1);
  EXPECT_EQ(e.bSpawnFrames.size(), 6u);
  EXPECT_EQ(e.cSpawnFrames.size(), 4u);
}

TEST_F(BossRules, AlicesPartyStartsTheCountersAfreshAndKeepsTheRestOfTheBattle) {
  // After the Goliath phase: the counters start again, the heroine's side stays.
  folder_.Write("Data/EnemyList.txt", "h h h h h h h h h h\n");
  BattleState& b = battleState;
  b.target = 2;
  b.defeatedCount = 1;
  b.partnerFirst = 1;
  b.skipEnemyPhase = 1;
  b.roundCount = 6;
  b.fled = 1;
  b.battlePhase = 2;
  b.shieldUp = 1;
  b.shieldHp = 3;
  b.lost = 1;
  b.evasion = 1;
  b.blind = 1;
  b.reviveReady = 1;
  playerState.heroX = 220;
  SetUpAliceParty();
  EXPECT_EQ(b.target, 0);
  EXPECT_EQ(b.defeatedCount, 0);
  EXPECT_EQ(b.partnerFirst, 0);
  EXPECT_EQ(b.skipEnemyPhase, 0);
  EXPECT_EQ(b.roundCount, 1);
  EXPECT_EQ(b.fled, 0);
  EXPECT_EQ(b.battlePhase, 0);
  EXPECT_EQ(b.shieldUp, 0);
  EXPECT_EQ(b.shieldHp, 0);
  EXPECT_EQ(b.lost, 0);
  EXPECT_EQ(b.evasion, 1);
  EXPECT_EQ(b.blind, 1);
  EXPECT_EQ(b.reviveReady, 1);
  EXPECT_EQ(playerState.heroX, 220);
  EXPECT_EQ(b.enemyCount, 4);
  EXPECT_EQ(battleEnemies[3].kind, kEnemyAlice);
  EXPECT_EQ(battleEnemies[3].alive, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(battleEnemies[i].alive, 0) << i;
}

TEST_F(BossRules, TheMinionsBandsAreOneOffTheFieldBattlesAndAMissingAttackRedraws) {
  EXPECT_EQ(MinionBand(20000), 0);
  EXPECT_EQ(MinionBand(20001), 1);
  EXPECT_EQ(MinionBand(30000), 1);
  EXPECT_EQ(MinionBand(30001), 2);
  Stand({1});
  BattleEnemy& e = battleEnemies[0];
  e.strikePower = 0;
  e.bPower = 1;
  e.cPower = 0;
  kit::QueueRandomDraws({100, 35000, 20001});
  EXPECT_EQ(ChooseMinionAttack(0), 1);
  // A row with no power at all is refused at once instead of drawing for ever.
  e.bPower = 0;
  EXPECT_EQ(ChooseMinionAttack(0), -1);
}

TEST_F(BossRules, TheSuikaTable) {
  using A = SuikaAction;
  struct Case {
    int hp;
    A row[6];
  };
  const int32_t draws[6] = {179999, 180000, 200000, 280000, 350000, 400000};
  const Case cases[] = {
      {80, {A::kStrike, A::kSummon, A::kSummon, A::kHeal, A::kHeal, A::kChains}},
      {81, {A::kStrike, A::kStrike, A::kSummon, A::kSummon, A::kChains, A::kChains}},
      {119, {A::kStrike, A::kStrike, A::kSummon, A::kSummon, A::kChains, A::kChains}},
      {120, {A::kStrike, A::kStrike, A::kStrike, A::kStrike, A::kSummon, A::kSummon}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SuikaTableAction(c.hp, draws[i]), c.row[i]) << c.hp << " " << draws[i];
  EXPECT_EQ(SuikaTableAction(1, 500000), A::kChains);
}

TEST_F(BossRules, SuikasChainsWaitFourRoundsHerHealsStopAtThreeAndSummonsNeedAFreeSlot) {
  using A = SuikaAction;
  // The chains: first possible in round 4 (from round 0), then every fourth round.
  EXPECT_EQ(ResolveSuikaAction(A::kChains, true, 0, 3, 0), A::kStrike);
  EXPECT_EQ(ResolveSuikaAction(A::kChains, true, 0, 4, 0), A::kChains);
  EXPECT_EQ(ResolveSuikaAction(A::kChains, true, 0, 7, 4), A::kStrike);
  EXPECT_EQ(ResolveSuikaAction(A::kChains, true, 0, 8, 4), A::kChains);
  // The heal: three at most, then the chains (or a strike when they must wait).
  EXPECT_EQ(ResolveSuikaAction(A::kHeal, true, 2, 1, 0), A::kHeal);
  EXPECT_EQ(ResolveSuikaAction(A::kHeal, true, 3, 5, 0), A::kChains);
  EXPECT_EQ(ResolveSuikaAction(A::kHeal, true, 3, 2, 0), A::kStrike);
  EXPECT_EQ(ResolveSuikaAction(A::kSummon, true, 0, 1, 0), A::kSummon);
  EXPECT_EQ(ResolveSuikaAction(A::kSummon, false, 0, 1, 0), A::kStrike);
}

TEST_F(BossRules, TheDirectFormGuardAndDefence) {
  struct Case {
    int32_t reading;
    int power, defence, damage;
  };
  // A guard is open when the window's last frame reads above 0; a counter reads -1.
  for (const Case& c : {Case{0, 5, 0, 5}, Case{3, 5, 0, 4}, Case{9, 5, 1, 3}, Case{0, 1, 2, -1}, Case{-1, 5, 0, 5}}) {
    EXPECT_EQ(DirectBlowDamage(c.power, GuardValueOf(c.reading), c.defence), c.damage)
        << c.reading << " " << c.power << " " << c.defence;
  }
}

TEST_F(BossRules, TheBannerSlidesInAndStopsWithItsEndNear620) {
  EXPECT_EQ(BannerX(0, 100), 820);
  EXPECT_EQ(BannerX(5, 100), 620);
  EXPECT_EQ(BannerX(6, 100), 580);
  EXPECT_EQ(BannerX(7, 100), 540);
  EXPECT_EQ(BannerX(8, 100), 520);
  EXPECT_EQ(BannerX(59, 300), 320);
  EXPECT_EQ(BannerNameBytes("新難題「金閣寺の一枚天井」"), 26);
  EXPECT_EQ(BannerNameBytes("難題「龍の頸の玉　-五色の弾丸-」"), 30);
}

TEST_F(BossRules, TheJewelRefusesAnEmptyVolleyAndParkedBulletsHaveAnAngle) {
  EXPECT_EQ(DragonJewelBullets(0), 0);
  EXPECT_EQ(DragonJewelBullets(1), 1);
  EXPECT_EQ(DragonJewelBullets(6), 6);
  EXPECT_FLOAT_EQ(BulletAngle(0, 0), 0);
  EXPECT_FALSE(std::isnan(BulletAngle(0, 0)));
  EXPECT_NEAR(BulletAngle(-12, 0), static_cast<float>(M_PI), 1e-5);
  EXPECT_NEAR(BulletAngle(0, 5), static_cast<float>(M_PI / 2), 1e-5);
}

}  // namespace
