// The colour-order puzzle of stage 4 area 6, played through the real game from a game
// saved there: she strikes the four switches with the hammer. In the right order
// (green, purple, red, blue) the party ball drops a block that stands solid on the
// pedestal under it, and from it she climbs to the ledge and takes the prize; in another
// order the guard that waited in the ball comes out and catches her.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/switches.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/colour_switch_goals.h"
#include "support/field_goals.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

// Short names for the four switch colours, so each test can spell its strike order as a list.
constexpr int kBlue = kSwitchBlue, kRed = kSwitchRed, kGreen = kSwitchGreen, kPurple = kSwitchPurple;

class ColourOrderPlay : public mirte_test::HeadlessTest {
 protected:
  // `struck` is passed by reference so the frame loops below can read how many switches have been
  // struck so far.
  static void StrikeInOrder(mirte_test::FieldGoals& goals, const std::vector<int>& order, int& struck) {
    mirte_test::StrikeColourSwitches(goals, order, struck);
  }

  // Counts the map objects whose kind is kPressedSwitch; the wrong-order test reads this to tell
  // whether all four switches are down yet.
  static int PressedSwitches() {
    int pressed = 0;
    for (const MapObject& o : fieldState.mapObjects) pressed += o.kind == kPressedSwitch;
    return pressed;
  }

  // Loads slot 1, so each test must first write its save to slot 1.
  static void StartFromSave() { mirte_test::ContinueSavedGame(1); }
};

TEST_F(ColourOrderPlay, TheRightOrderDropsASolidStepToThePrize) {
  // Slot 1 is saved at stage 4, area 6, with story point kStoryWaterShown, which puts play right
  // at the puzzle.
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 6, kStoryWaterShown));
  mirte_test::FieldGoals goals;
  int struck = 0;
  double prizeX = -1;
  bool hintRead = false;
  goals.Add("settle", 100, [](int) { return 0; }, [] { return kit::FrameCount() > 60; });
  goals.Add("to the sign", 600, [&](int since) { return goals.Toward(fieldState.mapObjects[2].x, since); },
            [] { return mirte_test::FieldGoals::StandsAt(fieldState.mapObjects[2].x); });
  // Presses A on two frames out of every thirty (since % 30 is 0 or 1). The goal is met once the
  // hint text has been seen and play is back in the field.
  goals.Add("read the sign", 300, [](int since) { return since % 30 < 2 ? gameConfig.padA : 0; },
            [&] { return hintRead && goals.InField(); });
  // The lambda captures prizeX by reference, so it walks toward the value set after loading, not
  // the -1 it holds now.
  goals.AddFrames("to the prize before the puzzle", 700, [&](int since) { return goals.Toward(prizeX, since); });
  goals.Add("back to the switches", 700, [&](int since) { return goals.Toward(600, since); },
            [] { return mirte_test::FieldGoals::StandsAt(600); });
  StrikeInOrder(goals, {kGreen, kPurple, kRed, kBlue}, struck);
  goals.Add("up to the prize", 2500, [&](int since) { return goals.Toward(prizeX, since); },
            [] { return fieldState.storyFlags[kFlagBallPrize] != 0; });

  // The pad provider asks the goals for each frame's input, so the goals' order is the order of
  // play.
  Start({.frameLimit = 12000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  StartFromSave();
  ASSERT_EQ(fieldState.area, 6);
  ASSERT_FALSE(fieldState.fieldItems.empty());
  // Set only after the save is loaded, because the prize's x comes from the loaded area's first
  // field item.
  prizeX = fieldState.fieldItems[0].x;
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.shown && text.text == "ここより前のマップに4色の何かがあったはず　") hintRead = true;
  });
  // Indices 2 (the signboard), 7 and 8 (the block) are read below, so index 8 must exist.
  ASSERT_GT(fieldState.mapObjects.size(), 8u);
  double furthest = 0, blockY = 0;
  bool blockSolid = false;
  // Each frame, goals.FieldFrame runs before RunFieldFrame.
  mirte_test::RunFrames(12000, [&] {
    goals.FieldFrame();
    RunFieldFrame();
    // Records how far right she got before striking any switch; this is checked against a point
    // 200 pixels short of the prize.
    if (struck == 0) furthest = std::max(furthest, playerState.heroX);
    // The block is sampled once, on the first frame with four switches struck; blockY staying 0
    // means it has not been sampled yet.
    if (struck == 4 && blockY == 0) {
      const MapObject& block = fieldState.mapObjects[8];
      blockY = block.y;
      blockSolid = IsMapCellSolid(static_cast<float>(block.x), static_cast<float>(block.y)) != 0;
    }
  });

  kit::WatchDrawnTexts(nullptr);
  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " (x " << playerState.heroX << ", y "
                               << playerState.heroY << ")";
  EXPECT_TRUE(hintRead) << "the sign's hint was not shown";
  EXPECT_LT(furthest, prizeX - 200) << "the prize was in reach before the puzzle";
  // The block stands where object 2 (the signboard) stands, on the pedestal, and is solid.
  EXPECT_EQ(blockY, fieldState.mapObjects[2].y);
  EXPECT_TRUE(blockSolid);
  // Tests the cell one pixel below the block's bottom edge (y + halfHeight + 1), so the check
  // passes only if the block rests on solid ground.
  EXPECT_TRUE(IsMapCellSolid(static_cast<float>(fieldState.mapObjects[8].x),
                             static_cast<float>(blockY + fieldState.mapObjects[8].halfHeight + 1)))
      << "the block does not stand on the ground";
  EXPECT_TRUE(fieldState.storyFlags[kFlagBallPrize]);
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  EXPECT_LT(fieldState.fieldEnemies[0].x, 0) << "the guard came out of the ball";
}

