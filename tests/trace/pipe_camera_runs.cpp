// Runs for the pipes to another area whose arrival places the camera its own way: back
// from 0-6 to the cave's mouth in 0-5, from 0-8 back to the bottom right of 0-7, from 4-2
// back to the top right of 4-1, and 3-7 and 3-8 into each other (over the arrival pipe,
// beside it). Each starts on the mouth of its area's pipe, whose mouth opens up, and goes
// down into it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "kit/kit.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

struct PipeLeg {
  const char* run;
  int stage, area, pipe;     // the area and the list position of the pipe taken
  int toStage, toArea;       // where it leads
};

// A pipe standing with its mouth up: she stands on it 150 above its middle.
constexpr int kStandOnMouth = 150;
// Down pressed as she is set on the mouth (the pipes of 3-7 and 3-8 stand in pits she
// would drop past); the fade, the twirl and the arrival.
constexpr int kPressFrom = 2, kPress = 10, kFrames = 190;

void PlayPipeLeg(const mirte_test::TempFolder& folder, const PipeLeg& leg) {
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = kFrames, .padProvider = [](int frame) {
                               return frame >= kPressFrom && frame < kPressFrom + kPress ? kPadDown : 0;
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, leg.stage, leg.area, kStorySuikaBeaten));
  trace_runs::ContinueSavedGame(1);
  const FieldState& f = fieldState;
  ASSERT_GT(f.mapObjects.size(), static_cast<size_t>(leg.pipe));
  const MapObject& pipe = f.mapObjects[leg.pipe];
  ASSERT_EQ(pipe.kind, kPipe) << leg.stage << "-" << leg.area << "'s object " << leg.pipe << " is no pipe";
  ASSERT_EQ(pipe.param, 0) << leg.stage << "-" << leg.area << "'s pipe no longer opens up";
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  int ledTo = -1;  // the first area she comes to, as stage * 100 + area
  playerState.heroX = pipe.x;
  playerState.heroY = pipe.y - kStandOnMouth;
  while (KitProcessMessages() == 0) {
    const int area = f.stage * 100 + f.area;
    RunFieldFrame();
    if (area != f.stage * 100 + f.area && ledTo < 0) ledTo = f.stage * 100 + f.area;
    KitFlip();
  }
  EXPECT_EQ(ledTo, leg.toStage * 100 + leg.toArea) << "the pipe did not lead on";
}

const std::vector<PipeLeg> kLegs = {
    {"field_pipe_to_the_cave_mouth", 0, 6, 0, 0, 5},
    {"field_pipe_to_the_bottom_right", 0, 8, 0, 0, 7},
    {"field_pipe_to_the_top_right", 4, 2, 0, 4, 1},
    {"field_pipe_over_the_arrival", 3, 7, 2, 3, 8},
    {"field_pipe_beside_the_arrival", 3, 8, 0, 3, 7},
};

const mirte_trace::TraceRunList kPipeCameraRuns{
    {kLegs[0].run, [](const mirte_test::TempFolder& folder) { PlayPipeLeg(folder, kLegs[0]); }},
    {kLegs[1].run, [](const mirte_test::TempFolder& folder) { PlayPipeLeg(folder, kLegs[1]); }},
    {kLegs[2].run, [](const mirte_test::TempFolder& folder) { PlayPipeLeg(folder, kLegs[2]); }},
    {kLegs[3].run, [](const mirte_test::TempFolder& folder) { PlayPipeLeg(folder, kLegs[3]); }},
    {kLegs[4].run, [](const mirte_test::TempFolder& folder) { PlayPipeLeg(folder, kLegs[4]); }},
};

}  // namespace
