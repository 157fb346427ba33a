/*
 * Builds a table of battle entry functions indexed by SceneBattle and keeps it in the global
 * sceneBattleEntries, which a test can overwrite and ResetSceneBattleEntries rebuilds.
 * SceneBattleEntryOf reads that table with a bounds check, and any row RealEntries leaves unset
 * stays nullptr.
 */
#include "scenes/scene_battles.h"

#include "techniques/scripted_battles.h"

namespace {

SceneBattleEntries RealEntries() {
  SceneBattleEntries e;
  auto at = [&e](SceneBattle battle) -> SceneBattleEntry& { return e.entry[static_cast<int>(battle)]; };
  // Capture-less lambdas convert to the plain function pointer SceneBattleEntry, so rows needing
  // an argument wrap their call in one.
  at(SceneBattle::kPractice) = [] { return RunBattlePractice(1); };
  at(SceneBattle::kKedamaKing) = RunKedamaKingBattle;
  at(SceneBattle::kDolls) = [] { return RunDollBattle3(kPlainContact); };
  at(SceneBattle::kBlackBox) = RunBlackBoxBattle;
  at(SceneBattle::kSpirit) = RunSpiritBattle;
  at(SceneBattle::kAlice) = RunAliceBattle;
  at(SceneBattle::kKaguya1) = RunKaguyaBattle1;
  at(SceneBattle::kKaguya2) = RunKaguyaBattle2;
  at(SceneBattle::kYugi) = RunYugiBattle;
  at(SceneBattle::kSuika) = RunSuikaBattle;
  // The doll chase is the field's own set piece and starts its battles itself.
  return e;
}

}  // namespace

SceneBattleEntries sceneBattleEntries = RealEntries();

SceneBattleEntry SceneBattleEntryOf(SceneBattle battle) {
  const int i = static_cast<int>(battle);
  // An index outside 0 to kSceneBattleCount-1 gives nullptr instead of reading past the array.
  return i >= 0 && i < kSceneBattleCount ? sceneBattleEntries.entry[i] : nullptr;
}

void ResetSceneBattleEntries() { sceneBattleEntries = RealEntries(); }
