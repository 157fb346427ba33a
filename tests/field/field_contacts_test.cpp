// How a field battle begins: plain contact, the hammer, the doll, the thrown hammer
// and the drop, each through a whole field frame; and a run through a stage-0 area
// of the stand-in game where the heroine meets its enemies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "field/battle_handover.h"
#include "field/field_enemies.h"
#include "field/field_input.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "field_test_area.h"

namespace {

using field_test::kStandingY;

// An enemy of kind 0 whose first picture is 160 x 160: half extents 20 x 20 in the field.
class FieldContacts : public field_test::FieldArea {
 protected:
  // A fresh area with the pictures that size the enemy, the doll and the hammer.
  void StartArea() {
    Start("1 -\n");
    ResetFieldBattleLog();
    spriteBank.enemyA[0][0] = {KitMakeImage(160, 160)};
    spriteBank.partnerLists[1][0] = {KitMakeImage(80, 80)};
    spriteBank.thrownHammerPicture = KitMakeImage(80, 80);
  }
  void TearDown() override {
    ResetFieldBattleLog();
    FieldArea::TearDown();
  }

  // A standing enemy that does not wander.
  static FieldEnemy& PlaceEnemy(double x, double y) {
    FieldEnemy e;
    e.x = x;
    e.y = y;
    e.state = kEnemyActive;
    e.interval = 1000;
    e.noticeRangeX = 200;
    e.noticeRangeY = 50;
    fieldState.fieldEnemies = {e};
    fieldState.fieldEnemyCount = 1;
    return fieldState.fieldEnemies[0];
  }
};

struct ContactCase {
  const char* name;
  std::function<void()> setUp;
  int firstStrike;  // -1: no battle
};

TEST_F(FieldContacts, HowTheBattleBeganByTheWayTheEnemyWasReached) {
  const double heroX = 500;
  const ContactCase cases[] = {
      {"touching it", [&] { PlaceEnemy(heroX + 30, 375); }, kPlainContact},
      {"just out of touch", [&] { PlaceEnemy(heroX + 36, 375); }, -1},
      {"touching it in grace time",
       [&] {
         PlaceEnemy(heroX + 30, 375);
         fieldState.graceTimer = 5;
       },
       -1},
      {"the hammer's swing",
       [&] {
         PlaceEnemy(heroX + 60, kStandingY + 20);
         playerState.heroAction = kHammerSwing;
         fieldState.actionTimer = 8;
       },
       kHammerStrike},
      {"a drop from above",
       [&] {
         PlaceEnemy(heroX, 375);
         playerState.heroY = 315;
         playerState.heroAction = kDropAttack;
         fieldState.actionTimer = 12;
       },
       kDropStrike},
      {"the thrown hammer",
       [&] {
         PlaceEnemy(heroX + 200, 375);
         fieldState.shotAlive = 1;
         fieldState.shotFacing = 0;
         fieldState.shotX = heroX + 170;
         fieldState.shotY = kStandingY;
         fieldState.shotVx = 10;
       },
       kThrownHammerStrike},
      {"the doll",
       [&] {
         PlaceEnemy(heroX + 200, 375);
         playerState.partnerIndex = 1;
         fieldState.partnerAbilityState = 1;
         fieldState.partnerX = heroX + 175;
         fieldState.partnerY = 370;
         fieldState.partnerVx = 4;
       },
       kDollStrike},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartArea();
    c.setUp();
    RunFieldFrame();
    if (c.firstStrike < 0) {
      EXPECT_EQ(fieldBattleLog.count, 0);
    } else {
      EXPECT_EQ(fieldBattleLog.count, 1);
      EXPECT_EQ(fieldBattleLog.index, 0);
      EXPECT_EQ(fieldBattleLog.firstStrike, c.firstStrike);
    }
  }
}

// Stage0-1 of the stand-in game: a walker at x 700 and a shooter of arcs at x 2000.
class StageZeroRun : public mirte_test::HeadlessTest {
 protected:
  void LoadMeadow(const std::string& script, double heroX, double heroY) {
    ResetGameRecords();
    ResetFieldBattleLog();
    Start({.padScript = script});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = 1;
    fieldState.storyFlags[121] = 1;  // the peach coin at x 1200 taken: no banner stops the run
    LoadStageData(0);
    LoadAllGraphics();
    ASSERT_EQ(fieldState.fieldEnemyCount, 2);
    ASSERT_EQ(fieldState.fieldEnemies[0].kind, 0);
    ASSERT_EQ(fieldState.fieldEnemies[1].kind, 1);
    playerState.heroX = heroX;
    playerState.heroY = heroY;
    playerState.hp = 20;
  }
};

TEST_F(StageZeroRun, TheWalkerNoticesTheHeroineAndHerTouchStartsItsBattle) {
  // She lands on the walker's ground 70 pixels in front of it and waits.
  LoadMeadow("200 -\n", 630, 240);
  bool noticed = false;
  mirte_test::RunFrames(200, [&] {
    if (fieldBattleLog.count == 0) {
      RunFieldFrame();
      noticed = noticed || fieldState.fieldEnemies[0].noticed;
    }
  });
  EXPECT_TRUE(noticed);
  EXPECT_EQ(fieldBattleLog.count, 1);
  EXPECT_EQ(fieldBattleLog.index, 0);
  EXPECT_EQ(fieldBattleLog.firstStrike, kPlainContact);
}

TEST_F(StageZeroRun, TheShooterHitsAHeroineStandingInItsView) {
  LoadMeadow("120 -\n", 1850, 290);
  fieldState.fieldEnemies[1].y = 220;  // lowered into her sight, facing her
  fieldState.fieldEnemies[1].facing = 0;
  mirte_test::RunFrames(120, [] { RunFieldFrame(); });
  EXPECT_EQ(fieldBattleLog.count, 0);
  EXPECT_TRUE(fieldState.fieldEnemies[1].noticed || fieldState.fieldEnemies[1].reactionTimer > 0);
  EXPECT_LT(playerState.hp, 20);
  EXPECT_GT(playerState.hp, 0);
}

}  // namespace
