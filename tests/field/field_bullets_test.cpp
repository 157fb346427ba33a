#include "field/field_bullets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/field_services.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/stage_tables.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "field/stage_zero_field.h"

namespace {

class FieldBullets : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    fieldState.mapWidth = 2000;
    fieldState.mapHeight = 1000;
    playerState.hp = 10;
  }

  static FieldEnemy& Shooter(int kind, double x, double y) {
    FieldEnemy e;
    e.kind = static_cast<int16_t>(kind);
    e.x = x;
    e.y = y;
    e.state = 1;
    fieldState.fieldEnemies.assign(1, e);
    fieldState.fieldEnemyCount = 1;
    return fieldState.fieldEnemies[0];
  }

  static FieldBullet Bullet(float x, float y, float vx, float vy, int picture) {
    FieldBullet b;
    b.x = x;
    b.y = y;
    b.vx = vx;
    b.vy = vy;
    b.picture = picture;
    b.damage = 1;
    return b;
  }
};

TEST_F(FieldBullets, OnlyTheShootingKindsHaveASpawner) {
  const std::set<int> shooters = {1, 3, 6, 7, 9, 11, 12, 14, 16, 17, 19, 20, 21, 22, 24, 25, 26, 27, 29};
  for (int kind = -1; kind <= kFieldShotTableSize; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(FieldShotSpawnerFor(kind) != nullptr, shooters.count(kind) == 1);
    EXPECT_EQ(FieldShotPatternFor(kind) != nullptr, shooters.count(kind) == 1);
  }
}

TEST_F(FieldBullets, AStraightShotFliesAtTheHeroine) {
  FieldEnemy& e = Shooter(3, 100, 100);
  playerState.heroX = 130;
  playerState.heroY = 140;  // 50 away: (0.6, 0.8)
  FieldShotSpawnerFor(3)(0);
  ASSERT_EQ(fieldState.fieldBullets.size(), 1u);
  const FieldBullet& b = fieldState.fieldBullets[0];
  EXPECT_FLOAT_EQ(b.x, 100);
  EXPECT_FLOAT_EQ(b.y, 100);
  EXPECT_NEAR(b.vx, 4.8, 1e-5);
  EXPECT_NEAR(b.vy, 6.4, 1e-5);
  EXPECT_EQ(b.ax, 0);
  EXPECT_EQ(b.ay, 0);
  EXPECT_EQ(b.damage, 1);
  EXPECT_GT(b.picture, 0);
  // The volley's first call writes the later release frames.
  EXPECT_EQ(e.shotSchedule, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(e.interval, 60);
  EXPECT_EQ(e.shotIndex, 1);
  EXPECT_EQ(e.shotCount, 1);
  // A later call keeps the schedule and moves on; all bullets share one picture.
  e.shotSchedule = {99};
  FieldShotSpawnerFor(3)(0);
  EXPECT_EQ(e.shotSchedule, (std::vector<int32_t>{99}));
  EXPECT_EQ(e.shotIndex, 2);
  EXPECT_EQ(fieldState.fieldBullets[1].picture, fieldState.fieldBullets[0].picture);
}

struct FanCase {
  int kind;
  std::vector<double> degrees;
};

TEST_F(FieldBullets, FansTurnClockwiseOnTheScreen) {
  const FanCase cases[] = {{17, {15, -15}}, {22, {15, -15}}, {20, {-18, -9, 0, 9, 18}}};
  for (const FanCase& c : cases) {
    SCOPED_TRACE(c.kind);
    fieldState.fieldBullets.clear();
    Shooter(c.kind, 100, 100);
    playerState.heroX = 300;  // straight to the right
    playerState.heroY = 100;
    FieldShotSpawnerFor(c.kind)(0);
    ASSERT_EQ(fieldState.fieldBullets.size(), c.degrees.size());
    for (size_t k = 0; k < c.degrees.size(); ++k) {
      double a = c.degrees[k] * M_PI / 180;
      EXPECT_NEAR(fieldState.fieldBullets[k].vx, 10 * std::cos(a), 1e-4);
      EXPECT_NEAR(fieldState.fieldBullets[k].vy, 10 * std::sin(a), 1e-4);  // + is down
    }
    EXPECT_EQ(fieldState.fieldEnemies[0].interval, 60);
    EXPECT_TRUE(fieldState.fieldEnemies[0].shotSchedule.empty());
  }
}

TEST_F(FieldBullets, AnArcFallsThroughHerColumnHalfATimesTSquaredOff) {
  FieldEnemy& e = Shooter(1, 100, 300);
  playerState.heroX = 260;
  playerState.heroY = 300;
  FieldShotSpawnerFor(1)(0);
  ASSERT_EQ(fieldState.fieldBullets.size(), 1u);
  FieldBullet& b = fieldState.fieldBullets[0];
  EXPECT_FLOAT_EQ(b.vx, 8);
  EXPECT_FLOAT_EQ(b.vy, -2);  // t = 20: 0 / 20 - 0.5 * 0.2 * 20
  EXPECT_FLOAT_EQ(b.ay, 0.2f);
  EXPECT_EQ(e.shotIndex, 0);  // kind 1 never moves its index on
  EXPECT_EQ(e.interval, 40);
  // Move, then accelerate: at her column 20 frames later the arc is 2 pixels high.
  playerState.heroX = 5000;  // out of the way
  for (int i = 0; i < 20; ++i) UpdateFieldBullets();
  EXPECT_NEAR(b.x, 260, 1e-3);
  EXPECT_NEAR(b.y, 298, 1e-3);
}

TEST_F(FieldBullets, TheSpiderThrowsTwoArcsFromAheadOfItself) {
  Shooter(25, 500, 300);
  playerState.heroX = 250;  // to the left
  playerState.heroY = 300;
  FieldShotSpawnerFor(25)(0);
  ASSERT_EQ(fieldState.fieldBullets.size(), 2u);
  EXPECT_FLOAT_EQ(fieldState.fieldBullets[0].x, 490);
  EXPECT_FLOAT_EQ(fieldState.fieldBullets[0].vx, -6);
  EXPECT_FLOAT_EQ(fieldState.fieldBullets[1].vx, -4);
  // t = 240 / 4 = 60 for the slow one.
  EXPECT_NEAR(fieldState.fieldBullets[1].vy, -0.5 * 0.2 * 60, 1e-4);
}

TEST_F(FieldBullets, ShotsFromRightOnTheHeroineStayFinite) {
  for (int kind : {3, 1}) {
    SCOPED_TRACE(kind);
    fieldState.fieldBullets.clear();
    Shooter(kind, 300, 300);
    playerState.heroX = 300;
    playerState.heroY = 300;
    FieldShotSpawnerFor(kind)(0);
    ASSERT_EQ(fieldState.fieldBullets.size(), 1u);
    EXPECT_TRUE(std::isfinite(fieldState.fieldBullets[0].vx));
    EXPECT_TRUE(std::isfinite(fieldState.fieldBullets[0].vy));
  }
}

struct ReachCase {
  int w, h;
  float dx, dy;
  bool hit;
};

TEST_F(FieldBullets, HitBoxesComeFromThePictureSize) {
  const ReachCase cases[] = {
      {40, 20, 39.9f, 0, true},   // w - w / 4 + 10 = 40
      {40, 20, 40, 0, false},
      {40, 20, -39.9f, 29.9f, true},  // h - h / 4 + 15 = 30
      {40, 20, 0, 30, false},
      {7, 7, 15.9f, 0, true},     // 7 / 4 truncates to 1: 16
      {7, 7, 16, 0, false},
      {0, 0, 9.9f, 14.9f, true},  // a missing picture still reaches 10 by 15
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.dx << "," << c.dy);
    EXPECT_EQ(BulletTouchesHeroine(100 + c.dx, 100 + c.dy, c.w, c.h, 100, 100), c.hit);
  }
}

