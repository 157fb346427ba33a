// The chase's own frame loop: the dolls, the battles they start and how it ends.
#include "field/chase_set_piece.h"

#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "field/collision_grid.h"
#include "field/field_test_area.h"
#include "battle/battle_test_support.h"
#include "core/font_table.h"
#include "core/sprite_bank.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

// What the stand-in battles were asked and what they answer.
struct BattleLog {
  int small = 0, big = 0, gameOvers = 0;
  int8_t firstStrike = -1;
  uint8_t result = 0;
};
BattleLog battleLog;

uint8_t SmallBattle(int8_t firstStrike) {
  battleLog.small += 1;
  battleLog.firstStrike = firstStrike;
  return battleLog.result;
}
uint8_t BigBattle(int8_t firstStrike) {
  battleLog.big += 1;
  battleLog.firstStrike = firstStrike;
  return battleLog.result;
}
void GameOver() { battleLog.gameOvers += 1; }

class Chase : public FieldArea {
 protected:
  void TearDown() override {
    ResetChaseOperations();
    FieldArea::TearDown();
  }
  // The chase area at storyProgress 6, run for `frames` frames unless it ends first;
  // the dolls' first picture is `dollSize` pixels square.
  void Run(double heroX, int frames, int dollSize = 0, uint8_t result = 0, int groundRow = field_test::kGroundRow,
           void (*prepare)() = nullptr) {
    Start(script_.empty() ? std::to_string(frames) + " -\n" : script_);
    if (groundRow != field_test::kGroundRow) {
      for (int x = 0; x < fieldState.mapWidth; ++x)
        for (int y = 0; y < fieldState.mapHeight; ++y) SetMapCell(x, y, y >= groundRow ? 1 : 0);
      playerState.heroY = groundRow - 45;
    }
    battleLog = BattleLog{};
    battleLog.result = result;
    chaseOperations = {SmallBattle, BigBattle, GameOver};
    fieldState.stage = 2;
    fieldState.area = 7;
    fieldState.storyProgress = 6;
    playerState.heroX = heroX;
    if (dollSize > 0) spriteBank.enemyA[kChaseDollKind][0] = {KitMakeImage(dollSize, dollSize)};
    if (prepare) prepare();
    RunChase();
  }
  std::vector<FieldEnemy>& Dolls() { return fieldState.fieldEnemies; }
  std::string script_;  // a pad script instead of `frames` empty frames
};

TEST_F(Chase, TwoBigDollsWaitAndSmallDollsComeEvery40Frames) {
  Run(600, 85);
  ASSERT_EQ(Dolls().size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Dolls()[i].kind, kChaseDollKind);
    EXPECT_DOUBLE_EQ(Dolls()[i].x, 1800);
    EXPECT_DOUBLE_EQ(Dolls()[i].y, 200 + 100 * i);
    EXPECT_EQ(Dolls()[i].state, 1);
    EXPECT_EQ(Dolls()[i].flying, 1);
  }
  EXPECT_DOUBLE_EQ(Dolls()[2].x, 1750 - 6 * 46);  // made on frame 40, moving from that frame
  EXPECT_DOUBLE_EQ(Dolls()[3].x, 1750 - 6 * 6);
  for (int i = 2; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(Dolls()[i].vx, -6);
    EXPECT_GE(Dolls()[i].y, 100);
    EXPECT_LE(Dolls()[i].y, 340);
  }
  EXPECT_EQ(fieldState.fieldEnemyCount, 2);
  EXPECT_EQ(battleLog.small + battleLog.big, 0);
}

// The dolls as drawn each frame: a 200-pixel doll picture shows the two big dolls at
// half its size where they wait, every small doll at a quarter.
std::vector<kit::DrawnPicture> drawnDolls;
int dollPicture = 0;

