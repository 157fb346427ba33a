// The partner's lightning item used from the partner's item window: the hit poses it
// shows, the closing frames without the HUD, a slot already defeated, and the pair put
// back when the bolts win the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/item_effects.h"
#include "techniques/partner_commands.h"
#include "techniques/technique_test_support.h"

namespace {

constexpr int kA = 16;

// The item's row, then the target choice of every enemy: A on frames 2 and 5.
int ItemAndTargets(int frame) { return frame == 2 || frame == 5 ? kA : 0; }

class PartnerLightning : public technique_test::TechniqueBattle {
 protected:
  // Three enemies of `hp`; the heroine has acted, so the partner stands in front and
  // chooses, with the lightning item in the bag.
  void Begin(int hp, mirte_test::HeadlessOptions options) {
    Start(std::move(options), 3);
    for (int i = 0; i < 3; ++i) battleEnemies[i].hp = static_cast<int16_t>(hp);
    PlayerState& p = playerState;
    p.homeX = 60;
    p.heroX = 60;
    partnerBattle.partnerHomeX = 140;
    partnerBattle.partnerBattleX = 140;
    battleState.battlePhase = 1;
    p.inventory = {MakeItem(kItemThunder)};
  }
};

TEST_F(PartnerLightning, BoltsThatWinTheBattleStillPutThePairBack) {
  Begin(5, {.frameLimit = 600, .padProvider = ItemAndTargets});
  PartnerItemCommand();
  EXPECT_EQ(battleState.defeatedCount, 3);
  EXPECT_TRUE(playerState.inventory.empty());
  // The heroine back in front for the results screen; the battle loop sees the victory
  // before it looks at the phase.
  EXPECT_DOUBLE_EQ(playerState.heroX, 140);
  EXPECT_EQ(playerState.homeX, 140);
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, 60);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerLightning, EachStruckEnemyShowsItsHitAndAFallenOneIsStruckForNothing) {
  // The middle enemy fell earlier in the battle.
  using Poses = std::array<int16_t, 3>;
  std::vector<Poses> seen;
  Begin(100, {.frameLimit = 600, .padProvider = [&seen](int frame) {
                const Poses now{battleEnemies[0].pose, battleEnemies[1].pose, battleEnemies[2].pose};
                if (seen.empty() || seen.back() != now) seen.push_back(now);
                return ItemAndTargets(frame);
              }});
  BattleEnemy& fallen = battleEnemies[1];
  fallen.alive = 0;
  fallen.removed = 1;
  fallen.hp = 0;
  battleState.defeatedCount = 1;
  PartnerItemCommand();
  // Each slot in pose 6 while its bolt stands, in the hit pose from the next bolt on,
  // all standing again at the end.
  const std::vector<Poses> expected{{0, 0, 0}, {6, 0, 0}, {1, 0, 0}, {1, 6, 0}, {1, 1, 0}, {1, 1, 6}, {0, 0, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(battleEnemies[0].hp, 95);
  EXPECT_EQ(battleEnemies[2].hp, 95);
  EXPECT_LE(fallen.hp, 0);
  EXPECT_EQ(fallen.alive, 0);
  EXPECT_EQ(fallen.removed, 1);
  EXPECT_EQ(battleState.defeatedCount, 1) << "the fallen enemy was counted again";
  EXPECT_EQ(battleState.battlePhase, 3);
}

// The share of the screen's top half that is black in the frame last presented.
double BlackShareOfTheTop() {
  const uint16_t* pixels = kit::BackBuffer();
  int black = 0;
  for (int i = 0; i < 640 * 240; ++i) black += pixels[i] == 0;
  return black / (640.0 * 240.0);
}

TEST_F(PartnerLightning, ItsBoltsAndClosingFramesDrawNoHud) {
  // In the dark the HUD covers the scene with black. Both items show the HUD while the
  // target is chosen and the item held up (the first 52 frames); then the heroine's
  // lightning draws it over its bolts and its closing frames, the partner's does not.
  std::vector<double> shares[2];
  for (int side = 0; side < 2; ++side) {
    Begin(100, {.frameLimit = 600, .padProvider = [&shares, side](int frame) {
                  if (frame > 0) shares[side].push_back(BlackShareOfTheTop());
                  return ItemAndTargets(frame);
                }});
    // A white sky, so that the scene shows wherever the HUD does not cover it.
    const int sky = KitMakeImage(640, 480);
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitCaptureScreen(0, 0, 640, 480, sky, 1);
    spriteBank.skyPicture = sky;
    fieldState.darkMode = 1;
    playerState.partnerIndex = 0;
    const int32_t result = side == 0 ? UseLightningItem(0) : UsePartnerLightningItem(0);
    EXPECT_EQ(result, 0);
    // Three bolts of 21 frames and 30 closing frames, then the walk home.
    ASSERT_GE(shares[side].size(), 52u + 63 + 30);
  }
  for (size_t i = 52; i < 52 + 63 + 30; ++i) {
    EXPECT_GT(shares[0][i], 0.7) << "the heroine's frame " << i;
    EXPECT_LT(shares[1][i], 0.3) << "the partner's frame " << i;
  }
}

}  // namespace
