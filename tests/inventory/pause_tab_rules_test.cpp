// The rules under the pause menu's partners, badges and deck tabs: the BP limit and the
// badges that act at once, the deck limits, the roster and the move pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "inventory/badge_effects.h"
#include "inventory/deck_rules.h"
#include "inventory/partner_pages.h"

namespace {

// Builds an owned badge from an id, a cost (narrowed to int8_t) and an equipped flag, where 0
// means not worn.
Badge Owned(int id, int cost, int equipped = 0) {
  Badge badge;
  badge.id = id;
  badge.cost = static_cast<int8_t>(cost);
  badge.equipped = equipped;
  return badge;
}

// The records are reset before and after each test, so playerState, partnerStats and skillValues
// do not carry from one test into another.
class PauseTabRules : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameRecords(); }
  void TearDown() override { ResetGameRecords(); }
};

// ---- badges ---------------------------------------------------------------------

TEST_F(PauseTabRules, ABadgeGoesOnOnlyWithinTheBpLeft) {
  // A badge fits when its cost is at most bpMax minus bpUsed. With 3 and 2 there is 1 BP left, so
  // cost 2 is refused and cost 1 fits. PutOnBadge gives the same answer and adds the cost to
  // bpUsed only when it succeeds.
  struct Case {
    int bpMax, bpUsed, cost;
    bool putOn;
  } const cases[] = {
      {3, 2, 2, false},  // one BP short
      {3, 2, 1, true},   // exactly the BP left
      {3, 0, 3, true},
      {3, 3, 0, true},   // a free badge always fits
      {0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bpMax " + std::to_string(c.bpMax) + " used " + std::to_string(c.bpUsed) + " cost " +
                 std::to_string(c.cost));
    playerState.bpMax = c.bpMax;
    playerState.bpUsed = c.bpUsed;
    Badge badge = Owned(1, c.cost);
    EXPECT_EQ(BadgeFits(badge), c.putOn);
    EXPECT_EQ(PutOnBadge(badge), c.putOn);
    EXPECT_EQ(badge.equipped, c.putOn ? 1 : 0);
    EXPECT_EQ(playerState.bpUsed, c.bpUsed + (c.putOn ? c.cost : 0));
  }
}

// The badge is already worn, so PutOnBadge fails and neither its cost nor its HP gain is added
// again.
TEST_F(PauseTabRules, AWornBadgeIsNotPutOnTwice) {
  playerState.bpMax = 9;
  playerState.bpUsed = 2;
  Badge badge = Owned(4, 2, 1);
  playerState.maxHp = 15;
  EXPECT_FALSE(PutOnBadge(badge));
  EXPECT_EQ(playerState.bpUsed, 2);
  EXPECT_EQ(playerState.maxHp, 15);
}

