// A soak's run is played again by the line its failure prints: MIRTE_SOAK_FIRST_SEED=N
// with one seed plays run N alone, in a fresh copy of the game folder. So run N of a
// longer soak, which follows runs that saved, changed the settings on the config page
// and left unreadable saves behind, must play just as it does alone: every frame's
// drawing and sound calls, and every rule it breaks.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/config_file.h"
#include "core/game_config.h"
#include "core/save_file.h"
#include "flow/play_rules.h"
#include "flow/soak_cases.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kFrames = 900;
constexpr int kRun = 7004;

struct Played {
  std::vector<size_t> frames;  // a hash of each frame's calls
  std::vector<std::string> breaks;
};

Played Play(const mirte_test::TempFolder& folder, const soak::SoakCase& soakCase) {
  Played played;
  // The case's save is written into the folder the kit plays, as the soak's fixture has it.
  mirte_test::StartHeadless({.dataDir = folder.Path()});
  kit::RecordTrace([&played](int, const std::string& calls) { played.frames.push_back(std::hash<std::string>{}(calls)); });
  play_rules::RuleWatch rules(soakCase.name);
  soak::PlaySoakRun(folder, soakCase, kRun, kFrames, rules, [] {});
  kit::RecordTrace({});
  // The starts of play are checked against a fresh program's only by the soak itself.
  played.breaks = rules.Breaks();
  return played;
}

const soak::SoakCase& CaseNamed(const std::string& name) {
  for (const soak::SoakCase& soakCase : soak::SoakCases())
    if (soakCase.name == name) return soakCase;
  ADD_FAILURE() << "no case " << name;
  return soak::SoakCases().front();
}

// What earlier runs of a soak leave in its game folder: settings changed on the config
// page (the music volume 50, A and B swapped), a save in every slot and an unreadable
// save's kept copy.
void LeaveWhatEarlierRunsLeave(const mirte_test::TempFolder& folder) {
  GameConfig config = kDefaultGameConfig;
  config.bgmVolume = 50;
  config.seVolume = 90;
  std::swap(config.padA, config.padB);
  folder.Write("Config.ini", ConfigFileText(config));
  for (int slot = 1; slot <= kSaveSlots; ++slot) folder.Write(SaveFilePath(slot), "not a save");
  folder.Write(SaveFilePath(2) + ".bad", "not a save either");
}

class SoakReplay : public mirte_test::HeadlessTest {
 protected:
  SoakReplay() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
};

TEST_F(SoakReplay, ARunAfterOthersPlaysAsItsPrintedLinePlaysItAlone) {
  for (const char* name : {"FromTheTitle", "NewGame", "MagicForest"}) {
    SCOPED_TRACE(name);
    const soak::SoakCase& soakCase = CaseNamed(name);
    const mirte_test::TempFolder afterOthers = mirte_test::TempFolder::CopyOf();
    LeaveWhatEarlierRunsLeave(afterOthers);
    const Played late = Play(afterOthers, soakCase);
    const mirte_test::TempFolder alone = mirte_test::TempFolder::CopyOf();
    const Played replayed = Play(alone, soakCase);
    EXPECT_EQ(late.breaks, replayed.breaks);
    ASSERT_EQ(late.frames.size(), replayed.frames.size());
    size_t differ = 0;
    while (differ < late.frames.size() && late.frames[differ] == replayed.frames[differ]) ++differ;
    EXPECT_EQ(differ, late.frames.size()) << "the run after others differs from its replay from frame " << differ;
  }
}

}  // namespace
