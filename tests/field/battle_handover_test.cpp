// A whole field battle in the stand-in game: the kedama of stage 0 area 1, won by
// scripted presses and gone from the area afterwards, and lost to a strong one,
// ending at the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/battle_handover.h"
#include "field/field_frame.h"
#include "field/field_input.h"
#include "field/area_music.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"
#include "techniques/guard_and_flee.h"

namespace {

// A press of A every sixth frame for `presses` presses, then `idle` frames of nothing.
std::string TapA(int presses, int idle) {
  std::string script;
  for (int i = 0; i < presses; ++i) script += "1 A\n5 -\n";
  return script + std::to_string(idle) + " -\n";
}

class FieldBattle : public mirte_test::HeadlessTest {
 protected:
  // The stage's pictures are not loaded: the battle runs the same and the test stays
  // quick.
  void EnterMeadow(const std::string& script, std::function<int(int)> pad = nullptr) {
    ResetGameRecords();
    Start({.padScript = script, .seed = 11, .padProvider = std::move(pad)});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = 1;
    LoadStageData(0);
    ASSERT_EQ(fieldState.fieldEnemies[0].kind, 0);
    ASSERT_EQ(fieldState.fieldEnemies[0].state, 1);
    playerState.heroX = 640;
    playerState.heroY = 270;
    playerState.hp = playerState.maxHp = 20;
  }
};

TEST_F(FieldBattle, AWonBattleSendsTheEnemyAwayForGood) {
  // Three rounds: the hammer, Iku's drill (the taps do not turn it) and the kedama's turn.
  EnterMeadow(TapA(400, 10));
  EXPECT_EQ(StartFieldBattle(0, kPlainContact), 0);
  EXPECT_EQ(battleState.defeatedCount, 1);
  EXPECT_EQ(battleState.lost, 0);
  EXPECT_EQ(playerState.money, 100 + 100);  // a new game's 100 and the level-1 kedama's 100
  EXPECT_DOUBLE_EQ(playerState.heroX, 640);  // back where she stood
  EXPECT_DOUBLE_EQ(playerState.heroY, 270);
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 0);
  EXPECT_EQ(fieldState.defeatedFlags[DefeatedFlagIndex(0, 1, 0)], 1);
  EXPECT_EQ(fieldState.bgmFadeStep, 1);
  EXPECT_EQ(KitProcessMessages(), 0);  // it ended before the script did

  // Leaving and coming back does not bring it back.
  LoadStageData(0);
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 0);
  EXPECT_EQ(fieldState.fieldEnemies[1].state, 1);
}

TEST_F(FieldBattle, FleeingGivesGraceTime) {
  // Left held, then D: the flee command; A mashed through the whole flee meter.
  std::string mash;
  for (int i = 0; i < 120; ++i) mash += "1 A\n1 -\n";
  EnterMeadow("130 -\n3 left\n1 left+D\n" + mash + "200 -\n");
  EXPECT_EQ(StartFieldBattle(0, kPlainContact), 0);
  EXPECT_EQ(KitProcessMessages(), 0);  // it ended before the script did
  // The meter ran its whole time after the D press, then the hop and the run off.
  EXPECT_GE(kit::FrameCount(), 134 + kFleeFrames + 11 + 30);
  EXPECT_EQ(battleState.fled, 1);
  EXPECT_EQ(fieldState.graceTimer, 1);
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 1);
  EXPECT_EQ(fieldState.defeatedFlags[DefeatedFlagIndex(0, 1, 0)], 0);
}

TEST_F(FieldBattle, ALostBattleEndsAtTheGameOverScreen) {
  // A kedama of 99 HP that only strikes, for 9.
  folder_.Write("Data/EnemyList.txt",
                "name level hp strike b bhits c chits defence altitude\n"
                "ツヨイケダマ 1 99 9 0 0 0 0 0 0\n");
  EnterMeadow(TapA(40, 900));
  playerState.hp = 5;
  EXPECT_EQ(StartFieldBattle(0, kPlainContact), 2);
  EXPECT_EQ(battleState.lost, 1);
  EXPECT_EQ(playerState.hp, 0);
  // The game-over screen waited for A until the window closed at the script's end.
  EXPECT_NE(KitProcessMessages(), 0);
  EXPECT_EQ(kit::FrameCount(), 40 * 6 + 900);
}

