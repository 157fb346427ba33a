// The action commands of the heroine's techniques played with scripted pad words on
// the virtual clock: the power meters and their Nice, the last-moment press of the
// jumps, the combo chain, the openings, a cancel, and a bullet that meets nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle/target_damage.h"
#include "content/game_folder.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/audio_fixtures.h"
#include "kit/kit_host.h"
#include "support/heard_sound.h"
#include "techniques/hammer_techniques.h"
#include "techniques/heroine_commands.h"
#include "techniques/jump_techniques.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

class ActionCommands : public technique_test::TechniqueBattle {};

// k frames without input, then A.
std::string PressAt(int k) { return std::to_string(k) + " -\n1 A\n300 -\n"; }

TEST_F(ActionCommands, ThePlainAndPowerMetersStopWhereAIsPressed) {
  struct Case {
    const char* name;
    bool power;
    int pressFrame;
    int reading;
  };
  const Case cases[] = {
      {"plain, early", false, 1, 8},        {"plain, at the 200% mark", false, 24, 100},
      {"plain, at its top", false, 27, 112}, {"plain, on the way down", false, 28, 108},
      {"power, at its top", true, 36, 111},  {"power, on the way down", true, 37, 108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(PressAt(c.pressFrame));
    battleState.target = 0;
    playerState.heroX = battleEnemies[0].x - 70;
    EXPECT_EQ(c.power ? RunPowerHammer() : RunPlainHammer(), c.reading);
  }
}

TEST_F(ActionCommands, TheBoomerangHitsEveryEnemyInReachOnBothPasses) {
  Start(PressAt(20), 3);
  playerState.hammerPower = 11;
  battleEnemies[0].defence = 2;
  battleEnemies[1].altitude = 1;
  battleEnemies[2].altitude = 2;
  playerState.hammerCharged = 1;
  EXPECT_EQ(RunHammerBoomerang(), 100);
  EXPECT_EQ(battleEnemies[0].hp, 100 - 2 * (20 - 2));
  EXPECT_EQ(battleEnemies[1].hp, 100 - 2 * 20);
  EXPECT_EQ(battleEnemies[2].hp, 100);
  EXPECT_EQ(playerState.hammerCharged, 0);
  EXPECT_DOUBLE_EQ(playerState.spirit, 3);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0);
  EXPECT_EQ(battleState.battlePhase, 1);
}