TEST_F(Chase, BothBigDollsAreDrawnAtHalfSizeTheSmallOnesAtAQuarter) {
  // She stands short of the big dolls, the camera at the right end of the map; every
  // small doll flies in at y 200, well above her head.
  Run(1700, 100, 0, 0, field_test::kGroundRow, [] {
    dollPicture = battle_test::SolidPicture(200, 200, 250, 250, 250);
    spriteBank.enemyA[kChaseDollKind][0] = {dollPicture};
    kit::QueueRandomDraws(std::vector<int>(8, 100));
    drawnDolls.clear();
    kit::WatchDrawnPictures([](const kit::DrawnPicture& d) {
      if (d.image == dollPicture) drawnDolls.push_back(d);
    });
  });
  kit::WatchDrawnPictures(nullptr);
  ASSERT_EQ(battleLog.small + battleLog.big, 0);
  const int scrollX = fieldState.scrollX, scrollY = fieldState.scrollY;
  ASSERT_EQ(scrollX, 2000 - 640);
  int big[2] = {0, 0}, small = 0;
  for (const kit::DrawnPicture& d : drawnDolls) {
    const int w = d.x1 - d.x0, h = d.y1 - d.y0;
    const double cx = (d.x0 + d.x1) / 2.0 + scrollX, cy = (d.y0 + d.y1) / 2.0 + scrollY;
    if (std::abs(cx - 1800) < 2 && (std::abs(cy - 200) < 2 || std::abs(cy - 300) < 2)) {
      ++big[cy < 250 ? 0 : 1];
      EXPECT_NEAR(w, 100, 1) << "a big doll at y " << cy;
      EXPECT_NEAR(h, 100, 1) << "a big doll at y " << cy;
    } else {
      ++small;
      EXPECT_NEAR(w, 50, 1) << "a small doll at (" << cx << ", " << cy << ")";
      EXPECT_NEAR(h, 50, 1) << "a small doll at (" << cx << ", " << cy << ")";
      EXPECT_NEAR(cy, 200, 2);
    }
  }
  EXPECT_EQ(big[0], 100);  // each big doll once a frame
  EXPECT_EQ(big[1], 100);
  EXPECT_GT(small, 60);  // the small dolls of frames 40 and 80 on their way
}

TEST_F(Chase, ADollThatPassesTheHeroineLeavesPastTheLeftEdge) {
  // Ground 100 pixels lower than usual: no doll flies low enough to touch her.
  Run(600, 340, 0, 0, 500);
  EXPECT_EQ(battleLog.small, 0);
  EXPECT_EQ(Dolls().size(), 2u + 7u);  // eight made, the first gone below x 0
  for (const FieldEnemy& doll : Dolls()) EXPECT_GE(doll.x, 0);
}

TEST_F(Chase, StandingAtAnEdgeEndsTheChase) {
  for (double x : {100.0, 1900.0}) {
    SCOPED_TRACE(x);
    Run(x, 10);
    EXPECT_EQ(kit::FrameCount(), 0);
    EXPECT_EQ(KitProcessMessages(), 0);  // it ended by itself
  }
}

TEST_F(Chase, TouchingABigDollFightsBothAndEndsTheStoryStep) {
  // Big doll 1 at (1800, 300) is within reach of the heroine standing at 1800.
  Run(1800, 150, 200);
  EXPECT_EQ(battleLog.big, 1);
  EXPECT_EQ(battleLog.firstStrike, 0);
  EXPECT_EQ(fieldState.storyProgress, 7);
  EXPECT_EQ(Dolls()[0].state, 0);
  EXPECT_EQ(Dolls()[1].state, 0);
  EXPECT_EQ(Dolls().size(), 2u);  // no small doll comes any more
  EXPECT_DOUBLE_EQ(playerState.heroX, 1800);
  EXPECT_GT(fieldState.graceTimer, 0);  // the small dolls still in flight pass her by
}

