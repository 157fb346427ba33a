// Random play: the whole game driven by seeded random pads that press as a player
// does (each button held for 1 to 20 frames), from the title and from saves in every
// stage, until the window closes. Under the sanitizers this finds crashes, leaks,
// undefined behaviour and loops that ignore the window closing; the game's own rules
// (flow/play_rules.h) are checked after every frame, at each battle's set-up, after
// every area load, after every save read back, at every start of play, at every field
// frame's read of the pad and at every start of an enemy's action; every text drawn in
// every frame is held within the box it names and the screen, and on the window, panel
// or sign it is written on (support/text_fit_watch.h, text_ground_watch.h), and no speech
// window is drawn over a save block (save_block_cover_watch.h); a broken one is named with
// its frame, seed and case. One case fights battle after battle from a save,
// with random commands and the cards played whenever the gauge holds one; two cases
// save at a save block, fall, and answer the game over's slot list.
//
// Each case runs a few thousand frames of one seed. tools/soak.sh runs long soaks
// through the same tests: MIRTE_SOAK_FRAMES sets the frames of a run, MIRTE_SOAK_SEEDS
// the number of seeds a case runs and MIRTE_SOAK_FIRST_SEED the first of them. A run is
// named by its case and its MIRTE_SOAK_FIRST_SEED=N: that number with one seed plays the
// same game again (the seed itself is made from N and the case).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "flow/play_rules.h"
#include "flow/soak_cases.h"
#include "flow/title_screen.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/text_fit_watch.h"

namespace {

using soak::SoakCase;

constexpr int kDefaultFrames = 3000;

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return (*end == 0 && value > 0 && value < 100000000) ? static_cast<int>(value) : fallback;
}

// " Battle.mp3 120 Field1.mp3 2400", the frames each tune was heard.
std::string TuneFramesText(const play_rules::RuleWatch& rules) {
  std::string text;
  for (const auto& [name, frames] : rules.TuneFrames()) text += " " + name + " " + std::to_string(frames);
  return text;
}

