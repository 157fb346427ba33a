// A field battle won with cards alone: a game saved with a deck of quake cards and the
// badge that deals a second card at the start is continued, and the battle is fought
// with nothing but D and A from the pad script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

constexpr int kQuakeCard = 5;
constexpr int kDeckCards = 6;
constexpr int kSecondCardBadge = 12;

class CardBattle : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    ResetGameRecords();
    HeadlessTest::TearDown();
  }
  // A new game given a deck of quake cards and badge 12, saved in slot 1.
  void SaveADeck() {
    ResetGameRecords();
    Start({});
    SetNewGameValues();
    PlayerState& p = playerState;
    p.deckMax = kDeckCards;
    p.ownedCardCount[kQuakeCard - 1] = kDeckCards;
    p.deckCardCount[0][kQuakeCard - 1] = kDeckCards;
    p.deckSize[0] = kDeckCards;
    p.decks[0].assign(kDeckCards, kQuakeCard);
    Badge badge = MakeBadge(kSecondCardBadge);
    badge.equipped = 1;
    p.badges.push_back(badge);
    fieldState.saveSlot = 1;
    ASSERT_TRUE(WriteSaveFile());
  }
};

TEST_F(CardBattle, WonByPlayingCardsFromASavedDeck) {
  // Two kedamas of 8 HP on the ground in the home area: a quake stopped off centre
  // takes 4 from each, so the second card wins.
  folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 8 1 1.0 1 1.0 1 0 0\n");
  folder_.Write("Data/Stage0-0_EnemyParty.txt", "0 0 -1 -1\n");
  SaveADeck();

  ResetGameRecords();
  Start({.padScript = "40 -\n" + Repeat("1 D\n1 -\n1 A\n1 -\n", 600)});
  gameConfig = kDefaultGameConfig;
  fieldState.saveSlot = 1;
  fieldState.continueGame = 1;
  StartGameState();
  ASSERT_EQ(playerState.decks[0].size(), static_cast<size_t>(kDeckCards));
  // Only the sizes of the characters matter here.
  spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
  spriteBank.partnerLists[0][0] = {KitMakeImage(40, 160)};

  EXPECT_EQ(RunFieldBattle(0, 0), kBattleWon);
  EXPECT_EQ(battleState.defeatedCount, 2);
  EXPECT_EQ(battleState.lost, 0);
  EXPECT_EQ(playerState.playedCard, kQuakeCard);
  // Cards dealt from the pile and not in the hand any more were played.
  const PlayerState& p = playerState;
  const int played = kDeckCards - static_cast<int>(p.drawPile.size()) - static_cast<int>(p.cardGauge);
  EXPECT_GE(played, 2);
  EXPECT_LT(kit::FrameCount(), 40 + 4 * 600);  // the battle ended before the script did
}

int wallRound = 0;  // the round in which her defence first reached the wall's 100

// Her card effects end with the battle: won in the round card 16's wall went up, the
// heroine is back in the field with her own defence, not the wall's 100.
TEST_F(CardBattle, TheIronWallEndsWithTheBattleItWasRaisedIn) {
  // One kedama of 50 HP, which the partner's blows do not fell; the hammer does.
  folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 50 1 1.0 1 1.0 1 0 0\n");
  folder_.Write("Data/Stage0-0_EnemyParty.txt", "0 -1 -1 -1\n");
  ResetGameRecords();
  // A player who plays the card in front of her hand while she has one, and otherwise
  // presses A (the hammer, its target and meter, the partner's attack, guards).
  Start({.padProvider = [](int frame) {
    const PlayerState& p = playerState;
    if (wallRound == 0 && p.heroineDefence >= 100) wallRound = battleState.roundCount;
    if (frame % 2 != 0) return 0;
    if (battleState.battlePhase == 0 && p.hand[0] != 0 && p.cardGauge >= 1) return kDefaultGameConfig.padD;
    return kDefaultGameConfig.padA;
  }});
  gameConfig = kDefaultGameConfig;
  fieldState.saveSlot = 1;
  StartGameState();
  // Card 13 (two more cards) drawn first by badge 20, a second card by badge 12, and
  // card 16 for the rest: card 13 in the first round brings three walls into the hand,
  // played in the second round, which the hammer then wins.
  PlayerState& p = playerState;
  const std::vector<int8_t> deck = {13, 16, 16, 16, 16, 16, 16};
  p.deckMax = static_cast<int32_t>(deck.size());
  p.decks[0] = deck;
  p.deckSize[0] = static_cast<uint8_t>(deck.size());
  for (int card : deck) {
    ++p.ownedCardCount[card - 1];
    ++p.deckCardCount[0][card - 1];
  }
  for (int id : {20, kSecondCardBadge}) {
    Badge badge = MakeBadge(id);
    badge.equipped = 1;
    p.badges.push_back(badge);
  }
  p.hammerPower = 60;
  spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
  spriteBank.partnerLists[0][0] = {KitMakeImage(40, 160)};

  wallRound = 0;
  const int32_t before = p.heroineDefence;
  EXPECT_EQ(RunFieldBattle(0, 0), kBattleWon);
  EXPECT_GE(wallRound, 1);
  EXPECT_EQ(battleState.roundCount, wallRound);  // won in the round the wall went up
  EXPECT_EQ(p.heroineDefence, before);
  EXPECT_TRUE(p.statusEffects.empty());
}

}  // namespace