TEST_F(FieldBattle, WhatTheBattleLeavesHeldIsNoPressAfterTheSwingThatStartedIt) {
  // A swing strikes the kedama: the battle, won with A tapped every sixth frame, and
  // SELECT held from frame 60 on, through the battle's end and the swing's last frames.
  // SELECT pressed in the field would show the status strip.
  EnterMeadow("", [](int frame) {
    const int a = battleState.underway && frame % 6 == 0 ? gameConfig.padA : 0;
    return a | (frame >= 60 ? gameConfig.padSelect : 0);
  });
  playerState.heroAction = 1;  // the swing
  fieldState.actionTimer = 6;
  ASSERT_EQ(StartFieldBattle(0, kHammerStrike), 0);
  ASSERT_GT(fieldState.actionTimer, 0);
  ASSERT_EQ(fieldState.hudShown, 0);
  for (int frame = 0; frame < 30 && KitProcessMessages() == 0; ++frame) {
    ReadFieldInput();
    KitFlip();
  }
  EXPECT_EQ(playerState.heroAction, 0);  // the swing ran to its end
  EXPECT_EQ(fieldState.hudShown, 0);
}

// The transition into a battle shows the first-strike banner, a red box with
// "せんせいこうげきせいこう！" centred on it, on each of its 60 frames when the party
// strikes first (the hammer, the doll, the thrown shot, the drop), and never on a plain
// touch.
TEST_F(FieldBattle, TheFirstStrikeBannerShowsOnlyForAStrike) {
  const std::string banner = "せんせいこうげきせいこう！";
  struct Case {
    int8_t firstStrike;
    bool banner;
  };
  const Case cases[] = {{kPlainContact, false}, {kHammerStrike, true}, {kDollStrike, true},
                        {kThrownHammerStrike, true}, {kDropStrike, true},   {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first strike " << int{c.firstStrike});
    ResetGameRecords();
    Start({.frameLimit = 1000});
    gameConfig = kDefaultGameConfig;
    CreateFontTable(spriteBank);
    playerState.heroX = 320;
    playerState.heroY = 240;
    int banners = 0, redBoxes = 0;
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (t.text != banner) return;
      ++banners;
      EXPECT_NEAR((t.x + t.right) / 2.0, 320, 1);
      EXPECT_EQ(t.y, 113);
    });
    kit::WatchDrawnBoxes([&](const kit::DrawnBox& b) {
      redBoxes += b.x0 == 130 && b.y0 == 100 && b.x1 == 510 && b.y1 == 150;
    });
    const int before = kit::FrameCount();
    PlayBattleTransition(c.firstStrike, 1);
    kit::WatchDrawnTexts(nullptr);
    kit::WatchDrawnBoxes(nullptr);
    EXPECT_EQ(kit::FrameCount() - before, 60);
    EXPECT_EQ(banners, c.banner ? 60 : 0);
    EXPECT_EQ(redBoxes, c.banner ? 60 : 0);
  }
}

// The corner's frame counter through a field battle fought slowly, A pressed twice a
// second: the heroine's and Iku's commands come back after every action, and each
// reading the counter gives, in the field and whenever a command comes back, is the
// rate of the frames it was shown on (60 on the virtual clock), not the time of the
// actions and results in between spread over its frames.
TEST_F(FieldBattle, TheFrameCounterReadsTheRateWhenACommandComesBack) {
  struct Reading {
    int frame;
    bool inBattle;
    int comebacks;  // commands that came back after an action before this reading
    double rate;
  };
  std::vector<Reading> readings;
  int lastCalls = 0, comebacks = 0;
  bool acted = false;
  std::string script = "40 -\n";
  for (int i = 0; i < 80; ++i) script += "1 A\n29 -\n";
  ResetGameRecords();
  Start({.padScript = script + "60 -\n", .seed = 11, .watch = [&](int frame) {
           const BattleState& b = battleState;
           if (b.underway && (b.battlePhase == 2 || b.battlePhase == 3)) acted = true;
           if (b.underway && acted && (b.battlePhase == 0 || b.battlePhase == 1)) {
             ++comebacks;
             acted = false;
           }
           if (!b.underway) acted = false;
           const int calls = mainLoopStatics.fpsCalls;
           if (calls == 0 && lastCalls == 11)
             readings.push_back({frame, b.underway != 0, comebacks, mainLoopStatics.fpsRate});
           lastCalls = calls;
         }});
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  fieldState.stage = 0;
  fieldState.area = 1;
  LoadStageData(0);
  LoadAllGraphics();
  playerState.heroX = 200;  // out of the kedama's sight
  playerState.heroY = 215;
  playerState.hp = playerState.maxHp = 20;
  playerState.hammerPower = 0;  // her blows leave the kedama standing: commands come back
  mirte_test::RunFrames(40, [] { RunFieldFrame(); });
  EXPECT_EQ(StartFieldBattle(0, kPlainContact), 0);
  mirte_test::RunFrames(40, [] { RunFieldFrame(); });

  int afterComeback = 0;
  for (const Reading& r : readings) {
    EXPECT_NEAR(r.rate, 60, 1) << "at frame " << r.frame << (r.inBattle ? " in the battle" : " in the field");
    if (r.inBattle && r.comebacks > 0) ++afterComeback;
  }
  EXPECT_GE(afterComeback, 1) << "no reading once a command came back";
}