TEST_F(ColourOrderPlay, AWrongOrderLetsTheGuardOutOfTheBallAndItCatchesHer) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 6, kStoryWaterShown));
  mirte_test::FieldGoals goals;
  int struck = 0;
  goals.Add("settle", 100, [](int) { return 0; }, [] { return kit::FrameCount() > 60; });
  StrikeInOrder(goals, {kBlue, kRed, kGreen, kPurple}, struck);
  // She walks toward the guard only while in the field; the goal is met when a battle is underway.
  goals.Add("to the guard", 1500,
            [&](int since) { return goals.InField() ? goals.Toward(fieldState.fieldEnemies[0].x, since) : 0; },
            [] { return battleState.underway != 0; });

  Start({.frameLimit = 8000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  StartFromSave();
  ASSERT_EQ(fieldState.area, 6);
  ASSERT_FALSE(fieldState.fieldEnemies.empty());
  bool guardSeen = false;
  double ballX = fieldState.mapObjects[7].x;
  mirte_test::RunFrames(8000, [&] {
    goals.FieldFrame();
    RunFieldFrame();
    // On the screen: its picture, some 80 pixels wide, reaches into the window.
    const FieldEnemy& guard = fieldState.fieldEnemies[0];
    // The window spans scrollX to scrollX + 640, widened by 40 on each side for the guard's
    // picture. Only frames before all four switches are pressed count toward guardSeen.
    if (PressedSwitches() < 4 && guard.x > fieldState.scrollX - 40 && guard.x < fieldState.scrollX + 680) guardSeen = true;
  });

  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " (x " << playerState.heroX << ")";
  EXPECT_FALSE(guardSeen) << "the guard was out before the ball opened";
  EXPECT_NEAR(fieldState.fieldEnemies[0].x, ballX, 200) << "the guard did not come out of the ball";
  EXPECT_EQ(fieldState.storyFlags[kFlagBallPrize], 0);
  // A block y under 100 means the block stayed up and never dropped.
  EXPECT_LT(fieldState.mapObjects[8].y, 100) << "the block dropped on a wrong order";
}

}  // namespace
