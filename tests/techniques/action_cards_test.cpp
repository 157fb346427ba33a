// The five cards with an action command, played with scripted pad words against the
// two-enemy battle of the technique tests (enemies of 16 x 24 drawn pixels at x 400
// and 500 on the heroine's line), and the banner of the spell cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/card_button_mash_rules.h"
#include "techniques/card_effects.h"
#include "techniques/card_laser_geometry.h"
#include "techniques/card_quake_rules.h"
#include "techniques/spell_banner_timing.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class ActionCards : public technique_test::TechniqueBattle {
 protected:
  // The kit with the script, the skill level, and Nice sounds of ten seconds, so that
  // a Nice still plays when the card is over.
  void Begin(const std::string& script, int skill, int enemies = 2) {
    const std::vector<uint8_t> wav = audio_fixtures::Wav16(std::vector<int16_t>(80000), 1, 8000);
    folder_.Write("SE/Long.wav", std::string(wav.begin(), wav.end()));
    Start(script, enemies);
    soundBank.handles[kSeNice] = KitLoadSound(".\\SE\\Long.wav");
    soundBank.handles[kSeNiceHit] = KitLoadSound(".\\SE\\Long.wav");
    playerState.skillLevel = skill;
    RecomputeSkillValues();
  }
  int32_t Play(int card) {
    playerState.playedCard = static_cast<int8_t>(card);
    return CardEffectOf(card)();
  }
  bool NicePlaying() const { return KitIsSoundPlaying(soundBank.handles[kSeNice]) == 1; }
};

// The target chosen with A on the second frame, `wait` frames, then A.
std::string SecondPressAfter(int wait) { return "1 -\n1 A\n" + std::to_string(wait) + " -\n1 A\n600 -\n"; }

TEST_F(ActionCards, TheLaserFanRunsLevelWhenClosedAndSpreadsToItsWidest) {
  LaserFan closed{190, 299, 329, 0};
  LaserFan open{190, 299, 329, 100};
  for (int c = 0; c < kLaserBeams; ++c) {
    EXPECT_DOUBLE_EQ(closed.BeamStartY(c), 299 + 5 * c);
    EXPECT_DOUBLE_EQ(closed.BeamFarY(c), 299 + 5 * c);
  }
  EXPECT_DOUBLE_EQ(open.BeamFarY(0), 199);  // heroY - 115
  EXPECT_DOUBLE_EQ(open.BeamFarY(6), 429);  // heroY + 115
  EXPECT_DOUBLE_EQ(open.BeamStartY(6), 329);
}

