// The card command: the gauge and spirit a card asks, the cards it takes from the
// front of the hand, the name cut-in, and everything given back when the player backs
// out of a card's target choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "core/field_state.h"
#include "core/font_table.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/card_effects.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_test_support.h"

namespace {

class CardPlay : public technique_test::TechniqueBattle {
 protected:
  void Hand(std::initializer_list<int8_t> cards, double gauge) {
    std::fill(std::begin(playerState.hand), std::end(playerState.hand), 0);
    std::copy(cards.begin(), cards.end(), playerState.hand);
    playerState.cardGauge = gauge;
  }
  std::vector<int8_t> HandNow() const { return {std::begin(playerState.hand), std::end(playerState.hand)}; }
};

TEST_F(CardPlay, PricesInGaugeUnits) {
  const int cases[][2] = {{0, 1},  {1, 1},  {12, 1}, {16, 1}, {17, 2}, {18, 3}, {19, 3},
                          {20, 4}, {21, 5}, {23, 5}, {24, 1}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(CardGaugeCost(c[0]), c[1]) << "card " << c[0];
}

TEST_F(CardPlay, RefusalsForAShortGaugeShortSpiritOrANumberWithoutACard) {
  struct Case {
    int card;
    double gauge, spirit;
    bool refused;
  };
  const Case cases[] = {
      {7, 0.75, 0, true},   // the gauge below the price of one unit
      {7, 1, 0, false},     // cards 7 to 16 ask no spirit
      {12, 1, 0, false},
      {16, 1, 0, false},
      {1, 1, 0.75, true},   // cards 1 to 6 ask for one spirit
      {6, 1, 1, false},
      {17, 1.75, 5, true},  // card 17 costs two units, 18 and 19 three
      {17, 2, 1.75, true},  // ... and as much spirit
      {17, 2, 2, false},
      {18, 3, 2.75, true},
      {19, 2.75, 5, true},
      {19, 3, 3, false},
      {0, 1, 0, false},     // an empty front slot is paid for and runs nothing
      {20, 5, 5, true},     // numbers past the table: the item effects are never reached
      {25, 5, 5, true},
      {-3, 5, 5, true},
  };
  for (const Case& c : cases) {
    playerState.cardGauge = c.gauge;
    playerState.spirit = c.spirit;
    EXPECT_EQ(CardPlayRefused(c.card), c.refused) << "card " << c.card << " gauge " << c.gauge << " spirit " << c.spirit;
  }
}

TEST_F(CardPlay, CardsOneToSixAndSeventeenOnAlsoAskForTheirPriceInSpirit) {
  // A full gauge and a quarter less spirit than the price: only the cards that ask
  // for spirit are refused; with the price in spirit every card of the table plays.
  // The spirit-saving badge changes nothing here: it gives 0.5 back after paying.
  for (int badge : {0, 1}) {
    SetBadgeFlag(25, badge);
    for (int card = 1; card <= 19; ++card) {
      const bool asksSpirit = card <= 6 || card >= 17;
      const double price = card == 17 ? 2 : card >= 18 ? 3 : 1;
      playerState.cardGauge = 5;
      playerState.spirit = price - 0.25;
      EXPECT_EQ(CardPlayRefused(card), asksSpirit) << "card " << card << ", badge 25 " << badge;
      playerState.spirit = price;
      EXPECT_FALSE(CardPlayRefused(card)) << "card " << card << ", badge 25 " << badge;
    }
  }
  SetBadgeFlag(25, 0);
}

TEST_F(CardPlay, ARefusedCardChangesNothing) {
  for (int card : {19, 22, -3}) {
    SCOPED_TRACE(card);
    Start("30 -\n");
    Hand({static_cast<int8_t>(card), 4, 0, 0, 0}, 2.5);
    PlayHandCard();
    EXPECT_EQ(HandNow(), (std::vector<int8_t>{static_cast<int8_t>(card), 4, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 2.5);
    EXPECT_EQ(battleState.battlePhase, 0);
    EXPECT_EQ(kit::FrameCount(), 0);
  }
}

TEST_F(CardPlay, PayingTakesTheFrontCardsAndARefundPutsThemBack) {
  struct Case {
    std::vector<int8_t> hand;
    double gauge;
    int units;
    std::vector<int8_t> paid;
    double gaugePaid;
  };
  const Case cases[] = {
      // Card 17 with 2.75: it and the next card leave, 0.75 is left.
      {{17, 5, 0, 0, 0}, 2.75, 2, {0, 0, 0, 0, 0}, 0.75},
      {{18, 1, 2, 3, 4}, 5, 3, {3, 4, 0, 0, 0}, 2},
      {{7, 8, 9, 0, 0}, 3.5, 1, {8, 9, 0, 0, 0}, 2.5},
  };
  for (const Case& c : cases) {
    std::copy(c.hand.begin(), c.hand.end(), playerState.hand);
    playerState.cardGauge = c.gauge;
    const HandPayment payment = PayCardUnits(c.units);
    EXPECT_EQ(HandNow(), c.paid);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, c.gaugePaid);
    RefundCardUnits(payment);
    EXPECT_EQ(HandNow(), c.hand);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, c.gauge);
  }
}

TEST_F(CardPlay, BackingOutOfAnyCardsTargetGivesEverythingBack) {
  // B in the target choice of every card that asks for one.
  for (int card : {1, 3, 5, 12, 17, 19}) {
    SCOPED_TRACE(card);
    Start("2 -\n1 B\n30 -\n");
    Hand({static_cast<int8_t>(card), 6, 9, 0, 0}, 3.25);
    playerState.spirit = 3;
    PlayHandCard();
    EXPECT_EQ(HandNow(), (std::vector<int8_t>{static_cast<int8_t>(card), 6, 9, 0, 0}));
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 3.25);
    EXPECT_DOUBLE_EQ(playerState.spirit, 3);
    EXPECT_EQ(battleState.battlePhase, 0);
    EXPECT_EQ(playerState.playedCard, card);
    EXPECT_EQ(battleEnemies[0].hp, 100);
    EXPECT_EQ(battleEnemies[1].hp, 100);
  }
}

TEST_F(CardPlay, AnEmptyFrontSlotIsPaidForAndRunsNothing) {
  Start("30 -\n");
  Hand({0, 7, 0, 0, 0}, 2);
  PlayHandCard();
  EXPECT_EQ(HandNow(), (std::vector<int8_t>{7, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 1);
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(CardPlay, TheNameSlidesInForFiftyFramesBeforeTheCardsWithoutAShowOfTheirOwn) {
  struct Case {
    int card;
    int frames;  // frames of the whole command
  };
  // Card 9 and the guard stance have no frames of their own; card 13 ends with the
  // heroine and the partner trading places (5 frames).
  const Case cases[] = {{9, 50}, {2, 55}, {13, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Start("200 -\n");
    Hand({static_cast<int8_t>(c.card), 0, 0, 0, 0}, 1);
    PlayHandCard();
    EXPECT_EQ(kit::FrameCount(), c.frames);
  }
}

// The name of a card without a show of its own slides in from x -180, 20 pixels a
// frame, and stays at x 20 on the line at y 80 for the rest of the 50 frames.
TEST_F(CardPlay, TheCutInsNameSlidesInToTwentyOnItsLine) {
  Start("200 -\n");
  Hand({9, 0, 0, 0, 0}, 1);
  std::snprintf(playerState.cardNames[8], sizeof playerState.cardNames[8], "%s", "CARD");
  CreateFontTable(spriteBank);  // the game's fonts, for the name to be drawn
  std::vector<std::pair<int, int>> places;
  kit::WatchDrawnTexts([&places](const kit::DrawnText& text) {
    if (text.shown && text.text == "CARD") places.emplace_back(text.x, text.y);
  });
  PlayHandCard();
  kit::WatchDrawnTexts(nullptr);
  std::vector<std::pair<int, int>> expected;
  for (int frame = 0; frame < 50; ++frame) expected.emplace_back(std::min(-180 + 20 * frame, 20), 80);
  EXPECT_EQ(places, expected);
}

// The sliding name lies over everything of the battle's frame: in a dark area without
// Mokou and while the heroine is blind the HUD's darkness is drawn first, and the name
// shows over it.
TEST_F(CardPlay, TheCutInsNameShowsInTheDarkAndWhileBlind) {
  struct Case {
    const char* name;
    uint8_t dark, blind;
  };
  const Case cases[] = {{"plain", 0, 0}, {"dark area", 1, 0}, {"blind", 0, 1}, {"blind in the dark", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int lastFrameInk = -1;
    Start({.padScript = "200 -\n", .watch = [&lastFrameInk](int frame) {
             if (frame == 0) return;
             // The name's own colour (150, 150, 255) along its line at y 80, from x 20.
             const uint16_t* screen = kit::BackBuffer();
             int ink = 0;
             for (int y = 80; y < 110; ++y)
               for (int x = 20; x < 200; ++x) {
                 const uint16_t w = screen[y * 640 + x];
                 const int r = w >> 11, g = (w >> 5) & 63, b = w & 31;
                 ink += r >= 16 && r <= 20 && g >= 34 && g <= 40 && b >= 29;
               }
             lastFrameInk = ink;
           }},
          2);
    Hand({9, 0, 0, 0, 0}, 1);
    std::snprintf(playerState.cardNames[8], sizeof playerState.cardNames[8], "%s", "CARD");
    CreateFontTable(spriteBank);
    fieldState.darkMode = c.dark;
    battleState.blind = c.blind;
    PlayHandCard();
    EXPECT_EQ(kit::FrameCount(), 50);
    EXPECT_GT(lastFrameInk, 20) << "the name is not seen on the last frame of its slide";
  }
}

TEST_F(CardPlay, OnlyCardsOneToNineteenHaveAnEffect) {
  EXPECT_EQ(CardEffectOf(0), nullptr);
  EXPECT_EQ(CardEffectOf(20), nullptr);
  EXPECT_EQ(CardEffectOf(-1), nullptr);
  for (int card = 1; card <= 19; ++card) EXPECT_NE(CardEffectOf(card), nullptr) << card;
  EXPECT_EQ(CardEffectOf(2), CardEffectOf(18));
}

}  // namespace