// A picture of one colour.
int PlainPicture(int width, int height, int r, int g, int b) {
  const int pixels = KitMakePixelImage(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) KitSetPixel(pixels, x, y, r, g, b, 255);
  const int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

// Pixels of exact magenta in a saved screen.
int MagentaPixels(const std::string& path) {
  content_test::Rgb8Picture screen;
  EXPECT_TRUE(content_test::ReadPngRgb(path, screen)) << path;
  int count = 0;
  for (size_t i = 0; i + 2 < screen.rgb.size(); i += 3)
    count += screen.rgb[i] == 255 && screen.rgb[i + 1] == 0 && screen.rgb[i + 2] == 255;
  return count;
}

// Every hammer row plays Sasen as its meter starts: not before, and by the meter's first
// frame. The rows come from the menu; A takes the target, the meter runs 20 frames.
TEST_F(ActionCommands, EveryHammerRowPlaysSasenAsItsMeterStarts) {
  const std::vector<uint8_t> wav = audio_fixtures::Wav16(std::vector<int16_t>(800), 1, 8000);
  folder_.Write("SE/Sasen.wav", std::string(wav.begin(), wav.end()));
  struct Case {
    const char* name;
    int techniqueId;  // -1: no rows, the plain hammer at once
  };
  const Case cases[] = {{"plain, without a menu", -1}, {"plain", 0},         {"power", 1},        {"heavy", 2},
                        {"piercing", 3},               {"boomerang", 4},     {"piercing power", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string menu = c.techniqueId < 0 ? "2 -\n" : c.techniqueId == 0 ? "1 -\n1 A\n1 -\n" : "1 -\n1 down\n1 -\n1 A\n1 -\n";
    bool meterDrawn = false;
    std::vector<int> sasenBy;   // plays begun by the end of each frame
    std::vector<bool> meterOn;  // the meter drawn in that frame
    mirte_test::HeadlessOptions options{.padScript = menu + "1 A\n20 -\n1 A\n300 -\n"};
    options.watch = [&](int) {
      sasenBy.push_back(mirte_test::Hear(soundBank.handles[kSeSasen]).plays);
      meterOn.push_back(meterDrawn);
      meterDrawn = false;
    };
    Start(options, 2);
    soundBank.handles[kSeSasen] = KitLoadSound(".\\SE\\Sasen.wav");
    ASSERT_GT(soundBank.handles[kSeSasen], 0);
    const int meterPicture = PlainPicture(120, 30, 10, 10, 10);
    battleScene.powerMeterPicture = meterPicture;
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& drawn) { meterDrawn = meterDrawn || drawn.image == meterPicture; });
    if (c.techniqueId >= 0) {
      playerState.hammerTechniques.count = 1;
      playerState.hammerTechniques.rows[0].techniqueId = static_cast<uint8_t>(c.techniqueId);
    }
    playerState.hammerPower = 5;
    playerState.heroX = battleEnemies[0].x - 70;
    HammerMenu(0);
    kit::WatchDrawnPictures({});
    size_t first = 0;
    while (first < meterOn.size() && !meterOn[first]) ++first;
    ASSERT_LT(first, meterOn.size()) << "no meter was shown";
    EXPECT_EQ(first == 0 ? 0 : sasenBy[first - 1], 0) << "Sasen before the meter";
    EXPECT_EQ(sasenBy[first], 1) << "the meter opened in silence";
    EXPECT_EQ(sasenBy.back(), 1);
  }
}

TEST_F(ActionCommands, TheHammerIsNiceExactlyAtTheFullMeter) {
  // Nice sounds of ten seconds, so that they still play when the blow is over, and a
  // magenta Nice picture, looked for ten frames into the hit.
  const std::vector<uint8_t> wav = audio_fixtures::Wav16(std::vector<int16_t>(80000), 1, 8000);
  folder_.Write("SE/Long.wav", std::string(wav.begin(), wav.end()));
  const std::string shot = folder_.Path() + "/hit.png";
  struct Case {
    bool power;
    int wait;  // frames between the A on the target and the A on the meter
    int reading, hp;
    bool nice;
  };
  // hammerPower 5: the plain blow deals 5 x 2 x reading / 100, the power blow 2 more.
  const Case cases[] = {
      {false, 22, 96, 100 - 9, false}, {false, 23, 100, 100 - 10, true}, {false, 26, 112, 100 - 10, true},
      {true, 31, 99, 100 - 11, false}, {true, 32, 102, 100 - 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.power ? "power" : "plain") << " hammer at " << c.reading);
    // The power hammer is chosen from the menu first and leaps for 31 frames before
    // the hit.
    const std::string menu = c.power ? "1 -\n1 down\n1 -\n1 A\n1 -\n" : "2 -\n";
    const int meterStop = (c.power ? 6 : 3) + c.wait;
    Start(menu + "1 A\n" + std::to_string(c.wait) + " -\n1 A\n300 -\n", 2, 1,
          {{meterStop + (c.power ? 31 : 0) + 10, shot}});
    soundBank.handles[kSeNice] = KitLoadSound(".\\SE\\Long.wav");
    soundBank.handles[kSeNiceHit] = KitLoadSound(".\\SE\\Long.wav");
    ASSERT_GT(soundBank.handles[kSeNice], 0);
    spriteBank.ratingPictures[0] = PlainPicture(160, 60, 255, 0, 255);
    if (c.power) {
      playerState.hammerTechniques.count = 1;
      playerState.hammerTechniques.rows[0].techniqueId = 1;
    }
    playerState.hammerPower = 5;
    playerState.heroX = battleEnemies[0].x - 70;
    HammerMenu(0);
    EXPECT_EQ(battleEnemies[0].hp, c.hp);
    EXPECT_EQ(KitIsSoundPlaying(soundBank.handles[kSeNice]), c.nice ? 1 : 0);
    EXPECT_EQ(KitIsSoundPlaying(soundBank.handles[kSeNiceHit]), c.nice ? 1 : 0);
    EXPECT_EQ(MagentaPixels(shot), c.nice ? 160 * 60 : 0);
  }
}

