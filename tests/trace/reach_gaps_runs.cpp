// Runs for pieces the longer runs pass by: a lever of the underground turning a band of
// valves that lie falling, the power-up menu's skill row with its preview of every
// skill's next value, and the side pipes of 2-8 taken both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "kit/kit.h"
#include "scenes/power_up_menu.h"
#include "support/field_goals.h"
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
  trace_runs::ContinueSavedGame(1);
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

// 2-8 from its save block: she walks right into the pipe whose mouth opens left at the
// hall's end and twirls out of the one whose mouth opens right in the vault behind the
// wall, then walks left into that one and twirls out into the hall again; then up into
// the pipe that hangs with its mouth down, out onto the ledge, and back down.
void PlaySidePipes(const mirte_test::TempFolder& folder) {
  mirte_test::FieldGoals goals;
  int hallPipe = -1, vaultPipe = -1;
  auto pipeX = [](int pipe) { return fieldState.mapObjects.at(static_cast<size_t>(pipe)).x; };
  goals.AddFrames("settle", 30, [](int) { return 0; });
  // A window (the vault's card) is closed with A, as a player does.
  auto hold = [&goals](int pad) {
    return [&goals, pad](int since) { return goals.InField() ? pad : since % 16 < 2 ? gameConfig.padA : 0; };
  };
  goals.Add("into the vault", 900, hold(kPadRight),
            [&] { return goals.InField() && playerState.heroX > pipeX(vaultPipe) + 100; });
  goals.AddFrames("in the vault", 20, [](int) { return 0; });
  goals.Add("back into the hall", 900, hold(kPadLeft),
            [&] { return goals.InField() && playerState.heroX < pipeX(hallPipe) - 100; });
  goals.AddFrames("in the hall", 30, [](int) { return 0; });
  // Under the pipe that hangs with its mouth down: Up takes her into it and out of the
  // ledge's pipe, whose mouth opens left; walking right into that one brings her down.
  int hanging = -1, ledgePipe = -1;
  goals.Add("under the hanging pipe", 900, [&](int since) { return goals.Toward(pipeX(hanging), since); },
            [&] { return goals.InField() && std::fabs(playerState.heroX - pipeX(hanging)) < 4 && !fieldState.airborne; });
  goals.Add("up onto the ledge", 600, hold(kPadUp),
            [&] { return goals.InField() && playerState.heroX < pipeX(ledgePipe) - 100 &&
                         std::fabs(playerState.heroY - fieldState.mapObjects[ledgePipe].y) < 8; });
  goals.AddFrames("on the ledge", 20, [](int) { return 0; });
  goals.Add("down under the pillar", 600, hold(kPadRight), [&] {
    return goals.InField() && playerState.heroY > fieldState.mapObjects[hanging].y + 100 && !fieldState.airborne;
  });
  goals.AddFrames("under the pillar", 30, [](int) { return 0; });
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .frameLimit = 5000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  gameConfig = kDefaultGameConfig;
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, 8, kStoryEienteiChosen));
  trace_runs::ContinueSavedGame(1);
  const auto& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size() && hallPipe < 0; ++i)
    if (objects[i].kind == kPipe && objects[i].param == 2) hallPipe = static_cast<int>(i);
  ASSERT_GE(hallPipe, 0) << "no pipe of 2-8 opens to the left";
  vaultPipe = objects[hallPipe].id - 1;
  ASSERT_TRUE(vaultPipe >= 0 && static_cast<size_t>(vaultPipe) < objects.size() && objects[vaultPipe].param == 3)
      << "the hall's pipe no longer leads into a pipe that opens right";
  for (size_t i = 0; i < objects.size() && hanging < 0; ++i)
    if (objects[i].kind == kPipe && objects[i].param == 1) hanging = static_cast<int>(i);
  ASSERT_GE(hanging, 0) << "no pipe of 2-8 opens downward";
  ledgePipe = objects[hanging].id - 1;
  ASSERT_TRUE(ledgePipe >= 0 && static_cast<size_t>(ledgePipe) < objects.size() && objects[ledgePipe].param == 2)
      << "the hanging pipe no longer leads into a pipe that opens left";
  while (KitProcessMessages() == 0) {
    goals.FieldFrame();
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " at (" << playerState.heroX << ", "
                               << playerState.heroY << "), the pipes at " << pipeX(hallPipe) << " and " << pipeX(vaultPipe);
}

const mirte_trace::TraceRunList kReachGapsRuns{
    {"field_side_pipes", PlaySidePipes},
    {"field_lever_turns_falling_valves", PlayLeverTurnsFallingValves},
    {"power_up_skill_preview", PlayPowerUpSkillPreview},
};

}  // namespace
