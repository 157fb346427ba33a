/*
 * Tests the drawing of battle sprites: which picture list, frame and size each enemy kind and the
 * heroine use, animation from the scene frame, squashed drawing, the shared charge-blink level,
 * the talk-box and balloon reveal counters, and the battle manual pages. Pictures are made in the
 * test as solid colours of known sizes. The drawn picture is then identified either by reading a
 * pixel from the back buffer or by the handle and rectangle that kit::WatchDrawnPictures reports.
 * The fixture builds the font table before each test.
 */
#include "battle/battle_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "battle/battle_manual.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "battle/battle_windows.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using battle_test::Colour;
using battle_test::PixelAt;
using battle_test::SolidPicture;

class BattleSpritesTest : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateFontTable(spriteBank);
  }
};

TEST_F(BattleSpritesTest, ListsByPoseAndAnimatedFrames) {
  spriteBank.heroineActions[0] = {11};
  // Pose 12 maps to heroine action list 0, and the same list object is returned, not a copy.
  EXPECT_EQ(&HeroinePoseList(12), &spriteBank.heroineActions[0]);
  // An out-of-range heroine pose, enemy kind or enemy pose gives an empty list.
  EXPECT_TRUE(HeroinePoseList(40).empty());
  EXPECT_TRUE(EnemyPoseList(150, 0).empty());
  EXPECT_TRUE(EnemyPoseList(3, 12).empty());
  PictureList four = {1, 2, 3, 4};
  battleScene.sceneFrame = 100;
  EXPECT_EQ(AnimatedPicture(four, 8), 1);  // (100 / 8) mod 4 = 0
  EXPECT_EQ(AnimatedPicture(four, 4), 2);  // 25 mod 4 = 1
  // An empty list gives -1 rather than a picture.
  EXPECT_EQ(AnimatedPicture(PictureList{}, 8), -1);
  // Index 4 is one past the end of a four-picture list.
  EXPECT_EQ(PictureAt(four, 4), -1);
}

TEST_F(BattleSpritesTest, TheHeroineUsesHerPinchPoseAtLowHp) {
  // Solid 40 x 40 pictures: idle green, pinch red (drawn at 0.27 rather than 0.25).
  spriteBank.heroinePoses[0] = {SolidPicture(40, 40, 0, 255, 0)};
  spriteBank.heroinePoses[9] = {SolidPicture(40, 40, 255, 0, 0)};
  playerState.heroX = 140;
  playerState.heroY = 314;
  playerState.maxHp = 10;
  struct Case {
    int hp;
    uint16_t colour;
  };
  // With max HP 10, HP 3 draws the pinch picture, while HP 4 and HP 0 both draw the idle one.
  for (Case c : {Case{3, Colour(255, 0, 0)}, Case{4, Colour(0, 255, 0)}, Case{0, Colour(0, 255, 0)}}) {
    playerState.hp = c.hp;
    KitClearScreen();
    DrawHeroine(0);
    EXPECT_EQ(PixelAt(140, 314), c.colour) << c.hp;
  }
}