// Put on, then taken off: the values between and after.
TEST_F(PauseTabRules, BadgesActAtOnceAndTakeItBackWhenTakenOff) {
  // These are the player values a badge can change, compared at the start, while worn and after
  // removal.
  struct Values {
    int maxHp, hp, maxSpirit;
    double spirit;
    int hammer;
    double bShot, cShot, skill;
    int jump;
  };
  struct Case {
    int id;
    Values start, worn, off;
  } const cases[] = {
      // The HP badge: hp stays when put on, follows the maximum down at full HP.
      {4, {10, 10, 3, 3, 1, 1, 1, 0, 0}, {15, 10, 3, 3, 1, 1, 1, 0, 0}, {10, 10, 3, 3, 1, 1, 1, 0, 0}},
      {4, {10, 7, 3, 3, 1, 1, 1, 0, 0}, {15, 7, 3, 3, 1, 1, 1, 0, 0}, {10, 7, 3, 3, 1, 1, 1, 0, 0}},
      {9, {10, 10, 3, 3, 1, 1, 1, 0, 0}, {10, 10, 4, 3, 1, 1, 1, 0, 0}, {10, 10, 3, 3, 1, 1, 1, 0, 0}},
      {10, {10, 10, 3, 3, 1, 1, 1, 0, 0}, {10, 10, 3, 3, 2, 1.5, 1.5, 0, 0}, {10, 10, 3, 3, 1, 1, 1, 0, 0}},
      {31, {10, 10, 3, 3, 1, 1, 1, 1, 0}, {10, 10, 3, 3, 1, 1, 1, 2, 0}, {10, 10, 3, 3, 1, 1, 1, 1, 0}},
      // The jump badge does nothing on; off, it closes the jump menu.
      {29, {10, 10, 3, 3, 1, 1, 1, 0, 1}, {10, 10, 3, 3, 1, 1, 1, 0, 1}, {10, 10, 3, 3, 1, 1, 1, 0, 0}},
      {1, {10, 10, 3, 3, 1, 1, 1, 0, 1}, {10, 10, 3, 3, 1, 1, 1, 0, 1}, {10, 10, 3, 3, 1, 1, 1, 0, 1}},
  };
  auto set = [](const Values& v) {
    PlayerState& p = playerState;
    p.maxHp = v.maxHp, p.hp = v.hp, p.maxSpirit = v.maxSpirit, p.spirit = v.spirit;
    p.hammerPower = v.hammer, p.bShotPower = v.bShot, p.cShotPower = v.cShot, p.skillLevel = v.skill;
    p.jumpMenuUnlocked = static_cast<uint8_t>(v.jump);
  };
  auto expect = [](const Values& v) {
    const PlayerState& p = playerState;
    EXPECT_EQ(p.maxHp, v.maxHp);
    EXPECT_EQ(p.hp, v.hp);
    EXPECT_EQ(p.maxSpirit, v.maxSpirit);
    EXPECT_DOUBLE_EQ(p.spirit, v.spirit);
    EXPECT_EQ(p.hammerPower, v.hammer);
    EXPECT_DOUBLE_EQ(p.bShotPower, v.bShot);
    EXPECT_DOUBLE_EQ(p.cShotPower, v.cShot);
    EXPECT_DOUBLE_EQ(p.skillLevel, v.skill);
    EXPECT_EQ(p.jumpMenuUnlocked, v.jump);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("badge " + std::to_string(c.id));
    // Each case resets the records so bpUsed starts at 0. It then shows 2 while the cost-2 badge
    // is worn and 0 after it is taken off, with bpMax 5 leaving room.
    ResetGameRecords();
    set(c.start);
    playerState.bpMax = 5;
    Badge badge = Owned(c.id, 2);
    ASSERT_TRUE(PutOnBadge(badge));
    expect(c.worn);
    EXPECT_EQ(playerState.bpUsed, 2);
    TakeOffBadge(badge);
    expect(c.off);
    EXPECT_EQ(playerState.bpUsed, 0);
    EXPECT_EQ(badge.equipped, 0);
  }
}

// Taking the badges off brings maxHp from 15 to 10 and maxSpirit from 4 to 3. The hp of 15 and the
// spirit of 3.75 are then held down to those lower maximums.
TEST_F(PauseTabRules, TakingOffHoldsHpAndSpiritToTheLowerMaximum) {
  PlayerState& p = playerState;
  p.bpMax = 5;
  p.maxHp = 10, p.hp = 10, p.maxSpirit = 3, p.spirit = 3;
  Badge hp = Owned(4, 1), spirit = Owned(9, 1);
  ASSERT_TRUE(PutOnBadge(hp));
  ASSERT_TRUE(PutOnBadge(spirit));
  p.hp = 15;        // healed to the new maximum
  p.spirit = 3.75;  // and spirit above the old one
  TakeOffBadge(hp);
  TakeOffBadge(spirit);
  EXPECT_EQ(p.maxHp, 10);
  EXPECT_EQ(p.hp, 10);
  EXPECT_EQ(p.maxSpirit, 3);
  EXPECT_DOUBLE_EQ(p.spirit, 3);
}

// Badge 31 raises skillLevel from 1 to 2, and all six skillValues are recomputed at once. Taking
// it off recomputes them again for level 1, so value 5 returns to 15.
TEST_F(PauseTabRules, TheSkillBadgeRecomputesTheSkillValues) {
  playerState.bpMax = 5;
  playerState.skillLevel = 1;
  RecomputeSkillValues();
  Badge badge = Owned(31, 1);
  ASSERT_TRUE(PutOnBadge(badge));
  const float expected[6] = {1.6f, 9, 8, 0.8f, 8, 20};  // s = 2
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(skillValues[i], expected[i]) << i;
  TakeOffBadge(badge);
  EXPECT_FLOAT_EQ(skillValues[5], 15);  // s = 1
}

