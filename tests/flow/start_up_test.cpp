// The start-up road: the title, the save-file selection and the main game, run
// headless from boot with a pad script.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/state_dump.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "flow/title_screen.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/heard_sound.h"
#include "support/save_text.h"

namespace {

using mirte_test::TempFolder;

// The title fades in over frames 0 to 63; START on frame 70 opens the selection,
// whose rows slide in until frame 105; A on frame 116 chooses a slot and fades out
// until frame 179; the main game follows.
const char* const kStartAndChooseFirstSlot = "70 -\n1 START\n45 -\n1 A\n100 -\n";
const char* const kStartAndChooseSecondSlot = "70 -\n1 START\n40 -\n1 down\n4 -\n1 A\n100 -\n";

struct Rgb {
  int r, g, b;
};
Rgb Unpack(uint16_t word) {
  return {(word >> 11) << 3, ((word >> 5) & 63) << 2, (word & 31) << 3};
}

// The pad word of a pad script's buttons ("A", "up").
int PadWord(const std::string& buttons) {
  std::vector<kit::PadStep> steps;
  std::string error;
  EXPECT_TRUE(kit::ParsePadScript("1 " + buttons + "\n", steps, error)) << error;
  return steps.empty() ? 0 : steps[0].pad;
}

class StartUp : public mirte_test::HeadlessTest {
 protected:
  // The whole program from its start: it starts the kit itself.
  void Boot(const std::string& script, std::function<void(int)> afterFlip = {}) {
    kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .hasScript = true};
    std::string error;
    ASSERT_TRUE(kit::ParsePadScript(script, host.script, error)) << error;
    host.afterFlip = std::move(afterFlip);
    kit::Configure(host);
    ASSERT_EQ(RunGameMain(), 0);
  }
  // The whole program with a pad given frame by frame, until `frames` frames.
  void BootPlaying(std::function<int(int)> pad, int frames, std::function<void(int)> afterFlip) {
    kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = frames};
    host.padProvider = std::move(pad);
    host.afterFlip = std::move(afterFlip);
    kit::Configure(host);
    ASSERT_EQ(RunGameMain(), 0);
  }
  void RunTitle(const std::string& script) {
    Start({.padScript = script});
    RunTitleScreen();
    screen_.assign(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  }
  // A game just begun (the practice done) saved in slot 1, in stage 0's `area`; the
  // records are fresh again afterwards.
  static void SaveAStartedGameIn(int area) {
    ResetGameRecords();
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = kStoryPracticeDone;
    fieldState.saveSlot = 1;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
  }
  // "Config.ini" with the default buttons and these volumes.
  static std::string ConfigText(int music, int effect) {
    return "16 32 64 128 1024 2048 4096 8192\n" + std::to_string(music) + "\n" + std::to_string(effect) + "\n";
  }
  uint16_t Screen(int x, int y) const { return screen_[y * 640 + x]; }
  // The title picture as it is drawn alone, from a fresh kit.
  std::vector<uint16_t> PlainTitle() {
    Start({});
    KitSetTransparentColor(0, 123, 140);
    KitClearScreen();
    KitDrawImage(0, 0, KitLoadImage(".\\Graphic\\Title.png"), 1);
    return std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  }
  int CountColour(int x1, int y1, int x2, int y2, uint16_t colour) const {
    int count = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) count += Screen(x, y) == colour;
    return count;
  }

  std::vector<uint16_t> screen_;
};

TEST_F(StartUp, StartAndAOnTheFirstSlotBeginANewGameInTheMainLoop) {
  Boot(kStartAndChooseFirstSlot);
  EXPECT_EQ(fieldState.saveSlot, 1);
  EXPECT_EQ(fieldState.continueGame, 0);
  EXPECT_EQ(playerState.level, 1);
  EXPECT_EQ(gameConfig.padA, 16);  // the defaults of a missing "Config.ini"
  EXPECT_EQ(spriteBank.heroinePoses[0].size(), 17u);  // the graphics of the new game
  // The main loop ran to the end of the script; the prologue, cut short by the close,
  // still moves the party to area 1, and no frame is shown after the close.
  EXPECT_EQ(kit::FrameCount(), 70 + 1 + 45 + 1 + 100);
  std::string json = GameStateJson();
  EXPECT_NE(json.find("\"saveSlot\": 1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"continueGame\": 0,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"level\": 1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"money\": 100,"), std::string::npos) << json;
}

