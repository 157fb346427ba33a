// The cards that only a pick-up brings into the game (4, 9, 15, 16, 18 and 19), each
// along a player's road through the real game: picked up in the field (its owned count
// raised by the pick-up, its banner confirmed with A), then offered at the card counter
// where the counter sells it, put into a deck in the pause menu's deck tab, saved, and,
// the save continued, played from that deck with D in a field battle, where its effect
// is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/story_points.h"
#include "flow/game_reset.h"
#include "inventory/counters.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_test_support.h"
#include "kit/kit.h"
#include "support/save_text.h"

namespace {

using pause_test::Press;

// Where the heroine of a new game lands in her home, and a storyFlags entry no pick-up
// of the world uses.
constexpr int kLandingX = 200, kLandingY = 300;
constexpr int kPickUpFlag = 190;
// A late point of the story: every card the counter sells by the story is on offer.
constexpr int16_t kLateStory = 22;
// The gauge holds no more units than the hand holds cards, so a card of three units is
// played from a deck of three: the card and two copies of the spirit card, bought at the
// counter, played whenever one of them is in front.
constexpr int kFiller = 7;
constexpr int kDeckCards = 3;

// What a card's effect leaves in the records while its turn goes on.
struct Card {
  int id;
  bool sold;  // the counter offers it once one is owned
  const char* effect;
  std::function<bool()> seen;
};

// Latched by the battle's pad: the enemy's HP as the card was played, whether the card's
// action is over (the turn gone on to the partner or the enemies), and whether the enemy
// had lost HP by then.
int hpAtPlay = -1;
bool actionOver = false, struckByTheCard = false;

const std::vector<Card>& Cards() {
  static const std::vector<Card> kCards = {
      {4, true, "a guard against a strike turns into a counter dash", [] { return playerState.guardStance == 2; }},
      {9, false, "the next enemy phase is skipped", [] { return battleState.skipEnemyPhase == 1; }},
      {15, false, "attack up by 1", [] { return playerState.attackBonus == 1; }},
      {16, false, "the iron wall's level rises", [] { return battleState.ironWallLevel == 1; }},
      {18, true, "two counters readied", [] { return playerState.guardStance == 4; }},
      {19, true, "the big mash strikes", [] { return struckByTheCard; }},
  };
  return kCards;
}

// The new game's decks emptied and nothing owned, deck 0 in use.
void NothingOwned() {
  PlayerState& p = playerState;
  for (Deck& deck : p.decks) deck.clear();
  for (auto& counts : p.deckCardCount)
    for (int32_t& count : counts) count = 0;
  for (uint8_t& size : p.deckSize) size = 0;
  for (int32_t& owned : p.ownedCardCount) owned = 0;
  p.currentDeck = 0;
}

bool Offered(int id) {
  const std::vector<int> offers = CardShopOffers(kLateStory, playerState.ownedCardCount);
  return std::find(offers.begin(), offers.end(), id) != offers.end();
}

class PickedUpCards : public pause_test::PauseMenuField {};

TEST_F(PickedUpCards, EachIsOfferedWhereSoldPutInADeckAndPlayedInABattle) {
  // A kedama of many HP whose only attack is a strike of 1: the battle lasts until the
  // gauge pays for any card.
  folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 60 1 0.0 0 0.0 0 0 0\n");
  folder_.Write("Data/Stage0-0_EnemyParty.txt", "0 -1 -1 -1\n");
  for (const Card& card : Cards()) {
    SCOPED_TRACE("card " + std::to_string(card.id));
    // The card lies where she lands; A confirms its banner. Then the deck tab: deck 0
    // chosen, the card's row (the rows are the card ids in order), Right puts it in.
    folder_.Write("Data/Stage0-0_Item.txt", "kind id x y flag\n3 " + std::to_string(card.id) + " " +
                                                std::to_string(kLandingX) + " " + std::to_string(kLandingY) + " " +
                                                std::to_string(kPickUpFlag) + "\n");
    StartWith("60 -\n" + Press("A") + "20 -\n" + Press("START") + "20 -\n" + Press("right", kTabDeck) + Press("A") +
              Press("A") + Press("down", kFiller - 1) + Press("right", kDeckCards - 1) +
              (card.id > kFiller ? Press("down", card.id - kFiller) : Press("up", kFiller - card.id)) + Press("right") +
              Press("B") + Press("B") + Press("B") +
              "30 -\n");
    NothingOwned();
    playerState.maxHp = playerState.hp = 50;  // many rounds of the battle below
    playerState.deckMax = kDeckCards;
    playerState.ownedCardCount[kFiller - 1] = kDeckCards - 1;
    EXPECT_FALSE(Offered(card.id)) << "offered before one is owned";
    PlayField();
    PlayerState& p = playerState;
    ASSERT_EQ(p.ownedCardCount[card.id - 1], 1) << "the pick-up was not taken";
    EXPECT_EQ(Offered(card.id), card.sold);
    std::vector<int> deck(p.decks[0].begin(), p.decks[0].end()), wanted = {kFiller, kFiller, card.id};
    std::sort(deck.begin(), deck.end());
    std::sort(wanted.begin(), wanted.end());
    ASSERT_EQ(deck, wanted);
    EXPECT_EQ(p.deckCardCount[0][card.id - 1], 1);
    ASSERT_TRUE(WriteSaveFile());

    // The save continued and a battle fought: D while the card is in front of the hand
    // and the gauge pays for it (or a spirit card is in front), else A (the hammer, the
    // partner's drill, the commands).
    ResetGameRecords();
    const int id = card.id;
    bool played = false, seen = false;
    hpAtPlay = -1;
    actionOver = struckByTheCard = false;
    Start({.seed = 1, .frameLimit = 20000, .padProvider = [&](int frame) {
             const PlayerState& q = playerState;
             const BattleState& b = battleState;
             if (played && !seen) {
               if (b.battlePhase == 1 || b.battlePhase == 3) actionOver = true;
               if (!actionOver && battleEnemies[0].hp < hpAtPlay) struckByTheCard = true;
               seen = card.seen();
             }
             if (q.playedCard == id && !played) {
               played = true;
               seen = card.seen();
             }
             if (frame % 2 != 0) return 0;
             if (!played && b.battlePhase == 0 && q.hand[0] == id && q.cardGauge >= CardGaugeCost(id)) {
               hpAtPlay = battleEnemies[0].hp;
               return kDefaultGameConfig.padD;
             }
             if (!played && b.battlePhase == 0 && q.hand[0] == kFiller && q.cardGauge >= 1) return kDefaultGameConfig.padD;
             return kDefaultGameConfig.padA;
           }});
    mirte_test::ContinueSavedGame(1);
    ASSERT_EQ(playerState.decks[playerState.currentDeck].size(), static_cast<size_t>(kDeckCards));
    RunFieldBattle(0, 0);
    EXPECT_TRUE(played) << "never played from the deck";
    EXPECT_TRUE(seen) << "not seen: " << card.effect;
    ResetGameRecords();
  }
}

}  // namespace
