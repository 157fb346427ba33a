// The real game from a game saved in stage 3 area 14: she walks to the lever on the
// near side of the band of valves and jumps into it (A held, as a player holds it).
// The band turns in sight and bars her way on; worked again it turns back, and she
// climbs it and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/levers_water.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

class LeversWaterPlay : public mirte_test::HeadlessTest {};

TEST_F(LeversWaterPlay, TheLeverTurnsTheBandInSightAndItBarsOrLetsHerOn) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 14, kStoryMokouJoined));

  enum Step { kSettle, kToLever, kBump, kTurning, kPush, kBack, kBumpAgain, kTurningBack, kOver, kDone };
  Step step = kSettle;
  int stepFrame = 0, lever = -1, first = -1, second = -1;
  int paramsAfterTurn[2] = {-1, -1}, paramsAfterBack[2] = {-1, -1};
  double furthestBarred = 0, furthestOver = 0, viewLeft = -1;
  bool bandSeen = false;
  // On toward the band, jumping as she goes once she is out from under the lever.
  const auto onward = [&](int sinceStep) {
    const bool clear = std::fabs(playerState.heroX - fieldState.mapObjects[lever].x) > 45;
    return kPadRight | (clear && sinceStep % 40 < 16 ? gameConfig.padA : 0);
  };
  const auto next = [&](Step s, int frame) {
    step = s;
    stepFrame = frame;
  };
  auto pad = [&](int frame) {
    const int a = gameConfig.padA;
    const PlayerState& p = playerState;
    const FieldState& f = fieldState;
    const int sinceStep = frame - stepFrame;
    switch (step) {
      case kSettle:
        if (frame < 60) return 0;
        for (size_t i = 0; i < f.mapObjects.size() && lever < 0; ++i)
          if (f.mapObjects[i].kind == kLeverSwitch) lever = static_cast<int>(i);
        if (lever < 0 || !LeverValvePair(f.mapObjects[lever].id, first, second)) {
          next(kDone, frame);
          return 0;
        }
        next(kToLever, frame);
        return 0;
      case kToLever: {
        const double dx = f.mapObjects[lever].x - p.heroX;
        if (std::fabs(dx) < 4 && !f.airborne) {
          next(kBump, frame);
          return 0;
        }
        return dx > 0 ? kPadRight : kPadLeft;
      }
      case kBump:  // A held for 12 frames: the jump into the lever
        if (sinceStep < 12) return a;
        next(kTurning, frame);
        return 0;
      case kTurning:
        if (sinceStep < 90) return 0;
        paramsAfterTurn[0] = f.mapObjects[first].param;
        paramsAfterTurn[1] = f.mapObjects[second].param;
        viewLeft = f.scrollX;
        bandSeen = f.mapObjects[first].x - 125 >= f.scrollX && f.mapObjects[first].x + 125 <= f.scrollX + 640;
        next(kPush, frame);
        return 0;
      case kPush:
        furthestBarred = std::max(furthestBarred, p.heroX);
        if (sinceStep > 400) next(kBack, frame);
        return onward(sinceStep);
      case kBack: {
        const double dx = f.mapObjects[lever].x - p.heroX;
        if (std::fabs(dx) < 4 && !f.airborne) {
          next(kBumpAgain, frame);
          return 0;
        }
        return dx > 0 ? kPadRight : kPadLeft;
      }
      case kBumpAgain:
        if (sinceStep < 12) return a;
        next(kTurningBack, frame);
        return 0;
      case kTurningBack:
        if (sinceStep < 90) return 0;
        paramsAfterBack[0] = f.mapObjects[first].param;
        paramsAfterBack[1] = f.mapObjects[second].param;
        next(kOver, frame);
        return 0;
      case kOver:
        furthestOver = std::max(furthestOver, p.heroX);
        if (sinceStep > 400) next(kDone, frame);
        return onward(sinceStep);
      case kDone: kit::RequestClose(); return 0;
    }
    return 0;
  };
  Start({.frameLimit = 6000, .padProvider = pad});
  gameConfig = kDefaultGameConfig;
  fieldState.saveSlot = 1;
  fieldState.continueGame = 1;
  StartGameState();
  LoadAllGraphics();
  ASSERT_EQ(fieldState.stage, 3);
  ASSERT_EQ(fieldState.area, 14);
  const std::vector<MapObject> loaded = fieldState.mapObjects;
  mirte_test::RunFrames(6000, [] { RunFieldFrame(); });

  ASSERT_EQ(step, kDone) << "stopped at step " << step;
  ASSERT_GE(first, 0);
  const MapObject& valve = loaded[first];
  // Loaded rising to the right, both valves fall to the right after the bump and rise
  // again after the next.
  EXPECT_EQ(loaded[first].param, 0);
  EXPECT_EQ(loaded[second].param, 0);
  EXPECT_EQ(paramsAfterTurn[0], 1);
  EXPECT_EQ(paramsAfterTurn[1], 1);
  EXPECT_EQ(paramsAfterBack[0], 0);
  EXPECT_EQ(paramsAfterBack[1], 0);
  EXPECT_TRUE(bandSeen) << "the screen showed x " << viewLeft << " to " << viewLeft + 640;
  // Falling, the band's low end is on her side: she gets under its middle and no further.
  EXPECT_LT(furthestBarred, valve.x + 40) << "she went past the turned band";
  EXPECT_GT(furthestBarred, valve.x - 125) << "she did not reach the band";
  // Rising again, she climbs it and drops off beyond it.
  EXPECT_GT(furthestOver, valve.x + 200) << "she did not get over the band";
}

}  // namespace