TEST_F(FieldBullets, AHitHurtsTurnsAndStopsTheHeroine) {
  int picture = KitMakeImage(40, 20);
  playerState.heroX = 500;
  playerState.heroY = 300;
  playerState.heroVx = 3;
  playerState.heroVy = -5;
  fieldState.facing = 1;
  fieldState.grabbedBlock = 2;
  fieldState.pushCounter = 9;
  fieldState.fieldBullets = {Bullet(520, 300, -6, 0, picture), Bullet(1500, 300, -6, 0, picture)};
  UpdateFieldBullets();
  EXPECT_EQ(playerState.hp, 9);
  EXPECT_EQ(spriteBank.hurtTimer, 1);
  EXPECT_EQ(spriteBank.hurtDamage, 1);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_EQ(playerState.heroVy, 0);
  EXPECT_EQ(fieldState.facing, 0);  // toward the right, where it came from
  EXPECT_EQ(fieldState.grabbedBlock, 0);
  EXPECT_EQ(fieldState.pushCounter, 0);
  ASSERT_EQ(fieldState.fieldBullets.size(), 1u);
  EXPECT_FLOAT_EQ(fieldState.fieldBullets[0].x, 1494);
}

TEST_F(FieldBullets, TwoBulletsInOneFrameBothHitButHpStopsAtZero) {
  int picture = KitMakeImage(40, 20);
  playerState.heroX = 500;
  playerState.heroY = 300;
  fieldState.fieldBullets = {Bullet(490, 300, 6, 0, picture), Bullet(510, 300, -6, 0, picture)};
  UpdateFieldBullets();
  EXPECT_EQ(playerState.hp, 8);
  EXPECT_TRUE(fieldState.fieldBullets.empty());

  playerState.hp = 1;
  spriteBank.hurtTimer = 0;  // the hurt of the first pair over
  fieldState.fieldBullets = {Bullet(490, 300, 6, 0, picture), Bullet(510, 300, -6, 0, picture)};
  UpdateFieldBullets();
  EXPECT_EQ(playerState.hp, 0);
  EXPECT_EQ(fieldState.facing, 0);  // the last one came from the right
}