TEST_F(Chase, TheBigDollsAreFoughtFromThePad) {
  std::string list = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) list += kind == kEnemyBigDoll ? "Big 7 2 1 0 0 0 0 0 1\n" : "E 1 1 1 0 0 0 0 0 0\n";
  folder_.Write("Data/EnemyList.txt", list);
  // A every other frame after the touch: the hammer, its target and meter, the partner.
  script_ = "3 -\n";
  for (int i = 0; i < 1500; ++i) script_ += "1 A\n1 -\n";
  Run(1800, 0, 200, 0, field_test::kGroundRow, [] {
    ResetChaseOperations();
    playerState.hammerPower = 50;
  });
  EXPECT_EQ(battleState.enemyCount, 2);
  EXPECT_EQ(battleEnemies[0].kind, kEnemyBigDoll);
  EXPECT_EQ(battleState.defeatedCount, 2);
  EXPECT_EQ(battleState.lost, 0);
  EXPECT_EQ(fieldState.storyProgress, 7);
  EXPECT_EQ(Dolls()[0].state, 0);
}

TEST_F(Chase, PartnerOnesShotAtABigDollAlsoEndsTheStoryStep) {
  // She throws the doll (C) toward big doll 1, 100 pixels ahead of her.
  script_ = "3 -\n1 C\n80 -\n";
  Run(1700, 0, 600, 0, field_test::kGroundRow, [] {
    playerState.partnerIndex = 1;
    spriteBank.partnerLists[1][0] = {KitMakeImage(120, 160)};
  });
  EXPECT_EQ(battleLog.big, 1);
  EXPECT_EQ(battleLog.firstStrike, 2);
  EXPECT_EQ(fieldState.storyProgress, 7);
  EXPECT_EQ(fieldState.partnerAbilityState, 0);
  EXPECT_EQ(Dolls()[0].state, 0);
  EXPECT_EQ(Dolls()[1].state, 0);
}

// The transition into a chase battle shows the first-strike banner for the doll's shot
// (a strike), on all its 60 frames, and never for a touch.
int chaseBanners = 0;

void WatchBanners() {
  CreateFontTable(spriteBank);
  chaseBanners = 0;
  kit::WatchDrawnTexts([](const kit::DrawnText& t) { chaseBanners += t.text == "せんせいこうげきせいこう！"; });
}

TEST_F(Chase, OnlyTheDollsShotShowsTheFirstStrikeBanner) {
  Run(1800, 150, 200, 0, field_test::kGroundRow, WatchBanners);  // she touches big doll 1
  ASSERT_EQ(battleLog.big, 1);
  EXPECT_EQ(chaseBanners, 0) << "a touch";
  script_ = "3 -\n1 C\n80 -\n";
  Run(1700, 0, 600, 0, field_test::kGroundRow, [] {
    playerState.partnerIndex = 1;
    spriteBank.partnerLists[1][0] = {KitMakeImage(120, 160)};
    WatchBanners();
  });
  kit::WatchDrawnTexts(nullptr);
  ASSERT_EQ(battleLog.big, 1);
  EXPECT_EQ(chaseBanners, 60) << "the doll's shot";
}

TEST_F(Chase, LosingToTheSmallDollsEndsInGameOver) {
  Run(1000, 400, 720, 2, 265);  // standing at y 220, within reach of every small doll
  EXPECT_EQ(battleLog.small, 1);
  EXPECT_EQ(battleLog.firstStrike, 0);
  EXPECT_EQ(battleLog.gameOvers, 1);
  EXPECT_EQ(fieldState.storyProgress, 6);
  EXPECT_EQ(KitProcessMessages(), 0);  // the chase returned before the window closed
}

// Standing where every small doll reaches her, a won battle is not followed by the next
// doll's as soon as the field comes back: the grace time keeps the stream off her.
TEST_F(Chase, AWonBattleStartsTheGraceTimeToo) {
  Run(1000, 230, 720, 0, 265);
  EXPECT_EQ(battleLog.small, 1);
  EXPECT_GT(fieldState.graceTimer, 0);
  EXPECT_EQ(battleLog.gameOvers, 0);
}

TEST_F(Chase, AFledBattleStartsTheGraceTime) {
  Run(1000, 230, 720, 1, 265);
  EXPECT_EQ(battleLog.small, 1);
  EXPECT_GT(fieldState.graceTimer, 0);
  EXPECT_EQ(battleLog.gameOvers, 0);
}

}  // namespace
