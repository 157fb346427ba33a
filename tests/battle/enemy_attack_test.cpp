// The enemies' turn: the attack draw, the damage rules, the guard window of a strike,
// the graze of a shot and the per-kind steps' numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/enemy_actions.h"
#include "battle/enemy_turn.h"
#include "battle/guard_counters.h"
#include "battle/round_start.h"
#include "core/font_table.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class EnemyAttack : public mirte_test::HeadlessTest {
 protected:
  EnemyAttack() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    Start("", 7);
  }
  // Restarts with a script and a seed and sets the heroine up afresh.
  void Start(const std::string& script, uint32_t seed) {
    ResetGameRecords();
    HeadlessTest::Start({.padScript = script, .seed = seed, .frameLimit = 3000});
    gameConfig = kDefaultGameConfig;
    PlayerState& p = playerState;
    p.hp = p.maxHp = 20;
    p.heroX = p.homeX = 140;
    p.heroY = p.homeY = 314;
    p.heroVx = 8;
    p.grazeFrames = 30;
    p.drawPile = {1, 2, 3, 4, 5, 6};
    battleState.enemyCount = 1;
  }
  // A kedama standing at (280, 340).
  BattleEnemy& Kedama(int strike, double bPower, int bHits) {
    BattleEnemy& e = battleEnemies[0];
    e.kind = 0;
    e.alive = 1;
    e.hp = 3;
    e.x = e.homeX = 280;
    e.y = e.homeY = 340;
    e.strikePower = strike;
    e.bPower = bPower;
    e.bHits = static_cast<uint8_t>(bHits);
    e.bSpawnFrames = {0};
    return e;
  }
  // Kind 27 at (280, 340), its beam of three hits of `power` against her defence of 1.
  BattleEnemy& Beamer(double power) {
    BattleEnemy& e = Kedama(0, 0, 0);
    e.kind = 27;
    e.cPower = power;
    e.cHits = 3;
    playerState.heroineDefence = 1;
    battleState.actingEnemy = 0;
    return e;
  }
};

TEST_F(EnemyAttack, TheDrawKeepsToTheAttacksAnEnemyHas) {
  BattleEnemy& e = Kedama(1, 0, 0);
  for (int i = 0; i < 50; ++i) EXPECT_LT(DrawEnemyAttack(0), 20000);
  e.strikePower = 0;
  e.bPower = 1;
  for (int i = 0; i < 50; ++i) {
    const int draw = DrawEnemyAttack(0);
    EXPECT_GE(draw, 20000);
    EXPECT_LT(draw, 30000);
  }
  // A charging kind fires its C shot through the B entry when charged, and never
  // draws a C shot while uncharged.
  e.kind = 19;
  e.cPower = 1;
  for (int i = 0; i < 50; ++i) EXPECT_LT(DrawEnemyAttack(0), 30000);
  e.charged = 1;
  EXPECT_EQ(DrawEnemyAttack(0), 25000);
  // An enemy without any attack does not stall the turn.
  e = BattleEnemy{};
  EXPECT_EQ(DrawEnemyAttack(0), -1);
}

TEST_F(EnemyAttack, EachBandOfTheDrawRunsItsAttackInTheEnemyPhase) {
  // The kedama strikes for 1, shoots one B bullet of 2 and one C bullet of 4, so what
  // the heroine loses names the attack that ran. Draws of an attack it lacks are drawn
  // again.
  struct Case {
    int strike, b, c;
    std::vector<int> draws;
    int loss;
  };
  const Case cases[] = {
      {1, 2, 4, {0}, 1},         {1, 2, 4, {10000}, 1}, {1, 2, 4, {19999}, 1}, {1, 2, 4, {20000}, 2},
      {1, 2, 4, {29999}, 2},     {1, 2, 4, {30000}, 4}, {1, 2, 4, {39999}, 4},
      {1, 0, 0, {39999, 25000, 30000, 15000}, 1},  // only a strike: it always strikes
      {0, 2, 0, {0, 39999, 29999}, 2},
      {0, 0, 4, {19999, 20000, 30000}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "strike " << c.strike << ", B " << c.b << ", C " << c.c << ", last draw "
                                    << c.draws.back());
    Start("", 7);
    BattleEnemy& e = Kedama(c.strike, c.b, c.b ? 1 : 0);
    e.cPower = c.c;
    e.cHits = c.c ? 1 : 0;
    e.cSpawnFrames = {0};
    kit::QueueRandomDraws(c.draws);
    RunEnemyPhase();
    EXPECT_EQ(playerState.hp, 20 - c.loss);
    EXPECT_EQ(battleState.battlePhase, 0);
  }
}

