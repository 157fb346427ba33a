// A headless kit over a copy of the game folder, with fresh records, in which a test
// loads a real area of the stand-in content as the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/field_state.h"
#include "core/game_records.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace field_test {

class StageAreaTest : public mirte_test::HeadlessTest {
 protected:
  StageAreaTest() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}
  void LoadArea(int stage, int area) {
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);
    LoadStageMap();
  }
};

}  // namespace field_test
