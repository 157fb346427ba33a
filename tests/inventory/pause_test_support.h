// The pause menu's tests: a new game in the heroine's home and a pad script that
// presses START there.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "inventory/town_test_support.h"
#include "support/headless_fixture.h"

namespace pause_test {

using town_test::Press;

// The heroine's fall into her home at a new game, then START.
inline const std::string kOpenMenu = "60 -\n" + Press("START") + "20 -\n";

class PauseMenuField : public mirte_test::HeadlessTest {
 protected:
  PauseMenuField() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  // A new game in the heroine's home with the kit running `script`; the window closes
  // when the script ends. The frames presented at the flips `screenshots` names are
  // saved; `watch`, when given, looks at the records after every frame.
  void StartWith(const std::string& script, const std::map<int, std::string>& screenshots = {},
                 std::function<void(int)> watch = {}) {
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    HeadlessTest::Start({.padScript = script, .screenshots = screenshots, .watch = std::move(watch)});
    fieldState.saveSlot = 1;
    fieldState.continueGame = 0;
    StartGameState();
    LoadAllGraphics();
  }

  // Field frames until the window closes.
  void PlayField() { mirte_test::RunFrames(mirte_test::kSafetyFrames, [] { RunFieldFrame(); }); }
};

}  // namespace pause_test