// EquippedBadgeRows lists the indexes of worn badges in list order. Two worn badges with the same
// id each get their own row, at 2 and 3, and an empty list gives no rows.
TEST_F(PauseTabRules, TheEquippedRowsAreTheWornBadgesInOwnedOrder) {
  playerState.badges = {Owned(1, 1, 1), Owned(2, 1), Owned(3, 1, 1), Owned(3, 1, 1)};
  EXPECT_EQ(EquippedBadgeRows(), (std::vector<int>{0, 2, 3}));
  playerState.badges.clear();
  EXPECT_TRUE(EquippedBadgeRows().empty());
}

// ---- decks ----------------------------------------------------------------------

std::vector<int> Cards(int deck) { return {playerState.decks[deck].begin(), playerState.decks[deck].end()}; }

// Each step checks the deck it names, or deck 0 when the deck does not exist. Copies in one deck
// are limited by the owned count, but one copy may sit in several decks. Cards are kept in
// ascending order, deckMax 3 stops a fourth card, and cards 0 and 26 are refused.
TEST_F(PauseTabRules, CardsAreAddedWithinTheOwnedCopiesAndTheDeckLimit) {
  PlayerState& p = playerState;
  p.deckMax = 3;
  p.ownedCardCount[5 - 1] = 1;
  p.ownedCardCount[2 - 1] = 3;
  struct Step {
    int deck, card;
    bool added;
    std::vector<int> cards;
  } const steps[] = {
      {0, 5, true, {5}},
      {0, 5, false, {5}},     // owned once: not a second copy in one deck
      {1, 5, true, {5}},      // but in another deck
      {0, 2, true, {2, 5}},   // kept in ascending order
      {0, 2, true, {2, 2, 5}},
      {0, 2, false, {2, 2, 5}},  // the deck is full
      {0, 7, false, {2, 2, 5}},  // not owned
      {0, 0, false, {2, 2, 5}},  // no such card
      {0, 26, false, {2, 2, 5}},
      {4, 2, false, {2, 2, 5}},  // no such deck
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("deck " + std::to_string(s.deck) + " card " + std::to_string(s.card));
    EXPECT_EQ(AddCardToDeck(s.deck, s.card), s.added);
    EXPECT_EQ(Cards(s.deck < kDeckCount ? s.deck : 0), s.cards);
  }
  // DeckRoom is deckMax minus the deck's size: 3 − 3 = 0 for deck 0 and 3 − 1 = 2 for deck 1.
  EXPECT_EQ(p.deckSize[0], 3);
  EXPECT_EQ(CopiesInDeck(0, 2), 2);
  EXPECT_EQ(CopiesInDeck(0, 5), 1);
  EXPECT_EQ(DeckRoom(0), 0);
  EXPECT_EQ(DeckRoom(1), 2);
}

TEST_F(PauseTabRules, RemovingTakesOneCopyOutAndRefusesACardNotInTheDeck) {
  PlayerState& p = playerState;
  p.deckMax = 5;
  p.ownedCardCount[3 - 1] = 2;
  p.ownedCardCount[8 - 1] = 1;
  ASSERT_TRUE(AddCardToDeck(2, 8));
  ASSERT_TRUE(AddCardToDeck(2, 3));
  ASSERT_TRUE(AddCardToDeck(2, 3));
  // One copy of card 3 is removed. Removal fails for a card that is not in the deck, for an empty
  // deck and for deck 7. That leaves two cards and a room of 5 − 2 = 3.
  EXPECT_TRUE(RemoveCardFromDeck(2, 3));
  EXPECT_EQ(Cards(2), (std::vector<int>{3, 8}));
  EXPECT_FALSE(RemoveCardFromDeck(2, 4));
  EXPECT_FALSE(RemoveCardFromDeck(1, 3));
  EXPECT_FALSE(RemoveCardFromDeck(7, 3));
  EXPECT_EQ(p.deckSize[2], 2);
  EXPECT_EQ(CopiesInDeck(2, 3), 1);
  EXPECT_EQ(DeckRoom(2), 3);
}

// The deck holds two cards while deckSize says 0. After one removal deckSize is 1, not −1, and two
// additions bring it to 3. So the size follows the cards rather than being counted down from the
// stored value.
TEST_F(PauseTabRules, TheDeckSizeFollowsTheCardsEvenWhereItWasOff) {
  PlayerState& p = playerState;
  p.deckMax = 5;
  p.ownedCardCount[4 - 1] = 3;
  p.decks[1] = {4, 4};
  p.deckCardCount[1][4 - 1] = 2;
  p.deckSize[1] = 0;  // as a deck read without its size
  EXPECT_TRUE(RemoveCardFromDeck(1, 4));
  EXPECT_EQ(p.deckSize[1], 1);
  EXPECT_TRUE(AddCardToDeck(1, 4));
  EXPECT_TRUE(AddCardToDeck(1, 4));
  EXPECT_EQ(p.deckSize[1], 3);
}

