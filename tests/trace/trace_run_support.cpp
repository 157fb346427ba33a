/*
 * Helpers that start the headless kit over a run's folder and drive the game, either from boot or
 * as a new game in slot 1 (optionally moved into a town building) with field frames until the
 * script ends. Each Play function goes through Start, so gameConfig is set to its defaults after
 * the kit starts. The enemy-list setters rewrite Data/EnemyList.txt in the folder.
 */
#include "trace/trace_run_support.h"

#include <sstream>
#include <vector>

#include "core/field_state.h"
#include "core/sound_bank.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "flow/game_main.h"
#include "flow/new_game.h"
#include "inventory/town_test_support.h"
#include "support/save_text.h"
#include "kit/kit.h"

namespace trace_runs {
namespace {

void Start(const mirte_test::TempFolder& folder, const std::string& script, const std::function<void(int)>& watch) {
  mirte_test::HeadlessOptions options{.dataDir = folder.Path(), .padScript = script};
  // An empty watch leaves the options' own default in place.
  if (watch) options.watch = watch;
  mirte_test::StartHeadless(options);
  // Set after StartHeadless, so the run plays with the default config whatever the start left in
  // it.
  gameConfig = kDefaultGameConfig;
}

// A new game's records in slot 1 with its pictures and sounds (as the game's start
// loads them), the kit started over `folder`.
void StartNewGame(const mirte_test::TempFolder& folder, const std::string& script,
                  const std::function<void(int)>& watch) {
  Start(folder, script, watch);
  LoadSoundBank();
  fieldState.saveSlot = 1;
  fieldState.continueGame = 0;
  StartGameState();
  LoadAllGraphics();
}

}  // namespace

int ScriptFrames(const std::string& script) {
  std::istringstream lines(script);
  int frames = 0, total = 0;
  std::string buttons;
  while (lines >> frames >> buttons) total += frames;
  return total;
}

void PlayFromBoot(const mirte_test::TempFolder& folder, const std::string& script,
                  const std::function<void(int)>& watch) {
  Start(folder, script, watch);
  ASSERT_EQ(RunGameMain(), 0);
}

namespace {

// The folder's enemy list with column `column` of enemy kind `kind` set to `value`
// (name level hp strike b bHits c cHits def alt).
void SetEnemyValue(const mirte_test::TempFolder& folder, int kind, size_t column, const std::string& value) {
  std::istringstream in(folder.Read("Data/EnemyList.txt"));
  std::string text, line;
  for (int row = 0; std::getline(in, line); ++row) {
    // Row 0 is the header, so enemy kind k is on row k + 1.
    if (row == 1 + kind) {  // after the header
      std::istringstream fields(line);
      std::vector<std::string> values;
      for (std::string each; fields >> each;) values.push_back(each);
      // at throws std::out_of_range when the row has fewer than column + 1 fields.
      values.at(column) = value;
      line.clear();
      // Fields are joined again with single spaces, so this row loses its original spacing; other
      // rows are copied as they are.
      for (const std::string& each : values) line += (line.empty() ? "" : " ") + each;
    }
    text += line + "\n";
  }
  folder.Write("Data/EnemyList.txt", text);
}

}  // namespace

// In the header order above SetEnemyValue, column 8 is def, 2 is hp, 3 is strike and 9 is alt.
void ArmourEnemy(const mirte_test::TempFolder& folder, int kind) { SetEnemyValue(folder, kind, 8, "99"); }
void ToughenEnemy(const mirte_test::TempFolder& folder, int kind) { SetEnemyHp(folder, kind, 999); }
void WeakenEnemy(const mirte_test::TempFolder& folder, int kind) { SetEnemyHp(folder, kind, 1); }
void SetEnemyHp(const mirte_test::TempFolder& folder, int kind, int hp) {
  SetEnemyValue(folder, kind, 2, std::to_string(hp));
}

void SetEnemyStrike(const mirte_test::TempFolder& folder, int kind, int strike) {
  SetEnemyValue(folder, kind, 3, std::to_string(strike));
}
void SetEnemyAltitude(const mirte_test::TempFolder& folder, int kind, int altitude) {
  SetEnemyValue(folder, kind, 9, std::to_string(altitude));
}

void ContinueSavedGame(int slot) {
  mirte_test::ContinueSavedGame(slot);
  LoadSoundBank();
}

void PlayField() {
  // Each pass is one field update and one flip, until KitProcessMessages returns nonzero.
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
  }
}

void PlayNewGameField(const mirte_test::TempFolder& folder, const std::string& script,
                      const std::function<void()>& setUp, const std::function<void(int)>& watch) {
  StartNewGame(folder, script, watch);
  // setUp runs on the new game's records after the graphics are loaded, before the first field
  // frame.
  if (setUp) setUp();
  PlayField();
}

void PlayTownBuilding(const mirte_test::TempFolder& folder, const std::string& script, int story, int door,
                      const std::function<void()>& setUp, const std::function<void(int)>& watch) {
  StartNewGame(folder, script, watch);
  town_test::EnterTownBuildingAt(story, door);
  if (setUp) setUp();
  PlayField();
}

}  // namespace trace_runs
