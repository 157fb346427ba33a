// The partner's command set: which commands may start, the basic-attack wrapper, the
// left page, the doll's opening blow and the phoenix revival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/command_input.h"
#include "battle/enemy_turn.h"
#include "core/field_state.h"
#include "core/item_data.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/guard_and_flee.h"
#include "techniques/heroine_commands.h"
#include "techniques/partner_commands.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

// Every test here calls Start with its pad script before PartnerTurn, so the fields PartnerTurn
// sets land on the battle that Start has just begun.
class PartnerCommands : public technique_test::TechniqueBattle {
 protected:
  // The partner's turn: the partner in front of the heroine at its home.
  void PartnerTurn(int partner) {
    playerState.partnerIndex = partner;
    // Five partners have joined, so the change window has rows to move down through (one "down"
    // from Iku reaches Shanghai below).
    playerState.partnerCount = 5;
    // Phase 1 is the partner's command phase. The tests below expect it unchanged when a command
    // is refused or cancelled, 3 once the partner's turn is spent, and 0 when the partner moved
    // first.
    battleState.battlePhase = 1;
  }
};

TEST_F(PartnerCommands, WhichCommandsMayStart) {
  // One row of the table. `row` is the command row passed to PartnerCommandRule, `badge26` is the
  // value given to badge flag 26, and `runs` is whether the rule answers kRun.
  struct Case {
    int partner, rank;
    bool dark;
    double spirit, gauge;
    int badge26;
    int row;
    bool runs;
  };
  // Worked costs: Shanghai's row 1 runs at 1.5 spirit, and at 1.0 only with badge 26, so its cost
  // is 1.5, lowered to 1.0. Mokou's row 2 fails at 2.5 spirit or 2.75 gauge and runs at 3 and 3.
  const Case cases[] = {
      // C needs rank 1 or more.
      {kPartnerIku, 0, false, 5, 0, 0, 2, false},
      {kPartnerIku, 1, false, 5, 0, 0, 2, true},
      {kPartnerYugi, 0, false, 5, 0, 0, 2, false},
      // The costs, lowered by 0.5 with badge 26.
      {kPartnerShanghai, 0, false, 1.0, 0, 1, 1, true},
      {kPartnerShanghai, 0, false, 1.0, 0, 0, 1, false},
      {kPartnerShanghai, 0, false, 1.5, 0, 0, 1, true},
      {kPartnerMokou, 1, false, 2.5, 5, 0, 2, false},
      {kPartnerMokou, 1, false, 5, 2.75, 0, 2, false},
      {kPartnerMokou, 1, false, 3, 3, 0, 2, true},
      {kPartnerUdonge, 1, false, 2.5, 0, 1, 2, true},
      // In a dark area only Mokou, and Iku's B.
      {kPartnerMokou, 1, true, 5, 5, 0, 0, true},
      {kPartnerMokou, 1, true, 5, 5, 0, 1, true},
      {kPartnerMokou, 1, true, 5, 5, 0, 2, true},
      {kPartnerIku, 1, true, 5, 5, 0, 1, true},
      {kPartnerIku, 1, true, 5, 5, 0, 0, false},
      {kPartnerIku, 1, true, 5, 5, 0, 2, false},
      {kPartnerShanghai, 1, true, 5, 5, 0, 0, false},
      {kPartnerUdonge, 1, true, 5, 5, 0, 1, false},
      {kPartnerYugi, 1, true, 5, 5, 0, 2, false},
  };
  for (const Case& c : cases) {
    // The loop shares one test, so the trace names the failing case's values.
    SCOPED_TRACE(testing::Message() << "partner " << c.partner << " rank " << c.rank << " dark " << c.dark << " row "
                                    << c.row << " spirit " << c.spirit);
    Start("1 -\n");
    PartnerTurn(c.partner);
    partnerStats[c.partner].rank = c.rank;
    fieldState.darkMode = c.dark;
    playerState.spirit = c.spirit;
    playerState.cardGauge = c.gauge;
    SetBadgeFlag(26, c.badge26);
    // Passes false for the page; the left-page test below passes true.
    EXPECT_EQ(PartnerCommandRule(false, c.row, kBattleNormal) == CommandRule::kRun, c.runs);
  }
}

TEST_F(PartnerCommands, TheLeftPageInTheDarkAndOutsideNormalBattles) {
  Start("1 -\n");
  PartnerTurn(kPartnerYugi);
  fieldState.darkMode = 1;
  // In the dark with an empty inventory, row 0 is refused in a normal battle but runs in a
  // practice battle. Row 3 runs only in the normal battle.
  EXPECT_EQ(PartnerCommandRule(true, 0, kBattleNormal), CommandRule::kRefuse);  // no items
  EXPECT_EQ(PartnerCommandRule(true, 0, kBattlePractice), CommandRule::kRun);
  EXPECT_EQ(PartnerCommandRule(true, 1, kBattleNormal), CommandRule::kRun);
  EXPECT_EQ(PartnerCommandRule(true, 2, kBattleNormal), CommandRule::kRun);
  EXPECT_EQ(PartnerCommandRule(true, 3, kBattleNormal), CommandRule::kRun);
  EXPECT_EQ(PartnerCommandRule(true, 3, kBattleNoEscape), CommandRule::kRefuse);
  EXPECT_EQ(PartnerCommandRule(true, 3, kBattlePractice), CommandRule::kRefuse);
}

