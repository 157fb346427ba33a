#include "field/field_enemies.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_records.h"
#include "field/field_bullets.h"
#include "field/stage_tables.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr double kGround = 400;

class FieldEnemies : public mirte_test::HeadlessTest {
 protected:
  FieldEnemies() : HeadlessTest(mirte_test::TestFolder::kEmpty, {.seed = 7}) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    fieldState.gravity = 1.5f;
    fieldState.mapWidth = 4000;
    fieldState.mapHeight = 1000;
    fieldState.fieldEnemies.reserve(16);  // Add hands out references
  }

  // An enemy of `kind` with the traits of its kind, as an area load leaves it.
  static FieldEnemy& Add(int kind, double x, double y, double speed = 1) {
    FieldEnemy e;
    e.kind = static_cast<int16_t>(kind);
    e.x = x;
    e.y = y;
    e.vx = -1;
    e.speed = speed;
    e.interval = 10;
    e.state = kEnemyActive;
    SetEnemyKindTraits(e);
    fieldState.fieldEnemies.push_back(e);
    fieldState.fieldEnemyCount = static_cast<uint8_t>(fieldState.fieldEnemies.size());
    return fieldState.fieldEnemies.back();
  }

  // One field frame of the enemies, with a flat floor at kGround standing in for the
  // map collision.
  static void Step() {
    UpdateFieldEnemies();
    for (FieldEnemy& e : fieldState.fieldEnemies) {
      e.x += e.vx;
      e.y += e.vy;
      e.airborne = e.y < kGround ? 1 : 0;
      if (e.y >= kGround) {
        e.y = kGround;
        e.vy = 0;
      }
    }
  }
};

struct SightCase {
  const char* name;
  int facing;
  double dx, dy;  // the heroine's offset from the enemy
  int32_t hidden;  // partnerAbilityTimer
  bool seen;
};

