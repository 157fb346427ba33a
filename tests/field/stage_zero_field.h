// Tests played in one area of the stand-in game's stage 0 through the field frame: the
// records of a new game, then the area loaded by the field's own loading.
#pragma once

#include <functional>
#include <utility>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/sprite_bank.h"
#include "flow/new_game.h"
#include "support/headless_fixture.h"

class StageZeroField : public mirte_test::HeadlessTest {
 protected:
  StageZeroField() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}
  // Stage 0 `area` loaded; `pads` gives the pad of each frame.
  void EnterArea(int area, std::function<int(int)> pads) {
    Start({.frameLimit = 100000, .padProvider = std::move(pads)});
    gameConfig = kDefaultGameConfig;  // A jumps
    StartGameState();
    fieldState.area = static_cast<int16_t>(area);
    fieldServices.LoadStageData(0);
    LoadAllGraphics();
  }
};