// A battle won by an area's edge, and she walks on at once, right held, before the
// battle's music fade-in has run (33 frames): into stage 2 area 3, whose tune is its own. That
// tune starts at the music volume and stays there through the walk-in and the field's
// frames after it: the fade-in was the old tune's.
TEST_F(FieldBattle, TheNextAreasTuneRightAfterABattleStaysAtTheMusicVolume) {
  bool fought = false;
  std::vector<int> newTuneVolumes;  // area 3's tune's volume after each frame it played
  // The area's party, kinds 3 and 2, as kedamas on the ground: the hammer wins.
  std::string enemies = "name level hp strike b bhits c chits defence altitude\n";
  for (int kind = 0; kind < 4; ++kind) enemies += "ケダマ 1 3 1 1.0 1 1.0 3 0 0\n";
  folder_.Write("Data/EnemyList.txt", enemies);
  ResetGameRecords();
  Start({.seed = 11, .frameLimit = 6000, .padProvider = [&](int frame) {
           const mirte_test::Heard tune = mirte_test::Hear(soundBank.handles[kAreaBgm]);
           if (tune.file == ".\\BGM\\Forest.mp3" && tune.playing) {
             newTuneVolumes.push_back(tune.volume);
             if (newTuneVolumes.size() >= 120) kit::RequestClose();
           }
           if (battleState.underway != 0) {
             fought = true;
             return frame % 8 < 3 ? gameConfig.padA : 0;  // A held three frames in eight
           }
           return fought ? kPadRight : 0;
         }});
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  playerState.hp = playerState.maxHp = 99;
  fieldState.storyProgress = kStoryShanghaiJoined;
  fieldState.stage = 2;
  fieldState.area = 2;
  LoadSoundBank();
  LoadStageData(0);
  LoadStageMap();
  PlayAreaMusic();
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  // She stands a little way from the right edge, the area's first enemy beside her.
  playerState.heroX = fieldState.mapWidth - 170;
  playerState.heroY = 100;
  for (int frame = 0; frame < 90 && KitProcessMessages() == 0; ++frame) {
    RunFieldFrame();
    KitFlip();
  }
  FieldEnemy& enemy = fieldState.fieldEnemies[0];
  enemy.x = playerState.heroX + 5;  // touching her (the stage's pictures are not loaded)
  enemy.y = playerState.heroY;
  enemy.state = 1;
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
  ASSERT_TRUE(fought);
  EXPECT_EQ(battleState.lost, 0);
  ASSERT_EQ(fieldState.area, 3) << "she did not walk on";
  ASSERT_FALSE(newTuneVolumes.empty());
  const auto off = std::find_if(newTuneVolumes.begin(), newTuneVolumes.end(), [](int v) { return v != 100; });
  EXPECT_TRUE(off == newTuneVolumes.end())
      << "at " << *off << " in frame " << off - newTuneVolumes.begin() << " of area 3's tune";
}