// Two cards in a deck with deckMax 1 give a room of 0, never a negative one.
TEST_F(PauseTabRules, ADeckAboveItsLimitHasNoRoomLeft) {
  playerState.deckMax = 1;
  playerState.decks[0] = {1, 2};
  EXPECT_EQ(DeckRoom(0), 0);
}

// Each of the four decks has a name, while deck 4, past the last, gets an empty string.
TEST_F(PauseTabRules, DecksHaveTheirNamesAndColours) {
  const char* names[] = {"喜", "怒", "哀", "楽"};
  for (int d = 0; d < kDeckCount; ++d) EXPECT_STREQ(DeckName(d), names[d]);
  EXPECT_EQ(DeckNameColour(3).g, 255);
  EXPECT_STREQ(DeckName(4), "");
}

// ---- partners -------------------------------------------------------------------

TEST_F(PauseTabRules, TheRosterCursorChangesRowOnlyToAPartner) {
  // RosterOtherRow gives the slot Up or Down moves to: cursor ±3 if a partner is there, else the
  // cursor itself. With 5 partners, cursor 1 goes to 4, but 2 stays because slot 5 is empty. With
  // 6 partners, 5 goes to 2.
  struct Case {
    int partners, cursor;
    int otherRow;
  } const cases[] = {
      {3, 0, 0},  // three partners: Up and Down stay
      {3, 2, 2},
      {5, 1, 4},
      {5, 2, 2},  // the slot under it is empty
      {5, 4, 1},
      {6, 5, 2},
      {1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.partners) + " partners, cursor " + std::to_string(c.cursor));
    playerState.partnerCount = c.partners;
    EXPECT_EQ(RosterOtherRow(c.cursor), c.otherRow);
  }
}

// The shown move count is rank + 2, capped at 4. Rank 7 is held to the last label and to 4 moves.
TEST_F(PauseTabRules, ARankShowsTwoMoreMovesThanItsNumber) {
  struct Case {
    int rank, shown;
    const char* label;
  } const cases[] = {
      {0, 2, "ランク　ノーマル"},
      {1, 3, "ランク　スーパー"},
      {2, 4, "ランク　ウルトラ"},
      {7, 4, "ランク　ウルトラ"},  // a rank out of range is held to the last
  };
  for (const Case& c : cases) {
    partnerStats[kPartnerShanghai].rank = c.rank;
    EXPECT_EQ(ShownMoveCount(kPartnerShanghai), c.shown);
    EXPECT_STREQ(PartnerRankLabel(kPartnerShanghai), c.label);
  }
}

// Row −1 is the field ability. Move 0 has a null cost while move 1 costs "1.5". Move 4 and partner
// 9 are out of range and give empty strings.
TEST_F(PauseTabRules, PartnerPagesHoldTheirTexts) {
  EXPECT_STREQ(PartnerRosterName(kPartnerUdonge), "めんるい");
  EXPECT_STREQ(PartnerMenuLine(kPartnerYugi, 1), "そのでたらめな怪力が持ち味");
  EXPECT_STREQ(PartnerRow(kPartnerIku, -1).name, "フィールド能力　そで");
  EXPECT_STREQ(PartnerRow(kPartnerShanghai, 1).cost, "1.5");
  EXPECT_EQ(PartnerRow(kPartnerShanghai, 0).cost, nullptr);
  // Move 3 of the first four partners has blank lines; Yugi's has its own.
  for (int kind = kPartnerIku; kind <= kPartnerMokou; ++kind) {
    EXPECT_STREQ(PartnerRow(kind, 3).line1, "　");
    EXPECT_STREQ(PartnerRow(kind, 3).line2, "　");
  }
  EXPECT_STREQ(PartnerRow(kPartnerYugi, 3).line1, "敵1体に三連パンチをお見舞いする");
  EXPECT_STREQ(PartnerRow(kPartnerYuuka, 0).name, "");
  EXPECT_STREQ(PartnerRow(kPartnerIku, 4).line1, "");
  EXPECT_STREQ(PartnerRow(9, 0).name, "");
}

}  // namespace