TEST_F(FieldBullets, GraceAndHidingLetBulletsPassAndTheHurtUsesThemUpWithoutDamage) {
  int picture = KitMakeImage(40, 20);
  playerState.heroX = 10;
  playerState.heroY = 300;
  struct Case {
    const char* name;
    int32_t grace;
    int partner;
    uint8_t abilityState;
    bool hit;
    int16_t hurt = 0;     // the hurt timer of the last hit
    bool usedUp = false;  // the bullet is gone all the same
  };
  const Case cases[] = {
      {"grace time", 5, 0, 0, false},
      {"partner 2 hides her", 0, 2, 1, false},
      {"partner 2 not hiding", 0, 2, 0, true},
      {"another partner's ability", 0, 1, 1, true},
      {"still hurt by the last bullet", 0, 0, 0, false, 1, true},
      {"at the end of the hurt", 0, 0, 0, false, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playerState.hp = 10;
    spriteBank.hurtTimer = c.hurt;
    fieldState.graceTimer = c.grace;
    playerState.partnerIndex = c.partner;
    fieldState.partnerAbilityState = c.abilityState;
    fieldState.fieldBullets = {Bullet(12, 300, -6, 0, picture)};
    UpdateFieldBullets();
    EXPECT_EQ(playerState.hp, c.hit ? 9 : 10);
    if (c.usedUp) {
      EXPECT_TRUE(fieldState.fieldBullets.empty());
      EXPECT_EQ(spriteBank.hurtTimer, c.hurt);  // the hurt is not started again
    } else if (!c.hit) {
      ASSERT_EQ(fieldState.fieldBullets.size(), 1u);
      EXPECT_FLOAT_EQ(fieldState.fieldBullets[0].x, 6);
      UpdateFieldBullets();  // to 0
      UpdateFieldBullets();  // past the edge
      UpdateFieldBullets();  // removed
      EXPECT_TRUE(fieldState.fieldBullets.empty());
    }
  }
}

TEST_F(FieldBullets, BulletsLeaveAtTheMapsEdgesAndMoveThenAccelerate) {
  int picture = KitMakeImage(4, 4);
  playerState.heroX = 5000;
  fieldState.fieldBullets = {Bullet(-1, 100, 0, 0, picture), Bullet(100, -0.5f, 0, 0, picture),
                             Bullet(2001, 100, 0, 0, picture), Bullet(100, 1001, 0, 0, picture),
                             Bullet(2000, 1000, 0, 0, picture), Bullet(100, 100, 2, -3, picture)};
  fieldState.fieldBullets[5].ax = 0.5f;
  fieldState.fieldBullets[5].ay = 1;
  UpdateFieldBullets();
  ASSERT_EQ(fieldState.fieldBullets.size(), 2u);  // the map's far corner is still inside
  const FieldBullet& b = fieldState.fieldBullets[1];
  EXPECT_FLOAT_EQ(b.x, 102);
  EXPECT_FLOAT_EQ(b.y, 97);
  EXPECT_FLOAT_EQ(b.vx, 2.5f);
  EXPECT_FLOAT_EQ(b.vy, -2);
}

TEST_F(FieldBullets, ABulletOnTheMapsVeryEdgeFliesOn) {
  int picture = KitMakeImage(4, 4);
  playerState.heroX = 5000;
  fieldState.fieldBullets = {Bullet(0, 100, -4, 0, picture), Bullet(100, 0, 0, -4, picture)};
  UpdateFieldBullets();
  UpdateFieldBullets();
  EXPECT_TRUE(fieldState.fieldBullets.empty());
}

TEST_F(FieldBullets, ABulletPictureIsLoadedAgainAfterThePicturesWereFreed) {
  int first = FieldBulletPicture("Onmyoudama-BBullet.png");
  EXPECT_EQ(FieldBulletPicture("Onmyoudama-BBullet.png"), first);
  KitDeleteAllImages();
  int second = FieldBulletPicture("Onmyoudama-BBullet.png");
  EXPECT_NE(second, first);
  EXPECT_EQ(KitGetImageSize(second, nullptr, nullptr), 0);
}

// Stage 0 played from the field: the heroine on the ground near its shooters.
class FieldShotsOfStageZero : public StageZeroField {
 protected:
  // The heroine at (x, y) in `area` of stage 0, her HP full; `pads` gives the pad of
  // each frame.
  void InArea(int area, double x, double y, std::function<int(int)> pads) {
    EnterArea(area, std::move(pads));
    playerState.heroX = x;
    playerState.heroY = y;
    playerState.hp = playerState.maxHp = 10;
  }
  // Enemy `index` of the area made a shooter of `kind` at (x, y), facing left.
  static void PutShooter(size_t index, int kind, double x, double y) {
    ASSERT_LT(index, fieldState.fieldEnemies.size());
    FieldEnemy& e = fieldState.fieldEnemies[index];
    e.kind = static_cast<int16_t>(kind);
    SetEnemyKindTraits(e);
    e.x = x;
    e.y = y;
    e.facing = 0;
  }
};

constexpr int kRocks = 4, kMeadow = 1;
constexpr int kHurtFrames = 30;  // a hit holds her still this long

TEST_F(FieldShotsOfStageZero, EachHitHoldsHerOnlyWhileSheIsHurtAndThenSheCanWalkOff) {
  // She stands still beside a yin-yang orb over the rocks, whose volleys fire three
  // shots ten frames apart: each hit comes only once the hurt of the one before has ended, and
  // every hit costs one hit point.
  std::vector<int> hits;
  InArea(kRocks, 1000, 470, [](int) { return 0; });
  PutShooter(1, 3, 1100, 380);
  mirte_test::RunFrames(300, [&hits] {
    const int hp = playerState.hp;
    RunFieldFrame();
    if (playerState.hp == hp) return;
    hits.push_back(kit::FrameCount());
    EXPECT_EQ(hp - playerState.hp, 1) << "at frame " << kit::FrameCount();
  });
  ASSERT_GE(hits.size(), 3u) << "the orb's shots did not reach her";
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], kHurtFrames) << "hit " << i;

  // In the meadow she walks off to the left from her first hit on, jumping now and then:
  // she gets away from a pixie at (2000, 220), a little above her, with HP to spare. The run ends once she is
  // well out of its sight.
  int firstHit = -1;
  InArea(kMeadow, 1820, 296, [&firstHit](int frame) {
    if (firstHit >= 0 && playerState.heroX < 1550) kit::RequestClose();
    if (firstHit < 0 || frame <= firstHit) return 0;
    return frame % 24 < 12 ? 2 | 16 : 2;  // Left, and a full jump now and then
  });
  PutShooter(1, 1, 2000, 220);
  mirte_test::RunFrames(600, [&firstHit] {
    const int hp = playerState.hp;
    RunFieldFrame();
    if (playerState.hp < hp && firstHit < 0) firstHit = kit::FrameCount();
  });
  ASSERT_GE(firstHit, 0);
  EXPECT_LT(playerState.heroX, 1550);
  EXPECT_GE(playerState.hp, 7);
}

