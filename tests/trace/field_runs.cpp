// The field's runs: a super block that ranks up another partner, the items picked up
// with a full bag (one eaten, a potion drunk, one thrown away), and the four first
// strikes that open a battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/battle_handover.h"
#include "field/field_frame.h"
#include "kit/kit.h"
#include "support/field_item_at_the_heroine.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

int SuperBlockIndex() {
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
    if (fieldState.mapObjects[i].kind == kSuperBlock) return static_cast<int>(i);
  return -1;
}

// 3-12 with four partners: a full jump from the ground under its super block, the two
// pages, Down to Shanghai in the partner window, A; the swap, the sparkles and the cheer.
void PlaySuperBlock(const mirte_test::TempFolder& folder) {
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 900, .padProvider = [](int frame) {
                               const int a = gameConfig.padA;
                               if (frame > 40 && frame < 70) return a;  // she lands, then a full jump
                               if (frame == 200 || frame == 240 || frame == 310) return a;
                               if (frame == 280) return kPadDown;
                               return 0;
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 12, kStoryMokouJoined, [] {
    playerState.partnerCount = 4;
    playerState.partnerIndex = kPartnerIku;
  }));
  trace_runs::ContinueSavedGame(1);
  const int block = SuperBlockIndex();
  ASSERT_GE(block, 0) << "3-12 has no super block";
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  playerState.heroX = fieldState.mapObjects[block].x;
  playerState.heroY = fieldState.mapObjects[block].y + 150 - 46 - 20;  // she drops onto the ground under it
  trace_runs::PlayField();
  EXPECT_EQ(fieldState.mapObjects[block].kind, kUsedSuperBlock) << "the block was not used";
  EXPECT_EQ(partnerStats[kPartnerShanghai].rank, 1);
  EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
}

// A game continued in 4-2 after Suika's battle, every partner met and `partner` at her
// side, the area's enemies away.
void ContinueInTheDarkAreaWith(PartnerKind partner) {
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 2, kStorySuikaBeaten, [partner] {
    playerState.partnerCount = 5;
    playerState.partnerIndex = partner;
  }));
  trace_runs::ContinueSavedGame(1);
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
}

// Udonge's hiding: C held in the field for two seconds, the red frame drawn while it
// lasts, then let go.
void PlayUdongesHiding(const mirte_test::TempFolder& folder) {
  bool hid = false;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 300, .padProvider = [&hid](int frame) {
                               hid = hid || fieldState.partnerAbilityState == 1;
                               return frame > 60 && frame < 180 ? gameConfig.padC : 0;
                             }});
  ASSERT_NO_FATAL_FAILURE(ContinueInTheDarkAreaWith(kPartnerUdonge));
  playerState.spirit = playerState.maxSpirit = 20;
  trace_runs::PlayField();
  EXPECT_TRUE(hid) << "she never hid";
}

// Shanghai's doll on C in 4-2: thrown ahead, then C again once it runs on the ground
// makes it jump.
void PlayShanghaisDollJumping(const mirte_test::TempFolder& folder) {
  bool thrown = false, jumped = false;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 200, .padProvider = [&](int frame) {
                               thrown = thrown || fieldState.partnerAbilityState == 1;
                               jumped = jumped || (fieldState.partnerAbilityState == 1 && fieldState.partnerVy < -10);
                               return frame == 40 || frame == 75 ? gameConfig.padC : 0;
                             }});
  ASSERT_NO_FATAL_FAILURE(ContinueInTheDarkAreaWith(kPartnerShanghai));
  trace_runs::PlayField();
  EXPECT_TRUE(thrown) << "the doll was never thrown";
  EXPECT_TRUE(jumped) << "the doll never jumped";
}

// Udonge's hiding asked for with too little spirit (under a quarter): refused (Bubu),
// twice.
void PlayUdongesHidingRefused(const mirte_test::TempFolder& folder) {
  bool hid = false;
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 200, .padProvider = [&hid](int frame) {
                               hid = hid || fieldState.partnerAbilityState == 1;
                               return frame == 60 || frame == 120 ? gameConfig.padC : 0;
                             }});
  ASSERT_NO_FATAL_FAILURE(ContinueInTheDarkAreaWith(kPartnerUdonge));
  playerState.spirit = 0.2;
  playerState.maxSpirit = 20;
  trace_runs::PlayField();
  EXPECT_FALSE(hid) << "she hid with too little spirit";
}