TEST_F(PartnerCommands, TheGuardChargesTheGaugeAndRaisesNoDefence) {
  for (int partnerFirst : {0, 1}) {
    SCOPED_TRACE(partnerFirst);
    Start("100 -\n");
    PartnerTurn(kPartnerIku);
    // Both orders are tried: with the partner first the heroine still has to move, so the phase
    // drops to 0 instead of 3.
    battleState.partnerFirst = static_cast<uint8_t>(partnerFirst);
    PartnerGuard();
    EXPECT_EQ(playerState.heroineDefence, 0);
    // Starting from an empty gauge, the guard adds 0.5 and leaves the heroine's defence at 0.
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.5);
    EXPECT_EQ(battleState.battlePhase, partnerFirst ? 0 : 3);
  }
}

TEST_F(PartnerCommands, TheFleeIsTheHeroinesAndAFailurePassesThePartnersTurn) {
  for (uint32_t seed : {1u, 2u, 5u}) {
    for (int presses : {0, 44}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", presses " << presses);
      Start("1 -\n", 2, seed);
      // Relies on a Start with the same seed giving the same first draw. This value is the marker
      // start the flee will draw below, read ahead so the expected outcome can be computed.
      const int start = KitRandom(95);
      // Each "1 A" press moves the bar one step, which is why the expected bar is kFleeBarStart +
      // presses.
      Start("1 -\n" + Repeat("1 A\n1 -\n", presses) + "400 -\n", 2, seed);
      PartnerTurn(kPartnerShanghai);
      PartnerFlee();
      const bool fled = FleeSucceeds(kFleeBarStart + presses, FleeMarkerAfter(start, kFleeFrames));
      EXPECT_EQ(battleState.fled, fled ? 1 : 0);
      // With these three seeds, 44 presses are enough to flee.
      if (presses == 44) {
        EXPECT_TRUE(fled);
      }
      if (!fled) {
        EXPECT_EQ(battleState.battlePhase, 3);
      }
    }
  }
}

TEST_F(PartnerCommands, TheChangeWindowPassesTheTurnUnlessBadge23) {
  for (int badge : {0, 1}) {
    SCOPED_TRACE(badge);
    // One step down from Iku selects Shanghai, and A confirms.
    Start("1 -\n1 down\n1 -\n1 A\n200 -\n");
    PartnerTurn(kPartnerIku);
    SetBadgeFlag(23, badge);
    PartnerChangeWindow();
    EXPECT_EQ(playerState.partnerIndex, kPartnerShanghai);
    // Badge 23 keeps the turn, leaving phase 1; without it the change spends the turn (phase 3).
    EXPECT_EQ(battleState.battlePhase, badge ? 1 : 3);
  }
  // B closes the window: same partner, turn kept.
  Start("2 -\n1 B\n20 -\n");
  PartnerTurn(kPartnerIku);
  PartnerChangeWindow();
  EXPECT_EQ(playerState.partnerIndex, kPartnerIku);
  EXPECT_EQ(battleState.battlePhase, 1);
}

// Whoever calls the new partner in, the heroine or the partner, she stands with her feet
// on the battle's floor: 360 - h / 8 (h the height of her first standing picture), and
// Iku, Shanghai and Mokou 40 pixels higher; that is her home from then on.
TEST_F(PartnerCommands, TheNewPartnerStandsAtHerOwnHeight) {
  // The height of each kind's first standing picture, indexed by kind. For example, 240 gives 360
  // - 30 = 330, or 290 for one of the three raised kinds.
  const int heights[] = {160, 176, 192, 200, 240};  // kinds 0 to 4
  for (const bool byThePartner : {false, true}) {
    for (int kind = kPartnerIku; kind <= kPartnerYugi; ++kind) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (byThePartner ? ", by the partner" : ", by the heroine"));
      Start("1 -\n" + Repeat("1 down\n1 -\n", kind) + "1 A\n200 -\n");
      for (int k = kPartnerIku; k <= kPartnerYugi; ++k) spriteBank.partnerLists[k][0] = {KitMakeImage(40, heights[k])};
      // The current partner is always a different kind from the one chosen, so a change really
      // happens.
      PartnerTurn(kind == kPartnerIku ? kPartnerShanghai : kPartnerIku);
      if (byThePartner) {
        PartnerChangeWindow();
      } else {
        // The heroine's window is opened from her own command phase, 0.
        battleState.battlePhase = 0;
        HeroinePartnerChangeWindow();
      }
      ASSERT_EQ(playerState.partnerIndex, kind);
      const bool higher = kind == kPartnerIku || kind == kPartnerShanghai || kind == kPartnerMokou;
      const int y = 360 - heights[kind] / 8 - (higher ? 40 : 0);
      EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, static_cast<float>(y));
      EXPECT_EQ(partnerBattle.partnerHomeY, y);
    }
  }
}

