// Whole field battles played headless with scripted pads: one won with the hammer,
// one won with jumps, one fled.
#include <gtest/gtest.h>

#include <string>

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
  void Begin(const std::string& script, int altitude) {
    folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 20 1 1.0 1 1.0 1 0 " +
                                            std::to_string(altitude) + "\n");
    folder_.Write("Data/Stage0-1_EnemyParty.txt", "0 0 -1 -1\n");
    ResetGameRecords();
    Start({.padScript = script});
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

TEST_F(TechniqueBattles, Fled) {
  // Left held shows the second page; D runs; A is mashed.
  Begin("60 -\n1 left\n1 left+D\n" + Repeat("1 A\n1 -\n", 60) + "200 -\n", 0);
  EXPECT_EQ(RunFieldBattle(0, 0), kBattleFled);
  EXPECT_EQ(battleState.fled, 1);
  EXPECT_EQ(battleState.defeatedCount, 0);
}

}  // namespace
