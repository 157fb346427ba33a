// A headless kit over a copy of the game folder, with fresh records, in which a test
// loads a real area of the stand-in content as the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/game_records.h"
#include "core/story_points.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace field_test {

// The story point at which she first walks a stage's areas.
inline int16_t StoryPointOfStage(int stage) {
  switch (stage) {
    case 0: return kStoryPracticeDone;
    case 1: return kStoryTownReached;
    case 2: return kStoryShanghaiJoined;
    case 3: return kStoryBambooForestEntered;
    default: return kStoryUndergroundEntered;
  }
}

// A new game's records with the area of the stand-in game loaded at the point of the
// story where she first walks its stage, with its pictures, as the field enters it.
// `story` sets another point of the story; `objectFlags` are set after the new game has
// cleared them, before the area loads (the switches pressed and the walls burnt).
inline void EnterStandInArea(int stage, int area, int story = -1, std::initializer_list<int> objectFlags = {}) {
  gameConfig = kDefaultGameConfig;
  StartGameState();
  for (int id : objectFlags) fieldState.objectFlags[id] = 1;
  fieldState.storyProgress = static_cast<int16_t>(story >= 0 ? story : StoryPointOfStage(stage));
  fieldState.stage = static_cast<int16_t>(stage);
  fieldState.area = static_cast<int16_t>(area);
  fieldServices.LoadStageData(0);
  LoadAllGraphics();
}

// The heroine put at (x, y) facing `facing` (0 right, 1 left), her partner behind her
// and the camera on her.
inline void PutHeroine(double x, double y, int facing) {
  playerState.heroX = x;
  playerState.heroY = y;
  fieldState.facing = static_cast<uint8_t>(facing);
  fieldState.partnerX = x - (facing == 0 ? 80 : -80);
  fieldState.partnerY = y - 30;
  fieldState.scrollX = static_cast<int32_t>(x) - 320;
  fieldState.scrollY = static_cast<int32_t>(y) - 240;
}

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