TEST_F(FieldEnemies, SeeOnlyAheadWithinTheirRanges) {
  FieldEnemy e;
  e.x = 1000;
  e.y = 400;
  e.noticeRangeX = 200;
  e.noticeRangeY = 50;
  const SightCase cases[] = {
      {"facing -x, she is ahead", 0, -150, 0, 0, true},
      {"facing -x, she is behind however close", 0, 1, 0, 0, false},
      {"facing +x, she is ahead", 1, 150, 0, 0, true},
      {"facing +x, she is behind", 1, -1, 0, 0, false},
      {"level with it is not ahead", 0, 0, 0, 0, false},
      {"just inside the reach", 0, -199.9, 0, 0, true},
      {"exactly at the reach is out", 0, -200, 0, 0, false},
      {"just inside the height", 0, -50, 49.9, 0, true},
      {"exactly at the height is out", 0, -50, -50, 0, false},
      {"partner 2 hides her", 0, -50, 0, 1, false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    e.facing = static_cast<uint8_t>(c.facing);
    EXPECT_EQ(EnemySeesHeroine(e, e.x + c.dx, e.y + c.dy, c.hidden), c.seen);
  }
}

// By kind: how far ahead and up it notices the heroine, whether gravity acts on it and
// what it does once it has noticed her.
struct KindCase {
  int kind;
  int rangeX, rangeY;
  bool flying;
  int behaviour;
};

TEST_F(FieldEnemies, EachKindNoticesWithinItsRangesAndActsByItsBehaviour) {
  const KindCase cases[] = {
      {0, 200, 50, false, 0},   {19, 200, 50, false, 0},  {1, 320, 150, true, 1},
      {2, 300, 50, true, 0},    {3, 320, 320, true, 1},   {9, 320, 320, true, 1},
      {26, 320, 320, true, 1},  {6, 320, 80, true, 1},    {7, 320, 160, true, 1},
      {8, 300, 80, false, 0},   {10, 240, 80, true, 0},   {17, 600, 400, false, 2},
      {18, 800, 80, false, 0},  {20, 800, 400, false, 2}, {22, 100, 50, false, 0},
      {25, 360, 200, true, 1},  {27, 3000, 3000, true, 1}, {28, 200, 80, false, 0},
      {31, 200, 80, false, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    for (bool inside : {true, false}) {
      fieldState.fieldEnemies.clear();
      fieldState.fieldBullets.clear();
      FieldEnemy& e = Add(c.kind, 5000, kGround, 2);
      e.vy = 0;
      double reach = inside ? 0.5 : 0;
      playerState.heroX = e.x - c.rangeX + reach;
      playerState.heroY = e.y - c.rangeY + reach;
      UpdateFieldEnemies();
      EXPECT_EQ(e.noticed, inside ? 1 : 0);
      EXPECT_DOUBLE_EQ(e.vy, c.flying ? 0 : 1.5);
      if (!inside) continue;
      if (c.behaviour == kBehaviourWalk) {
        EXPECT_EQ(e.vx, -2);  // it runs at her
        EXPECT_EQ(e.state, kEnemyActive);
      } else {
        EXPECT_EQ(e.vx, 0);  // it stands
        // A jumper resting on the ground stays open to the hammer.
        EXPECT_EQ(e.state, c.behaviour == kBehaviourJump ? kEnemyActive : kEnemyActing);
      }
    }
  }
  // Kind 32, the party ball's enemy, never notices anybody.
  FieldEnemy ball;
  ball.kind = 32;
  ball.x = 100;
  SetEnemyKindTraits(ball);
  EXPECT_FALSE(EnemySeesHeroine(ball, 99.9, 0, 0));
}

TEST_F(FieldEnemies, AlarmOnNoticeAndForgetWhenHidden) {
  FieldEnemy& walker = Add(0, 1000, kGround, 2);
  playerState.heroX = 900;
  playerState.heroY = kGround;
  Step();
  EXPECT_EQ(fieldState.fieldEnemies[0].noticed, 1);
  EXPECT_EQ(fieldState.fieldEnemies[0].reactionTimer, 2);
  EXPECT_EQ(fieldState.fieldEnemies[0].vx, -2);  // it chases her

  fieldState.partnerAbilityTimer = 1;  // partner 2 hides her
  Step();
  EXPECT_EQ(walker.noticed, 0);
  EXPECT_EQ(walker.reactionTimer, 2);
  // The mark shows for 20 frames after a change and is gone after that.
  for (int i = 0; i < 19; ++i) Step();
  EXPECT_EQ(walker.reactionTimer, 0);
}

// Frames after the alarm (frame 0) on which a standing enemy of the kind fires, and
// the bullets of each volley step, over its first volley.
struct VolleyCase {
  int kind;
  std::vector<int> frames;
  int bullets;
};

TEST_F(FieldEnemies, ShootersFireTheirVolleysOnSchedule) {
  const VolleyCase cases[] = {
      {1, {19}, 1},                  // an arc, no schedule
      {3, {19, 28, 38}, 1},          // [10, 20]: 9 and 19 frames after the first
      {6, {19, 23, 28}, 1},          // [5, 10]
      {7, {19}, 1},
      {9, {19, 26, 34, 42}, 1},      // [8, 16, 24]
      {25, {19}, 2},
      {26, {19, 28, 38, 48, 58}, 1},  // [10, 20, 30, 40]
      {27, {19, 28}, 1},             // [10]
  };
  for (const VolleyCase& c : cases) {
    SCOPED_TRACE(c.kind);
    fieldState.fieldEnemies.clear();
    fieldState.fieldBullets.clear();
    FieldEnemy& e = Add(c.kind, 1000, 300);
    e.facing = 0;
    playerState.heroX = 800;
    playerState.heroY = 300;
    std::vector<int> fired;
    size_t before = 0;
    const int interval = FieldShotPatternFor(c.kind)->interval;
    for (int frame = 0; frame < 19 + interval - 1; ++frame) {
      Step();
      size_t now = fieldState.fieldBullets.size();
      if (now != before) {
        fired.push_back(frame);
        EXPECT_EQ(now - before, static_cast<size_t>(c.bullets));
      }
      before = now;
      EXPECT_EQ(fieldState.fieldEnemies[0].vx, 0);
    }
    EXPECT_EQ(fired, c.frames);
    EXPECT_EQ(fieldState.fieldEnemies[0].state, kEnemyActing);
  }
}

TEST_F(FieldEnemies, AShooterLooksAgainAfterItsIntervalAndSoundsTheAlarmAgain) {
  FieldEnemy& e = Add(3, 1000, 300);
  playerState.heroX = 800;
  playerState.heroY = 300;
  for (int frame = 0; frame <= 19 + 59; ++frame) Step();
  // frameCounter reached the interval of 60 on this frame: it forgets her.
  EXPECT_EQ(e.noticed, 0);
  EXPECT_EQ(e.frameCounter, 0);
  Step();
  EXPECT_EQ(e.noticed, 1);
  EXPECT_EQ(e.reactionTimer, 2);
}

TEST_F(FieldEnemies, AShooterOutOfSightDoesNotShoot) {
  // It wanders and looks both ways, but she is above its notice height.
  Add(3, 1000, 300);
  playerState.heroX = 900;
  playerState.heroY = 300 - 320;
  for (int frame = 0; frame < 300; ++frame) Step();
  EXPECT_TRUE(fieldState.fieldBullets.empty());
  EXPECT_EQ(fieldState.fieldEnemies[0].noticed, 0);
}

TEST_F(FieldEnemies, AJumperLeapsAfterTheAlarmAndFiresAtTheTop) {
  for (int kind : {17, 20}) {
    SCOPED_TRACE(kind);
    fieldState.fieldEnemies.clear();
    fieldState.fieldBullets.clear();
    FieldEnemy& e = Add(kind, 1000, kGround);
    playerState.heroX = 700;
    playerState.heroY = kGround;
    int jumpFrame = -1, shotFrame = -1;
    for (int frame = 0; frame < 50; ++frame) {
      Step();
      if (jumpFrame < 0 && e.y < kGround) jumpFrame = frame;
      if (shotFrame < 0 && !fieldState.fieldBullets.empty()) shotFrame = frame;
      if (frame < 19) {
        // Resting on the ground it can be struck.
        EXPECT_EQ(e.state, kEnemyActive);
      }
    }
    EXPECT_EQ(jumpFrame, 19);
    EXPECT_EQ(shotFrame, 19 + 16);
    EXPECT_EQ(fieldState.fieldBullets.size(), static_cast<size_t>(FieldShotPatternFor(kind)->bullets));
  }
}

TEST_F(FieldEnemies, AStandingWalkerTurnsAroundEveryTenToSixtyFrames) {
  FieldEnemy& e = Add(0, 1000, kGround, 0);
  e.vx = 0;
  playerState.heroX = 5000;  // far away
  int lastTurn = -1;
  int turns = 0;
  uint8_t facing = e.facing;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    EXPECT_EQ(e.vx, 0);
    if (e.facing != facing) {
      facing = e.facing;
      EXPECT_EQ(e.turnCounter, 1);
      if (lastTurn >= 0) {
        EXPECT_GE(frame - lastTurn, 10);
        EXPECT_LE(frame - lastTurn, 60);
      }
      lastTurn = frame;
      ++turns;
    }
  }
  EXPECT_GE(turns, 10);
}

TEST_F(FieldEnemies, AWanderingWalkerStopsAndSetsOffFacingItsWay) {
  // Speed 2: each 10 to 59 frames it stops, or sets off at 2 - random(4) (2, 1, 0 or
  // -1), facing the way it walks.
  FieldEnemy& e = Add(0, 1000, kGround, 2);
  e.vx = 0;
  playerState.heroX = 5000;
  int moving = 0, stops = 0, setOffs = 0, rightward = 0, leftward = 0;
  double vx = e.vx;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    EXPECT_GE(e.vx, -1);
    EXPECT_LE(e.vx, 2);
    if (e.vx != 0) {
      ++moving;
      EXPECT_EQ(e.facing, e.vx > 0 ? 1 : 0);
      (e.vx > 0 ? rightward : leftward) += 1;
    }
    if (vx != 0 && e.vx == 0) ++stops;
    if (vx == 0 && e.vx != 0) ++setOffs;
    vx = e.vx;
  }
  // In 600 frames it decides at least ten times: it walks, stops and sets off again,
  // both ways, and spends a good part of the time on its feet.
  EXPECT_GE(setOffs, 3);
  EXPECT_GE(stops, 3);
  EXPECT_GT(rightward, 0);
  EXPECT_GT(leftward, 0);
  EXPECT_GE(moving, 100);
  EXPECT_NE(e.x, 1000);
}

