// Every card played the way a player plays it: D in the heroine's command input with
// the card in front of the hand, then the keys its target choice and action command
// ask, against the two-enemy battle of the technique tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle/command_input.h"
#include "battle/command_panel.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "support/heard_sound.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class CardsFromThePad : public technique_test::TechniqueBattle {};

// A on the target choice, after the five frames of the chosen command's flash; the
// run to the enemy takes 24 frames.
const std::string kTarget = "8 -\n1 A\n";
const std::string kStop = kTarget + "12 -\n1 A\n";  // a fan or a meter stopped with A
const std::string kMash = kTarget + "30 -\n" + Repeat("1 A\n1 -\n", 10);
const std::string kBannerMash = kTarget + "100 -\n" + Repeat("1 A\n1 -\n", 10);

bool Struck(int slot) { return battleEnemies[slot].hp < 100; }

TEST_F(CardsFromThePad, EveryCardTakesEffectFromD) {
  struct Case {
    int card;
    std::string keys;  // after D
    std::function<void()> before;
    std::function<bool()> took;
  };
  const PlayerState& p = playerState;
  const BattleState& b = battleState;
  auto nothing = [] {};
  const Case cases[] = {
      {1, kStop, nothing, [] { return Struck(0) && Struck(1); }},
      {2, "", nothing, [&] { return p.guardStance == 1; }},
      {3, kMash, nothing, [] { return Struck(0) && !Struck(1); }},
      {4, "", nothing, [&] { return p.guardStance == 2; }},
      {5, kStop, nothing, [] { return Struck(0) && Struck(1); }},
      {6, "", nothing, [&] { return b.shieldUp == 1 && b.shieldHp > 0; }},
      {7, "", [] { playerState.spirit = 1; }, [&] { return p.spirit == p.maxSpirit; }},
      {8, "", [] { playerState.hp = 4; }, [&] { return p.hp == 7; }},
      {9, "", nothing, [&] { return b.skipEnemyPhase == 1; }},
      {10, "", nothing, [&] { return p.defenceBonus == 1; }},
      {11, "", nothing, [&] { return b.spiritRegenStacks == 1 && p.spiritRegen == 1.25; }},
      {12, kTarget, [] { battleEnemies[0].defence = 3; }, [] { return battleEnemies[0].defence == 0; }},
      {13, "", [] { playerState.cardGauge = 3; }, [&] { return p.cardGauge == 2 + 2; }},
      {14, "", [] { playerState.grazeFrames = 10; }, [&] { return p.grazeFrames == 40; }},
      {15, "", nothing, [&] { return p.attackBonus == 1; }},
      {16, "", nothing, [&] { return b.ironWallLevel == 1; }},
      {17, kTarget + "5 -\n" + Repeat("1 A\n1 -\n", 10), nothing, [] { return Struck(0) && Struck(1); }},
      {18, "", nothing, [&] { return p.guardStance == 4; }},
      {19, kBannerMash, nothing, [] { return Struck(0) && !Struck(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Start("2 -\n1 D\n" + c.keys + "700 -\n");
    playerState.skillLevel = 3;
    RecomputeSkillValues();
    playerState.spiritRegen = 1;
    // The card, then cards that are not played, with the gauge for the dearest card.
    int8_t* hand = playerState.hand;
    hand[0] = static_cast<int8_t>(c.card);
    hand[1] = hand[2] = hand[3] = 7;
    hand[4] = 0;
    playerState.cardGauge = 4.5;
    c.before();
    HeroineCommandInput(0);
    EXPECT_EQ(playerState.playedCard, c.card);
    EXPECT_TRUE(c.took());
    // The card is paid for: it left the front of the hand with its gauge units.
    EXPECT_EQ(playerState.hand[0], 7);
  }
}

TEST_F(CardsFromThePad, EveryCardEndsAtOnceWhenTheWindowCloses) {
  // The window closes in the middle of each card's show: its loops end, the card goes
  // straight on with its remaining steps and the command input returns.
  for (int card = 1; card <= 19; ++card) {
    for (int frames : {4, 12, 40}) {
      SCOPED_TRACE(testing::Message() << "card " << card << ", closed after " << frames << " frames");
      Start("2 -\n1 D\n" + std::to_string(frames) + " -\n");
      int8_t* hand = playerState.hand;
      hand[0] = static_cast<int8_t>(card);
      hand[1] = hand[2] = hand[3] = 7;
      playerState.cardGauge = 4;
      HeroineCommandInput(0);
      EXPECT_LE(kit::FrameCount(), 3 + frames + 1);
      EXPECT_EQ(playerState.playedCard, card);
    }
  }
}

// One rule crosses the card row and refuses D: at every spirit and gauge level, with
// the spirit-saving badge and without, the row is crossed exactly when D (held for
// three frames) sounds the refusal and leaves the hand and the gauge as they were.
// A card asks its whole cost, badge or not: 1 gauge unit and 1 spirit for cards 1 to
// 6, 2 and 2 for card 17, 3 and 3 for cards 18 and 19; cards 7 to 16 ask one unit and
// no spirit. (The badge gives 0.5 back once a card has paid.)
TEST_F(CardsFromThePad, TheCardRowIsCrossedExactlyWhenDIsRefused) {
  // The refusal sound, heard through the kit's mixer.
  const std::vector<uint8_t> bubu = audio_fixtures::Wav16(audio_fixtures::Sine(4410, 1, 44100, 440, 0.3), 1, 44100);
  folder_.Write("SE/Bubu.wav", std::string(bubu.begin(), bubu.end()));
  int crossed = 0, refused = 0;
  for (int badge : {0, 1}) {
    for (int card : {2, 7, 17, 18, 19}) {
      for (int gaugeQuarters = 3; gaugeQuarters <= 13; ++gaugeQuarters) {
        for (int spiritQuarters = 0; spiritQuarters <= 13; ++spiritQuarters) {
          const double gauge = gaugeQuarters / 4.0, spirit = spiritQuarters / 4.0;
          SCOPED_TRACE(testing::Message() << "badge 25 " << badge << ", card " << card << ", gauge " << gauge
                                          << ", spirit " << spirit);
          Start("2 -\n3 D\n4 -\n");
          SetBadgeFlag(25, badge);
          soundBank.handles[kSeBubu] = KitLoadSound(".\\SE\\Bubu.wav");
          ASSERT_GT(soundBank.handles[kSeBubu], 0);
          int8_t* hand = playerState.hand;
          hand[0] = static_cast<int8_t>(card);
          hand[1] = hand[2] = hand[3] = 7;
          hand[4] = 0;
          playerState.cardGauge = gauge;
          playerState.spirit = spirit;
          const bool cross = PlanCommandPanel(false)[3].cross;
          HeroineCommandInput(0);
          const bool sounded = mirte_test::Hear(soundBank.handles[kSeBubu]).plays > 0;
          const bool kept = playerState.hand[0] == card && playerState.cardGauge == gauge;
          EXPECT_EQ(cross, sounded);
          EXPECT_EQ(sounded, kept) << "a refused card is neither paid for nor played";
          crossed += cross;
          refused += sounded;
          const double units = card == 17 ? 2 : card >= 18 ? 3 : 1;
          const double spiritAsked = card == 7 ? 0 : units;
          EXPECT_EQ(sounded, gauge < units || spirit < spiritAsked);
        }
      }
    }
  }
  EXPECT_GT(crossed, 0);
  EXPECT_GT(refused, 0);
}

// With the spirit-saving badge worn and a full gauge, each card that asks for spirit
// is refused a quarter or a half short of its whole cost (the badge's 0.5 is given
// back only after paying): D held for six frames sounds the refusal, the row is
// crossed, and the hand, the gauge and the spirit stay as they were. At its cost the
// card is paid for.
TEST_F(CardsFromThePad, WithTheSpiritSavingBadgeACardStillAsksItsWholeCost) {
  const std::vector<uint8_t> bubu = audio_fixtures::Wav16(audio_fixtures::Sine(4410, 1, 44100, 440, 0.3), 1, 44100);
  folder_.Write("SE/Bubu.wav", std::string(bubu.begin(), bubu.end()));
  struct Case {
    int card;
    double cost;  // in spirit and in gauge units
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {17, 2}, {18, 3}, {19, 3}};
  for (const Case& c : cases) {
    for (double spirit : {c.cost - 0.5, c.cost - 0.25, c.cost}) {
      SCOPED_TRACE(testing::Message() << "card " << c.card << ", spirit " << spirit);
      Start("2 -\n6 D\n4 -\n");
      SetBadgeFlag(25, 1);
      soundBank.handles[kSeBubu] = KitLoadSound(".\\SE\\Bubu.wav");
      ASSERT_GT(soundBank.handles[kSeBubu], 0);
      int8_t* hand = playerState.hand;
      hand[0] = static_cast<int8_t>(c.card);
      hand[1] = hand[2] = hand[3] = hand[4] = 7;
      playerState.cardGauge = 5;
      playerState.spirit = spirit;
      const bool crossed = PlanCommandPanel(false)[3].cross;
      HeroineCommandInput(0);
      const bool refused = mirte_test::Hear(soundBank.handles[kSeBubu]).plays > 0;
      if (spirit < c.cost) {
        EXPECT_TRUE(refused);
        EXPECT_TRUE(crossed);
        EXPECT_EQ(playerState.hand[0], c.card);
        EXPECT_EQ(playerState.cardGauge, 5.0);
        EXPECT_EQ(playerState.spirit, spirit);
        EXPECT_EQ(battleState.battlePhase, 0);
      } else {
        EXPECT_FALSE(refused);
        EXPECT_FALSE(crossed);
        EXPECT_EQ(playerState.cardGauge, 5.0 - c.cost) << "paid in gauge units";
        EXPECT_EQ(playerState.playedCard, c.card);
      }
    }
  }
}

}  // namespace
