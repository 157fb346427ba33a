// The heroine, partner, enemy and character layers: which picture shows, where, how
// a turn squashes it, and what each layer counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "drawing_test_support.h"
#include "field/field_drawing.h"

namespace {

using namespace drawing_test;

// Colours told apart after 5-6-5 packing, one per picture of a list.
Rgb Shade(int k) { return {40 + 8 * (k % 25), 8 * (k / 25) + 16, 100}; }

// A list of n solid 40 x 40 pictures (10 x 10 on screen), picture k in Shade(base + k).
PictureList ShadedList(int n, int base = 0) {
  PictureList list;
  for (int k = 0; k < n; ++k) list.push_back(Solid(40, 40, Shade(base + k)));
  return list;
}

// The picture of a list shown at screen (x, y), or -1.
int ShownOf(int x, int y, int n, int base = 0) {
  for (int k = 0; k < n; ++k)
    if (Shows(x, y, Shade(base + k))) return k;
  return -1;
}

TEST(TurnSquash, RestMirrorsAndTheTurnPassesThroughZeroWidth) {
  struct Case {
    int facing, t;
    double f;
  };
  const Case cases[] = {
      {0, 0, 1.0},  {1, 0, -1.0},                      // at rest
      {1, 1, 0.8},  {1, 5, 0.0},  {1, 10, -1.0},       // turning left from the right side
      {0, 1, -0.8}, {0, 5, 0.0},  {0, 10, 1.0},        // turning right from the left side
      {1, 3, 0.4},  {0, 7, 0.4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TurnSquashFactor(c.facing, c.t), c.f, 1e-12) << c.facing << " " << c.t;
}

class HeroineLayerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    playerState.heroX = 300;
    playerState.heroY = 200;
    fieldState.scrollX = 100;
    fieldState.scrollY = 50;  // she stands at (200, 150) on screen
    spriteBank.heroinePoses[0] = ShadedList(17, 0);    // standing
    spriteBank.heroineActions[4] = ShadedList(8, 20);  // walk
    spriteBank.heroineActions[3] = ShadedList(4, 30);  // dash
    spriteBank.heroinePoses[3] = ShadedList(2, 40);    // jump
    spriteBank.heroinePoses[1] = ShadedList(2, 45);    // hit: damage picture first
    spriteBank.heroinePoses[6] = ShadedList(1, 48);    // white flash
  }
  // The heroine's picture on screen after one call: its list base + index.
  int Draw(int facing, int running, int airborne, int walkCounter, int turnCounter = 0) {
    KitClearScreen();
    DrawFieldHeroine(facing, running, airborne, walkCounter, turnCounter);
    return ShownOf(200, 151, 50);
  }
};

TEST_F(HeroineLayerTest, ThePoseFollowsWalkRunAndAir) {
  struct Case {
    int running, airborne, walkCounter;
    double vy;
    int shown;  // list base + picture
  };
  const Case cases[] = {
      {0, 0, 3, 0, 20 + 3},    // walking: walk[walkCounter mod 8]
      {0, 0, 11, 0, 20 + 3},
      {1, 0, 13, 0, 30 + 2},   // running: dash[(walkCounter / 6) mod 4]
      {1, 0, 30, 0, 30 + 1},
      {0, 1, 5, 0, 40 + 0},    // in the air, still rising at vy 0
      {0, 1, 5, -3, 40 + 0},
      {1, 1, 5, 0.5, 40 + 1},  // falling, whatever the run
  };
  for (const Case& c : cases) {
    playerState.heroVy = c.vy;
    EXPECT_EQ(Draw(0, c.running, c.airborne, c.walkCounter), c.shown) << c.walkCounter;
  }
  EXPECT_EQ(fieldLayerCounters.heroineIdle, 0) << "walking freezes the idle loop";
}

TEST_F(HeroineLayerTest, StandingStillPlaysTheIdleLoopOnceIn136Frames) {
  std::vector<int> shown;
  for (int call = 1; call <= 137; ++call) shown.push_back(Draw(0, 0, 0, 0));
  for (int call = 1; call <= 137; ++call)
    EXPECT_EQ(shown[call - 1], (call / 8) % 17) << call;
  EXPECT_EQ(fieldLayerCounters.heroineIdle, 137);
  fieldLayerCounters.heroineIdle = 100000;
  Draw(0, 0, 0, 0);
  EXPECT_EQ(fieldLayerCounters.heroineIdle, 0) << "past 100000 the counter starts again";
}

