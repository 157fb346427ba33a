// The pause menu's config tab: buttons re-mapped by their numbers, the volumes held to
// their range, loading a game and the practice battle, all from the field's START.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/config_file.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/player_state.h"
#include "core/partner_kinds.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/area_music.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "inventory/config_tab.h"
#include "inventory/pause_menu.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_test_support.h"
#include "inventory/town_test_support.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"

namespace {

using pause_test::kOpenMenu;
using pause_test::Press;

// START in the home, then Left to the config tab and A into its page.
const std::string kOpenConfigPage = kOpenMenu + Press("left") + Press("A");

using ConfigTab = pause_test::PauseMenuField;

// A pressed every other frame, for a while: the flight's bar.
std::string MashA() {
  std::string script;
  for (int i = 0; i < 60; ++i) script += "1 A\n1 -\n";
  return script;
}

TEST(ConfigRules, ButtonNumbersOfMasks) {
  struct Case {
    int32_t mask;
    int number;
  } const cases[] = {{16, 1},    {32, 2},     {64, 3},    {128, 4},  {256, 5},
                     {512, 6},   {1024, 7},   {2048, 8},  {4096, 9}, {8192, 10},
                     {16384, 11}, {32768, 12}, {0, 0},    {1, 0},    {8, 0},
                     {48, 0},    {65536, 0},  {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(ButtonNumberOfMask(c.mask), c.number) << c.mask;
}

TEST(ConfigRules, VolumesStayWithinTheirRange) {
  struct Case {
    int32_t volume, by, expected;
  } const cases[] = {{245, 10, 250}, {250, 10, 250}, {100, 10, 110},
                     {5, -10, 0},    {0, -10, 0},    {250, -10, 240}};
  for (const Case& c : cases) EXPECT_EQ(StepVolume(c.volume, c.by), c.expected) << c.volume << c.by;
}

TEST(ConfigRules, AButtonIsMappedByItsNumberAndNoMappingLocksTheMenu) {
  struct Case {
    int row;
    int32_t pressed;
    bool taken;
    std::string text;  // the settings file afterwards
  } const cases[] = {
      {1, 256, true, "16 256 64 128 1024 2048 4096 8192\n"},    // B on button 5
      {1, 16, true, "32 16 64 128 1024 2048 4096 8192\n"},      // B takes A's: A gets B's
      {6, 32, true, "16 4096 64 128 1024 2048 32 8192\n"},      // START takes B's
      {1, 16 | 64, false, "16 32 64 128 1024 2048 4096 8192\n"},  // two at once: refused
      {0, 1, false, "16 32 64 128 1024 2048 4096 8192\n"},      // a direction: refused
      {0, 16384, false, "16 32 64 128 1024 2048 4096 8192\n"},  // beyond what the file keeps
      {8, 64, false, "16 32 64 128 1024 2048 4096 8192\n"},     // the way back holds no button
  };
  for (const Case& c : cases) {
    GameConfig config = kDefaultGameConfig;
    EXPECT_EQ(AssignButton(config, c.row, c.pressed), c.taken) << c.row << " " << c.pressed;
    EXPECT_EQ(ConfigFileText(config), c.text + "100\n250\n") << c.row << " " << c.pressed;
    GameConfig kept = config;
    KeepButtonsUsable(kept);  // what the next start reads back is the same
    EXPECT_EQ(ConfigFileText(kept), ConfigFileText(config));
  }
}

TEST_F(ConfigTab, VolumesMoveByTenOnTheirRowsAndAreKept) {
  struct Case {
    std::string presses;
    int32_t bgmStart, seStart;
    std::string volumes;
  } const cases[] = {
      {Press("down") + Press("right", 2), 245, 250, "250\n250\n"},
      {Press("down", 2) + Press("right"), 100, 250, "100\n250\n"},
      {Press("down", 2) + Press("left", 3), 100, 20, "100\n0\n"},
      {Press("right") + Press("down", 3) + Press("left"), 100, 250, "100\n250\n"},  // other rows
      {Press("up", 4) + Press("left"), 30, 250, "20\n250\n"},  // Up from the top wraps to BGM
  };
  for (const Case& c : cases) {
    StartWith(kOpenConfigPage + c.presses + Press("B", 2) + "20 -\n");
    gameConfig.bgmVolume = c.bgmStart;
    gameConfig.seVolume = c.seStart;
    PlayField();
    EXPECT_EQ(pauseMenu.configState, kTabClosing) << c.presses;
    EXPECT_EQ(folder_.Read("Config.ini"), "16 32 64 128 1024 2048 4096 8192\n" + c.volumes)
        << c.presses;
  }
}

TEST_F(ConfigTab, AButtonMappedOnTheKeyPageTakesEffectAtOnce) {
  // Row 1 (B) gets the C button; C then leaves the key page's rows... and the menu.
  StartWith(kOpenConfigPage + Press("A") + Press("down") + Press("C") + Press("down", 7) +
            Press("A") + Press("C") + "10 -\n" + Press("C") + "20 -\n");
  PlayField();
  EXPECT_EQ(gameConfig.padB, 64);
  EXPECT_EQ(gameConfig.padC, 32);
  EXPECT_EQ(pauseMenu.configState, kTabClosing);
  EXPECT_EQ(pauseMenuPictures.cursor.Handle(), -1);  // the menu is closed
  EXPECT_EQ(folder_.Read("Config.ini"), "16 64 32 128 1024 2048 4096 8192\n100\n250\n");
}

TEST_F(ConfigTab, LeftAndRightOnTheKeyPageAreNeverMapped) {
  StartWith(kOpenConfigPage + Press("A") + "1 left\n" + "1 left+B\n" + "4 -\n" + Press("down"));
  PlayField();
  EXPECT_EQ(ConfigFileText(gameConfig), ConfigFileText(kDefaultGameConfig));
}

// The save selection and play's new start are the game's flow: here they only note
// that they ran.
int selections = 0;
int starts = 0;
uint8_t selectionAnswer = 0;

TEST_F(ConfigTab, LoadingAGameStartsPlayAgainAndClosesTheMenu) {
  struct Case {
    uint8_t answer;  // 0 a slot chosen, 1 cancelled
    int starts;
    int8_t configState;
  } const cases[] = {{0, 1, kTabClosing}, {1, 0, 1}};
  for (const Case& c : cases) {
    StartWith(kOpenConfigPage + Press("down", 3) + Press("A") + "20 -\n");
    selections = starts = 0;
    selectionAnswer = c.answer;
    gameFlow.SelectSaveFile = [] {
      ++selections;
      return selectionAnswer;
    };
    gameFlow.StartPlay = [] { ++starts; };
    PlayField();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(pauseMenu.configState, c.configState);
    EXPECT_EQ(pauseMenu.fieldReloadRequest, c.starts);
  }
}

TEST_F(ConfigTab, LoadingAnEmptySlotStartsANewGame) {
  StartWith(kOpenConfigPage + Press("down", 3) + Press("A") + "60 -\n" + Press("A") + "200 -\n");
  fieldState.storyProgress = 5;
  PlayField();
  EXPECT_EQ(fieldState.continueGame, 0);
  EXPECT_LE(fieldState.storyProgress, kStoryStart + 1);  // a new game, into its opening
  EXPECT_GE(storyTriggerLog.count, 1);  // and its opening scene
  EXPECT_EQ(pauseMenu.configState, kTabClosing);
}

TEST_F(ConfigTab, AfterThePracticeBattleTheHeroineStandsWhereSheWas) {
  StartWith(kOpenConfigPage + Press("up") + Press("A") + "300 -\n");
  fieldState.partnerBobStep = 0.3;
  PlayField();
  EXPECT_EQ(pauseMenu.configState, kTabClosing);
  EXPECT_DOUBLE_EQ(fieldState.partnerBobStep, 0.05);
  EXPECT_EQ(playerState.heroX, 200);  // where the new game dropped her
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 0);
  EXPECT_EQ(pauseMenuPictures.cursor.Handle(), -1);
}

// On Mokou's back (C at home), START, the config tab and its practice battle, fled with
// the presses held as a player holds them: she fights on foot, in her own seventeen
// standing pictures and her two jump pictures, and rides again after it.
TEST_F(ConfigTab, ThePracticeBattleTakesHerOffHerMountAndBackOn) {
  std::string flee;
  for (int i = 0; i < 60; ++i) flee += "1 A\n1 -\n";
  const std::string script = "60 -\n6 C\n20 -\n6 START\n20 -\n6 left\n6 -\n6 A\n6 -\n6 up\n6 -\n6 A\n" +
                             std::string("100 -\n6 left\n6 left+D\n") + flee + "200 -\n";
  bool rodeIn = false;
  int battleFrames = 0;
  std::vector<size_t> standing, jump;  // her lists' sizes in the battle's frames
  std::vector<int> ridingInBattle;
  StartWith(script, {}, [&](int) {
    if (battleState.underway == 0) {
      if (battleFrames == 0 && fieldState.riding) rodeIn = true;
      return;
    }
    ++battleFrames;
    standing.push_back(spriteBank.heroinePoses[kStandingPose].size());
    jump.push_back(spriteBank.heroinePoses[kJumpPose].size());
    ridingInBattle.push_back(fieldState.riding);
  });
  playerState.partnerCount = 4;
  playerState.partnerIndex = kPartnerMokou;
  PlayField();
  ASSERT_TRUE(rodeIn) << "she did not get on her mount";
  ASSERT_GT(battleFrames, 100) << "the practice battle did not run";
  EXPECT_EQ(battleState.fled, 1);
  for (size_t i = 0; i < standing.size(); ++i) {
    ASSERT_EQ(standing[i], 17u) << "battle frame " << i;
    ASSERT_EQ(jump[i], 2u) << "battle frame " << i;
    ASSERT_EQ(ridingInBattle[i], 0) << "battle frame " << i;
  }
  EXPECT_EQ(fieldState.riding, 1);
  EXPECT_EQ(spriteBank.heroinePoses[kStandingPose].size(), 1u);
  EXPECT_EQ(pauseMenu.configState, kTabClosing);
}

// The practice battle started from the pause menu inside the shop and the inn: the
// room's tune stops under the battle music, and afterwards it plays again alone.
class ConfigTabIndoors : public town_test::TownTest {
 protected:
  // The town with its tunes and the heroine at the shop's door, outdoors. The pads of
  // `before` until the practice battle it starts is over, then those of `after`, with
  // `watch` told of each frame from then on (its place in `after`); the window closes
  // at the end of `after`. Returns whether the battle was over.
  bool PracticeByTheShopThen(const std::vector<int>& before, const std::vector<int>& after,
                             const std::function<void(size_t at)>& watch) {
    bool fought = false;
    int over = -1;  // the frame the battle was over
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    mirte_test::HeadlessTest::Start({.padProvider = [&](int frame) {
      if (battleState.underway != 0) fought = true;
      if (fought && over < 0 && battleState.underway == 0) over = frame;
      if (over < 0) return frame < static_cast<int>(before.size()) ? before[frame] : 0;
      const size_t at = static_cast<size_t>(frame - over);
      watch(at);
      if (at >= after.size()) kit::RequestClose();
      return at < after.size() ? after[at] : 0;
    }});
    LoadSoundBank();
    fieldState.storyProgress = kStoryAliceBeaten;
    fieldState.stage = kTownStage;
    fieldState.area = kTownArea;
    LoadStageData(0);
    LoadStageMap();
    PlayAreaMusic();
    playerState.heroX = fieldState.mapObjects[town_test::kShopDoor].x;
    playerState.heroY = fieldState.mapObjects[town_test::kShopDoor].y + 11;
    playerState.hp = playerState.maxHp = 10;
    PlayField();
    return over >= 0;
  }
};

TEST_F(ConfigTabIndoors, ThePracticeBattleLeavesOnlyTheRoomsTunePlayingAfterIt) {
  const std::string script = "150 -\n" + Press("START") + "20 -\n" + Press("left") + Press("A") + Press("up") +
                             Press("A") + "100 -\n1 left\n1 left+D\n" + MashA() + "300 -\n";
  const std::vector<int> pads = mirte_test::ScriptFramePads(script);
  for (int door : {town_test::kShopDoor, town_test::kInnDoor}) {
    const int tune = door == town_test::kShopDoor ? kShopBgm : kInnBgm;
    SCOPED_TRACE(door == town_test::kShopDoor ? "shop" : "inn");
    int battleFrames = 0, tuneUnderTheBattle = 0;
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    mirte_test::HeadlessTest::Start({.padProvider = [&](int frame) {
      const int* h = soundBank.handles;
      if (KitIsSoundPlaying(h[kBattleBgm]) == 1) {
        ++battleFrames;
        tuneUnderTheBattle += KitIsSoundPlaying(h[tune]) == 1 || KitIsSoundPlaying(h[kAreaBgm]) == 1;
      }
      if (frame >= static_cast<int>(pads.size())) kit::RequestClose();
      return frame < static_cast<int>(pads.size()) ? pads[frame] : 0;
    }});
    // The sounds as the game holds them when she walks into the town: the battle music
    // loaded at start-up, the town's tune playing and the rooms' tunes loaded.
    LoadSoundBank();
    fieldState.stage = kTownStage;
    fieldState.area = kTownArea;
    PlayAreaMusic();
    EnterBuilding(kStoryAliceBeaten, door);
    PlayField();
    EXPECT_EQ(battleState.fled, 1) << "the practice battle was not left";
    EXPECT_GT(battleFrames, 100);
    EXPECT_EQ(tuneUnderTheBattle, 0);
    const int* h = soundBank.handles;
    EXPECT_EQ(KitIsSoundPlaying(h[tune]), 1);
    EXPECT_GT(mirte_test::Hear(h[tune]).volume, 0) << "the room's tune was not raised again";
    EXPECT_EQ(KitIsSoundPlaying(h[kAreaBgm]), 0);
    EXPECT_EQ(KitIsSoundPlaying(h[kBattleBgm]), 0);
  }
}

// A button held for six frames, then let go for six, `times` times.
std::string Hold(const std::string& button, int times = 1) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "6 " + button + "\n6 -\n";
  return script;
}

// A new game loaded from the pause menu in the shop or the inn (START, the config tab,
// ロード, an empty slot) leaves the room's tune with the game it belonged to: from the
// new game's start on that tune is not heard, and the prologue's music plays alone.
TEST_F(ConfigTabIndoors, ANewGameLoadedIndoorsLeavesTheRoomsTuneBehind) {
  const std::string toTheSlot = "150 -\n" + Hold("START") + "20 -\n" + Hold("left") + Hold("A") +
                                Hold("down", 3) + Hold("A") + "60 -\n" + Hold("A");
  for (int door : {town_test::kShopDoor, town_test::kInnDoor}) {
    const std::string roomTune = door == town_test::kShopDoor ? "Shop.mp3" : "Paru.mp3";
    SCOPED_TRACE(roomTune);
    int roomTuneHeard = 0, prologueHeard = 0, twoAtOnce = 0;
    bool newGame = false;
    mirte_test::GameEntries().beforeGameStart = [&newGame] { newGame = true; };
    StartWith(toTheSlot + "600 -\n", [&](int) {
      if (!newGame || KitProcessMessages() != 0) return;  // till the window closes at the script's end
      const std::vector<std::string> tunes = mirte_test::HeardTunes();
      twoAtOnce += tunes.size() > 1;
      for (const std::string& tune : tunes) {
        roomTuneHeard += tune.ends_with(roomTune);
        prologueHeard += tune.ends_with("Event01.mp3");
      }
    });
    LoadSoundBank();
    fieldState.stage = kTownStage;
    fieldState.area = kTownArea;
    PlayAreaMusic();  // the town's tune, and the rooms' loaded
    EnterBuilding(kStoryAliceBeaten, door);
    PlayField();
    mirte_test::ClearGameEntryWatch();
    ASSERT_TRUE(newGame);
    EXPECT_GT(prologueHeard, 0) << "the prologue's music did not start";
    EXPECT_EQ(roomTuneHeard, 0);
    EXPECT_EQ(twoAtOnce, 0);
  }
}

// START, the config tab's practice battle, and the battle fled, each press held six
// frames.
std::string PracticeFled() {
  return "150 -\n" + Hold("START") + "20 -\n" + Hold("left") + Hold("A") + Hold("up") + Hold("A") +
         "100 -\n6 left\n6 left+D\n" + MashA();
}

// Right after the practice battle in the town, before its music has come back (33
// frames), the player turns the music up on the config page, or walks into the shop:
// the tune heard then is at the music volume and stays there, not pulled down by the
// fade-in that was raising the town's tune.
TEST_F(ConfigTabIndoors, RightAfterThePracticeBattleTheTuneHeardStaysAtTheMusicVolume) {
  const std::string practice = PracticeFled();
  struct Case {
    const char* name;
    std::string after;  // pressed as soon as the battle is over
    int music;          // the music volume then
    int room;           // where she ends
  } const cases[] = {
      {"the music turned up", Hold("START") + "20 -\n" + Hold("left") + Hold("A") + Hold("down") + Hold("right") +
                                  Hold("B") + Hold("B") + "80 -\n",
       110, 0},
      {"into the shop", Hold("up") + "120 -\n", 100, 2},
  };
  const std::vector<int> before = mirte_test::ScriptFramePads(practice);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> after = mirte_test::ScriptFramePads(c.after);
    std::vector<int> volumes;  // the tune heard after every frame once the battle was over
    const bool over = PracticeByTheShopThen(before, after, [&volumes](size_t) {
      const mirte_test::Heard tune = mirte_test::Hear(soundBank.handles[PlaceMusicSlot()]);
      if (tune.playing) volumes.push_back(tune.volume);
    });
    ASSERT_TRUE(over) << "the practice battle was not left";
    EXPECT_EQ(gameConfig.bgmVolume, c.music);
    EXPECT_EQ(fieldState.room, c.room);
    ASSERT_FALSE(volumes.empty());
    // From the first frame at the music volume on, it stays there.
    const auto reached = std::find(volumes.begin(), volumes.end(), c.music);
    ASSERT_TRUE(reached != volumes.end()) << "last at " << volumes.back();
    const auto off = std::find_if(reached, volumes.end(), [&c](int v) { return v != c.music; });
    EXPECT_TRUE(off == volumes.end()) << "at " << *off << ", " << off - reached << " frames after";
  }
}

