// Runs for field pieces the story and the soak pass by: 4-6's colour switches struck in
// a wrong order, the drum roll, the guard let out of the party ball and beaten for the
// ball's prize; sinking in 4-5's raised water; and Iku's sleeve pulling her up to 3-7's
// sleeve bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/signboards_flat_water.h"
#include "field/switches.h"
#include "kit/kit.h"
#include "support/colour_switch_goals.h"
#include "support/field_goals.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

int Tap(int frame) { return frame % 2 ? gameConfig.padA : 0; }

// Field frames until the window closes, the goals told of each.
void PlayFieldWithGoals(mirte_test::FieldGoals& goals) {
  while (KitProcessMessages() == 0) {
    goals.FieldFrame();
    RunFieldFrame();
    KitFlip();
  }
}

// 4-6: the four switches struck blue, red, green, purple (not the ball's order): the
// drum roll, the ball opening on its guard, the guard (its HP at 1) felled by her hammer
// in the battle it starts, and the prize dropped for that.
void PlayPartyBallGuardBeaten(const mirte_test::TempFolder& folder) {
  trace_runs::WeakenEnemy(folder, kEnemySuikaBall);
  mirte_test::FieldGoals goals;
  int struck = 0;
  bool fought = false;
  goals.Add("settle", 100, [](int) { return 0; }, [] { return kit::FrameCount() > 60; });
  mirte_test::StrikeColourSwitches(goals, {kSwitchBlue, kSwitchRed, kSwitchGreen, kSwitchPurple}, struck);
  goals.Add("to the guard", 1500,
            [&](int since) {
              if (battleState.underway) fought = true;
              return goals.InField() ? goals.Toward(fieldState.fieldEnemies[0].x, since) : Tap(since);
            },
            [&] { return fought && goals.InField(); });
  goals.AddFrames("the prize", 60, [](int) { return 0; });
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .frameLimit = 6000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 6, kStoryWaterShown));
  trace_runs::ContinueSavedGame(1);
  ASSERT_FALSE(fieldState.fieldItems.empty());
  const double prizeX = fieldState.fieldItems[0].x;
  PlayFieldWithGoals(goals);
  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where();
  EXPECT_EQ(struck, 4);
  EXPECT_NE(fieldState.fieldItems[0].x, prizeX) << "the prize was not dropped";
}

// 4-5 with the water raised: from the dry ground she walks left into the basin and sinks,
// and is put back, and walks in again.
void PlaySinkingInDeepWater(const mirte_test::TempFolder& folder) {
  mirte_test::FieldGoals goals;
  int sinkFrames = 0;
  goals.AddFrames("into the basin", 500, [&](int since) {
    if (fieldState.waterFlag && InDeepWater(4, 5, playerState.heroX, playerState.heroY)) ++sinkFrames;
    return goals.Toward(120, since);
  });
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .frameLimit = 600, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 5, kStoryWaterShown));
  trace_runs::ContinueSavedGame(1);
  // The water as the lever of 4-3 leaves it, the area loaded again under it.
  fieldState.waterFlag = 1;
  LoadFieldArea(4, 5, true);
  fieldState.fieldEnemies.clear();  // the basin's keepers stay out of the walk
  fieldState.fieldEnemyCount = 0;
  playerState.heroX = 640;
  PlayFieldWithGoals(goals);
  EXPECT_GT(sinkFrames, 30) << "she never sank";
}

// 3-7 with Iku along, its first switch struck before (the sleeve bar it hangs over the
// pit's left, 295 across and 60 down): she walks under the bar, jumps, and C at the top
// of the jump sends Iku's sleeve up to pull her onto it.
constexpr int kSleeveSwitchId = 13;
constexpr double kBarX = 295, kBarY = 60, kSleeveReach = 250;

void PlaySleeveGrapple(const mirte_test::TempFolder& folder) {
  mirte_test::FieldGoals goals;
  bool pulled = false;
  auto inReach = [] {
    return std::hypot(playerState.heroX - kBarX, playerState.heroY - kBarY) < kSleeveReach - 10;
  };
  goals.AddFrames("settle", 30, [](int) { return 0; });
  goals.Add("under the bar", 600, [&](int since) { return goals.Toward(kBarX, since); },
            [&] { return goals.InField() && std::fabs(playerState.heroX - kBarX) < 4 && !fieldState.airborne; });
  goals.Add("the sleeve", 300,
            [&](int since) {
              if (!goals.InField()) pulled = true;
              if (inReach() && since % 4 == 0) return gameConfig.padA | gameConfig.padC;
              return since % 60 < 30 ? gameConfig.padA : 0;
            },
            [&] { return pulled && goals.InField(); });
  goals.AddFrames("on the bar", 60, [](int) { return 0; });
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .frameLimit = 2000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 7, kStoryMokouJoined, [] {
    playerState.partnerCount = 4;
    playerState.partnerIndex = kPartnerIku;
    fieldState.objectFlags[kSleeveSwitchId] = 1;
  }));
  trace_runs::ContinueSavedGame(1);
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  PlayFieldWithGoals(goals);
  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " at (" << playerState.heroX << ", "
                               << playerState.heroY << ")";
}

const mirte_trace::TraceRunList kFieldSitesRuns{
    {"field_party_ball_guard_beaten", PlayPartyBallGuardBeaten},
    {"field_sinking_in_deep_water", PlaySinkingInDeepWater},
    {"field_iku_sleeve_grapple", PlaySleeveGrapple},
};

}  // namespace