TEST_F(EnemyAttack, StrikeAndShotDamageWithDefenceGuardAndDecoy) {
  EXPECT_EQ(StrikeDamage(3, 1, 1, false), 2);
  EXPECT_EQ(StrikeDamage(3, 1, 2, false), 1);
  EXPECT_EQ(StrikeDamage(3, 1, 2, true), 3);
  EXPECT_EQ(StrikeDamage(1, 3, 1, false), -2);  // clamped later by the damage rule
  EXPECT_DOUBLE_EQ(ShotHitDamage(1.5, 1), 0.5);
  EXPECT_DOUBLE_EQ(ShotHitDamage(1, 4), 0);
  EXPECT_TRUE(BulletTouches(100, 100, 100 + 39.9, 120, 80, 0));
  EXPECT_FALSE(BulletTouches(100, 100, 140, 100, 80, 0));
  EXPECT_TRUE(BulletTouches(100, 100, 100, 120, 0, 0));
  EXPECT_FALSE(BulletTouches(100, 100, 100, 120.5, 0, 0));
  EXPECT_FLOAT_EQ(WalkHomeVy(440, 300, 480, 340), 8);
  EXPECT_FLOAT_EQ(WalkHomeVy(480, 300, 480, 340), 0);  // at its home column: no division
}

TEST_F(EnemyAttack, TheDamageRuleGuardBadgesShieldAndGauge) {
  PlayerState& p = playerState;
  float damage = 2;
  uint8_t evaded = 0, mark = 0, shown = 0;
  int16_t reaction = 1;
  DamageHeroine(&damage, &evaded, &mark, 0, 0, &shown, &reaction);
  EXPECT_EQ(p.hp, 18);
  EXPECT_DOUBLE_EQ(p.cardGauge, 0.25);  // a hurting hit charges the gauge

  // Guarded with badge 11: one less, the Nice mark.
  SetBadgeFlag(11, 1);
  damage = 1;
  DamageHeroine(&damage, &evaded, &mark, 0, 1, &shown, &reaction);
  EXPECT_EQ(damage, 0);
  EXPECT_EQ(mark, 1);
  EXPECT_EQ(reaction, 2);
  EXPECT_EQ(p.hp, 18);
  EXPECT_DOUBLE_EQ(p.cardGauge, 0.25);

  // The shield takes the hit and falls at 0.
  battleState.shieldUp = 1;
  battleState.shieldHp = 3;
  damage = 3;
  DamageHeroine(&damage, &evaded, &mark, 1, 0, &shown, &reaction);
  EXPECT_EQ(p.hp, 18);
  EXPECT_EQ(battleState.shieldUp, 0);

  // A real damage leaves the whole part of the difference.
  damage = 0.75f;
  DamageHeroine(&damage, &evaded, &mark, 1, 0, &shown, &reaction);
  EXPECT_EQ(p.hp, 17);
}

TEST_F(EnemyAttack, AGuardPressInTheLastEightWindUpFramesGuards) {
  // The kedama walks from x 280 to 200 in 10 frames, then winds up for 28 frames.
  struct Case {
    int windUpFrame;  // of the A press; -1 none
    int hp;
  };
  const Case cases[] = {{-1, 18}, {19, 18}, {20, 19}, {27, 19}};
  for (const Case& c : cases) {
    std::string script = "1 -\n";
    if (c.windUpFrame >= 0) script = std::to_string(10 + c.windUpFrame) + " -\n1 A\n";
    Start(script + "200 -\n", 3);
    Kedama(3, 0, 0);
    playerState.heroineDefence = 1;
    battleState.actingEnemy = 0;
    EnemyStrike();
    EXPECT_EQ(playerState.hp, c.hp) << "press on wind-up frame " << c.windUpFrame;
    EXPECT_FLOAT_EQ(battleEnemies[0].x, 288);  // walked home, 8 past its place at most
    EXPECT_FLOAT_EQ(battleEnemies[0].y, 340);
  }
}

