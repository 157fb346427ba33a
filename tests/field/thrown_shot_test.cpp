#include "field/thrown_shot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "field/battle_handover.h"
#include "field/collision_grid.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// A 2000 x 600 map, ground from row 400 down and a wall over x 900 to 919. The
// heroine stands at (500, 350); enemies of kind 0 are 40 x 40 in the field (half
// extents 20 x 20).
class ThrownShot : public mirte_test::HeadlessTest {
 protected:
  ThrownShot() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    AllocateCollisionGrid(2000, 600);
    FillMapBox(1000, 500, 1000, 100, 1);
    FillMapBox(910, 200, 10, 200, 1);
    spriteBank.thrownHammerPicture = KitMakeImage(80, 80);
    spriteBank.partnerLists[1][0] = {KitMakeImage(80, 80)};
    spriteBank.enemyA[0][0] = {KitMakeImage(160, 160)};
    playerState.heroX = 500;
    playerState.heroY = 350;
    fieldState.gravity = 1.5f;
  }

  static void Throw(int facing) {
    FieldState& f = fieldState;
    f.facing = static_cast<uint8_t>(facing);
    f.shotAlive = 1;
    f.shotFacing = f.facing;
    f.shotX = playerState.heroX + (facing == 0 ? 20 : -20);
    f.shotVx = facing == 0 ? 20 : -20;
    f.shotY = playerState.heroY;
    f.shotVy = 0;
    f.shotAngle = 0;
  }

  // Runs the shot until it is caught; returns the frames it flew and its farthest x.
  static int Fly(double& farthest) {
    int frames = 0;
    farthest = fieldState.shotX;
    while (fieldState.shotAlive && frames < 200) {
      UpdateThrownShot();
      ++frames;
      if (std::fabs(fieldState.shotX - playerState.heroX) > std::fabs(farthest - playerState.heroX))
        farthest = fieldState.shotX;
    }
    return frames;
  }

  static void AddEnemy(double x, double y, int16_t state = 1) {
    FieldEnemy e;
    e.x = x;
    e.y = y;
    e.state = state;
    fieldState.fieldEnemies.push_back(e);
    fieldState.fieldEnemyCount = static_cast<uint8_t>(fieldState.fieldEnemies.size());
  }

  mirte_test::TempFolder folder_;
};

TEST_F(ThrownShot, FliesOutTwentyFramesAndHomesBackToHer) {
  for (int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    if (facing == 1) playerState.heroX = 800;
    Throw(facing);
    double farthest = 0;
    int frames = Fly(farthest);
    // Out: 20 + 19 + ... + 1 = 210 beyond the release 20 ahead; back one faster a frame.
    EXPECT_NEAR(std::fabs(farthest - playerState.heroX), 230, 1e-9);
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(fieldState.shotX, playerState.heroX);
    EXPECT_EQ(fieldState.shotY, playerState.heroY);
    EXPECT_NEAR(fieldState.shotAngle, 42 * M_PI / 6, 1e-9);
  }
}

TEST_F(ThrownShot, AShotAgainstANearbyWallComesBackAtOnce) {
  playerState.heroX = 860;  // the wall starts 40 ahead
  Throw(0);
  UpdateThrownShot();
  EXPECT_EQ(fieldState.shotX, 880);  // stopped short of the wall
  EXPECT_EQ(fieldState.shotVx, -1);
  double farthest = 0;
  Fly(farthest);
  EXPECT_EQ(farthest, 880);
  EXPECT_EQ(fieldState.shotAlive, 0);
}

TEST_F(ThrownShot, ItCarriesAPickUpBackToTheHeroine) {
  FieldItem item;
  item.x = 650;
  item.y = 360;
  fieldState.fieldItems = {item};
  Throw(0);
  double farthest = 0;
  Fly(farthest);
  EXPECT_EQ(fieldState.fieldItems[0].x, playerState.heroX);
  EXPECT_EQ(fieldState.fieldItems[0].y, playerState.heroY);
}

// How far from the shot's path an enemy can stand and still be struck: half extents
// 20 plus the hammer's reach of 20.
struct StrikeCase {
  const char* name;
  double dy;
  int16_t state;
  int32_t grace;
  bool struck;
};

TEST_F(ThrownShot, AnEnemyItReachesStartsABattleWithFirstStrike3) {
  const StrikeCase cases[] = {
      {"on its path", 0, 1, 0, true},
      {"just inside the reach", 39, 1, 0, true},
      {"at the reach", 40, 1, 0, false},
      {"shooting at her", 0, 3, 0, true},
      {"away", 0, 0, 0, false},
      {"during grace time", 0, 1, 10, false},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldBattleLog();
    fieldState.fieldEnemies.clear();
    AddEnemy(700, playerState.heroY + c.dy, c.state);
    fieldState.graceTimer = c.grace;
    Throw(0);
    double farthest = 0;
    Fly(farthest);
    if (c.struck) {
      EXPECT_EQ(fieldBattleLog.count, 1);
      EXPECT_EQ(fieldBattleLog.index, 0);
      EXPECT_EQ(fieldBattleLog.firstStrike, kThrownHammerStrike);
    } else {
      EXPECT_EQ(fieldBattleLog.count, 0);
    }
  }
}

