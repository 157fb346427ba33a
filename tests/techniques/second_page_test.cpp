// The second command page: guard, flee with a seeded marker, partner change, and the
// items with their battle effects.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "techniques/guard_and_flee.h"
#include "techniques/heroine_commands.h"
#include "techniques/item_effects.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

// Adds the item helper to the shared technique battle; each test restarts the battle with Start
// before setting state, since Start appears to reset it.
class SecondPage : public technique_test::TechniqueBattle {
 protected:
  // Appends one default Item per listed type, in the listed order, so the item window's rows
  // follow that order; a repeated type gives repeated rows.
  void Carry(std::initializer_list<int> types) {
    for (int type : types) {
      Item item;
      item.type = type;
      playerState.inventory.push_back(item);
    }
  }
};

TEST_F(SecondPage, GuardRaisesDefenceAndChargesTheGaugeTwice) {
  // Both turn orders give the same guard result; only the phase that follows changes, 3 when the
  // partner went first and 1 otherwise.
  for (int partnerFirst : {0, 1}) {
    SCOPED_TRACE(partnerFirst);
    Start("100 -\n");
    battleState.partnerFirst = static_cast<uint8_t>(partnerFirst);
    HeroineGuard();
    EXPECT_EQ(playerState.heroineDefence, 1);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.5);
    EXPECT_EQ(playerState.heroinePose, 4);
    EXPECT_EQ(playerState.guardCommandUsed, 1);
    EXPECT_EQ(battleState.battlePhase, partnerFirst ? 3 : 1);
  }
}

TEST_F(SecondPage, FleeingSucceedsWhenTheBarReachesTheSeededMarker) {
  for (uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u}) {
    for (int presses : {0, 30, 44}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", presses " << presses);
      // A throwaway start with the same seed draws the first KitRandom(95), which is the marker's
      // start that HeroineFlee will draw after the real Start below.
      Start("1 -\n", 2, seed);
      const int start = KitRandom(95);
      // Each press is an A frame and then an idle frame, so 44 presses fill 88 frames; the 400
      // idle frames let the flee run out.
      Start("1 -\n" + Repeat("1 A\n1 -\n", presses) + "400 -\n", 2, seed);
      HeroineFlee();
      // The bar gains one per press from kFleeBarStart and is judged against where the marker
      // stands after kFleeFrames frames.
      const bool expected = FleeSucceeds(kFleeBarStart + presses, FleeMarkerAfter(start, kFleeFrames));
      EXPECT_EQ(battleState.fled, expected ? 1 : 0);
      // With 44 presses the flee succeeds for every seed in the list, whatever the marker did.
      if (presses == 44) {
        EXPECT_EQ(battleState.fled, 1);
      }
      // A failed flee hands the turn on to phase 1 and puts the heroine back at her home X.
      if (!expected) {
        EXPECT_EQ(battleState.battlePhase, 1);
        EXPECT_DOUBLE_EQ(playerState.heroX, playerState.homeX);
      }
    }
  }
}

TEST_F(SecondPage, ThePartnerChangeBringsInTheChosenPartner) {
  for (int badge : {0, 1}) {
    SCOPED_TRACE(badge);
    // One down moves to the second partner row and A picks it, so partnerIndex ends at 1.
    Start("1 -\n1 down\n1 -\n1 A\n200 -\n");
    SetBadgeFlag(23, badge);
    HeroinePartnerChangeWindow();
    EXPECT_EQ(playerState.partnerIndex, 1);
    // The new partner's Y is 360 - 20 - 40 = 300, the same value as partnerHomeY.
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 360 - 160 / 8 - 40);
    EXPECT_EQ(partnerBattle.partnerHomeY, 300);
    // With badge flag 23 set the phase stays 0, so the heroine acts again; without it the turn
    // passes to phase 1.
    EXPECT_EQ(battleState.battlePhase, badge ? 0 : 1);
  }
}

TEST_F(SecondPage, TheCurrentPartnerIsRefusedAndBLeaves) {
  // A on the current partner's row is refused; B then closes the window with nothing changed.
  Start("2 -\n1 A\n1 -\n1 B\n20 -\n");
  HeroinePartnerChangeWindow();
  EXPECT_EQ(playerState.partnerIndex, 0);
  EXPECT_EQ(battleState.battlePhase, 0);
}