TEST_F(HeroineLayerTest, WalkingBobsUpOnOneFramePairInSix) {
  // Drawn 10 x 10 around (200, 150 + d): d = -1 puts the top row at 144, else 146.
  for (int walkCounter : {2, 3, 14, 4, 0}) {
    KitClearScreen();
    DrawFieldHeroine(0, 0, 0, walkCounter, 0);
    bool up = (walkCounter / 2) % 6 == 1;
    EXPECT_EQ(ShownOf(200, 144, 50) != -1, up) << walkCounter;
    EXPECT_EQ(ShownOf(200, 155, 50) != -1, !up) << walkCounter;
  }
}

TEST_F(HeroineLayerTest, FacingLeftMirrorsAndTheTurnSquashesThroughNothing) {
  spriteBank.heroinePoses[0] = {Halves(80, 40, kRed, kBlue)};  // 20 x 10 on screen
  struct Case {
    int facing, turnCounter;
    Rgb left;    // colour 5 pixels left of her centre, or black
    bool drawn;
  };
  const Case cases[] = {
      {0, 0, kRed, true}, {1, 0, kBlue, true},     // her pictures face right
      {1, 2, kRed, true}, {1, 5, kRed, false},     // turning left: the old side, then nothing
      {1, 8, kBlue, true}, {0, 9, kRed, true},
  };
  for (const Case& c : cases) {
    KitClearScreen();
    DrawFieldHeroine(c.facing, 0, 0, 0, c.turnCounter);
    if (c.drawn) EXPECT_TRUE(Shows(197, 151, c.left)) << c.facing << " " << c.turnCounter;
    else EXPECT_EQ(CountInRow(151, 180, 220, kRed) + CountInRow(151, 180, 220, kBlue), 0);
  }
}

TEST_F(HeroineLayerTest, AHitFlashesWhiteOnceThenShowsTheDamagePictureAndTheMark) {
  spriteBank.momoDPicture = Solid(8, 8, kYellow);
  spriteBank.hurtTimer = 1;
  spriteBank.hurtDamage = 3;
  int flashes = 0, damage = 0, marks = 0, calls = 0;
  while (calls < 40) {
    ++calls;
    int shown = Draw(0, 0, 0, 0);
    flashes += shown == 48;
    damage += shown == 45;
    // The mark's top-left lies at (heroX - 68, heroY - 92) on screen: (132, 58).
    marks += Shows(134, 60, kYellow);
    if (spriteBank.hurtTimer == 0) break;
  }
  EXPECT_EQ(calls, 30);
  EXPECT_EQ(flashes, 1);
  EXPECT_EQ(damage, 29);
  EXPECT_EQ(marks, 29);
  EXPECT_LT(Draw(0, 0, 0, 0), 17) << "then the standing picture again";
}

TEST_F(HeroineLayerTest, FlatModeIsAThinLineStandingAndWiderMoving) {
  spriteBank.heroinePoses[0] = {Solid(1280, 160, kRed)};  // 320 x 40 on screen
  playerState.flatModeActive = 1;
  struct Case {
    double vx;
    int width;
  };
  for (Case c : {Case{0.0, 10}, Case{-0.9, 10}, Case{1.0, 80}, Case{-3.0, 80}}) {
    playerState.heroVx = c.vx;
    KitClearScreen();
    DrawFieldHeroine(0, 0, 0, 0, 0);
    EXPECT_NEAR(CountInRow(151, 0, 640, kRed), c.width, 2) << c.vx;
  }
}

class EnemyLayerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    FieldEnemy enemy;
    enemy.x = 200;
    enemy.y = 100;
    enemy.state = 1;
    fieldState.fieldEnemies = {enemy};
    fieldState.fieldEnemyCount = 1;
  }
  FieldEnemy& Enemy() { return fieldState.fieldEnemies[0]; }
};

