// A whole battle frame from the stand-in game folder, drawn by the real renderer and
// checked for its parts.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "battle/command_panel.h"
#include "battle/scene_drawing.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using battle_test::Colour;
using battle_test::CountDifferences;
using battle_test::PixelAt;

class BattleSceneRender : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    PlayerState& p = playerState;
    p.hp = 8;
    p.maxHp = 10;
    p.spirit = 3;
    p.maxSpirit = 5;
    p.expToNext = 12;
    p.partnerCount = 1;
    p.partnerIndex = 0;
    p.decks[0] = {1, 2, 3};
    fieldState.stage = 0;
    fieldState.area = 5;  // its first field enemy's party: kinds 0 and 2
    LoadAllGraphics();
    LoadEnemyParty(0);
  }

  // One battle frame as the battle loop composes it.
  std::vector<uint16_t> Frame(bool heroine, bool panel) {
    DrawBattleScene();
    if (heroine) DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    if (panel) DrawCommandPanel(0);
    KitFlip();
    const uint16_t* buffer = kit::BackBuffer();
    return std::vector<uint16_t>(buffer, buffer + 640 * 480);
  }
};

TEST_F(BattleSceneRender, AFrameHasItsBackdropCharactersHudAndPanel) {
  ASSERT_EQ(battleState.enemyCount, 2);
  std::vector<uint16_t> full = Frame(true, true);
  kit::SaveBackBufferPng(folder_.Join("battle_frame.png"));  // for a look when it fails

  // The HUD strip right of the NEXT line.
  EXPECT_EQ(PixelAt(636, 44), Colour(255, 150, 50));
  // The panel: row B's red circle left of its letter, row C's blue one.
  EXPECT_EQ(PixelAt(51, 100), Colour(255, 0, 0));
  EXPECT_EQ(PixelAt(51, 128), Colour(0, 0, 255));

  // Each enemy, the heroine and the panel change the picture where they stand.
  std::vector<uint16_t> noPanel = Frame(true, false);
  EXPECT_GT(CountDifferences(full.data(), noPanel.data(), 40, 60, 340, 172), 500);
  EXPECT_EQ(CountDifferences(full.data(), noPanel.data(), 400, 60, 640, 480), 0);

  std::vector<uint16_t> noHeroine = Frame(false, true);
  EXPECT_GT(CountDifferences(full.data(), noHeroine.data(), 110, 250, 170, 350), 200);

  for (int slot = 0; slot < 2; ++slot) {
    const BattleEnemy& e = battleEnemies[slot];
    battleEnemies[slot].alive = 0;
    std::vector<uint16_t> without = Frame(true, true);
    battleEnemies[slot].alive = 1;
    const int x = static_cast<int>(e.x), y = static_cast<int>(e.y);
    EXPECT_GT(CountDifferences(full.data(), without.data(), x - 10, y - 10, x + 10, y + 10), 50) << slot;
  }
}

TEST_F(BattleSceneRender, EnemiesStandOnTheGroundFromTheRight) {
  int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
  GetEnemyPictureSize(0, &w0, &h0);
  GetEnemyPictureSize(1, &w1, &h1);
  ASSERT_GT(w0, 0);
  ASSERT_GT(w1, 0);
  EXPECT_FLOAT_EQ(battleEnemies[1].x, 540);
  EXPECT_FLOAT_EQ(battleEnemies[0].x, 540 - (w0 / 8 + 20 + w1 / 8));
  const int lift1 = battleEnemies[1].altitude == 2 ? 100 : battleEnemies[1].altitude == 1 ? 20 : 0;
  EXPECT_FLOAT_EQ(battleEnemies[1].y, 360 - h1 / 8 - lift1);
  // Every picture of the battle is in the game folder.
  const BattleScene& s = battleScene;
  for (int picture : {s.shotPicture, s.smallShotPicture, s.keyPicture, s.drillCommandPicture, s.pillarPicture,
                      s.pillarFlashPicture, s.deathSmokePicture, s.noDamagePicture, s.powerMeterPicture,
                      s.yenPicture, s.crossPicture, s.leftPicture, s.replacePicture, s.cardRotatePicture,
                      s.burstPicture, s.burstFadePicture, s.menuWindowPicture, s.messageWindowPicture,
                      s.loreWindowPicture, s.battleWindowPicture, s.enemyTabPicture, s.firePictures[0],
                      s.firePictures[4], s.commandTabPictures[0], s.commandTabPictures[3]})
    EXPECT_GT(picture, 0);
  ReleaseBattleGraphics();
  int w = 0, h = 0;
  EXPECT_EQ(KitGetImageSize(battleScene.crossPicture, &w, &h), -1);
}

// The pillar's white copy is made at the first battle and kept for the next ones, the
// rest of the battle's own pictures going at each end; a load of every picture takes it
// and the next battle makes it again.
TEST_F(BattleSceneRender, ThePillarsWhiteCopyIsMadeOnceAndKeptFromBattleToBattle) {
  const int first = battleScene.pillarFlashPicture;
  ASSERT_GT(first, 0);
  ReleaseBattleGraphics();
  EXPECT_EQ(KitGetImageSize(first, nullptr, nullptr), 0);
  LoadEnemyParty(0);
  EXPECT_EQ(battleScene.pillarFlashPicture, first);
  ReleaseBattleGraphics();
  LoadAllGraphics();
  LoadEnemyParty(0);
  EXPECT_NE(battleScene.pillarFlashPicture, first);
  EXPECT_EQ(KitGetImageSize(battleScene.pillarFlashPicture, nullptr, nullptr), 0);
}

}  // namespace