class JumpPress : public ActionCommands {
 protected:
  void StartJump(const std::string& script) {
    Start(script);
    playerState.superBoots = 2;  // b = 3
    battleEnemies[0].defence = 1;
    playerState.heroX = battleEnemies[0].x - 120;  // no run-up
  }
  // The frame of the first stomp when nothing is pressed.
  int StompFrame() {
    StartJump("400 -\n");
    uint8_t rating = 9;
    EXPECT_EQ(RunPlainJump(0, rating), 2);
    EXPECT_EQ(rating, 0);
    return kit::FrameCount();
  }
};

TEST_F(JumpPress, APressCountsInTheEightFramesBeforeTheStomp) {
  const int stomp = StompFrame();
  ASSERT_GT(stomp, 10);
  struct Case {
    int pressFrame;
    bool good;
  };
  for (const Case& c : {Case{stomp - 8, false}, Case{stomp - 7, true}, Case{stomp, true}, Case{stomp - 20, false}}) {
    SCOPED_TRACE(c.pressFrame);
    StartJump(PressAt(c.pressFrame));
    uint8_t rating = 9;
    const int damage = RunPlainJump(0, rating);
    EXPECT_EQ(rating, c.good ? 1 : 0);
    EXPECT_EQ(damage, c.good ? 4 : 2);
  }
}

TEST_F(JumpPress, TheChainJumpGoesOnOnlyWhileThePressesAreGood) {
  const int stomp = StompFrame();
  StartJump(PressAt(stomp - 7));  // the chain's first window is 7 frames
  uint8_t rating = 9;
  EXPECT_EQ(RunChainJump(0, rating), 2);
  EXPECT_EQ(rating, 0);
  StartJump(PressAt(stomp - 6));
  EXPECT_EQ(RunChainJump(0, rating), 2 + 1);
  EXPECT_EQ(rating, 1);
}

TEST_F(JumpPress, AGoodPressDoublesThePowerJump) {
  const int stomp = StompFrame();
  StartJump(PressAt(stomp - 3));
  uint8_t rating = 0;
  EXPECT_EQ(RunPowerJump(0, rating), 2 * 3 - 1 + 2);
  EXPECT_EQ(rating, 1);
}

TEST_F(JumpPress, ThePiercingJumpsThrowTheWaveFirst) {
  StartJump("600 -\n");
  battleEnemies[0].defence = 5;
  uint8_t rating = 9;
  // ツラヌキジャンプ ignores the defence; ツラヌキガツーンジャンプ subtracts it.
  EXPECT_EQ(RunPiercingJump(0, rating), 3);
  EXPECT_EQ(rating, 0);
  EXPECT_GT(kit::FrameCount(), 90);  // the 60-frame wind-up and the 30-frame wave
  EXPECT_FLOAT_EQ(battleEnemies[0].y, 314);
  EXPECT_EQ(battleEnemies[0].pose, 0);
  StartJump("600 -\n");
  battleEnemies[0].defence = 5;
  EXPECT_EQ(RunPiercingPowerJump(0, rating), 0);
}