// 600 frames standing still in the meadow (stage 0 area 1) beside a shooter of `kind`
// 160 pixels to her right and a little above her, facing her: the frames she is free
// to move (not hurt) and the HP she loses.
struct BesideAShooter {
  int freeFrames = 0;
  int hpLost = 0;
  int hits = 0;
};

TEST_F(FieldShotsOfStageZero, BesideAFastShooterABulletMeetingHerHurtIsUsedUpWithoutHarm) {
  for (int kind : {3, 9}) {
    SCOPED_TRACE(kind);
    InArea(kMeadow, 400, 216, [](int) { return 0; });
    playerState.hp = playerState.maxHp = 100;
    ASSERT_FALSE(fieldState.fieldEnemies.empty());
    fieldState.fieldEnemies.resize(1);
    fieldState.fieldEnemyCount = 1;
    FieldEnemy& e = fieldState.fieldEnemies[0];
    e.kind = static_cast<int16_t>(kind);
    SetEnemyKindTraits(e);
    e.x = 560;
    e.y = 190;
    e.vx = e.vy = 0;
    e.facing = 0;
    BesideAShooter seen;
    mirte_test::RunFrames(600, [&seen] {
      const int hp = playerState.hp;
      const int hurt = spriteBank.hurtTimer;
      RunFieldFrame();
      if (spriteBank.hurtTimer == 0) ++seen.freeFrames;
      seen.hpLost += hp - playerState.hp;
      if (hp != playerState.hp) {
        ++seen.hits;
        EXPECT_EQ(hurt, 0) << "a hit while she was still hurt, at frame " << kit::FrameCount();
      }
    });
    // Each hit holds her still while she is hurt; the bullets of the same volley that
    // reach her meanwhile are spent on it. She stays free more than half the time (a
    // bullet kept for the hurt's end held her 420 of the 600 frames and doubled the HP
    // she lost).
    EXPECT_GT(seen.hits, 0) << "the shooter never reached her";
    EXPECT_GE(seen.freeFrames, 300) << seen.hits << " hits";
    EXPECT_LE(seen.hpLost, 10);
  }
}

}  // namespace
