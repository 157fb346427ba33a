// Whole field battles played headless with scripted pads: one won with the hammer,
// one won with jumps, one fled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class TechniqueBattles : public mirte_test::HeadlessTest {
 protected:
  // Two enemies of kind 0 with 20 HP and no defence at `altitude`, in stage 0 area 1.
  void Begin(const std::string& script, int altitude, std::function<void(int)> watch = {}) {
    Begin({.padScript = script, .watch = std::move(watch)}, altitude);
  }
  // The same with the kit's options given whole (a pad provider, for one).
  void Begin(mirte_test::HeadlessOptions options, int altitude, int hp = 20, const char* party = "0 0 -1 -1") {
    WriteEnemies(altitude, hp);
    folder_.Write("Data/Stage0-1_EnemyParty.txt", std::string(party) + "\n");
    ResetGameRecords();
    Start(std::move(options));
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = 1;
    // Only the sizes of the characters matter here: loading every picture of the
    // game folder would take most of the test's time.
    spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
    spriteBank.partnerLists[0][0] = {KitMakeImage(40, 160)};
    playerState.hp = playerState.maxHp = 50;
  }
  void WriteEnemies(int altitude, int hp) {
    folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 " +
                                            std::to_string(hp) + " 1 1.0 1 1.0 1 0 " + std::to_string(altitude) + "\n");
  }
  static void Equip(std::initializer_list<int> ids) {
    for (int id : ids) {
      Badge badge;
      badge.id = id;
      badge.equipped = 1;
      playerState.badges.push_back(badge);
    }
  }
  void ExpectWon(uint8_t result) {
    EXPECT_EQ(result, kBattleWon);
    EXPECT_EQ(battleState.enemyCount, 2);
    EXPECT_EQ(battleState.defeatedCount, 2);
    EXPECT_EQ(battleState.lost, 0);
  }
};

TEST_F(TechniqueBattles, WonWithTheHammer) {
  // A every other frame: the command, the target, the meter, the partner's attack.
  Begin("40 -\n" + Repeat("1 A\n1 -\n", 1500), 0);
  playerState.hammerPower = 200;
  ExpectWon(RunFieldBattle(0, 0));
}

TEST_F(TechniqueBattles, WonWithJumps) {
  // High in the air the enemies are out of the hammer's reach; B opens the jump, A
  // picks the enemy and stomps.
  Begin("40 -\n" + Repeat("1 B\n1 -\n" + Repeat("1 A\n1 -\n", 3), 400), 2);
  Badge jump;
  jump.id = 29;
  jump.equipped = 1;
  playerState.badges.push_back(jump);
  playerState.superBoots = 30;
  ExpectWon(RunFieldBattle(0, 0));
  EXPECT_EQ(playerState.jumpMenuUnlocked, 1);
}

