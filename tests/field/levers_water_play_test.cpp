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

  // Twice over: to the lever, A held for 30 frames (a full jump into it), 90 frames while
  // the valves turn, then 400 frames on toward the band.
  enum Phase { kSettle, kToLever, kBump, kTurning, kOnward, kDone };
  Phase phase = kSettle;
  int round = 0, phaseFrame = 0, lever = -1, first = -1, second = -1;
  int params[2][2] = {{-1, -1}, {-1, -1}};  // the two valves' params after each turn
  double furthest[2] = {0, 0}, viewLeft = -1;
  bool bandSeen = false;
  const auto next = [&](Phase to, int frame) {
    phase = to;
    phaseFrame = frame;
  };
  auto pad = [&](int frame) {
    const int a = gameConfig.padA;
    const PlayerState& p = playerState;
    const FieldState& f = fieldState;
    const int since = frame - phaseFrame;
    switch (phase) {
      case kSettle:
        if (frame < 60) return 0;
        for (size_t i = 0; i < f.mapObjects.size() && lever < 0; ++i)
          if (f.mapObjects[i].kind == kLeverSwitch) lever = static_cast<int>(i);
        next(lever >= 0 && LeverValvePair(f.mapObjects[lever].id, first, second) ? kToLever : kDone, frame);
        return 0;
      case kToLever: {
        const double dx = f.mapObjects[lever].x - p.heroX;
        if (std::fabs(dx) < 4 && !f.airborne) {
          next(kBump, frame);
          return 0;
        }
        return dx > 0 ? kPadRight : kPadLeft;
      }
      case kBump:
        if (since < 30) return a;  // a full jump: the lever hangs above a hop
        next(kTurning, frame);
        return 0;
      case kTurning:
        if (since < 90) return 0;
        params[round][0] = f.mapObjects[first].param;
        params[round][1] = f.mapObjects[second].param;
        if (round == 0) {
          viewLeft = f.scrollX;
          bandSeen = f.mapObjects[first].x - 125 >= f.scrollX && f.mapObjects[first].x + 125 <= f.scrollX + 640;
        }
        next(kOnward, frame);
        return 0;
      case kOnward: {
        // Jumping as she goes once she is out from under the lever.
        furthest[round] = std::max(furthest[round], p.heroX);
        if (since > 400) next(++round < 2 ? kToLever : kDone, frame);
        const bool clear = std::fabs(p.heroX - f.mapObjects[lever].x) > 45;
        return kPadRight | (clear && since % 40 < 16 ? a : 0);
      }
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

  ASSERT_EQ(phase, kDone) << "stopped at phase " << phase << " of round " << round;
  ASSERT_GE(first, 0);
  const MapObject& valve = loaded[first];
  // Loaded rising to the right, both valves fall to the right after the bump and rise
  // again after the next.
  EXPECT_EQ(loaded[first].param, 0);
  EXPECT_EQ(loaded[second].param, 0);
  EXPECT_EQ(params[0][0], 1);
  EXPECT_EQ(params[0][1], 1);
  EXPECT_EQ(params[1][0], 0);
  EXPECT_EQ(params[1][1], 0);
  EXPECT_TRUE(bandSeen) << "the screen showed x " << viewLeft << " to " << viewLeft + 640;
  // Falling, the band's low end is on her side: she gets under its middle and no further.
  EXPECT_LT(furthest[0], valve.x + 40) << "she went past the turned band";
  EXPECT_GT(furthest[0], valve.x - 125) << "she did not reach the band";
  // Rising again, she climbs it and drops off beyond it.
  EXPECT_GT(furthest[1], valve.x + 200) << "she did not get over the band";
}

}  // namespace