TEST_F(StartUp, ASavedSlotContinuesItsGameAtItsPlace) {
  {
    fieldState.stage = 2;
    fieldState.area = 4;
    fieldState.storyProgress = 10;
    playerState.level = 7;
    playerState.money = 1234;
    fieldState.saveSlot = 2;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
  }
  Boot(kStartAndChooseSecondSlot);
  EXPECT_EQ(fieldState.saveSlot, 2);
  EXPECT_EQ(fieldState.continueGame, 1);
  EXPECT_EQ(fieldState.stage, 2);
  EXPECT_EQ(fieldState.area, 4);
  EXPECT_EQ(fieldState.storyProgress, 10);
  EXPECT_EQ(playerState.level, 7);
  EXPECT_EQ(playerState.money, 1234);
  std::string json = GameStateJson();
  EXPECT_NE(json.find("\"stage\": 2,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"area\": 4,"), std::string::npos) << json;
}

bool talkEnded = false;

// A game saved at story point 8 is greeted at the start by the where-next talk. The
// A that closes the talk, a one-frame tap or held on as a player holds it, is no
// press in the first frames of the field: the heroine does not jump by herself.
TEST_F(StartUp, AGameSavedAtStoryPointEightIsGreetedByItsTalkAndTheLastPressIsNoJump) {
  for (int hold : {1, 8}) {
    SCOPED_TRACE(hold);
    ResetGameRecords();
    ASSERT_TRUE(mirte_test::WriteNewGameSave(2, 2, 7, kStoryAliceBeaten));
    talkEnded = false;
    storyTriggerLog.afterScene = [](const StoryTrigger&) { talkEnded = true; };
    // START on frame 70, down to slot 2 on frame 110 and A on frame 116, as in
    // kStartAndChooseSecondSlot; from frame 190 on A pressed for `hold` frames and let
    // go for 3 (8), over and over until the talk has ended; the press under way is held
    // to its end, and then nothing more.
    const int gap = hold == 1 ? 3 : hold;
    bool letGo = false;
    auto pad = [&](int frame) {
      if (frame < 190) return frame == 70 ? kDefaultGameConfig.padStart : frame == 110 ? kPadDown : frame == 116 ? kDefaultGameConfig.padA : 0;
      const bool held = (frame - 190) % (hold + gap) < hold;
      if (talkEnded && !held) letGo = true;
      return held && !letGo ? kDefaultGameConfig.padA : 0;
    };
    bool jumped = false;
    int fieldFrames = 0;
    BootPlaying(pad, 3000, [&](int) {
      if (!talkEnded) return;
      ++fieldFrames;
      jumped = jumped || playerState.heroVy < -8;  // a jump starts at -12
    });
    storyTriggerLog.afterScene = nullptr;
    EXPECT_TRUE(talkEnded);
    EXPECT_GT(fieldFrames, 40);
    EXPECT_EQ(fieldState.storyProgress, kStoryEienteiChosen);
    EXPECT_FALSE(jumped);
  }
}

// The pause menu's load row is a start of play of its own: a game saved at story point
// 8 and loaded there is greeted by the where-next talk as at the program's start, and
// the story moves on. From the title the game of slot 1 (in the town, a step before) is
// played; START, Left to the config tab, A, Down three times to the load row, A, Down
// to slot 2 and A load the game saved at story point 8; A is pressed through the talk.
// Each press is held for 6 frames.
TEST_F(StartUp, TheLoadRowGreetsAGameSavedAtStoryPointEightWithItsTalk) {
  ResetGameRecords();
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, kTownStage, kTownArea, kStoryDollChaseWon));
  ASSERT_TRUE(mirte_test::WriteNewGameSave(2, 2, 7, kStoryAliceBeaten));
  static int talks, talkFrame;
  talks = 0;
  talkFrame = -1;
  int loadedFrame = -1;
  storyTriggerLog.afterScene = [](const StoryTrigger&) {
    ++talks;
    talkFrame = kit::FrameCount();
  };
  const GameConfig& keys = kDefaultGameConfig;
  const std::pair<int, int32_t> presses[] = {{70, keys.padStart}, {116, keys.padA},  {260, keys.padStart},
                                            {320, kPadLeft},      {360, keys.padA},  {400, kPadDown},
                                            {440, kPadDown},      {480, kPadDown},   {520, keys.padA},
                                            {600, kPadDown},      {640, keys.padA}};
  auto pad = [&](int frame) {
    for (const auto& [start, button] : presses)
      if (frame >= start && frame < start + 6) return button;
    // Through the talk: A held for 6 frames and let go for 10, until it has ended.
    return frame >= 760 && talks == 0 && (frame - 760) % 16 < 6 ? keys.padA : 0;
  };
  BootPlaying(pad, 1400, [&](int frame) {
    if (loadedFrame < 0 && fieldState.saveSlot == 2) loadedFrame = frame;
  });
  storyTriggerLog.afterScene = nullptr;
  EXPECT_GT(loadedFrame, 640);  // slot 2 was chosen on the load row
  EXPECT_EQ(talks, 1);
  EXPECT_GT(talkFrame, loadedFrame);
  EXPECT_EQ(fieldState.saveSlot, 2);
  EXPECT_EQ(fieldState.storyProgress, kStoryEienteiChosen);
}

