// Runs for pieces the longer runs pass by: a lever of the underground turning a band of
// valves that lie falling, and the power-up menu's skill row with its preview of every
// skill's next value.
#include <gtest/gtest.h>

#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "kit/kit.h"
#include "scenes/power_up_menu.h"
#include "support/save_text.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

// 3-11's first lever (object 2) and the band it turns, valves 8 and 10, laid falling.
constexpr int kFirstLever = 2;
constexpr int kBandValves[] = {8, 10};
constexpr int32_t kValveFalling = 1, kValveRising = 0;

// 3-11 with Mokou along: she drops onto the floor under the first lever and jumps into
// it from below; the band turns from falling to rising.
void PlayLeverTurnsFallingValves(const mirte_test::TempFolder& folder) {
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 240, .padProvider = [](int frame) {
                               return frame > 40 && frame < 70 ? gameConfig.padA : 0;  // a full jump
                             }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 11, kStoryMokouJoined, [] {
    playerState.partnerCount = 4;
    playerState.partnerIndex = kPartnerMokou;
  }));
  mirte_test::ContinueSavedGame(1);
  const FieldState& f = fieldState;
  ASSERT_GT(f.mapObjects.size(), 10u);
  ASSERT_EQ(f.mapObjects[kFirstLever].kind, kLeverSwitch) << "3-11's first lever moved";
  for (int valve : kBandValves) {
    ASSERT_EQ(f.mapObjects[valve].kind, kValve) << "3-11's valve " << valve << " moved";
    ASSERT_EQ(f.mapObjects[valve].param, kValveFalling) << "valve " << valve << " does not start falling";
  }
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  // The lever hangs 230 over the floor; she drops onto the floor under it.
  playerState.heroX = f.mapObjects[kFirstLever].x;
  playerState.heroY = f.mapObjects[kFirstLever].y + 230 - 46 - 20;
  trace_runs::PlayField();
  for (int valve : kBandValves) EXPECT_EQ(f.mapObjects[valve].param, kValveRising) << "valve " << valve << " not turned";
}

// The power-up menu over her home: the cursor down to the skill row (its preview of the
// skills' next values), up and down again, the skill chosen, the page of the new values.
void PlayPowerUpSkillPreview(const mirte_test::TempFolder& folder) {
  using trace_runs::Press;
  using trace_runs::Wait;
  const std::string script =
      Wait(30) + Press("down", 2) + Wait(20) + Press("up") + Press("down") + Wait(20) + Press("A") + Wait(40) +
      Press("A") + Wait(30);
  double skillLevel = 0;
  trace_runs::PlayNewGameField(folder, script, [&skillLevel] {
    skillLevel = playerState.skillLevel;
    PowerUpMenu();
  });
  EXPECT_DOUBLE_EQ(playerState.skillLevel, skillLevel + 1) << "the skill row was not chosen";
}

const mirte_trace::TraceRunList kReachGapsRuns{
    {"field_lever_turns_falling_valves", PlayLeverTurnsFallingValves},
    {"power_up_skill_preview", PlayPowerUpSkillPreview},
};

}  // namespace