TEST_F(EnemyLayerTest, TheFrameStepDependsOnKindAndState) {
  struct Case {
    int kind, state, frameCounter, counter, frame;
  };
  const Case cases[] = {
      {0, 1, 0, 8, 2},     // most kinds: counter / 4
      {10, 1, 0, 8, 1},    // slow walkers: / 8
      {17, 1, 0, 16, 2},
      {28, 1, 0, 20, 2},   // the Suika kinds: / 10
      {32, 1, 0, 50, 0},
      {0, 2, 0, 8, 0},     // in battle: the first picture unless it counts
      {0, 3, 5, 8, 2},     // acting with its frame counter running
      {0, 3, 0, 8, 0},
  };
  for (const Case& c : cases) {
    Enemy().kind = static_cast<int16_t>(c.kind);
    Enemy().state = static_cast<int16_t>(c.state);
    Enemy().frameCounter = static_cast<int16_t>(c.frameCounter);
    spriteBank.enemyA[c.kind][c.state - 1] = ShadedList(5, 10 * c.state);
    fieldLayerCounters.enemy = c.counter - 1;
    KitClearScreen();
    DrawFieldEnemies();
    EXPECT_EQ(ShownOf(200, 100, 5, 10 * c.state), c.frame) << c.kind << " " << c.state;
  }
  fieldLayerCounters.enemy = 3000;
  DrawFieldEnemies();
  EXPECT_EQ(fieldLayerCounters.enemy, 0) << "past 3000 the counter starts again";
}

TEST_F(EnemyLayerTest, ATurnToTheRightSquashesAndEndsMirrored) {
  spriteBank.enemyA[0][0] = {Halves(80, 40, kRed, kBlue)};  // its pictures face left
  Enemy().facing = 1;
  Enemy().turnCounter = 1;
  // The layer counts the turn first and draws what it has counted.
  for (int call = 1; call <= 11; ++call) {
    KitClearScreen();
    DrawFieldEnemies();
    int t = call + 1 > 10 ? 0 : call + 1;
    EXPECT_EQ(Enemy().turnCounter, t) << call;
    int left = 180;  // the first red or blue pixel of the row
    while (left < 220 && !Shows(left, 100, kRed) && !Shows(left, 100, kBlue)) ++left;
    if (t == 5) {
      EXPECT_EQ(left, 220) << "no width halfway";
    } else if (t >= 2 && t < 5) {
      EXPECT_TRUE(Shows(left, 100, kRed)) << call;  // still the old side, narrowing
    } else {
      EXPECT_TRUE(Shows(left, 100, kBlue)) << call;  // mirrored: moving right
    }
  }
}

TEST_F(EnemyLayerTest, NoticeMarksFollowTheDrawnEnemiesAndBulletsFlyOn) {
  spriteBank.enemyA[0][0] = {Solid(80, 80, kRed)};  // 20 x 20: the mark sits 30 above
  spriteBank.exclamationPicture = Solid(6, 6, kYellow);
  spriteBank.questionPicture = Solid(6, 6, kGreen);
  FieldBullet still;
  still.x = 400;
  still.y = 300;
  still.picture = Solid(8, 8, kBlue);
  fieldState.fieldBullets = {still};

  Enemy().reactionTimer = 5;
  Enemy().noticed = 1;
  DrawFieldEnemies();
  EXPECT_TRUE(Shows(200, 70, kYellow));
  EXPECT_TRUE(Shows(400, 300, kBlue)) << "a bullet at rest is drawn level";

  KitClearScreen();
  Enemy().noticed = 0;
  DrawFieldEnemies();
  EXPECT_TRUE(Shows(200, 70, kGreen));

  KitClearScreen();
  Enemy().state = 0;  // away: not drawn, while the bullet it fired is still there
  DrawFieldEnemies();
  EXPECT_TRUE(Blank(200, 100));
  EXPECT_TRUE(Shows(400, 300, kBlue)) << "a bullet shows whenever it exists";
}

// Each bullet shows once, over every enemy, mirrored by the facing of the enemy that
// fired it (drawn after each enemy, a bullet used to show mirrored by the last one).
TEST_F(EnemyLayerTest, EachBulletOnceOverTheEnemiesMirroredByItsShooter) {
  spriteBank.enemyA[0][0] = {Solid(80, 80, kGreen)};  // 20 x 20 on screen
  FieldEnemy second = Enemy();
  second.x = 300;
  Enemy().facing = 1;  // the first faces right, the second left
  second.facing = 0;
  fieldState.fieldEnemies.push_back(second);
  fieldState.fieldEnemyCount = 2;
  int arrow = Halves(10, 4, kRed, kBlue);
  FieldBullet fromFirst, fromSecond, overSecond;
  fromFirst.x = 400, fromFirst.y = 300, fromFirst.picture = arrow, fromFirst.shooter = 0;
  fromSecond.x = 450, fromSecond.y = 300, fromSecond.picture = arrow, fromSecond.shooter = 1;
  overSecond.x = 300, overSecond.y = 100, overSecond.picture = arrow, overSecond.shooter = 0;
  fieldState.fieldBullets = {fromFirst, fromSecond, overSecond};
  DrawFieldEnemies();
  EXPECT_TRUE(Shows(397, 300, kBlue)) << "mirrored: its shooter faces right";
  EXPECT_TRUE(Shows(402, 300, kRed));
  EXPECT_TRUE(Shows(447, 300, kRed)) << "as drawn: its shooter faces left";
  EXPECT_TRUE(Shows(452, 300, kBlue));
  EXPECT_TRUE(Shows(297, 100, kBlue)) << "over the enemy drawn after its shooter";
}