// Into the doll chase from stage 2 area 6's right edge, Right held, until a doll meets
// her; its battle (weak dolls, her strong hammer) is fought with A held 12 frames in 14.
// After it the chase's tune comes back from silence and rises 3 a frame to the music
// volume, as after a field battle.
TEST_F(FieldBattle, AfterADollBattleTheChasesTuneFadesInFromSilence) {
  std::string list = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) list += "E 1 1 1 0 0 0 0 0 0\n";
  folder_.Write("Data/EnemyList.txt", list);
  bool fought = false;
  std::vector<int> volumes;  // the chase's tune after each frame from the battle's end (-1: not playing)
  ResetGameRecords();
  Start({.seed = 11, .frameLimit = 20000, .padProvider = [&](int frame) {
           if (battleState.underway != 0) {
             fought = true;
             return frame % 14 < 12 ? gameConfig.padA : 0;
           }
           if (!fought) return kPadRight;
           const mirte_test::Heard tune = mirte_test::Hear(soundBank.handles[kAreaBgm]);
           volumes.push_back(tune.playing ? tune.volume : -1);
           if (volumes.size() >= 40) kit::RequestClose();
           return 0;
         }});
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  fieldState.stage = 2;
  fieldState.area = 6;
  fieldState.storyProgress = kStoryBlackBoxBeaten;
  playerState.hp = playerState.maxHp = 10;
  playerState.hammerPower = 50;
  LoadSoundBank();
  LoadStageData(0);
  LoadAllGraphics();
  PlayAreaMusic();
  fieldState.fieldEnemies.clear();
  fieldState.fieldEnemyCount = 0;
  playerState.heroX = fieldState.mapWidth - 10;
  playerState.heroY = 2835;  // on the ground at the area's right edge
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
  ASSERT_TRUE(fought) << "no doll met her";
  EXPECT_EQ(fieldState.area, 7);
  ASSERT_GE(volumes.size(), 40u);
  volumes.resize(40);
  EXPECT_GE(volumes[0], 0) << "the chase's tune did not come back";
  EXPECT_LE(volumes[0], 3) << "the chase's tune did not come back from silence";
  for (size_t i = 1; i < volumes.size(); ++i) {
    const int rise = std::min(volumes[i - 1] + 3, 99);  // 3 a frame, to 99 of the music volume 100
    ASSERT_EQ(volumes[i], rise) << "frame " << i << " after the battle";
  }
}

// A doll battle won in stage 2 area 6 (weak dolls, her strong hammer, A held 12 frames
// in 14), then straight on to the right edge, Right held, while the area's tune is
// still fading in: into the chase. The chase starts with no fade of its own, so its
// tune is heard at the music volume from its first frames, not held where the battle's
// fade-in had got to.
TEST_F(FieldBattle, TheChaseStartsWithItsTuneAtTheMusicVolumeAfterABattleJustBefore) {
  std::string list = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) list += "E 1 1 1 0 0 0 0 0 0\n";
  folder_.Write("Data/EnemyList.txt", list);
  bool inChase = false;
  std::vector<int> volumes;  // the chase's tune after each of its frames (-1: not playing)
  mirte_test::GameEntries().chaseFrame = [&inChase] { inChase = true; };
  ResetGameRecords();
  Start({.seed = 11, .frameLimit = 5000, .padProvider = [&](int frame) {
           if (battleState.underway != 0) return frame % 14 < 12 ? gameConfig.padA : 0;
           if (!inChase) return kPadRight;
           const mirte_test::Heard tune = mirte_test::Hear(soundBank.handles[kAreaBgm]);
           volumes.push_back(tune.playing ? tune.volume : -1);
           if (volumes.size() >= 30) kit::RequestClose();  // before the first doll comes near
           return 0;
         }});
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  fieldState.stage = 2;
  fieldState.area = 6;
  fieldState.storyProgress = kStoryBlackBoxBeaten;
  playerState.hp = playerState.maxHp = 10;
  playerState.hammerPower = 50;
  LoadSoundBank();
  LoadStageData(0);
  LoadAllGraphics();
  PlayAreaMusic();
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  playerState.heroX = fieldState.mapWidth - 10;
  playerState.heroY = 2835;  // on the ground at the area's right edge
  ASSERT_EQ(StartFieldBattle(0, kPlainContact), 0);
  ASSERT_EQ(fieldState.bgmFadeStep, 1) << "the battle left no fade-in running";
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
  mirte_test::ClearGameEntryWatch();
  EXPECT_EQ(fieldState.area, 7);
  ASSERT_GE(volumes.size(), 30u) << "the chase did not run";
  for (size_t i = 0; i < volumes.size(); ++i)
    ASSERT_EQ(volumes[i], gameConfig.bgmVolume) << "frame " << i + 1 << " of the chase";
}

}  // namespace
