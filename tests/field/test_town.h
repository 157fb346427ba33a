// The town for tests of its buildings: the area's objects and characters at a story
// point, and a flat floor from row 419 down (no pictures).
#pragma once

#include <cstdint>

#include "core/field_state.h"
#include "core/player_state.h"
#include "field/collision_grid.h"
#include "field/stage_data.h"

namespace field_test {

inline void LoadTestTown(int storyProgress) {
  fieldState.storyProgress = static_cast<int16_t>(storyProgress);
  fieldState.stage = 0;
  fieldState.area = 8;
  LoadStageData(0);
  AllocateCollisionGrid(2600, 480);
  for (int x = 0; x < 2600; ++x)
    for (int y = 419; y < 480; ++y) SetMapCell(x, y, 1);
  playerState.heroY = 373;
}

}  // namespace field_test