// The volumes saved in "Config.ini" hold from the title on, for every sound of the
// bank: each effect (GetItem keeps the kit's volume) and each tune of the bank, the
// battle's, the victory's and the rest tune alike.
TEST_F(StartUp, TheSavedVolumesHoldFromTheTitleOn) {
  folder_.Write("Config.ini", "16 32 64 128 1024 2048 4096 8192\n40\n60\n");
  std::vector<int> heard(kSoundSlots, -1);
  Boot("30 -\n", [&](int frame) {
    if (frame != 10) return;
    for (int slot = 0; slot < kSoundSlots; ++slot) heard[slot] = mirte_test::Hear(soundBank.handles[slot]).volume;
  });
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (SoundSlotGroup(slot) == SoundGroup::kEffect && SoundSlotFile(slot) != nullptr) {
      EXPECT_EQ(heard[slot], 60) << "slot " << slot;
    }
  }
  EXPECT_EQ(heard[kBattleBgm], 40);
  EXPECT_EQ(heard[kVictoryBgm], 40);
  EXPECT_EQ(heard[kRestBgm], 40);
}

// At home, Up at the door and A on はい: the bed's rest tune plays at the music volume
// saved in "Config.ini", muted and low alike, as the first tune of a game continued
// from the title.
TEST_F(StartUp, TheHomeBedsRestTuneIsAtTheSavedMusicVolume) {
  for (int music : {0, 40}) {
    SCOPED_TRACE(music);
    SaveAStartedGameIn(0);
    folder_.Write("Config.ini", ConfigText(music, 250));
    // The title, START, A on the first slot; in the field she is put at the home's door,
    // stands there a while, holds Up, then A on the question's はい.
    int fieldFrame = -1;
    std::vector<int> restVolumes;  // the rest tune's volume at each of its plays
    int plays = 0;
    BootPlaying(
        [&](int frame) {
          const bool inField = playerState.level > 0 && fieldState.stage == 0 && fieldState.area == 0 &&
                               !fieldState.mapObjects.empty();
          if (fieldFrame < 0 && inField && frame > 200) {
            fieldFrame = frame;
            for (const MapObject& object : fieldState.mapObjects) {
              if (object.kind != kDoor) continue;
              playerState.heroX = object.x;
              playerState.heroY = object.y + 11;
              break;
            }
          }
          if (frame >= 70 && frame < 76) return PadWord("START");
          if (frame >= 116 && frame < 122) return PadWord("A");
          if (fieldFrame < 0) return 0;
          if (frame >= fieldFrame + 40 && frame < fieldFrame + 46) return PadWord("up");
          if (frame >= fieldFrame + 90 && frame < fieldFrame + 96) return PadWord("A");
          return 0;
        },
        1200, [&](int) {
          const mirte_test::Heard rest = mirte_test::Hear(soundBank.handles[kRestBgm]);
          if (rest.plays > plays) restVolumes.push_back(rest.volume);
          plays = rest.plays;
        });
    ASSERT_GT(fieldFrame, 0) << "the game did not reach the home";
    ASSERT_EQ(restVolumes.size(), 1u) << "the bed was not slept in";
    EXPECT_EQ(restVolumes[0], music);
  }
}