TEST_F(SecondPage, APeachHealsAndIsUsedUp) {
  // A takes the first row, the peach, and the second A confirms the heroine's mark; the return
  // gate behind it stays.
  Start("2 -\n1 A\n2 -\n1 A\n300 -\n");
  Carry({kItemPeach, kItemReturnGate});
  playerState.hp = 9;
  HeroineItemCommand();
  EXPECT_EQ(playerState.hp, 10);
  ASSERT_EQ(playerState.inventory.size(), 1u);
  EXPECT_EQ(playerState.inventory[0].type, kItemReturnGate);
  EXPECT_EQ(battleState.battlePhase, 1);
}

TEST_F(SecondPage, EachHealingItemRestoresItsAmountUpToTheMaximum) {
  struct Case {
    int type;
    int hp;  // of 100
    double spirit;  // of 5
    int hpAfter;
    double spiritAfter;
  };
  // Worked amounts: the peach adds 5 (10 to 15), the large peach 15, the big peach 50, each capped
  // at 100 (98 to 100); the potion fills spirit to 5.
  const Case cases[] = {
      {kItemPeach, 10, 1, 15, 1},      {kItemPeach, 98, 1, 100, 1},      {kItemLargePeach, 10, 1, 25, 1},
      {kItemLargePeach, 90, 1, 100, 1}, {kItemBigPeach, 10, 1, 60, 1},   {kItemBigPeach, 60, 1, 100, 1},
      {kItemPotion, 10, 1, 10, 5},      {kItemPotion, 10, 4.5, 10, 5},
  };
  for (const Case& c : cases) {
    for (bool partner : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.hp << " HP, " << c.spirit << " spirit"
                                      << (partner ? ", the partner's item" : ", the heroine's item"));
      // The heroine's window: A on the row, then A on her mark; the partner's effect
      // asks for the mark only.
      Start(partner ? "2 -\n1 A\n300 -\n" : "2 -\n1 A\n2 -\n1 A\n300 -\n");
      Carry({c.type});
      playerState.hp = c.hp;
      playerState.maxHp = 100;
      playerState.spirit = c.spirit;
      if (partner) {
        // The partner's effect is called directly with 0 and must return 0; no window runs, so the
        // inventory is not checked.
        const ItemEffect effect = PartnerItemEffect(c.type);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect(0), 0);
      } else {
        HeroineItemCommand();
      }
      EXPECT_EQ(playerState.hp, c.hpAfter);
      EXPECT_DOUBLE_EQ(playerState.spirit, c.spiritAfter);
      if (!partner) {
        EXPECT_TRUE(playerState.inventory.empty());
      }
    }
  }
}

TEST_F(SecondPage, ThePotionFillsSpiritAndTheThunderStrikesEveryEnemy) {
  Start("2 -\n1 A\n2 -\n1 A\n300 -\n");
  Carry({kItemPotion});
  playerState.spirit = 1;
  HeroineItemCommand();
  EXPECT_DOUBLE_EQ(playerState.spirit, 5);
  EXPECT_TRUE(playerState.inventory.empty());

  Start("2 -\n1 A\n2 -\n1 A\n400 -\n");
  Carry({kItemThunder});
  HeroineItemCommand();
  // Each of the first two enemies ends at 95, and the phase then passes to 1.
  EXPECT_EQ(battleEnemies[0].hp, 95);
  EXPECT_EQ(battleEnemies[1].hp, 95);
  EXPECT_TRUE(playerState.inventory.empty());
  EXPECT_EQ(battleState.battlePhase, 1);
}

TEST_F(SecondPage, ItemsThatAreCancelledOrRefusedStay) {
  struct Case {
    const char* name;
    const char* script;
    int type;
  };
  const Case cases[] = {
      {"the heroine's mark cancelled", "2 -\n1 A\n2 -\n1 B\n20 -\n", kItemPeach},
      {"the return gate", "2 -\n1 A\n1 -\n1 B\n20 -\n", kItemReturnGate},
      {"a type without a battle effect", "2 -\n1 A\n1 -\n1 B\n20 -\n", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.script);
    Carry({c.type});
    playerState.hp = 9;
    HeroineItemCommand();
    // In every case the item stays, HP is unchanged at 9 and the phase stays 0.
    EXPECT_EQ(playerState.inventory.size(), 1u);
    EXPECT_EQ(playerState.hp, 9);
    EXPECT_EQ(battleState.battlePhase, 0);
  }
}

}  // namespace