TEST_F(ActionCommands, TheComboChainGathersThreeStepsAndAppliesThemOnce) {
  // A chooses the target on frame 2, stops the meter at 100 on frame 26, B goes on
  // into the B shot on frame 30 and C into the C shot as soon as its window opens.
  Start("2 -\n1 A\n23 -\n1 A\n3 -\n1 B\n1 -\n" + Repeat("1 C\n1 -\n", 150) + "100 -\n");
  PlayerState& p = playerState;
  p.comboUnlocked = 1;
  p.hammerPower = 5;
  p.bShotPower = 2;
  p.cShotPower = 2;
  p.heroX = battleEnemies[0].x - 70;
  HammerMenu(0);
  EXPECT_EQ(p.comboCount, 2);
  // 10 for the hammer, six B hits of 1.5, ten C bullets of 1.
  EXPECT_FLOAT_EQ(battleState.actionDamage[0], 10 + 9 + 10);
  EXPECT_EQ(battleEnemies[0].hp, 100 - 29);
  EXPECT_EQ(battleEnemies[1].hp, 100);
  EXPECT_DOUBLE_EQ(p.spirit, 3);
  // One exchange of places, then the partner's command.
  EXPECT_EQ(p.homeX, 60);
  EXPECT_EQ(battleState.battlePhase, 1);
}

TEST_F(ActionCommands, ABShotFollowedByTheCShotExchangesPlacesOnce) {
  // B from the menu: A takes the front enemy on frame 2; C goes on into the C shot as
  // soon as the B shot's window opens. The C shot applies both, plays the defeats and
  // hands over, with one exchange of places.
  for (bool follow : {false, true}) {
    SCOPED_TRACE(follow ? "B then C" : "B alone");
    Start("2 -\n1 A\n" + (follow ? Repeat("1 C\n1 -\n", 150) : std::string()) + "200 -\n");
    PlayerState& p = playerState;
    p.comboUnlocked = 1;
    p.bShotPower = 2;
    p.cShotPower = 2;
    FireBShot();
    EXPECT_EQ(p.comboCount, follow ? 1 : 0);
    // Six B hits of 2; then, from the ground line, the eight C bullets that meet the
    // front enemy at 1.5 each (0.75 x 2).
    EXPECT_EQ(battleEnemies[0].hp, follow ? 100 - 12 - 12 : 100 - 12);
    EXPECT_EQ(p.homeX, 60);  // the partner came forward
    EXPECT_EQ(battleState.battlePhase, 1);
    EXPECT_DOUBLE_EQ(p.spirit, follow ? 3 : 4);
  }
}

TEST_F(ActionCommands, TheHammersComboWindowIsThirtyFramesLong) {
  // A stops the meter on frame 26 and the blow lands: B may go on into the B shot in
  // the 30 frames from there, frames 26 to 55. Frame 56 is one too late.
  struct Case {
    int bFrame;
    int16_t combo;
  };
  for (const Case& c : {Case{28, 1}, Case{55, 1}, Case{56, 0}}) {
    SCOPED_TRACE(c.bFrame);
    Start("2 -\n1 A\n23 -\n1 A\n" + std::to_string(c.bFrame - 27) + " -\n1 B\n300 -\n");
    playerState.comboUnlocked = 1;
    playerState.hammerPower = 5;
    playerState.heroX = battleEnemies[0].x - 70;
    HammerMenu(0);
    EXPECT_EQ(playerState.comboCount, c.combo);
  }
}

TEST_F(ActionCommands, WithoutTheComboUnlockedBDoesNothing) {
  Start("2 -\n1 A\n23 -\n1 A\n3 -\n1 B\n200 -\n");
  playerState.hammerPower = 5;
  playerState.heroX = battleEnemies[0].x - 70;
  HammerMenu(0);
  EXPECT_EQ(playerState.comboCount, 0);
  EXPECT_EQ(battleEnemies[0].hp, 90);
  EXPECT_DOUBLE_EQ(playerState.spirit, 5);
}

TEST_F(ActionCommands, CancellingTheTargetChoiceSpendsNothing) {
  struct Case {
    const char* name;
    void (*command)();
  };
  const Case cases[] = {
      {"hammer", [] { HammerMenu(0); }},
      {"jump", [] { JumpMenu(0); }},
      {"B shot", FireBShot},
      {"C shot", FireCShot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("2 -\n1 B\n20 -\n");
    playerState.cardGauge = 0.5;
    c.command();
    EXPECT_EQ(battleState.battlePhase, 0);
    EXPECT_DOUBLE_EQ(playerState.spirit, 5);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.5);
    EXPECT_EQ(battleEnemies[0].hp, 100);
  }
}