TEST_F(EnemyAttack, TheExplodingDollLeavesEvenWhenGuarded) {
  BattleEnemy& e = Kedama(2, 0, 0);
  e.kind = 10;
  battleState.actingEnemy = 0;
  EnemyStrike();
  EXPECT_EQ(e.alive, 0);
  EXPECT_EQ(e.removed, 1);
  EXPECT_EQ(battleState.defeatedCount, 1);
  EXPECT_EQ(playerState.hp, 18);
}

TEST_F(EnemyAttack, AGrazeKeepsTheShotOffAndCountsNoHits) {
  for (bool graze : {false, true}) {
    // The hop and the pose before the shot take 46 frames; A on the shot's first frame.
    Start(graze ? "46 -\n1 A\n400 -\n" : "400 -\n", 5);
    Kedama(0, 2, 1);
    battleState.actingEnemy = 0;
    EnemyBShot();
    EXPECT_EQ(playerState.hp, graze ? 20 : 18) << graze;
    EXPECT_EQ(battleState.shotBullets.size, 0);  // the shot's bullets are gone
    EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  }
}

TEST_F(EnemyAttack, AGrazeIsTakenAfterHalfAPointOfDamageButNotAfterOne) {
  // Three bullets; A comes on the frame after the first one hits. A first hit of half a
  // point still lets the graze keep the other two off (20 - 0.5 leaves 19); a first hit
  // of one point refuses it, and all three hurt.
  struct Case {
    double perHit;
    int hp;
  };
  for (const Case& c : {Case{0.5, 19}, Case{1, 17}}) {
    SCOPED_TRACE(testing::Message() << c.perHit << " a hit");
    Start("", 5);
    int pressed = 0;  // frames of A given
    HeadlessTest::Start({.seed = 5, .frameLimit = 600, .padProvider = [&pressed](int) {
                           const ShotBullets& shots = battleState.shotBullets;
                           const bool firstHit = shots.size > 0 && shots.x[0] == -51 && shots.y[0] == 500;
                           if (!firstHit || pressed > 0) return 0;
                           ++pressed;
                           return static_cast<int>(gameConfig.padA);
                         }});
    BattleEnemy& e = Kedama(0, c.perHit, 3);
    e.bSpawnFrames = {8, 10};
    battleState.actingEnemy = 0;
    EnemyBShot();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(playerState.hp, c.hp);
    EXPECT_EQ(battleState.shotBullets.size, 0);
  }
}

TEST_F(EnemyAttack, ABlindGrazeInTheDashStanceStillEndsTheShot) {
  // Blind in the dash-counter stance (card 2) against an enemy on the ground: the
  // press grazes, the dash cannot run and the graze does not hop; the shot still ends
  // once its bullets are gone, with the window open and no hit taken.
  Start("46 -\n1 A\n2000 -\n", 5);
  Kedama(0, 2, 1);
  battleState.actingEnemy = 0;
  battleState.blind = 1;
  playerState.guardStance = 1;
  EnemyBShot();
  EXPECT_EQ(KitProcessMessages(), 0) << "the shot ran until the window closed";
  EXPECT_LT(kit::FrameCount(), 400);
  EXPECT_EQ(playerState.hp, 20);
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);  // no dash
}

TEST_F(EnemyAttack, AShotWithMoreHitsThanBulletsStillEnds) {
  BattleEnemy& e = Kedama(0, 1, 3);
  e.bSpawnFrames = {2, 4, 6, 8, 10, 12};  // more releases than bullets
  e.kind = 34;  // a B entry that makes no bullets: the shot ends at once
  battleState.actingEnemy = 0;
  EnemyBShot();
  e.kind = 0;
  EnemyBShot();
  EXPECT_EQ(playerState.hp, 17);
  EXPECT_LT(kit::FrameCount(), 3000);
}