TEST_F(ActionCards, TheLaserStrikesEachEnemyOncePerBeamItCrosses) {
  struct Case {
    const char* name;
    int wait;  // the fan opens 2 pixels a frame from the target choice on
    int defence;
    int hp0, hp1;
  };
  // Skill 3: 2 a beam. Nearly closed, all seven beams cross the first enemy and five
  // the second; wide open, one beam each.
  const Case cases[] = {
      {"nearly closed", 1, 0, 100 - 14, 100 - 10},
      {"wide open", 49, 0, 100 - 2, 100 - 2},
      {"defence 2", 1, 2, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(SecondPressAfter(c.wait), 3);
    for (int i = 0; i < 2; ++i) battleEnemies[i].defence = static_cast<int16_t>(c.defence);
    EXPECT_EQ(Play(1), 0);
    EXPECT_EQ(battleEnemies[0].hp, c.hp0);
    EXPECT_EQ(battleEnemies[1].hp, c.hp1);
    EXPECT_DOUBLE_EQ(playerState.spirit, 4);
    EXPECT_EQ(battleState.battlePhase, 1);
  }
}

TEST_F(ActionCards, TheQuakeIsNiceInTheMetersCentreAndSparesFlyingEnemies) {
  struct Case {
    int wait;
    int reading;
    int defence;
    int hp;
    bool nice;
  };
  // Skill 0: 5 in the centre (52 to 60), 4 elsewhere; the meter shows 2 (wait + 2).
  const Case cases[] = {
      {23, 50, 0, 96, false}, {24, 52, 0, 95, true}, {28, 60, 0, 95, true},
      {29, 62, 0, 96, false}, {26, 56, 5, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reading);
    Begin(SecondPressAfter(c.wait), 0);
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    battleEnemies[1].altitude = 1;
    EXPECT_EQ(Play(5), 0);
    EXPECT_EQ(battleEnemies[0].hp, c.hp);
    EXPECT_EQ(battleEnemies[1].hp, 100);
    EXPECT_EQ(NicePlaying(), c.nice);
    EXPECT_DOUBLE_EQ(playerState.heroY, 314);
    EXPECT_FLOAT_EQ(battleEnemies[0].y, battleEnemies[0].homeY);
  }
}

TEST_F(ActionCards, TheQuakeMeterTurnsAtItsEnds) {
  QuakeMeter meter;
  std::vector<int> values;
  for (int i = 0; i < 114; ++i) {
    meter.Advance();
    values.push_back(meter.value);
  }
  EXPECT_EQ(values[0], 2);
  EXPECT_EQ(values[55], 112);
  EXPECT_EQ(values[56], 110);
  EXPECT_EQ(values[111], 0);
  EXPECT_EQ(values[112], 2);
  EXPECT_TRUE(IsQuakeNice(52));
  EXPECT_FALSE(IsQuakeNice(50));
  EXPECT_FALSE(IsQuakeNice(62));
}

TEST_F(ActionCards, TheRushAddsEveryPressAtTheEnemyAndSheWalksHome) {
  struct Case {
    int presses;
    int defence;
    int hp;
    bool nice;
  };
  // Skill 3: 1 a press.
  const Case cases[] = {{0, 0, 100, false}, {10, 0, 90, true}, {10, 1, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.presses << " presses, defence " << c.defence);
    Begin("1 -\n1 A\n30 -\n" + Repeat("1 A\n1 -\n", c.presses) + "400 -\n", 3);
    battleState.partnerFirst = 1;  // no trading of places afterwards
    battleState.target = 0;
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    EXPECT_EQ(Play(3), 0);
    EXPECT_EQ(battleEnemies[0].hp, c.hp);
    EXPECT_EQ(NicePlaying(), c.nice);
    // She ran to the enemy (140 + 8 a frame until 330 is passed) and walked home.
    EXPECT_GE(kit::FrameCount(), 24 + 150);
    EXPECT_DOUBLE_EQ(playerState.heroX, 140);
    EXPECT_DOUBLE_EQ(playerState.spirit, 4);
    EXPECT_EQ(battleState.battlePhase, 3);
  }
}

TEST_F(ActionCards, TheBigRushHitsTwiceAsHardAfterItsBanner) {
  for (int presses : {0, 5}) {
    SCOPED_TRACE(presses);
    // The run (24 frames) and the banner (60) come before the presses count.
    Begin("1 -\n1 A\n100 -\n" + Repeat("1 A\n1 -\n", presses) + "400 -\n", 3);
    battleState.target = 0;
    EXPECT_EQ(Play(19), 0);
    EXPECT_EQ(battleEnemies[0].hp, 100 - 2 * presses);
    EXPECT_EQ(NicePlaying(), presses > 0);
    EXPECT_DOUBLE_EQ(playerState.spirit, 2);
    EXPECT_DOUBLE_EQ(playerState.heroY, 314);
  }
}

TEST_F(ActionCards, TheButtonMashJudgesEachEnemyByItsOwnButton) {
  struct Case {
    const char* name;
    std::string presses;  // during the 80 frames a live enemy mashes
    int enemies;
    int defence;
    int hp0, hp1;
  };
  const Case cases[] = {
      {"no press", "", 1, 0, 99, 100},
      {"three presses", Repeat("1 A\n1 -\n", 3), 1, 0, 98, 100},
      {"ten presses", Repeat("1 A\n1 -\n", 10), 1, 0, 94, 100},
      {"fourteen presses", Repeat("1 A\n1 -\n", 14), 1, 0, 94, 100},
      {"no press, defence 1", "", 1, 1, 100, 100},
      {"A fills only the first", Repeat("1 A\n1 -\n", 10), 2, 0, 94, 99},
      {"B fills the second", Repeat("1 B\n1 -\n", 3), 2, 0, 99, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin("1 -\n1 A\n2 -\n" + c.presses + "800 -\n", 0, c.enemies);
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    EXPECT_EQ(Play(17), 0);
    EXPECT_EQ(battleEnemies[0].hp, c.hp0);
    if (c.enemies == 2) {
      EXPECT_EQ(battleEnemies[1].hp, c.hp1);
    }
    EXPECT_DOUBLE_EQ(playerState.spirit, 3);
  }
}

TEST_F(ActionCards, TheButtonMashGaugesAndCurtains) {
  ButtonMash mash;
  for (int i = 0; i < 12; ++i) mash.Press(0);
  EXPECT_EQ(mash.gauge[0], kMashGaugeFull);  // orange after twelve presses
  mash.Press(0);
  EXPECT_EQ(mash.gauge[0], kMashGaugeFull);
  EXPECT_EQ(mash.gauge[1], 1);
  mash.Judge(0, 2);
  EXPECT_EQ(mash.curtains[0].rating, 5);
  EXPECT_FLOAT_EQ(mash.damage[0], 4);

  // A curtain tall enough is judged when its top reaches 200; a short one where it stops.
  for (int lowest : {360 - 196, 360 - 100}) {
    Curtain c;
    int frames = 0;
    while (!c.ReadyToJudge(lowest) && frames < 20) {
      c.Fall(lowest);
      ++frames;
    }
    EXPECT_EQ(c.top, lowest == 164 ? 200 : 260) << lowest;
    EXPECT_EQ(frames, lowest == 164 ? 4 : 3);
  }
}

TEST_F(ActionCards, TheBannerLastsSixtyFramesAndFadesFromItsTwentyFirst) {
  Start("200 -\n");
  ShowSpellBanner(17, 8, 0);
  EXPECT_EQ(kit::FrameCount(), 60);
  EXPECT_EQ(SpellBannerOpacity(0), 255);
  EXPECT_EQ(SpellBannerOpacity(19), 255);
  EXPECT_EQ(SpellBannerOpacity(20), 240);
  EXPECT_EQ(SpellBannerOpacity(21), 224);
  EXPECT_EQ(SpellBannerOpacity(35), 0);
  EXPECT_EQ(SpellBannerOpacity(59), 0);
  EXPECT_STREQ(SpellBannerPicture(17), ".\\Graphic\\Spell-Mirte.png");
  EXPECT_STREQ(SpellBannerPicture(19), ".\\Graphic\\Spell-Mirte2.png");
}

}  // namespace
