// Damaged or crafted data files in play: stage files whose reals are not finite or
// far off the map and whose whole numbers sit at the ends of 32 bits, and an enemy
// list whose powers overflowed the damage. The game loads them, plays the area and
// fights the battle (under the sanitizers, nothing undefined may happen), and the
// numbers are held to what the game can use.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/battle_handover.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "support/headless_fixture.h"

namespace {

constexpr double kMapLimit = 16384;

class HostileData : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    ResetGameRecords();
    ResetFieldFrameStatics();
    HeadlessTest::TearDown();
  }
  void EnterMeadow(const std::string& script) {
    ResetGameRecords();
    ResetFieldFrameStatics();
    Start({.padScript = script, .seed = 5});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = 1;
    LoadStageData(0);
    playerState.heroX = 400;
    playerState.heroY = 240;
    playerState.hp = playerState.maxHp = 20;
  }
};

TEST_F(HostileData, AnAreaOfDamagedStageFilesLoadsAndPlays) {
  folder_.Write("Data/Stage0-1_Enemy.txt",
                "kind x y speed a b c d e\n"
                "0 nan inf 1e300 0 0 0 0 0\n"
                "1 1e300 -1e300 -inf 0 0 0 0 0\n"
                "0 700 270 nan 0 0 0 0 0\n"
                "2 1e-320 5e300 -1e300 0 0 0 0 0\n");
  folder_.Write("Data/Stage0-1Object.txt",
                "kind x y vx vy rangeX rangeY param id\n"
                "3 300 111 0 0 0 0 0 0\n"
                "4 2147483647 2147483647 inf nan 2147483647 -2147483648 0 0\n"
                "7 -2147483648 200 1e300 -1e300 0 0 0 2147483647\n"
                "8 2147483647 -2147483648 0 0 0 0 2 -2147483648\n");
  folder_.Write("Data/Stage0-1_Item.txt", "kind id x y flag\n0 1 nan 1e300 5\n2 3 -inf 100 6\n");
  EnterMeadow("60 right\n30 left+A\n60 right+B\n30 -\n");
  LoadAllGraphics();
  ASSERT_EQ(fieldState.fieldEnemyCount, 4);
  mirte_test::RunFrames(180, [] { RunFieldFrame(); });

  for (const FieldEnemy& enemy : fieldState.fieldEnemies) {
    EXPECT_TRUE(std::isfinite(enemy.x) && std::isfinite(enemy.y));
    EXPECT_LE(std::fabs(enemy.speed), 32);
  }
  for (const FieldItem& item : fieldState.fieldItems)
    EXPECT_TRUE(std::isfinite(item.x) && std::isfinite(item.y));
  for (const MapObject& object : fieldState.mapObjects) {
    EXPECT_LE(std::fabs(object.x), kMapLimit + 32 * 180);
    EXPECT_LE(std::fabs(object.y), kMapLimit + 32 * 180);
    EXPECT_LE(std::fabs(object.vx), 32);
    EXPECT_LE(std::fabs(object.vy), 32);
  }
}

TEST_F(HostileData, ABattleAgainstOverflowingPowersIsFoughtWithHeldPowers) {
  // Kind 0: the lowest 32-bit strike, a B shot of 40000 a hit, a C shot of 1e300.
  folder_.Write("Data/EnemyList.txt",
                "name level hp strike b bhits c chits defence altitude\n"
                "K 99999 30 -2147483648 40000 3 1e300 3 -32769 0\n");
  std::string script;
  for (int i = 0; i < 200; ++i) script += "1 A\n5 -\n";
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    EnterMeadow(script);
    Start({.padScript = script, .seed = seed});
    StartFieldBattle(0, kPlainContact);
    const BattleEnemy& enemy = battleEnemies[0];
    EXPECT_EQ(enemy.level, 99);
    EXPECT_EQ(enemy.strikePower, 0);
    EXPECT_EQ(enemy.bPower, 99);
    EXPECT_EQ(enemy.cPower, 99);
    EXPECT_EQ(enemy.baseDefence, 0);
  }
}

}  // namespace