TEST_F(PartnerCommands, TheItemWindowUsesThePartnersEffectsOrGivesTheCommandBack) {
  // Appends one item of the given type to the bag.
  auto carry = [](int type) {
    Item item;
    item.type = type;
    playerState.inventory.push_back(item);
  };
  Start("2 -\n1 B\n20 -\n");
  PartnerTurn(kPartnerIku);
  carry(kItemReturnGate);
  // B cancels the window: the phase stays 1 and the item stays in the bag.
  PartnerItemCommand();
  EXPECT_EQ(battleState.battlePhase, 1);
  EXPECT_EQ(playerState.inventory.size(), 1u);

  // "down" selects the second row, the 5 HP item.
  Start("2 -\n1 down\n1 -\n1 A\n300 -\n");
  PartnerTurn(kPartnerIku);
  playerState.hp = 1;
  carry(kItemReturnGate);
  carry(1);  // 5 HP
  PartnerItemCommand();
  // 1 + 5 = 6. Only the used item leaves the bag, and the gate keeps its first place.
  EXPECT_EQ(playerState.hp, 6);
  ASSERT_EQ(playerState.inventory.size(), 1u);
  EXPECT_EQ(playerState.inventory[0].type, kItemReturnGate);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerCommands, TheDollsOpeningBlowLandsOnTheFirstEnemy) {
  struct Case {
    int defence, hp, rank;
    int expectHp;
    bool felled;
  };
  // Shanghai's power 3 + her rank + badge 14 copies 0.
  const Case cases[] = {{0, 100, 0, 97, false}, {2, 100, 0, 99, false}, {3, 100, 0, 100, false},
                        {5, 100, 0, 100, false}, {0, 3, 0, 0, true},     {0, 100, 2, 95, false},
                        {4, 100, 1, 100, false}, {4, 100, 2, 99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "defence " << c.defence << ", hp " << c.hp << ", rank " << c.rank);
    Start("400 -\n");
    playerState.partnerIndex = kPartnerShanghai;
    partnerStats[kPartnerShanghai].power = 3;
    partnerStats[kPartnerShanghai].rank = c.rank;
    battleState.target = 0;
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    battleEnemies[0].hp = static_cast<int16_t>(c.hp);
    // The doll starts on the enemy's x; afterwards she must be back at her home.
    partnerBattle.partnerBattleX = battleEnemies[0].x;
    PartnerFirstStrike();
    EXPECT_EQ(battleEnemies[0].hp, c.expectHp);
    EXPECT_EQ(battleEnemies[0].removed, c.felled ? 1 : 0);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);
    EXPECT_EQ(battleState.battlePhase, 0);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, partnerBattle.partnerHomeX);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, partnerBattle.partnerHomeY);
  }
}

// A kedama striking for 30 at a heroine of 20 HP, the draw queued so that it strikes.
class Revival : public PartnerCommands {
 protected:
  // reviveReady is 1 when the feather is armed, 0 when it never was, and -1 once it has been used.
  // The queued draw of 0 makes the enemy strike, so 30 damage fells the 20 HP heroine.
  void FellHeroine(int reviveReady) {
    Start("", 1, 7);
    battleState.enemyCount = 1;
    BattleEnemy& e = battleEnemies[0];
    e.strikePower = 30;
    e.x = e.homeX = 280;
    e.y = e.homeY = 340;
    playerState.hp = playerState.maxHp = 20;
    battleState.reviveReady = static_cast<int8_t>(reviveReady);
    kit::QueueRandomDraws({0});
    RunEnemyPhase();
  }
};

TEST_F(Revival, AFallenHeroineWithTheFeatherStandsUpAgain) {
  FellHeroine(1);
  // Revived, she returns to full HP, and reviveReady becomes -1, so a second fall in the same
  // battle is not revived.
  EXPECT_EQ(playerState.hp, 20);
  EXPECT_EQ(battleState.lost, 0);
  EXPECT_EQ(battleState.reviveReady, -1);
  EXPECT_DOUBLE_EQ(playerState.heroY, playerState.homeY);
  EXPECT_EQ(battleState.battlePhase, 0);
}

TEST_F(Revival, WithoutTheFeatherOrAfterItsRevivalTheBattleIsLost) {
  // Both the never-armed and the already-used feather leave the heroine at 0 HP and the battle
  // lost.
  for (int ready : {0, -1}) {
    SCOPED_TRACE(ready);
    FellHeroine(ready);
    EXPECT_EQ(playerState.hp, 0);
    EXPECT_EQ(battleState.lost, 1);
  }
}

}  // namespace