TEST_F(TechniqueBattles, WithBadge25OnlyAJumpWithACostGivesHalfASpiritBack) {
  // The jump badge, badge 1's power jump row and badge 25; spirit 5 of 5. The plain
  // jump costs nothing and gives nothing back; the power jump costs 1.5, 1 with the badge.
  struct Case {
    const char* row;
    const char* choose;  // the menu rows passed over
    double after;
  };
  const Case cases[] = {{"plain jump", "", 5.0}, {"power jump", "1 down\n3 -\n", 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    double highest = 0, atPartnersTurn = -1;
    Begin("40 -\n1 B\n5 -\n" + std::string(c.choose) + Repeat("1 A\n3 -\n", 4) + "300 -\n", 2, [&](int) {
      highest = std::max(highest, playerState.spirit);
      if (atPartnersTurn < 0 && battleState.battlePhase == 1) atPartnersTurn = playerState.spirit;
    });
    Equip({29, 1, 25});
    playerState.superBoots = 30;
    RunFieldBattle(0, 0);
    EXPECT_EQ(playerState.jumpTechniques.count, 1);
    EXPECT_DOUBLE_EQ(atPartnersTurn, c.after);
    EXPECT_LE(highest, playerState.maxSpirit);
  }
}

TEST_F(TechniqueBattles, TheGuardOfABattleWonInItsRoundIsNotTakenFromTheNextBattle) {
  // Badge 28: defence 1 in every battle. In the first battle she guards and the
  // partner's blow wins before any round start; the second battle starts fresh: its
  // first round start takes nothing, and the second round begins with defence 1.
  int battle = 1;
  int16_t atSecondRound = -99;
  int8_t firstRoundGuard = -1;
  auto pad = [&](int frame) {
    if (battle == 1 && playerState.guardCommandUsed) firstRoundGuard = 1;
    if (battle == 2 && atSecondRound == -99 && battleState.roundCount == 2) atSecondRound = playerState.heroineDefence;
    if (frame < 40) return 0;
    const int a = gameConfig.padA, c = gameConfig.padC;
    if (battle == 1 && battleState.battlePhase == 0) return frame % 2 ? 2 | c : 2;  // Left held, C: guard
    return frame % 2 ? a : 0;
  };
  Begin({.frameLimit = 8000, .padProvider = pad}, 0, 1, "0 -1 -1 -1");
  Equip({28});
  EXPECT_EQ(RunFieldBattle(0, 0), kBattleWon);
  EXPECT_EQ(battleState.roundCount, 1) << "the first battle was to end in its first round";
  EXPECT_EQ(firstRoundGuard, 1) << "she did not guard in it";
  // The battle's end takes the guard back: the field keeps the badge's defence alone.
  EXPECT_EQ(playerState.guardCommandUsed, 0);
  EXPECT_EQ(playerState.heroineDefence, 1);
  battle = 2;
  WriteEnemies(0, 100);
  RunFieldBattle(0, 0);
  EXPECT_EQ(atSecondRound, 1);
}

TEST_F(TechniqueBattles, BadgeSixteenHealsATenthOfMaxHpAndOneSpiritAtTheVictory) {
  // The heal comes once the last enemy is down and before the results (which, with no
  // level gained, change neither); a tenth is whole, and neither passes its maximum
  // (5 spirit).
  struct Case {
    bool badge;
    int maxHp, hp;
    double spirit;
    int hpAfter;
    double spiritAfter;
  };
  const Case cases[] = {{true, 50, 20, 2, 25, 3},    {true, 59, 20, 2, 25, 3},   {true, 120, 20, 4.5, 32, 5},
                        {true, 50, 48, 5, 50, 5},    {false, 50, 20, 2, 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "badge " << c.badge << ", HP " << c.hp << " of " << c.maxHp << ", spirit "
                                    << c.spirit);
    int hpBefore = -1;
    double spiritBefore = -1;
    // One kedama, felled by her first hammer.
    Begin({.padScript = "40 -\n" + Repeat("1 A\n1 -\n", 1500), .watch = [&](int) {
             if (battleState.underway && battleState.defeatedCount < battleState.enemyCount) {
               hpBefore = playerState.hp;
               spiritBefore = playerState.spirit;
             }
           }},
          0, 20, "0 -1 -1 -1");
    if (c.badge) Equip({16});
    playerState.hammerPower = 200;
    playerState.maxHp = c.maxHp;
    playerState.hp = c.hp;
    playerState.spirit = c.spirit;
    playerState.expToNext = 1000;
    EXPECT_EQ(RunFieldBattle(0, 0), kBattleWon);
    // She won before the kedama's turn: she still had what she came with.
    ASSERT_EQ(hpBefore, c.hp);
    ASSERT_DOUBLE_EQ(spiritBefore, c.spirit);
    EXPECT_EQ(playerState.hp, c.hpAfter);
    EXPECT_DOUBLE_EQ(playerState.spirit, c.spiritAfter);
  }
}

TEST_F(TechniqueBattles, Fled) {
  // Left held shows the second page; D runs; A is mashed.
  Begin("60 -\n1 left\n1 left+D\n" + Repeat("1 A\n1 -\n", 60) + "200 -\n", 0);
  EXPECT_EQ(RunFieldBattle(0, 0), kBattleFled);
  EXPECT_EQ(battleState.fled, 1);
  EXPECT_EQ(battleState.defeatedCount, 0);
}

}  // namespace