// A game continued from the title with the effect volume saved muted or low: in the
// meadow she walks into the peach coin, and its get sound is at that volume. Then, in
// the pause menu, the effect volume goes up two steps, and the footsteps of her next
// walk in the same area are at the new volume from the first.
TEST_F(StartUp, TheGetSoundAndTheFootstepsFollowTheEffectVolume) {
  for (int effect : {0, 60}) {
    SCOPED_TRACE(effect);
    SaveAStartedGameIn(1);
    folder_.Write("Config.ini", ConfigText(100, effect));
    auto hold = [](const std::string& button, int times = 1) {
      std::string script;
      for (int i = 0; i < times; ++i) script += "6 " + button + "\n6 -\n";
      return script;
    };
    // In the field: right into the coin, A on its banner, then the menu's effect row
    // turned up, and a walk to the left.
    const std::string toTheCoin = "20 -\n40 right\n30 -\n" + hold("A") + "20 -\n";
    const std::string menu = hold("START") + "20 -\n" + hold("left") + hold("A") + hold("down", 2) +
                             hold("right", 2) + hold("B") + hold("B") + "30 -\n";
    const std::vector<int> pads = mirte_test::ScriptFramePads(toTheCoin + menu + "60 left\n20 -\n");
    const int walkLeft = static_cast<int>(mirte_test::ScriptFramePads(toTheCoin + menu).size());
    int fieldFrame = -1, getPlays = 0, stepPlays = 0, fieldFrames = 0;
    double putAtY = 0;
    std::vector<int> getVolumes, stepVolumes;  // at each play: of the get sound, of the walk's steps
    // Once the field's own frames run she is put a little way left of the coin; the
    // player starts once she has come down on the ground there.
    mirte_test::GameEntries().afterFieldFrame = [&] {
      if (++fieldFrames == 1 && !fieldState.fieldItems.empty()) {
        const FieldItem& coin = fieldState.fieldItems[0];
        playerState.heroX = coin.x - 60;
        playerState.heroY = putAtY = coin.y - 40;
      }
    };
    BootPlaying(
        [&](int frame) {
          if (frame >= 70 && frame < 76) return PadWord("START");
          if (frame >= 116 && frame < 122) return PadWord("A");
          const bool landed = fieldFrames > 0 && playerState.heroY > putAtY && fieldState.airborne == 0;
          if (fieldFrame < 0 && landed) fieldFrame = frame;
          if (fieldFrame < 0) return 0;
          const size_t at = static_cast<size_t>(frame - fieldFrame);
          if (at >= pads.size()) kit::RequestClose();
          return at < pads.size() ? pads[at] : 0;
        },
        2000, [&](int frame) {
          const mirte_test::Heard get = mirte_test::Hear(soundBank.handles[kSeGetItem]);
          if (get.plays > getPlays) getVolumes.push_back(get.volume);
          getPlays = get.plays;
          const mirte_test::Heard steps = mirte_test::Hear(soundBank.handles[kFootstepSe]);
          if (steps.plays > stepPlays && fieldFrame >= 0 && frame >= fieldFrame + walkLeft) {
            stepVolumes.push_back(steps.volume);
          }
          stepPlays = steps.plays;
        });
    mirte_test::ClearGameEntryWatch();
    ASSERT_GE(fieldFrame, 0) << "the game did not reach the meadow";
    ASSERT_EQ(getVolumes.size(), 1u) << "the coin was not picked up";
    EXPECT_EQ(getVolumes[0], effect);
    EXPECT_EQ(gameConfig.seVolume, effect + 20);
    ASSERT_FALSE(stepVolumes.empty()) << "no steps after the menu";
    for (int volume : stepVolumes) EXPECT_EQ(volume, effect + 20);
  }
}

TEST_F(StartUp, TheTitleFadesInAndShowsThePressPicture) {
  // The window closes in the 40th frame after the fade.
  Start({.frameLimit = 64 + 40});
  RunTitleScreen();
  screen_.assign(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  std::vector<uint16_t> title = PlainTitle();
  // Away from the press picture the title shows as it is, with no white left over it.
  int same = 0, checked = 0;
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 7) {
      if (y >= 290 && y < 350) continue;
      ++checked;
      same += Screen(x, y) == title[y * 640 + x];
    }
  }
  EXPECT_EQ(same, checked);
  // The press picture at (156, 300), half faded in, changes the title under it.
  int changed = 0;
  for (int y = 300; y < 340; ++y)
    for (int x = 156; x < 476; ++x) changed += Screen(x, y) != title[y * 640 + x];
  EXPECT_GT(changed, 320 * 40 / 2);
}

