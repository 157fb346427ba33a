// A small test area for the field frame tests: a headless kit over a copy of the game
// folder with fresh records, a 2000 x 600 map with ground from row 400 down, and a
// heroine picture of the usual size (224 x 360: a box 28 wide and 90 tall) standing
// on the ground at x 500.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace field_test {

constexpr int kGroundRow = 400;
constexpr double kStandingY = kGroundRow - 45;  // her foot line on the ground's top row

class FieldArea : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    BuildArea();
  }

  // Restarts with a pad script (the window closes when it ends) and builds the area
  // afresh.
  void Start(const std::string& script) {
    ResetGameRecords();
    HeadlessTest::Start({.padScript = script});
    BuildArea();
  }

  // The floor, the heroine standing on it and the settings of a fresh field.
  void BuildArea() {
    gameConfig = kDefaultGameConfig;
    FieldState& f = fieldState;
    AllocateCollisionGrid(2000, 600);
    for (int x = 0; x < 2000; ++x)
      for (int y = kGroundRow; y < 600; ++y) SetMapCell(x, y, 1);
    f.gravity = 1.5f;
    f.leftMargin = 16;
    f.saveSlot = 1;
    spriteBank.heroinePoses[0] = {KitMakeImage(224, 360)};
    PlayerState& p = playerState;
    p.hp = 10;
    p.heroX = 500;
    p.heroY = kStandingY;
    f.respawnX = 500;
    f.respawnY = static_cast<int16_t>(kStandingY);
    f.padFlip = KitGetFlipCount() - 1;  // the field's frames have been going on
  }
};

}  // namespace field_test