FieldItem Lying(int16_t type, int32_t flag) { return mirte_test::FieldItemAtTheHeroine(kFieldItemItem, type, flag); }

// With ten items in the bag, three items lie where she lands in her home: for the
// first the carried peach is eaten, for the second the potion drunk, and the third,
// a thunder, is thrown away itself.
void PlayFullBagPickUps(const mirte_test::TempFolder& folder) {
  using trace_runs::Press;
  using trace_runs::Wait;
  const std::string take = Press("A") + Wait(40) + Press("A") + Wait(150);
  const std::string script = Wait(90) + take + take + Press("A") + Wait(40) + Press("up") + Press("A") + Wait(40) +
                             Press("A") + Wait(60);
  trace_runs::PlayNewGameField(
      folder, script,
      [] {
        PlayerState& p = playerState;
        p.inventory.clear();
        for (int32_t type : {1, 5, 2, 2, 2, 2, 2, 2, 2, 2}) p.inventory.push_back(MakeItem(type));
        p.hp = 3;
        p.maxHp = 10;
        p.spirit = 1;
        p.maxSpirit = 4;
      },
      [](int frame) {
        if (frame != 70) return;
        fieldState.fieldItems = {Lying(kItemPeach, 70), Lying(kItemPotion, 71), Lying(kItemThunder, 72)};
      });
  EXPECT_TRUE(fieldState.fieldItems.empty()) << "not every item was picked up";
  EXPECT_EQ(fieldState.storyFlags[72], 1);
  EXPECT_GT(playerState.hp, 3) << "the peach was not eaten";
  EXPECT_DOUBLE_EQ(playerState.spirit, 4) << "the potion was not drunk";
  EXPECT_EQ(playerState.inventory.size(), 10u);
}

// 0-1 after the practice, her first field enemy struck with `strike`: the frozen field,
// the banner, and the battle's opening blow; then A every other frame wins it.
void PlayFirstStrike(const mirte_test::TempFolder& folder, int strike, bool armoured = false) {
  if (armoured) {  // the area's parties all one big kedama, which no blow hurts
    folder.Write("Data/Stage0-1_EnemyParty.txt", "33 -1 -1 -1\n33 -1 -1 -1\n");
    trace_runs::ArmourEnemy(folder, 33);
  }
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 1500, .padProvider = [](int frame) {
                               return frame % 2 ? gameConfig.padA : 0;
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 0, 1, kStoryPracticeDone, [] {
    playerState.hammerGrade = 1;
    playerState.superBoots = 1;
  }));
  trace_runs::ContinueSavedGame(1);
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  playerState.hp = playerState.maxHp = 50;
  StartFieldBattle(0, strike);
  EXPECT_EQ(battleState.lost, 0);
  if (armoured)
    EXPECT_EQ(battleState.defeatedCount, 0) << "the armoured enemy fell";
  else
    EXPECT_GE(battleState.defeatedCount, 1) << "the opening blow and the hammer felled nobody";
}

void PlayHammerStrike(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kHammerStrike); }
void PlayDollStrike(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kDollStrike); }
void PlayThrownHammerStrike(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kThrownHammerStrike); }
void PlayDropStrike(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kDropStrike); }
void PlayHammerStrikeOnArmour(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kHammerStrike, true); }
void PlayDropStrikeOnArmour(const mirte_test::TempFolder& folder) { PlayFirstStrike(folder, kDropStrike, true); }
void PlayThrownHammerStrikeOnArmour(const mirte_test::TempFolder& folder) {
  PlayFirstStrike(folder, kThrownHammerStrike, true);
}

const mirte_trace::TraceRunList kFieldRuns{
    {"field_shanghai_doll_jumping", PlayShanghaisDollJumping},
    {"field_udonge_hiding", PlayUdongesHiding},
    {"field_udonge_hiding_refused", PlayUdongesHidingRefused},
    {"field_super_block", PlaySuperBlock},
    {"field_full_bag_pick_ups", PlayFullBagPickUps},
    {"field_first_strike_hammer", PlayHammerStrike},
    {"field_first_strike_doll", PlayDollStrike},
    {"field_first_strike_thrown_hammer", PlayThrownHammerStrike},
    {"field_first_strike_drop", PlayDropStrike},
    {"field_first_strike_hammer_on_armour", PlayHammerStrikeOnArmour},
    {"field_first_strike_drop_on_armour", PlayDropStrikeOnArmour},
    {"field_first_strike_thrown_hammer_on_armour", PlayThrownHammerStrikeOnArmour},
};

}  // namespace