TEST_F(StartUp, HeldStartDoesNotOpenTheSelection) {
  RunTitle("200 START\n");
  EXPECT_EQ(fieldState.saveSlot, 0);
  std::vector<uint16_t> title = PlainTitle();
  EXPECT_EQ(Screen(600, 20), title[20 * 640 + 600]);  // the title, not the dimmed selection
}

TEST_F(StartUp, CancellingTheSelectionReturnsToTheTitle) {
  RunTitle("70 -\n1 START\n45 -\n1 B\n30 -\n");
  EXPECT_EQ(fieldState.saveSlot, 0);
  EXPECT_EQ(kit::FrameCount(), 70 + 1 + 45 + 1 + 30);
  std::vector<uint16_t> title = PlainTitle();
  EXPECT_EQ(Screen(600, 20), title[20 * 640 + 600]);
}

TEST_F(StartUp, TheSelectionShowsSixRowsOverTheDimmedTitle) {
  folder_.Write("savefile3.pat", mirte_test::NewGameSaveText(0, 8, 3));  // level 3 in the town
  folder_.Write("savefile5.pat", "2048\n0\n1539\n");                   // cut short
  ResetGameRecords();
  RunTitle("70 -\n1 START\n60 -\n");  // the script ends during the selection
  std::vector<uint16_t> title = PlainTitle();

  // Each row's "ファイル%d" label in its orange.
  const uint16_t orange = KitGetColor(255, 200, 0);
  for (int row = 0; row < 6; ++row) {
    int y = 54 + 72 * row;
    EXPECT_GT(CountColour(40, y - 6, 220, y + 30, orange), 30) << "row " << row;
  }
  // Empty slots say "からっぽ" from x 370; the saved slot shows its level from x 240;
  // the unreadable one says so in red from x 340.
  const uint16_t black = KitGetColor(0, 0, 0);
  const uint16_t red = KitGetColor(170, 0, 0);
  for (int row = 0; row < 6; ++row) {
    int y = 54 + 72 * row;
    int levelText = CountColour(240, y - 2, 360, y + 24, black);
    int emptyText = CountColour(370, y - 2, 470, y + 24, black);
    int unreadableText = CountColour(340, y - 2, 520, y + 24, red);
    if (row == 2) {
      EXPECT_GT(levelText, 20) << "row " << row;
    } else if (row == 4) {
      EXPECT_EQ(levelText + emptyText, 0) << "row " << row;
      EXPECT_GT(unreadableText, 20) << "row " << row;
    } else {
      EXPECT_EQ(levelText, 0) << "row " << row;
      EXPECT_GT(emptyText, 20) << "row " << row;
      EXPECT_EQ(unreadableText, 0) << "row " << row;
    }
  }
  // The title shows dimmed where no row covers it.
  Rgb dimmed = Unpack(Screen(5, 475)), plain = Unpack(title[475 * 640 + 5]);
  EXPECT_NEAR(dimmed.r, plain.r * 160 / 255, 12);
  EXPECT_NEAR(dimmed.g, plain.g * 160 / 255, 12);
  EXPECT_NEAR(dimmed.b, plain.b * 160 / 255, 12);
  // The cursor beside the first row.
  int cursor = 0;
  for (int y = 50; y < 74; ++y)
    for (int x = 12; x < 36; ++x) cursor += Screen(x, y) != Screen(x, y + 72);
  EXPECT_GT(cursor, 50);
}

TEST_F(StartUp, TheProgramItselfReachesANewGameFromAPadScript) {
  TempFolder out;
  out.Write("script.txt", kStartAndChooseFirstSlot);
  std::string command = std::string("'") + MIRTE_BINARY + "' --headless --data '" + folder_.Path() +
                        "' --input '" + out.Join("script.txt") + "' --dump-state '" +
                        out.Join("state.json") + "'";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string json = out.Read("state.json");
  EXPECT_NE(json.find("\"frame\": 217,"), std::string::npos) << json;  // the script's frames and no more
  EXPECT_NE(json.find("\"saveSlot\": 1,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"continueGame\": 0,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"level\": 1,"), std::string::npos) << json;
}

}  // namespace
