// Cards whose effect meets the enemies' turn, played in a field battle from the pad
// against a lone kedama (at x 540) that only shoots: after card 12 the heroine faces
// the shot from her own place, and card 2's dash counter reaches the shooter however
// late A comes in the shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kCardDealtAtStartBadge = 12;
constexpr int kHomeX = 140;  // the heroine's place in a battle
constexpr int kKedamaHp = 50;

// What the player below saw and did in the battle's first round.
struct Round {
  double xWhenTheEnemiesBegan = -1;
  double furthestX = 0;  // in the enemies' turn
  bool pressed = false;  // A in the shot
  int hpBefore = 0;
  bool turnCameBack = false;  // the enemies' turn ended and hers began
};

// A player of the first round: D plays the front card (A on its target choice), the
// partner guards (Left, then Left+C), and in the shot A is pressed once, when the
// bullet has come to `pressAtX`. The window closes when the heroine's turn comes back.
struct Player {
  double pressAtX = 0;
  bool blindInTheShot = false;
  Round round;
  int sinceD = -1, partnerFrames = 0;
  bool enemiesBegan = false;

  int Pad() {
    const GameConfig& c = kDefaultGameConfig;
    const BattleState& b = battleState;
    const PlayerState& p = playerState;
    if (!b.underway) return 0;
    if (b.battlePhase == 3) {
      if (!enemiesBegan) {
        enemiesBegan = true;
        round.xWhenTheEnemiesBegan = p.heroX;
        round.hpBefore = p.hp;
        if (blindInTheShot) battleState.blind = 1;
      }
      round.furthestX = std::max(round.furthestX, p.heroX);
      const ShotBullets& s = b.shotBullets;
      if (!round.pressed && s.size > 0 && s.released > 0 && s.x[0] > -50 && s.x[0] <= pressAtX) {
        round.pressed = true;
        return c.padA;
      }
      return 0;
    }
    if (enemiesBegan) {
      round.turnCameBack = true;
      kit::RequestClose();
      return 0;
    }
    if (b.battlePhase == 0 && sinceD < 0) {
      sinceD = 0;
      return c.padD;
    }
    if (sinceD >= 0 && b.battlePhase != 1) {
      // The chosen command's flash, then A on the target choice (card 12 only asks).
      return ++sinceD == 9 ? c.padA : 0;
    }
    if (b.battlePhase == 1) return ++partnerFrames % 3 == 0 ? (kPadLeft | c.padC) : kPadLeft;
    return 0;
  }
};

class CardsAndTheEnemyTurn : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    ResetGameRecords();
    HeadlessTest::TearDown();
  }
  // A new game whose deck is all `card`, with the badge that deals a card at the start
  // of a battle, at skill level 2; then the field battle of the home area, one kedama of
  // 50 HP that shoots one bullet of 3. Returns what the player saw.
  Round Fight(int card, Player& who) {
    folder_.Write("Data/EnemyList.txt", "name level hp strike b bHits c cHits def alt\nKedama 1 50 0 3.0 1 0 0 0 0\n");
    folder_.Write("Data/Stage0-0_EnemyParty.txt", "0 -1 -1 -1\n");
    ResetGameRecords();
    Start({.frameLimit = 3000, .padProvider = [&who](int) { return who.Pad(); }});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    StartGameState();
    PlayerState& p = playerState;
    p.skillLevel = 2;
    RecomputeSkillValues();
    constexpr int kDeck = 6;
    p.deckMax = kDeck;
    p.decks[0].assign(kDeck, static_cast<int8_t>(card));
    p.deckSize[0] = kDeck;
    p.ownedCardCount[card - 1] = kDeck;
    p.deckCardCount[0][card - 1] = kDeck;
    Badge badge = MakeBadge(kCardDealtAtStartBadge);
    badge.equipped = 1;
    p.badges.push_back(badge);
    // The sizes of the kedama and of its bullet, which decide what touches.
    spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
    spriteBank.enemyBBullets[0] = {KitMakeImage(64, 64)};
    spriteBank.partnerLists[0][0] = {KitMakeImage(40, 160)};
    RunFieldBattle(0, 0);
    EXPECT_EQ(p.playedCard, card);
    EXPECT_TRUE(who.round.pressed) << "the shot came";
    return who.round;
  }
};

TEST_F(CardsAndTheEnemyTurn, AfterCardTwelveTheHeroineMeetsTheShotFromHerPlace) {
  // She ran to the kedama (to x 476) for card 12; the graze is pressed as the bullet
  // comes within 80 pixels of her place, in time only if she stands there.
  Player who{.pressAtX = kHomeX + 80};
  const Round round = Fight(12, who);
  EXPECT_EQ(battleEnemies[0].defence, 0) << "the card took";
  EXPECT_DOUBLE_EQ(round.xWhenTheEnemiesBegan, kHomeX);
  EXPECT_EQ(playerState.hp, round.hpBefore) << "the graze timed for her place kept the bullet off";
}

TEST_F(CardsAndTheEnemyTurn, CardTwosDashReachesTheShooterHoweverLateThePress) {
  // The dash from 140 to the kedama's x - 50 takes 35 frames; the bullet (12 pixels a
  // frame) passes x 370 about 35 frames before it leaves the screen. The dash counter's
  // blow is 2 s + 4 at skill level s = 2, less the kedama's defence of 0: 8.
  struct Case {
    double pressAtX;
    bool blind;
  };
  const Case cases[] = {
      {500, false},  // early
      {300, false},  // late: the bullet is gone before she arrives
      {200, false},
      {300, true},  // blind: no dash, untouched to the shot's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A at bullet x " << c.pressAtX << (c.blind ? ", blind" : ""));
    Player who{.pressAtX = c.pressAtX, .blindInTheShot = c.blind};
    const Round round = Fight(2, who);
    const int blow = c.blind ? 0 : 8;
    EXPECT_EQ(battleEnemies[0].hp, kKedamaHp - blow);
    EXPECT_EQ(playerState.hp, round.hpBefore);
    if (c.blind)
      EXPECT_DOUBLE_EQ(round.furthestX, kHomeX);
    else
      EXPECT_GE(round.furthestX, 540 - 50) << "she reached the kedama";
    EXPECT_TRUE(round.turnCameBack);
  }
}

}  // namespace