TEST_F(EnemyAttack, TheBeamHitsInThreeWindowsAndAGrazeCoversWhileItLasts) {
  struct Case {
    int pressFrame;  // -1 none
    int hp;
  };
  // Windows at beam frames 30, 50 and 70; a graze from frame 25 lasts until 54.
  const Case cases[] = {{-1, 17}, {25, 18}, {1, 17}};
  for (const Case& c : cases) {
    Start(c.pressFrame < 0 ? "300 -\n" : std::to_string(c.pressFrame) + " -\n1 A\n300 -\n", 2);
    Beamer(2);
    EnemyCShot();
    EXPECT_EQ(playerState.hp, c.hp) << c.pressFrame;
    EXPECT_EQ(battleState.shotBullets.size, 0);
  }
}

TEST_F(EnemyAttack, CardTwosDashReachesTheBeamerHoweverLateThePress) {
  // The beam's windows end at frame 90. Its power 1 against a defence of 1 leaves her
  // unhurt, so A may come in any frame; in card 2's stance it starts the dash from 140
  // to the beamer's x (540) - 50, 35 frames, and then the blow of 2 s + 4 (skill level
  // s) lands. Blind, there is no dash and the beam ends in its time.
  struct Case {
    int pressFrame;
    bool blind;
  };
  const Case cases[] = {{10, false}, {60, false}, {85, false}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A at beam frame " << c.pressFrame << (c.blind ? ", blind" : ""));
    Start(std::to_string(c.pressFrame) + " -\n1 A\n2000 -\n", 2);
    BattleEnemy& e = Beamer(1);
    e.hp = 50;
    e.x = e.homeX = 540;
    playerState.guardStance = 1;
    playerState.skillLevel = 2;
    RecomputeSkillValues();
    battleState.blind = c.blind ? 1 : 0;
    EnemyCShot();
    EXPECT_EQ(KitProcessMessages(), 0) << "the beam ended with the window open";
    EXPECT_EQ(e.hp, c.blind ? 50 : 50 - (2 * 2 + 4));
    EXPECT_EQ(playerState.hp, 20);
    EXPECT_DOUBLE_EQ(playerState.heroX, 140);
    EXPECT_EQ(battleState.shotBullets.size, 0);
  }
}

TEST_F(EnemyAttack, ThePerKindNumbers) {
  EXPECT_EQ(DashWindUpFrames(470, -16), 20);
  EXPECT_EQ(DashWindUpFrames(160, -20), 0);
  EXPECT_EQ(KickWindUpFrame(0), 0);
  EXPECT_EQ(KickWindUpFrame(11), 3);
  EXPECT_EQ(KickWindUpFrame(12), 0);
  EXPECT_EQ(KickWindUpFrame(24), 4);
  EXPECT_EQ(KickWindUpFrame(31), 5);
  float vx = 0, vy = 0;
  AimToward(12, 440, 314, 140, 314, vx, vy);
  EXPECT_FLOAT_EQ(vx, -12);
  EXPECT_FLOAT_EQ(vy, 0);
  AimToward(12, 140, 314, 140, 314, vx, vy);
  EXPECT_FLOAT_EQ(vx, 0);
  vx = 8, vy = 0;
  RotateSpeed(vx, vy, 90);
  EXPECT_NEAR(vx, 0, 1e-5);
  EXPECT_NEAR(vy, 8, 1e-5);
  StrikeRunSpeed(4, vx, vy);
  EXPECT_FLOAT_EQ(vx, -4);
  EXPECT_GE(vy, 100);  // keeps its vertical speed
  StrikeRunSpeed(33, vx, vy);
  EXPECT_FLOAT_EQ(vx, 0);
  EXPECT_FLOAT_EQ(vy, 0);
  EXPECT_EQ(EnemyActionFor(11, kStrikeStart), nullptr);
  EXPECT_EQ(EnemyActionFor(49, kBShotStart), nullptr);
  EXPECT_EQ(EnemyActionFor(120, kBShotStart), nullptr);
  EXPECT_NE(EnemyActionFor(27, kCounterStep), nullptr);
}