TEST_F(ActionCommands, ARowWithoutEnoughSpiritIsRefusedAndTheMenuStays) {
  // Down to ガツーンハンマー, A refused (spirit 1), B closes the menu.
  Start("1 -\n1 down\n1 -\n1 A\n1 -\n1 B\n20 -\n");
  playerState.spirit = 1;
  playerState.hammerTechniques.count = 1;
  playerState.hammerTechniques.rows[0].techniqueId = 1;
  HammerMenu(0);
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_DOUBLE_EQ(playerState.spirit, 1);
  EXPECT_GE(kit::FrameCount(), 5);
}

TEST_F(ActionCommands, TheChargeRowChargesAndTheHeavyRowHitsWithFiveMore) {
  // Down to the row, A, A on the heroine's mark: the charge takes her action.
  Start("1 -\n1 down\n1 -\n1 A\n1 -\n1 A\n200 -\n");
  playerState.hammerTechniques.count = 1;
  playerState.hammerTechniques.rows[0].techniqueId = 7;
  HammerMenu(0);
  EXPECT_EQ(playerState.hammerCharged, 1);
  EXPECT_DOUBLE_EQ(playerState.spirit, 4);
  EXPECT_EQ(battleEnemies[0].hp, 100);
  EXPECT_EQ(battleState.battlePhase, 1);

  // ドカーンハンマー: the power hammer's meter stopped at its top (111, counted as
  // 100), K = 10, five more; its 3 spirit leave exactly 0.
  Start("1 -\n1 down\n1 -\n1 A\n1 -\n1 A\n35 -\n1 A\n200 -\n");
  playerState.hammerTechniques.count = 1;
  playerState.hammerTechniques.rows[0].techniqueId = 2;
  playerState.hammerPower = 5;
  playerState.spirit = 3;
  HammerMenu(0);
  EXPECT_EQ(battleEnemies[0].hp, 100 - 15);
  EXPECT_DOUBLE_EQ(playerState.spirit, 0);
}

TEST_F(ActionCommands, ABulletThatMeetsNothingEnds) {
  Start("600 -\n");
  battleEnemies[0].x = 100;  // behind the muzzle: the bullet flies level
  battleEnemies[0].y = battleEnemies[1].y = 100;
  playerState.comboCount = 1;
  battleState.target = 0;
  FireBShot();
  EXPECT_LT(kit::FrameCount(), 100);
  EXPECT_EQ(battleEnemies[0].hp, 100);
  EXPECT_EQ(battleEnemies[1].hp, 100);
}

TEST_F(ActionCommands, OpeningBlows) {
  // The thrown hammer always hurts slot 0.
  Start("200 -\n");
  playerState.hammerPower = 5;
  battleEnemies[0].defence = 1;
  battleState.target = 1;
  HammerMenu(3);
  EXPECT_EQ(battleEnemies[0].hp, 96);
  EXPECT_EQ(battleEnemies[1].hp, 100);
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0);

  // The swing against a defence at its power deals nothing.
  Start("200 -\n");
  playerState.hammerPower = 3;
  battleEnemies[0].defence = 3;
  battleState.target = 0;
  HammerMenu(1);
  EXPECT_EQ(battleEnemies[0].hp, 100);
  EXPECT_EQ(battleState.battlePhase, 0);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);

  // The drop: 2 superBoots + 2 - defence on the target; it may win the battle.
  Start("300 -\n", 1);
  playerState.superBoots = 1;
  battleEnemies[0].hp = 4;
  battleState.target = 0;
  playerState.heroX = battleEnemies[0].x;
  playerState.heroY = battleEnemies[0].y - 12 - 150;
  EXPECT_EQ(HeroineFirstStrike(), 4);
  EXPECT_EQ(battleEnemies[0].alive, 0);
  EXPECT_EQ(battleState.battlePhase, 2);
  EXPECT_DOUBLE_EQ(playerState.heroY, 314);
  EXPECT_FLOAT_EQ(battleEnemies[0].y, 314);
}

}  // namespace