TEST_F(FieldEnemies, GravityActsOnWalkersAndFlyersKeepTheirSpeedUnderTheCap) {
  FieldEnemy& walker = Add(0, 1000, 100);
  FieldEnemy& flyer = Add(3, 2000, 100);
  FieldEnemy& fast = Add(3, 3000, 100);
  playerState.heroX = 10;
  walker.vy = 0;
  flyer.vy = -5;
  fast.vy = 30;
  UpdateFieldEnemies();
  EXPECT_DOUBLE_EQ(walker.vy, 1.5);
  EXPECT_DOUBLE_EQ(flyer.vy, -5);
  EXPECT_DOUBLE_EQ(fast.vy, 20);
  walker.vy = 19.5;
  UpdateFieldEnemies();
  EXPECT_DOUBLE_EQ(walker.vy, 20);
}

TEST_F(FieldEnemies, AwayEnemiesAndRowsPastTheCountAreLeftAlone) {
  FieldEnemy& away = Add(0, 1000, 100);
  away.state = kEnemyAway;
  Add(0, 2000, 100);
  fieldState.fieldEnemyCount = 1;
  UpdateFieldEnemies();
  EXPECT_EQ(fieldState.fieldEnemies[0].vy, 0);
  EXPECT_EQ(fieldState.fieldEnemies[1].vy, 0);
  // A count larger than the list stops at the list's end.
  fieldState.fieldEnemyCount = 9;
  fieldState.fieldEnemies[0].state = kEnemyActive;
  UpdateFieldEnemies();
  EXPECT_DOUBLE_EQ(fieldState.fieldEnemies[1].vy, 1.5);
}

}  // namespace