TEST_F(EnemyAttack, SideEffectsOfAHurtingStrike) {
  BattleEnemy& e = Kedama(1, 0, 0);
  e.kind = 18;
  playerState.money = 300;
  EXPECT_EQ(ApplyStrikeSideEffects(0), 0);
  EXPECT_EQ(playerState.money, -700);
  EXPECT_EQ(e.charged, 1);

  // Kind 16 blinds with about 30 % of its hurting strikes; a second one only resets
  // the turns.
  e.kind = 16;
  int blinded = 0;
  for (int i = 0; i < 200; ++i) blinded += ApplyStrikeSideEffects(0);
  EXPECT_GT(blinded, 35);
  EXPECT_LT(blinded, 85);
  ASSERT_EQ(playerState.statusEffects.size(), 1u);
  EXPECT_EQ(EffectId(playerState.statusEffects[0]), 5);
  EXPECT_EQ(EffectTurns(playerState.statusEffects[0]), 3);
  EXPECT_EQ(battleState.blind, 1);
}

TEST_F(EnemyAttack, AThiefThatRunsOffWithTheMoneyGivesNoReward) {
  // Its first strike hurts and steals 1000; its next turn it runs off the field. The
  // victory that follows pays neither its EXP, nor its level's money, nor the theft.
  BattleEnemy& e = Kedama(3, 0, 0);
  e.kind = 18;
  e.level = 4;
  playerState.money = 300;
  playerState.level = 5;
  playerState.expToNext = 100;
  battleState.actingEnemy = 0;
  EnemyStrike();
  ASSERT_EQ(e.charged, 1);
  ASSERT_EQ(playerState.money, -700);
  EnemyStrike();
  EXPECT_EQ(e.alive, 0);
  EXPECT_EQ(battleState.defeatedCount, 1);
  EXPECT_EQ(playerState.hp, 17);  // the one strike that hurt
  RunVictoryResults(0);
  EXPECT_EQ(KitProcessMessages(), 0) << "the victory ran until the window closed";
  EXPECT_EQ(playerState.money, -700);
  EXPECT_DOUBLE_EQ(playerState.expToNext, 100);
}

TEST_F(EnemyAttack, ADebtTheThiefLeavesIsKeptThroughASave) {
  SetNewGameValues();
  fieldState.saveSlot = 1;
  BattleEnemy& e = Kedama(1, 0, 0);
  e.kind = 18;
  playerState.money = 300;
  ApplyStrikeSideEffects(0);
  ASSERT_EQ(playerState.money, -700);
  ASSERT_TRUE(WriteSaveFile());
  ResetGameRecords();
  SetNewGameValues();
  fieldState.saveSlot = 1;
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_EQ(playerState.money, -700);
  // Thefts without end stop at the lowest money the save keeps.
  playerState.money = -2147483000;
  Kedama(1, 0, 0).kind = 18;  // a thief again (the records were reset for the load)
  ApplyStrikeSideEffects(0);
  EXPECT_EQ(playerState.money, -2147483647);
}