// The practice battle by the shop's door, fled; at once, while the town's tune is still
// fading in, she walks into the shop (Up) and, two seconds later, out again: from the
// moment she is out, the town's tune is heard at the music volume, not left where its
// fade-in was when she walked through the door.
TEST_F(ConfigTabIndoors, ATunesFadeInEndsAtTheMusicVolumeWhenItsDoorIsWalkedThrough) {
  const std::string practice = PracticeFled();
  const std::vector<int> before = mirte_test::ScriptFramePads(practice);
  const std::vector<int> after = mirte_test::ScriptFramePads(Hold("up") + "120 -\n" + Hold("up") + "200 -\n");
  bool in = false, out = false;
  int volumeAtTheDoor = -1;
  std::vector<int> volumes;  // the town's tune after each frame it played once she was out
  const bool over = PracticeByTheShopThen(before, after, [&](size_t at) {
    if (fieldState.room == 2) in = true;
    if (in && fieldState.room == 0) out = true;
    const mirte_test::Heard tune = mirte_test::Hear(soundBank.handles[kAreaBgm]);
    if (at == 0) volumeAtTheDoor = tune.volume;  // as Up is pressed
    if (out && tune.playing) volumes.push_back(tune.volume);
  });
  ASSERT_TRUE(over) << "the practice battle was not left";
  ASSERT_TRUE(in) << "she did not walk in";
  EXPECT_LT(volumeAtTheDoor, 50) << "the tune's fade-in was not under way as she went in";
  ASSERT_TRUE(out) << "she did not walk out";
  ASSERT_FALSE(volumes.empty());
  const auto off = std::find_if(volumes.begin(), volumes.end(), [](int v) { return v != 100; });
  EXPECT_TRUE(off == volumes.end()) << "at " << *off << " in frame " << off - volumes.begin() << " back outdoors";
}

}  // namespace
