// Random play: the whole game driven by seeded random pad scripts, from the title and
// from saves in every stage, until the window closes. Under the sanitizers this finds
// crashes, leaks, undefined behaviour and loops that ignore the window closing; the
// game's own rules (flow/play_rules.h) are checked after every frame, at each battle's
// set-up, after every area load and after every save read back, and a broken one is
// named with its frame, seed and case. One case fights battle after battle from a save,
// with random commands.
//
// Each case runs a few thousand frames of one seed. tools/soak.sh runs long soaks
// through the same tests: MIRTE_SOAK_FRAMES sets the frames of a run, MIRTE_SOAK_SEEDS
// the number of seeds a case runs and MIRTE_SOAK_FIRST_SEED the first of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "flow/play_rules.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/game_entry_watch.h"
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

// The pad words of a script, one a frame.
std::vector<int> PadsOf(const std::string& script) {
  std::vector<kit::PadStep> steps;
  std::string error;
  EXPECT_TRUE(kit::ParsePadScript(script, steps, error)) << error;
  std::vector<int> pads;
  for (const kit::PadStep& step : steps) pads.insert(pads.end(), static_cast<size_t>(step.frames), step.pad);
  return pads;
}

int PadOf(const std::string& word) { return PadsOf("1 " + word + "\n").at(0); }

// The battle chain: field battle after field battle from a save. Soon after each battle
// the area's first field enemy stands beside her again (as after a new visit), so that
// she meets it at once; in battle the pad picks commands at random
// (the command rows, the left menu's items, partners, guard and flight, the cards, the
// techniques), and between battles she walks, jumps and swings the hammer.
class BattleChainPad {
 public:
  explicit BattleChainPad(uint32_t seed) : random_(seed) {}

  int Next() {
    BringBackAnEnemy();
    if (queued_.empty()) Queue(battleState.underway != 0);
    const int pad = queued_.front();
    queued_.erase(queued_.begin());
    return pad;
  }

 private:
  // One pick of the pad: a few frames of words ("left,left+D" holds left, then presses
  // D with it: the left page's flight), each followed by a frame let go.
  void Queue(bool inBattle) {
    static const char* const kBattlePicks[] = {
        "A", "A", "A", "B", "C", "D", "up", "down", "left", "right", "L", "R",
        "left,left+A", "left,left+B", "left,left+C", "left,left+C", "left,left+D", "left,left+D"};
    static const char* const kFieldPicks[] = {"A", "B", "right", "left", "right+A", "left+A", "down+A", "-"};
    const std::string pick = inBattle ? kBattlePicks[random_() % std::size(kBattlePicks)]
                                      : kFieldPicks[random_() % std::size(kFieldPicks)];
    const int hold = 1 + static_cast<int>(random_() % (inBattle ? 2 : 20));
    size_t start = 0;
    for (size_t comma; (comma = pick.find(',', start)) != std::string::npos; start = comma + 1) {
      queued_.push_back(PadOf(pick.substr(start, comma - start)));
    }
    queued_.insert(queued_.end(), static_cast<size_t>(hold), PadOf(pick.substr(start)));
    queued_.insert(queued_.end(), 1 + random_() % 3, 0);
  }

  // Row 0 (which has a party in every area) comes back beside her a second and a half
  // after the last battle, unless a fled battle's grace still runs.
  void BringBackAnEnemy() {
    FieldState& f = fieldState;
    if (battleState.underway != 0) {
      sinceBattle_ = 0;
      return;
    }
    if (++sinceBattle_ < 90 || f.fieldEnemies.empty() || f.graceTimer != 0 || playerState.level == 0) return;
    sinceBattle_ = 0;
    FieldEnemy& enemy = f.fieldEnemies[0];
    const int flag = DefeatedFlagIndex(f.stage, f.area, 0);
    if (flag >= 0) f.defeatedFlags[flag] = 0;
    enemy.state = 1;
    enemy.x = playerState.heroX + (f.facing ? -40 : 40);
    enemy.y = playerState.heroY;
    enemy.vx = enemy.vy = 0;
  }

  std::mt19937 random_;
  int sinceBattle_ = 0;
  std::vector<int> queued_;
};

struct SoakCase {
  const char* name;
  uint32_t salt;   // each case plays its own seeds, so that the cases do not all press alike
  bool fromTitle;  // the title and the save selection played at random too
  int stage, area;
  int16_t storyProgress;
  int level;
  int partners;
  int32_t money;
  bool battleChain;  // battle after battle (BattleChainPad) instead of a random script
};

// Test listings name a case rather than print its bytes.
void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.name; }