TEST_F(EnemyLayerTest, EnemiesPastTheCountOrWithoutPicturesAreLeftOut) {
  Enemy().kind = 5;  // no pictures of its own
  FieldEnemy far = Enemy();
  far.kind = 0;
  fieldState.fieldEnemies.push_back(far);
  spriteBank.enemyA[0][0] = {Solid(40, 40, kRed)};
  DrawFieldEnemies();
  EXPECT_TRUE(Blank(200, 100)) << "the second enemy is past fieldEnemyCount";
  fieldState.fieldEnemyCount = 200;  // more than the list holds
  DrawFieldEnemies();
  EXPECT_TRUE(Shows(200, 100, kRed));
}

class PartnerLayerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    fieldState.partnerX = 100;
    fieldState.partnerY = 100;
    for (int p = 0; p < 5; ++p) {
      spriteBank.partnerLists[p][0] = ShadedList(6, 0);   // standing
      spriteBank.partnerLists[p][3] = ShadedList(2, 10);  // jump
      spriteBank.partnerLists[p][4] = ShadedList(6, 20);  // walk
      spriteBank.partnerLists[p][8] = ShadedList(1, 30);  // ability
    }
  }
  int Draw(int set, int airborne, int walkCounter) {
    KitClearScreen();
    DrawFieldPartner(set, 0, 0, airborne, walkCounter, 0);
    return ShownOf(100, 101, 31);
  }
};

TEST_F(PartnerLayerTest, WalkersWalkHoverersHoverAndJumpersJump) {
  struct Case {
    int partner, set, airborne, walkCounter;
    double vy;
    int shown;
  };
  const Case cases[] = {
      {2, 0, 0, 3, 0, 20 + 3},   // a walker walking: walk[walkCounter mod n]
      {4, 0, 0, 9, 0, 20 + 3},
      {0, 0, 0, 3, 0, 0},        // a hoverer keeps its standing loop
      {2, 8, 0, 0, 0, 30},       // standing: the set asked for
      {2, 0, 1, 3, 0, 10},       // partner 2 in the air: its jump picture
      {4, 0, 1, 3, 2, 11},       // partner 4 falling: its second jump picture
      {4, 0, 1, 3, -2, 10},
  };
  for (const Case& c : cases) {
    playerState.partnerIndex = c.partner;
    fieldState.partnerVy = c.vy;
    fieldLayerCounters.partner = 0;  // the standing loop shows its first picture
    EXPECT_EQ(Draw(c.set, c.airborne, c.walkCounter), c.shown) << c.partner;
  }
}

TEST_F(PartnerLayerTest, NothingWhileRidingAndNothingForPartnerFive) {
  playerState.partnerIndex = 3;
  fieldState.riding = 1;
  EXPECT_EQ(Draw(0, 0, 0), -1);
  EXPECT_EQ(fieldLayerCounters.partner, 0) << "the mount's counter stands still";
  fieldState.riding = 0;
  playerState.partnerIndex = 5;
  EXPECT_EQ(Draw(0, 0, 0), -1);
  EXPECT_EQ(fieldLayerCounters.partner, 1);
}

TEST_F(DrawingTest, CharactersAnimateByEightAndOnlyAsManyAsThereAreCharacters) {
  FieldNpc npc;
  npc.x = 100;
  npc.y = 100;
  fieldState.fieldNpcs = {npc};
  spriteBank.npcPictures = {{Solid(40, 40, kRed), Solid(40, 40, kGreen)},
                            {Solid(40, 40, kBlue)}};  // a set without its character
  fieldLayerCounters.npc = 7;
  DrawFieldNpcs();
  EXPECT_TRUE(Shows(100, 100, kGreen));  // counter 8: picture 1
  spriteBank.npcPictures[0] = {Halves(80, 40, kRed, kBlue)};
  fieldState.fieldNpcs[0].facing = 1;
  KitClearScreen();
  DrawFieldNpcs();
  EXPECT_TRUE(Shows(95, 100, kBlue)) << "facing 1 mirrors";
}

}  // namespace
