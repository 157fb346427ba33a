// The records as the crossing into the magic forest's clearing leaves them, for the tests
// that play its scene.
#pragma once

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "flow/new_game.h"

namespace magic_forest_test {

// Stage 2 area 8 loaded, the heroine at its entry point, Shanghai walking.
inline void EnterTheClearing() {
  StartGameState();
  fieldState.stage = 2;
  fieldState.area = 8;
  fieldState.storyProgress = kStoryDollChaseWon;
  fieldServices.LoadStageData(0);
  LoadAllGraphics();
  playerState.partnerCount = 2;
  playerState.partnerIndex = kPartnerShanghai;
  playerState.heroX = 0;
  playerState.heroY = 336;
}

}  // namespace magic_forest_test