// A new game from the title, a new game straight in, a save in each stage (one of
// them in debt after a theft), and the battle chain beside the thief of stage 3.
const SoakCase kCases[] = {
    {"FromTheTitle", 0, true, 0, 0, kStoryStart, 1, 0, 0, false},
    {"NewGame", 1, false, 0, 0, kStoryStart, 1, 0, 0, false},
    {"TownAfterAlice", 2, false, 0, 8, kStoryAliceBeaten, 6, 2, 500, false},
    {"MagicForest", 3, false, 1, 1, kStoryMagicForestEntered, 4, 1, 500, false},
    {"BambooForest", 4, false, 2, 3, kStoryBambooForestEntered, 9, 3, 500, false},
    {"Underground", 5, false, 3, 5, kStoryUndergroundEntered, 14, 4, -700, false},
    {"StageFour", 6, false, 4, 2, kStorySuikaBeaten, 18, 5, 500, false},
    {"BattleChain", 7, false, 3, 2, kStoryUndergroundEntered, 14, 5, 500, true},
};

class RandomPlaySoak : public mirte_test::HeadlessTest,
                       public ::testing::WithParamInterface<SoakCase> {
 protected:
  // Saves the case's game in slot 1 (a new game needs none): the place, the story, the
  // party and the money, and what the battles use: badges on (the jump menu, spirit
  // back after a technique, defence but in the battle chain, a heal each round, the
  // guard's badges), a deck of
  // the cards that last (skip, defence, spirit, the attack card, the iron wall, the
  // shield) and items in the bag.
  void WriteCaseSave(const SoakCase& soak) {
    SetNewGameValues();
    PlayerState& p = playerState;
    fieldState.stage = static_cast<int16_t>(soak.stage);
    fieldState.area = static_cast<int16_t>(soak.area);
    fieldState.storyProgress = soak.storyProgress;
    p.level = soak.level;
    p.partnerCount = soak.partners;
    p.money = soak.money;
    p.bpMax = 20;
    for (int id : {29, 25, 28, 5, 11, 3}) {
      if (id == 28 && soak.battleChain) continue;  // card 15 then takes her defence below 0
      p.badges.push_back(MakeBadge(id));
      p.badges.back().equipped = 1;
      p.bpUsed += p.badges.back().cost;
    }
    p.deckMax = 12;
    for (int card : {6, 9, 10, 11, 15, 16}) {
      p.ownedCardCount[card - 1] = 2;
      p.decks[0].insert(p.decks[0].end(), 2, static_cast<int8_t>(card));
    }
    for (int type : {kItemPeach, kItemLargePeach, kItemThunder, kItemPotion}) p.inventory.push_back(MakeItem(type));
    fieldState.saveSlot = 1;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
  }

  void RunSeed(const SoakCase& soak, uint32_t seed, int frames) {
    const std::string run = std::string(soak.name) + " seed " + std::to_string(seed);
    SCOPED_TRACE(run);
    play_rules::RuleWatch rules(run);
    struct Unwatch {
      ~Unwatch() { mirte_test::ClearGameEntryWatch(); }
    } unwatch;
    mirte_test::GameEntryWatch& entries = mirte_test::GameEntries();
    entries.afterAreaLoad = [&rules] { rules.AfterAreaLoad(); };
    entries.afterSaveWrite = [&rules](bool written) { rules.AfterSaveWrite(written); };
    entries.afterSaveRead = [&rules](bool read) { rules.AfterSaveRead(read); };
    entries.settingUpPlay = [&rules](bool settingUp) { rules.SettingUpPlay(settingUp); };

    ResetGameRecords();
    const bool saved = soak.stage != 0 || soak.area != 0;
    if (saved) WriteCaseSave(soak);
    const std::vector<int> pads = PadsOf(RandomPadScript(seed, frames));
    BattleChainPad chain(seed);
    auto pad = [&](int frame) {
      rules.AfterFrame(frame);
      if (soak.battleChain) return chain.Next();
      return frame < static_cast<int>(pads.size()) ? pads[static_cast<size_t>(frame)] : 0;
    };
    if (soak.fromTitle) {
      // The program starts the kit itself.
      kit::Configure({.headless = true,
                      .dataDir = folder_.Path(),
                      .frameLimit = frames,
                      .seeded = true,
                      .seed = seed,
                      .padProvider = pad});
      EXPECT_EQ(RunGameMain(), 0);
    } else {
      Start({.seed = seed, .frameLimit = frames, .padProvider = pad});
      gameConfig = kDefaultGameConfig;  // the buttons as the program's start sets them
      fieldState.saveSlot = 1;
      fieldState.continueGame = saved ? 1 : 0;
      EXPECT_EQ(RunMainGame(), 0);
    }
    ExpectTheWindowClosed(frames);
    for (const std::string& broken : rules.Breaks()) ADD_FAILURE() << broken;
    if (std::getenv("MIRTE_SOAK_FRAMES")) {
      std::printf("[soak] %s: %d frames, %d battles, %d area loads, first break %d\n", run.c_str(),
                  kit::FrameCount(), rules.BattlesStarted(), rules.AreasLoaded(), rules.FirstBreakFrame());
    }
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
    RunSeed(GetParam(), static_cast<uint32_t>(first + i) * 7919u + GetParam().salt, frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomPlaySoak, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