TEST_F(EnemyAttack, AStancePressDuringAWindUpCountersInsteadOfGuarding) {
  struct Case {
    int stance;
    bool blind;
    int enemyHp, heroineHp, stanceAfter;
    int defence = 0;
  };
  const Case cases[] = {
      {2, false, 10 - 4, 20, 2},  // the thrust: SkillValues[2] = 4
      {4, false, 10 - 8, 20, 3},  // Tendo: 8
      {3, false, 10 - 8, 20, 0},
      {2, true, 10, 17, 2},       // blind: no counter and no guard
      {2, false, 10 - 3, 20, 2, 1},  // against a defence of 1
      {4, false, 10 - 7, 20, 3, 1},
  };
  for (const Case& c : cases) {
    Start("15 -\n1 A\n600 -\n", 3);
    CreateFontTable(spriteBank);
    BattleEnemy& e = Kedama(3, 0, 0);
    e.hp = 10;
    e.defence = e.baseDefence = static_cast<int16_t>(c.defence);
    skillValues[2] = 4;
    playerState.guardStance = static_cast<uint8_t>(c.stance);
    battleState.blind = c.blind ? 1 : 0;
    battleState.actingEnemy = 0;
    battleState.battlePhase = 2;  // no command labels
    // The numbers shown over the fighters: the damage the counter deals, or the
    // strike's when no counter ran.
    std::set<std::string> shown;
    kit::WatchDrawnTexts([&shown](const kit::DrawnText& t) {
      if (!t.text.empty() && t.text.find_first_not_of("0123456789") == std::string::npos) shown.insert(t.text);
    });
    EnemyStrike();
    kit::WatchDrawnTexts(nullptr);
    const int dealt = 10 - e.hp, taken = 20 - playerState.hp;
    EXPECT_EQ(shown, std::set<std::string>{std::to_string(dealt > 0 ? dealt : taken)}) << c.stance;
    EXPECT_EQ(e.hp, c.enemyHp) << c.stance;
    EXPECT_EQ(playerState.hp, c.heroineHp) << c.stance;
    EXPECT_EQ(playerState.guardStance, c.stanceAfter) << c.stance;
    EXPECT_NEAR(e.x, e.homeX, 8) << c.stance;  // home, or at most one step past it
    EXPECT_LT(kit::FrameCount(), 600) << c.stance;
  }
}

// The thrust and the Tendo counter show their number over the enemy with no rating
// beside it, whatever it deals; the Nice picture they show is the heroine's own mark
// over her (centred 50 left of her and 120 above).
TEST_F(EnemyAttack, ACountersNumberHasNoRatingBesideItOnlyHerMarkIsNice) {
  struct Case {
    int stance;
    int defence;  // 9: the counter deals nothing
  };
  const Case cases[] = {{2, 0}, {2, 9}, {4, 0}, {4, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stance " << c.stance << ", defence " << c.defence);
    Start("15 -\n1 A\n600 -\n", 3);
    CreateFontTable(spriteBank);
    BattleEnemy& e = Kedama(3, 0, 0);
    e.hp = 10;
    e.defence = e.baseDefence = static_cast<int16_t>(c.defence);
    skillValues[2] = 4;
    playerState.guardStance = static_cast<uint8_t>(c.stance);
    battleState.actingEnemy = 0;
    battleState.battlePhase = 2;
    const int nice = KitMakeImage(20, 20);
    spriteBank.ratingPictures[0] = nice;
    int overHer = 0, elsewhere = 0;
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& d) {
      if (d.image != nice) return;
      const bool hers = std::abs((d.x0 + d.x1) / 2 - static_cast<int>(playerState.heroX - 50)) <= 1 &&
                        std::abs((d.y0 + d.y1) / 2 - static_cast<int>(playerState.heroY - 120)) <= 1;
      ++(hers ? overHer : elsewhere);
    });
    EnemyStrike();
    kit::WatchDrawnPictures(nullptr);
    EXPECT_EQ(e.hp, 10 - std::max(0, (c.stance == 2 ? 4 : 8) - c.defence));
    EXPECT_EQ(overHer, 40);
    EXPECT_EQ(elsewhere, 0) << "a rating beside the counter's number";
  }
}

TEST_F(EnemyAttack, CounterDamageAndTheTendoStance) {
  EXPECT_EQ(CounterDamage(8, 3), 5);
  EXPECT_EQ(CounterDamage(8, 9), 0);
  EXPECT_EQ(StanceAfterTendo(4), 3);
  EXPECT_EQ(StanceAfterTendo(3), 0);
}

TEST_F(EnemyAttack, TheGuardReaderOfScriptedAttacks) {
  Start("2 -\n1 A\n20 -\n", 1);
  uint8_t countered = 0;
  EXPECT_EQ(ReadCounterInput(1, &countered), 0);
  int values[14];
  for (int& v : values) {
    v = ReadCounterInput(0, &countered);
    KitFlip();
  }
  const int expected[14] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  EXPECT_EQ(countered, 0);
}

}  // namespace