TEST_F(ThrownShot, TheDollSetsOffFromTheHeroine) {
  fieldState.facing = 1;
  LaunchDoll();
  EXPECT_EQ(fieldState.partnerX, 500);
  EXPECT_EQ(fieldState.partnerY, 363);
  EXPECT_EQ(fieldState.partnerVx, -4);
  EXPECT_EQ(fieldState.partnerVy, 0);
  EXPECT_EQ(fieldState.partnerFacing, 1);
  EXPECT_EQ(fieldState.partnerAbilityState, 1);
}

TEST_F(ThrownShot, TheDollBurstsAtAWallAndDropsBackOntoHer) {
  playerState.partnerIndex = 1;
  playerState.heroX = 892;  // the doll's box reaches the wall at 900 on its first step
  fieldState.scrollX = 500;
  fieldState.facing = 0;
  LaunchDoll();
  StepDollFlight();  // the wall is right ahead
  EXPECT_EQ(fieldState.partnerAbilityState, 2);
  EXPECT_EQ(fieldState.partnerVy, -12);
  EXPECT_EQ(fieldState.splashX, 892);
  EXPECT_EQ(fieldState.splashY, 363);

  int frames = 0;
  bool turned = false;
  while (fieldState.partnerAbilityState == 2 && frames < 500) {
    StepDollReturn();
    ++frames;
    if (fieldState.partnerVy > 0) turned = true;
  }
  EXPECT_TRUE(turned);
  EXPECT_EQ(fieldState.partnerAbilityState, 0);
  EXPECT_EQ(fieldState.partnerVy, 0);
  EXPECT_EQ(fieldState.partnerX, playerState.heroX);
  EXPECT_GT(fieldState.partnerY, playerState.heroY + 13);
  // Up 12 a frame past 640 above her (55 frames), then down to her (56 more).
  EXPECT_EQ(frames, 111);
}

TEST_F(ThrownShot, TheDollBurstsWhenItLeavesTheWindow) {
  playerState.partnerIndex = 1;
  fieldState.scrollX = 0;
  playerState.heroX = 638;
  fieldState.facing = 0;
  LaunchDoll();
  int frames = 0;
  while (fieldState.partnerAbilityState == 1 && frames < 50) {
    StepDollFlight();
    ++frames;
  }
  EXPECT_EQ(fieldState.partnerAbilityState, 2);
  EXPECT_GT(fieldState.partnerX, 640);
  EXPECT_LE(frames, 2);
}

// Rolling along the ground, the doll runs into a blast rock standing on it and blows
// it up (it does not burst as at a wall and leave the rock standing).
TEST_F(ThrownShot, TheDollRollingIntoAGroundedBlastRockBlowsItUp) {
  playerState.partnerIndex = 1;
  fieldState.scrollX = 0;
  fieldState.facing = 0;
  MapObject rock;
  rock.kind = kBlastRock;
  rock.x = 620;
  rock.y = 380;
  rock.halfWidth = 20;
  rock.halfHeight = 20;
  rock.id = 7;
  fieldState.mapObjects = {rock};
  FillMapBox(620, 380, 20, 20, 1);  // standing on the ground at row 400
  LaunchDoll();
  bool rolled = false;
  for (int i = 0; i < 60 && fieldState.partnerAbilityState == 1; ++i) {
    StepDollFlight();
    if (fieldState.partnerY >= 390) rolled = true;
  }
  EXPECT_TRUE(rolled) << "the doll never came down to the ground";
  EXPECT_EQ(fieldState.partnerAbilityState, 2);
  EXPECT_TRUE(fieldState.mapObjects.empty()) << "the rock still stands";
  EXPECT_EQ(fieldState.objectFlags[7], 1);
  EXPECT_EQ(IsMapCellSolid(620, 380), 0);
}

TEST_F(ThrownShot, TheDollStrikesAnEnemyWithFirstStrike2) {
  playerState.partnerIndex = 1;
  fieldState.facing = 0;
  AddEnemy(560, 363);
  LaunchDoll();
  for (int i = 0; i < 20 && fieldBattleLog.count == 0; ++i) StepDollFlight();
  EXPECT_EQ(fieldBattleLog.count, 1);
  EXPECT_EQ(fieldBattleLog.firstStrike, kDollStrike);
  // The battle ended the flight: the doll is back with the heroine.
  EXPECT_EQ(fieldState.partnerAbilityState, 0);
}

TEST_F(ThrownShot, ReachIsStrictOnBothAxes) {
  EXPECT_TRUE(ReachesEnemy(100, 100, 129.9, 70.1, 20, 20, kDollReach));
  EXPECT_FALSE(ReachesEnemy(100, 100, 130, 100, 20, 20, kDollReach));
  EXPECT_FALSE(ReachesEnemy(100, 100, 100, 140, 20, 20, kThrownHammerReach));
}

}  // namespace