class RandomPlaySoak : public mirte_test::HeadlessTest,
                       public ::testing::WithParamInterface<SoakCase> {
 protected:
  // What a fresh program has when it starts play from the start's slot file as the run
  // found it: the game's own reset, a fresh kit, and the main game from the slot
  // (continued when the file reads, else a new game), closed as StartGameState returns.
  void FillFreshStart(play_rules::GameStart& start) {
    ResetGameRecords();
    if (start.slotFileThere) {
      folder_.Write(SaveFilePath(start.slot), start.slotFile);
    } else {
      std::remove(folder_.Join(SaveFilePath(start.slot)).c_str());
    }
    mirte_test::ClearGameEntryWatch();
    mirte_test::GameEntries().afterGameStart = [&start] {
      start.fresh = play_rules::RecordOfTheGame();
      kit::RequestClose();
    };
    Start({.seed = 1});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = static_cast<int8_t>(start.slot);
    fieldState.continueGame = 1;
    RunMainGame();
    mirte_test::ClearGameEntryWatch();
    ResetGameRecords();
  }

  // Run `number` of the case (its seed made from the number and the case's salt); the
  // run is named by what plays it again: MIRTE_SOAK_FIRST_SEED=number with one seed.
  void RunSeed(const SoakCase& soak, int number, int frames) {
    const std::string run = std::string(soak.name) + " MIRTE_SOAK_FIRST_SEED=" + std::to_string(number);
    SCOPED_TRACE("played again by MIRTE_SOAK_FRAMES=" + std::to_string(frames) +
                 " MIRTE_SOAK_SEEDS=1 MIRTE_SOAK_FIRST_SEED=" + std::to_string(number) +
                 " build/test/tests/mirte_tests --gtest_filter='*RandomPlaySoak*/" + soak.name + "'");
    play_rules::RuleWatch rules(run);
    // Every text the game draws, in every frame, against the box it names, the screen
    // and the window, panel or sign it is written on.
    std::optional<mirte_test::TextFitWatch> texts;
    const soak::PlaySteps steps = soak::PlaySoakRun(folder_, soak, number, frames, rules, [&texts] { texts.emplace(); });
    ExpectTheWindowClosed(frames);
    const int framesRun = kit::FrameCount();
    const TextBreaks textBreaks = TextBreaksOf(*texts, run);
    texts.reset();  // before a fresh start configures the kit anew
    for (play_rules::GameStart& start : rules.GameStarts()) FillFreshStart(start);
    rules.CheckGameStarts();
    for (const std::string& broken : rules.Breaks()) ADD_FAILURE() << broken;
    for (const std::string& broken : textBreaks.lines) ADD_FAILURE() << broken;
    int firstBreak = rules.FirstBreakFrame();
    if (textBreaks.firstFrame >= 0 && (firstBreak < 0 || textBreaks.firstFrame < firstBreak))
      firstBreak = textBreaks.firstFrame;
    if (std::getenv("MIRTE_SOAK_FRAMES")) {
      std::printf(
          "[soak] %s: %d frames, %d battles, %d area loads, %d starts of play, %d game overs, %d saves, "
          "%d drop attacks, %d cards played, %d battles won in a round with a card, %d chase frames, %d doll battles "
          "in the chase, first break %d; frames of each tune:%s\n",
          run.c_str(), framesRun, rules.BattlesStarted(), rules.AreasLoaded(), steps.gameStarts, steps.gameOvers,
          steps.savesWritten, steps.dropAttacks, steps.cardPlays, steps.winsWithACard, steps.chaseFrames,
          steps.chaseBattles, firstBreak, TuneFramesText(rules).c_str());
    }
  }
  // The texts' rules broken in a run, named as the game's rules are ("rule NAME broken
  // at frame F of RUN: WHAT"): one line a rule, every text that broke it.
  struct TextBreaks {
    std::vector<std::string> lines;
    int firstFrame = -1;
  };
  static TextBreaks TextBreaksOf(const mirte_test::TextFitWatch& texts, const std::string& run) {
    TextBreaks breaks;
    const auto add = [&](const char* rule, const std::vector<std::string>& faults, int frame) {
      if (faults.empty()) return;
      std::string line = "rule " + std::string(rule) + " broken at frame " + std::to_string(frame) + " of " + run + ":";
      for (const std::string& fault : faults) line += "\n  " + fault;
      breaks.lines.push_back(line);
      if (breaks.firstFrame < 0 || frame < breaks.firstFrame) breaks.firstFrame = frame;
    };
    add("TextsWithinTheirBoxesAndTheScreen", texts.Overruns(), texts.FirstOverrunFrame());
    add("TextsOnTheirWindows", texts.OffTheirPictures(), texts.FirstOffPictureFrame());
    add("RevealedTextsWhole", texts.CutAtRevealEnd(), texts.FirstCutFrame());
    add("SaveBlocksInSight", texts.CoveredSaveBlocks(), texts.FirstCoverFrame());
    return breaks;
  }

  // The run ended with the window closing at the frame limit, in one of the game's
  // areas.
  static void ExpectTheWindowClosed(int frames) {
    EXPECT_NE(KitProcessMessages(), 0);
    EXPECT_LE(kit::FrameCount(), frames + 1) << "frames presented after the window closed";
    if (playerState.level == 0) return;  // closed before play started
    EXPECT_TRUE(IsGameArea(fieldState.stage, fieldState.area))
        << fieldState.stage << "-" << fieldState.area;
  }
};

TEST_P(RandomPlaySoak, PlaysRandomInputUntilTheWindowClosesKeepingTheGamesRules) {
  const int frames = EnvironmentNumber("MIRTE_SOAK_FRAMES", kDefaultFrames);
  const int seeds = EnvironmentNumber("MIRTE_SOAK_SEEDS", 1);
  const int first = EnvironmentNumber("MIRTE_SOAK_FIRST_SEED", 1);
  for (int i = 0; i < seeds && !HasFatalFailure(); ++i) {
    RunSeed(GetParam(), first + i, frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomPlaySoak, ::testing::ValuesIn(soak::SoakCases().begin(), soak::SoakCases().end()),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
