// The B and C shots chosen from the command menu: the bullet's first enemy in its
// way, the aimed bullet of badge 6, and a fan fired from the top of a hop.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "core/player_state.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_test_support.h"

namespace {

class Shots : public technique_test::TechniqueBattle {};

TEST_F(Shots, TheBBulletHitsTheFirstEnemyInItsWayUnlessItIsAimed) {
  for (int aimed : {0, 1}) {
    SCOPED_TRACE(aimed);
    // Right moves the mark onto the rear enemy, A fires.
    Start("2 -\n1 right\n1 -\n1 A\n300 -\n");
    SetBadgeFlag(6, aimed);
    playerState.bShotPower = 2;
    battleEnemies[0].defence = 1;
    FireBShot();
    EXPECT_EQ(battleState.target, 1);
    EXPECT_EQ(battleEnemies[0].hp, aimed ? 100 : 100 - 6 * (2 - 1));
    EXPECT_EQ(battleEnemies[1].hp, aimed ? 100 - 6 * 2 : 100);
    EXPECT_DOUBLE_EQ(playerState.spirit, 4);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);
    EXPECT_EQ(playerState.homeX, 60);  // the partner came forward
    EXPECT_EQ(battleState.battlePhase, 1);
  }
}

TEST_F(Shots, AFanFromTheTopOfAHopPassesOverTheGroundEnemies) {
  // A marks every enemy on frame 2; the hop's top comes 15 frames later.
  Start("2 -\n1 A\n14 -\n1 A\n400 -\n");
  playerState.cShotPower = 3;
  FireCShot();
  EXPECT_EQ(battleEnemies[0].hp, 100);
  EXPECT_EQ(battleEnemies[1].hp, 100);
  EXPECT_DOUBLE_EQ(playerState.spirit, 4);
  EXPECT_DOUBLE_EQ(playerState.heroY, 314);
  EXPECT_EQ(battleState.battlePhase, 1);
}

TEST_F(Shots, AFanFromTheGroundLineHitsTheFirstEnemy) {
  // Fired as a follow-up, from where she stands: level with the enemies.
  Start("400 -\n");
  playerState.cShotPower = 3;
  playerState.comboCount = 1;
  playerState.heroY = 314;
  FireCShot();
  // The eight bullets within 3 degrees meet the front enemy, 2.25 each (0.75 x 3);
  // the two at 5 degrees have drifted out of its box and fly on past the other.
  EXPECT_EQ(battleEnemies[0].hp, 100 - 18);
  EXPECT_EQ(battleEnemies[1].hp, 100);
}

}  // namespace
