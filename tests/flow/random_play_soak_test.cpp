// Random play: the whole game driven by seeded random pad scripts, from the title and
// from saves in every stage, until the window closes. Under the sanitizers this finds
// crashes, leaks, undefined behaviour and loops that ignore the window closing; the
// checks afterwards find records a run has left out of range.
//
// Each case runs a few thousand frames of one seed. tools/soak.sh runs long soaks
// through the same tests: MIRTE_SOAK_FRAMES sets the frames of a run, MIRTE_SOAK_SEEDS
// the number of seeds a case runs and MIRTE_SOAK_FIRST_SEED the first of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kDefaultFrames = 3000;

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  return (*end == 0 && value > 0 && value < 100000000) ? static_cast<int>(value) : fallback;
}

// A pad script of about `frames` frames: mostly walking, running and jumping, with
// every other button now and then, START and SELECT included.
std::string RandomPadScript(uint32_t seed, int frames) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  static const char* const kDirections[] = {"right", "left", "right", "left", "up", "down"};
  struct Button {
    const char* name;
    int percent;
  };
  static const Button kButtons[] = {{"A", 35}, {"B", 25}, {"C", 6},     {"D", 6},
                                    {"L", 4},  {"R", 4},  {"START", 4}, {"SELECT", 4}};
  std::string script;
  for (int total = 0; total < frames;) {
    std::string word;
    if (chance(65)) word = kDirections[random() % std::size(kDirections)];
    for (const Button& button : kButtons) {
      if (chance(button.percent)) word += (word.empty() ? "" : "+") + std::string(button.name);
    }
    if (word.empty()) word = "-";
    const int hold = 1 + static_cast<int>(random() % (chance(20) ? 60 : 12));
    script += std::to_string(hold) + " " + word + "\n";
    total += hold;
  }
  return script;
}

struct SoakCase {
  const char* name;
  uint32_t salt;   // each case plays its own seeds, so that the cases do not all press alike
  bool fromTitle;  // the title and the save selection played at random too
  int stage, area;
  int16_t storyProgress;
  int level;
  int partners;
};

// Test listings name a case rather than print its bytes.
void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.name; }

// A new game from the title, a new game straight in, and a save in each stage.
const SoakCase kCases[] = {
    {"FromTheTitle", 0, true, 0, 0, kStoryStart, 1, 0},
    {"NewGame", 1, false, 0, 0, kStoryStart, 1, 0},
    {"TownAfterAlice", 2, false, 0, 8, kStoryAliceBeaten, 6, 2},
    {"MagicForest", 3, false, 1, 1, kStoryMagicForestEntered, 4, 1},
    {"BambooForest", 4, false, 2, 3, kStoryBambooForestEntered, 9, 3},
    {"Underground", 5, false, 3, 5, kStoryUndergroundEntered, 14, 4},
    {"StageFour", 6, false, 4, 2, kStorySuikaBeaten, 18, 5},
};

class RandomPlaySoak : public mirte_test::HeadlessTest,
                       public ::testing::WithParamInterface<SoakCase> {
 protected:
  // Saves the case's game in slot 1 (a new game needs none).
  void WriteCaseSave(const SoakCase& soak) {
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(soak.stage);
    fieldState.area = static_cast<int16_t>(soak.area);
    fieldState.storyProgress = soak.storyProgress;
    playerState.level = soak.level;
    playerState.partnerCount = soak.partners;
    playerState.money = 500;
    fieldState.saveSlot = 1;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
  }

  void RunSeed(const SoakCase& soak, uint32_t seed, int frames) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ResetGameRecords();
    const bool saved = soak.stage != 0 || soak.area != 0;
    if (saved) WriteCaseSave(soak);
    if (soak.fromTitle) {
      // The program starts the kit itself.
      kit::Configure({.headless = true,
                      .dataDir = folder_.Path(),
                      .hasScript = true,
                      .script = ScriptSteps(seed, frames),
                      .frameLimit = frames,
                      .seeded = true,
                      .seed = seed});
      EXPECT_EQ(RunGameMain(), 0);
    } else {
      Start({.padScript = RandomPadScript(seed, frames), .seed = seed, .frameLimit = frames});
      fieldState.saveSlot = 1;
      fieldState.continueGame = saved ? 1 : 0;
      EXPECT_EQ(RunMainGame(), 0);
    }
    ExpectSaneRecords(frames);
  }

  static std::vector<kit::PadStep> ScriptSteps(uint32_t seed, int frames) {
    std::vector<kit::PadStep> steps;
    std::string error;
    EXPECT_TRUE(kit::ParsePadScript(RandomPadScript(seed, frames), steps, error)) << error;
    return steps;
  }

  // The run ended with the window closing at the frame limit, and the records a
  // player sees are within their ranges.
  static void ExpectSaneRecords(int frames) {
    EXPECT_NE(KitProcessMessages(), 0);
    EXPECT_LE(kit::FrameCount(), frames + 1) << "frames presented after the window closed";
    if (playerState.level == 0) return;  // closed before play started
    EXPECT_TRUE(IsGameArea(fieldState.stage, fieldState.area))
        << fieldState.stage << "-" << fieldState.area;
    EXPECT_GE(playerState.hp, 0);
    EXPECT_LE(playerState.hp, playerState.maxHp);
    EXPECT_GE(playerState.spirit, 0);
    EXPECT_LE(playerState.spirit, playerState.maxSpirit);
    EXPECT_GE(playerState.money, kDebtLimit);  // a theft may leave a debt
    // An eleventh item is in the bag only while the discard menu is open; a window
    // closed in that menu ends it at once and throws nothing away (the game is ending).
    EXPECT_LE(playerState.inventory.size(), static_cast<size_t>(kInventoryLimit + 1));
    EXPECT_LE(playerState.storageBox.size(), static_cast<size_t>(kStorageBoxLimit));
    EXPECT_LE(playerState.badges.size(), static_cast<size_t>(kBadgeLimit));
    EXPECT_GE(playerState.expToNext, 0);
    EXPECT_LE(playerState.expToNext, kExpLimit);
    EXPECT_LT(playerState.partnerIndex, std::max(playerState.partnerCount, 1));
    for (int32_t count : playerState.ownedCardCount) EXPECT_LE(count, kCardCountLimit);
    EXPECT_LE(playerState.bpUsed, playerState.bpMax);
  }
};

TEST_P(RandomPlaySoak, PlaysRandomInputUntilTheWindowCloses) {
  const int frames = EnvironmentNumber("MIRTE_SOAK_FRAMES", kDefaultFrames);
  const int seeds = EnvironmentNumber("MIRTE_SOAK_SEEDS", 1);
  const int first = EnvironmentNumber("MIRTE_SOAK_FIRST_SEED", 1);
  for (int i = 0; i < seeds && !HasFatalFailure(); ++i) {
    RunSeed(GetParam(), static_cast<uint32_t>(first + i) * 7919u + GetParam().salt, frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomPlaySoak, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