// Every enemy kind as DrawEnemies and DrawEnemy show it: which list (the kind's own pose
// or its standing list), which frame of it (the scene frame over the kind's divisor) and
// at what size. Each list holds four 160-pixel pictures; scene frame 40 gives frame 2
// for a divisor of 4, 1 for 8, 0 for 10 and 3 for 12.
TEST_F(BattleSpritesTest, EveryEnemyKindIsDrawnFromItsListAtItsSize) {
  const int kKinds = 34;
  const double kCPower = 2;  // kind 23 grows by 0.15 a C-shot power
  // Maps each picture handle back to its kind, list and frame, so a drawn handle alone tells what
  // was chosen.
  std::map<int, std::array<int, 3>> pictureOf;  // handle -> kind, list, frame
  for (int kind = 0; kind < kKinds; ++kind)
    for (int list : {0, 1, 3}) {
      spriteBank.enemyA[kind][list].clear();
      for (int frame = 0; frame < 4; ++frame) {
        // The three colour channels vary by frame, kind and list, but the check goes by handle
        // through pictureOf.
        const int picture = SolidPicture(160, 160, 20 + 60 * frame, 10 + 4 * kind, 10 + 80 * list);
        spriteBank.enemyA[kind][list].push_back(picture);
        pictureOf[picture] = {kind, list, frame};
      }
    }
  auto in = [](int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  auto frameOf = [](int divisor) { return 40 / divisor % 4; };
  struct Want {
    int list, frame;
    double scale;
  };
  // DrawEnemies: the enemy in its own pose.
  auto drawEnemies = [&](int kind, int pose) -> Want {
    // Kind 23 grows with C power: 0.25 + 0.15 * 2 = 0.55, which draws 88 pixels across.
    const double spirit = 0.25 + 0.15 * kCPower;
    if (pose != 0) {
      // In a pose other than 0, frame 0 of that pose's list is drawn at the kind's own scale.
      const double scale = in(kind, {12, 13}) ? 0.5 : kind == 23 ? spirit : kind == 33 ? 1.0 : 0.25;
      return {pose, 0, scale};
    }
    if (in(kind, {10, 14, 17, 18, 20, 21, 24, 27})) return {0, frameOf(8), 0.25};
    if (in(kind, {12, 13})) return {0, frameOf(8), 0.5};
    if (kind == 23) return {0, frameOf(4), spirit};
    if (kind >= 28 && kind <= 32) return {0, frameOf(10), 0.25};
    if (kind == 33) return {0, frameOf(12), 1.0};
    return {0, frameOf(4), 0.25};
  };
  // DrawEnemy(slot, pose) for an enemy standing in its own pose `own`.
  auto drawEnemy = [&](int kind, int own, int pose) -> Want {
    // Unlike DrawEnemies, a non-zero pose here draws every kind at 0.25; kind 13 falls to the
    // default case, and kind 33 steps every 10 frames rather than every 12.
    if (pose != 0) return {pose, 0, 0.25};
    // These kinds draw from the list of the pose they stand in, so an enemy standing in pose 3
    // uses list 3.
    if (in(kind, {10, 14, 17, 18, 20, 21, 24, 27})) return {own, frameOf(8), 0.25};
    if (kind == 12) return {own, frameOf(8), 0.5};
    if (kind == 23) return {0, frameOf(4), 0.25 + 0.15 * kCPower};
    if (kind >= 28 && kind <= 32) return {own, frameOf(10), 0.25};
    if (kind == 33) return {own, frameOf(10), 1.0};
    return {0, frameOf(4), 0.25};
  };
  struct Drawn {
    int picture = -1, w = 0, h = 0, count = 0;
  };
  auto draw = [&](const std::function<void()>& drawing) {
    Drawn d;
    // Records the handle and drawn rectangle of each picture drawn between the two hook calls.
    kit::WatchDrawnPictures([&d](const kit::DrawnPicture& p) {
      ++d.count;
      d.picture = p.image;
      d.w = p.x1 - p.x0;
      d.h = p.y1 - p.y0;
    });
    KitClearScreen();
    drawing();
    kit::WatchDrawnPictures(nullptr);
    return d;
  };
  auto check = [&](const Drawn& d, const Want& want, int kind, const std::string& what) {
    SCOPED_TRACE(what + " of kind " + std::to_string(kind));
    // Exactly one picture must be drawn, so a stray extra draw fails the check.
    ASSERT_EQ(d.count, 1);
    ASSERT_TRUE(pictureOf.count(d.picture));
    const std::array<int, 3> got = pictureOf[d.picture];
    EXPECT_EQ(got[0], kind);
    EXPECT_EQ(got[1], want.list) << "the list";
    EXPECT_EQ(got[2], want.frame) << "the frame";
    // The 1.5-pixel tolerance allows for rounding of the scaled size, such as 160 * 0.55 = 88.
    EXPECT_NEAR(d.w, 160 * want.scale, 1.5) << "the width";
    EXPECT_NEAR(d.h, 160 * want.scale, 1.5) << "the height";
  };
  battleState.enemyCount = 1;
  for (int kind = 0; kind < kKinds; ++kind) {
    // Pose lists 0, 1 and 3 were filled, so standing in pose 0 or 3 always finds four pictures.
    for (int own : {0, 3}) {
      BattleEnemy& e = battleEnemies[0];
      e = BattleEnemy{};
      e.alive = 1;
      e.kind = static_cast<int16_t>(kind);
      e.pose = static_cast<int16_t>(own);
      e.cPower = kCPower;
      e.x = 320;
      e.y = 240;
      // Set before each draw so that every call picks its frame from frame 40.
      battleScene.sceneFrame = 40;
      check(draw([] { DrawEnemies(); }), drawEnemies(kind, own), kind, "DrawEnemies in pose " + std::to_string(own));
      for (int pose : {0, 1}) {
        battleScene.sceneFrame = 40;
        check(draw([pose] { DrawEnemy(0, static_cast<int8_t>(pose)); }), drawEnemy(kind, own, pose), kind,
              "DrawEnemy(" + std::to_string(pose) + ") standing in pose " + std::to_string(own));
      }
    }
  }
}

TEST_F(BattleSpritesTest, ChargedEnemiesPulseRedTogether) {
  spriteBank.enemyA[19][0] = {KitMakeImage(40, 40)};
  battleState.enemyCount = 3;
  for (int i = 0; i < 3; ++i) {
    battleEnemies[i].kind = 19;
    battleEnemies[i].alive = 1;
    battleEnemies[i].charged = 1;
  }
  battleEnemies[2].kind = 18;  // the thief shows the yen sign instead
  DrawEnemies();
  // One call leaves the shared level at 255 - 8 even though two enemies blink, so it moves once a
  // call, not once an enemy.
  EXPECT_EQ(battleSceneStatics.blinkLevel, 255 - 8);
  for (int i = 0; i < 70; ++i) DrawEnemies();
  // Over 70 more calls the level must stay within 0..259 as it pulses.
  EXPECT_GE(battleSceneStatics.blinkLevel, 0);
  EXPECT_LE(battleSceneStatics.blinkLevel, 259);
}

TEST_F(BattleSpritesTest, SquashedEnemiesShrinkTowardTheirFeet) {
  spriteBank.enemyA[2][0] = {SolidPicture(160, 160, 255, 255, 0)};  // drawn 40 x 40
  battleState.enemyCount = 1;
  battleEnemies[0].kind = 2;
  battleEnemies[0].x = 300;
  battleEnemies[0].y = 200;
  KitClearScreen();
  DrawEnemySquashed(0, 0, 0.5f);  // the lower half: y 200 to 220
  EXPECT_EQ(PixelAt(300, 210), Colour(255, 255, 0));
  EXPECT_EQ(PixelAt(300, 190), Colour(0, 0, 0));
  KitClearScreen();
  DrawEnemySquashed(0, 0, -0.5f);
  EXPECT_EQ(PixelAt(300, 215), Colour(0, 0, 0));
  int w = 0, h = 0;
  // The size is that of the unscaled picture, 160, not the 40 it is drawn at.
  GetEnemyPictureSize(0, &w, &h);
  EXPECT_EQ(w, 160);
  battleEnemies[1].kind = 30;  // no pictures loaded
  GetEnemyPictureSize(1, &w, &h);
  // A kind with no pictures gives 0 for both width and height.
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(BattleSpritesTest, TheTalkBoxRevealsAndHoldsAtTheEnd) {
  const char* line1 = "ああああああああああ";  // ten characters
  const char* line3 = "いいいい";
  // The last argument 1 restarts the reveal at 0.
  DrawPartnerTalkBox(line1, "", line3, 1);
  EXPECT_DOUBLE_EQ(battleSceneStatics.talkBoxReveal, 0);
  for (int i = 0; i < 100; ++i) DrawPartnerTalkBox(line1, "", line3, 0);
  // The reveal stops at 28 for these lines and holds there however many frames follow.
  EXPECT_DOUBLE_EQ(battleSceneStatics.talkBoxReveal, 28);
  EXPECT_DOUBLE_EQ(battleSceneStatics.balloonReveal, 0);  // each balloon its own counter
  DrawBattleBalloon("ううう", nullptr, nullptr, 0, 300, 200, 1);
  EXPECT_GT(battleSceneStatics.balloonReveal, 0);
}

TEST(BattleManual, TopicsItemsAndPages) {
  // With all three arguments 0 the call gives the topic list of 5 entries and no page text.
  ManualPage top = BattleManualPage(0, 0, 0);
  ASSERT_EQ(top.list.size(), 5u);
  EXPECT_STREQ(top.list[3], "防御アクションコマンド");
  EXPECT_TRUE(top.page.empty());
  ManualPage guard = BattleManualPage(1, 3, 1);
  ASSERT_EQ(guard.list.size(), 2u);
  ASSERT_EQ(guard.page.size(), 3u);
  EXPECT_STREQ(guard.page[2], "これができないと基本死にます");
  // Item 0 of topic 1 has an 8-line page.
  EXPECT_EQ(BattleManualPage(1, 0, 1).page.size(), 8u);
  EXPECT_EQ(BattleManualPage(1, 1, 0).list.size(), 4u);
  // A page past the item's last page gives no lines, and item 9 of topic 1 gives no list.
  EXPECT_TRUE(BattleManualPage(1, 4, 5).page.empty());
  EXPECT_TRUE(BattleManualPage(1, 9, 0).list.empty());
  EXPECT_STREQ(PartnerListName(4), "ゆうぎ");
  // Partner list index 6 is out of range and gives an empty name.
  EXPECT_STREQ(PartnerListName(6), "");
}

}  // namespace
