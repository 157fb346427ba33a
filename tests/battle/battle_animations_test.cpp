// The blocking battle animations, counted in flipped frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class BattleAnimationTest : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Prepare();
  }
  void Prepare() {
    ResetGameRecords();
    CreateFontTable(spriteBank);
    spriteBank.heroineActions[0] = {KitMakeImage(40, 40), KitMakeImage(40, 40), KitMakeImage(40, 40)};
    spriteBank.heroineActions[8] = {KitMakeImage(40, 40), KitMakeImage(40, 40)};
    spriteBank.enemyA[2][0] = {KitMakeImage(64, 64)};
    spriteBank.enemyA[2][1] = {KitMakeImage(64, 64)};
    battleState.enemyCount = 3;
    for (int i = 0; i < 3; ++i) {
      battleEnemies[i].kind = 2;
      battleEnemies[i].alive = 1;
      battleEnemies[i].x = 300.0f + 80 * i;
      battleEnemies[i].y = 300;
    }
    playerState.hp = 9;
    playerState.maxHp = 10;
    playerState.heroX = 140;
    playerState.heroY = 314;
  }
  // Restarts the kit so that the window closes after `frames` flips.
  void CloseAfter(int frames) {
    Start({.frameLimit = frames});
    Prepare();
  }
  int Flips(void (*run)()) {
    int before = kit::FrameCount();
    run();
    return kit::FrameCount() - before;
  }
};

TEST_F(BattleAnimationTest, AnActionRowPlaysOneFramePerPicture) {
  EXPECT_EQ(Flips([] { PlayHeroineAction(0); }), 3);
  EXPECT_EQ(Flips([] { PlayHeroineAction(8); }), 2);
  EXPECT_EQ(Flips([] { PlayHeroineAction(5); }), 0);  // an empty row plays nothing
}

TEST_F(BattleAnimationTest, AHitFlashesThenLeavesTheEnemiesStanding) {
  battleEnemies[2].pose = 3;
  static const float damage[8] = {2.5f, 0, 1.0f};
  EXPECT_EQ(Flips([] { PlayEnemyHit(damage, 0, 0, 0, 1, 2); }), 45);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(battleEnemies[i].pose, 0) << i;  // every slot, hit or not

  // One frame of the hit: pose 6 for its first two frames, then 1; an enemy that took
  // nothing keeps its pose.
  battleEnemies[1].pose = 3;
  DrawEnemyHit(damage, 0, 0, 0, 1, 1, 0);
  EXPECT_EQ(battleEnemies[0].pose, 6);
  EXPECT_EQ(battleEnemies[1].pose, 3);
  DrawEnemyHit(damage, 0, 0, 0, 1, 2, 0);
  EXPECT_EQ(battleEnemies[0].pose, 1);
  EXPECT_EQ(battleEnemies[2].pose, 1);
  // Mode 0 touches the one slot only and resets it afterwards.
  static const float one[1] = {3.0f};
  battleEnemies[1].pose = 0;
  PlayEnemyHit(one, 1, 0, 0, 0, 0);
  EXPECT_EQ(battleEnemies[1].pose, 0);
  EXPECT_EQ(battleEnemies[2].pose, 1);
}

TEST_F(BattleAnimationTest, HealingStoresTheValueAndShowsItForSeventyFrames) {
  EXPECT_EQ(Flips([] { HealHeroine(15); }), 70);
  EXPECT_EQ(playerState.hp, 10);
  playerState.spirit = 4.75;
  playerState.maxSpirit = 5;
  RestoreSpirit(1, 1);
  EXPECT_DOUBLE_EQ(playerState.spirit, 5.0);
  HealHeroine(-3);
  EXPECT_EQ(playerState.hp, 7);  // no floor for a negative amount
  battleEnemies[1].maxHp = 12;
  battleEnemies[1].hp = 4;
  HealEnemy(20, 1);
  EXPECT_EQ(battleEnemies[1].hp, 12);
}

TEST_F(BattleAnimationTest, ClosingTheWindowEndsAHealAtOnceWithTheValueHealed) {
  CloseAfter(5);
  const int flips = Flips([] { HealHeroine(1); });
  EXPECT_LE(flips, 6);
  EXPECT_EQ(playerState.hp, 10);
}

TEST_F(BattleAnimationTest, AnItemIsHeldUpForFiftyFrames) {
  playerState.inventory.push_back(Item{});
  EXPECT_EQ(Flips([] { PlayItemUse(0); }), 50);
  playerState.heroX = 60;  // the partner in front
  EXPECT_EQ(Flips([] { PlayItemUse(0); }), 50);
}

// A solid picture of its own (every pixel drawn), made on the screen and captured.
int SolidPicture(int width, int height) {
  const int picture = KitMakeImage(width, height);
  KitDrawBox(0, 0, width, height, KitGetColor(200, 200, 200), 1);
  KitCaptureScreen(0, 0, width, height, picture, 1);
  KitClearScreen();
  return picture;
}

// An item is held up by whoever stands in front: with the heroine in front (x above 100)
// she holds it in her pose 8, its icon centred at (x + 35, y - 10); with the partner in
// front the heroine stands in pose 0 and the icon shows 100 pixels over the partner.
TEST_F(BattleAnimationTest, TheItemIsHeldUpOverWhoeverStandsInFront) {
  struct Case {
    float heroX;
    int iconX, iconY;
    int pose;
  } const cases[] = {{140, 175, 304, 8}, {101, 136, 304, 8}, {100, 160, 190, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "the heroine at x " << c.heroX);
    Prepare();
    const int icon = SolidPicture(32, 32), pose0 = SolidPicture(40, 160), pose8 = SolidPicture(40, 160);
    Item item;
    item.icon = icon;
    playerState.inventory = {item};
    spriteBank.heroinePoses[0] = {pose0};
    spriteBank.heroinePoses[8] = {pose8};
    playerState.heroX = c.heroX;
    partnerBattle.partnerBattleX = 160;
    partnerBattle.partnerBattleY = 290;
    int icons = 0, misplaced = 0, poses[2] = {0, 0};
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& drawn) {
      if (drawn.image == icon) {
        ++icons;
        misplaced += std::abs((drawn.x0 + drawn.x1) / 2 - c.iconX) > 1 || std::abs((drawn.y0 + drawn.y1) / 2 - c.iconY) > 1;
      }
      poses[0] += drawn.image == pose0;
      poses[1] += drawn.image == pose8;
    });
    PlayItemUse(0);
    kit::WatchDrawnPictures({});
    EXPECT_EQ(icons, 50);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(poses[0], c.pose == 0 ? 50 : 0);
    EXPECT_EQ(poses[1], c.pose == 8 ? 50 : 0);
  }
}

TEST(BattleOverlayRules, TheDamageSignStaysOnScreenAndTheBurstFades) {
  EXPECT_EQ(DamageSignLeft(600, 20), 583);
  EXPECT_EQ(DamageSignLeft(563, 20), 583);
  EXPECT_EQ(DamageSignLeft(562, 20), 582);
  EXPECT_EQ(DamageSignLeft(100.7, 20), 120);
  EXPECT_EQ(BurstFadeAlpha(8), 255);
  EXPECT_EQ(BurstFadeAlpha(39), 7);
  EXPECT_EQ(BurstFadeAlpha(40), 0);
  EXPECT_EQ(BurstFadeAlpha(90), 0);
}

}  // namespace
