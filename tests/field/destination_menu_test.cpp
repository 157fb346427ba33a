// The destination menu: the rows the story has opened, the cursor, cancelling and
// setting out for a stage with its title card.
#include <gtest/gtest.h>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "field/area_music.h"
#include "field/destination_menu.h"
#include "field/field_frame.h"
#include "field/field_input.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

TEST(DestinationMenu, RowsOpenWithTheStory) {
  const int cases[][2] = {{0, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}, {22, 3}};
  for (const auto& c : cases) EXPECT_EQ(DestinationRowCount(c[0]), c[1]) << "storyProgress " << c[0];
}

TEST(DestinationMenu, RowsLeadToStagesTwoToFour) {
  EXPECT_EQ(DestinationStage(0), 2);
  EXPECT_EQ(DestinationStage(2), 4);
  EXPECT_EQ(DestinationEntryY(0), 319);
  EXPECT_EQ(DestinationEntryY(1), 149);
  EXPECT_EQ(DestinationEntryY(2), 354);
}

TEST(DestinationMenu, TheCursorWrapsBothWays) {
  // The menu runs on the list menu with wrap-around.
  EXPECT_EQ(MoveMenuRow(0, -1, 3, true), 2);
  EXPECT_EQ(MoveMenuRow(2, 1, 3, true), 0);
  EXPECT_EQ(MoveMenuRow(0, 1, 2, true), 1);
  // With one row the cursor stays.
  EXPECT_EQ(MoveMenuRow(0, 1, 1, true), 0);
  EXPECT_EQ(MoveMenuRow(0, -1, 1, true), 0);
}

TEST(TitleCards, RaiseTheStoryToTheirPoints) {
  EXPECT_EQ(TitleCardStoryPoint(0), 4);
  EXPECT_EQ(TitleCardStoryPoint(1), 10);
  EXPECT_EQ(TitleCardStoryPoint(2), 17);
  EXPECT_EQ(TitleCardStoryPoint(3), 0);
}

class DestinationTravel : public mirte_test::HeadlessTest {
 protected:
  // Restarts with a script over fresh records.
  void Start(const std::string& script) {
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    HeadlessTest::Start({.padScript = script, .frameLimit = 20000});
  }
  void StartInTown(const std::string& script) {
    Start(script);
    fieldState.stage = 0;
    fieldState.area = 8;
    LoadStageData(0);
    LoadStageMap();
    playerState.heroX = fieldState.mapWidth - 10;
    playerState.heroY = 373;
  }
};

TEST_F(DestinationTravel, CancelStepsBackFiftyPixelsAndStays) {
  StartInTown("3 -\n2 B\n");
  const double x = playerState.heroX;
  ChooseDestination();
  EXPECT_DOUBLE_EQ(playerState.heroX, x - 50);
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 8);
}

TEST_F(DestinationTravel, TheBThatCancelsDoesNotAlsoSwingTheHammer) {
  // The menu opens in the first field frame (after the frame of the load); B, held
  // three frames, cancels it and is still held when the field goes on.
  StartInTown("2 -\n3 B\n5 -\n");
  playerState.hp = 10;
  const double x = playerState.heroX;
  for (int i = 0; i < 4 && KitProcessMessages() == 0; ++i) {
    RunFieldFrame();
    KitFlip();
  }
  EXPECT_EQ(kit::FrameCount(), 6);  // the load, the menu and four field frames
  EXPECT_LT(playerState.heroX, x - 40);
  EXPECT_EQ(fieldState.actionTimer, 0);
  EXPECT_EQ(playerState.heroAction, kNoAction);
}

TEST_F(DestinationTravel, TheFirstCardRaisesTheStoryAfterAFreshA) {
  // An A held from the start does not end the hold; a later press does.
  Start("300 A\n300 -\n2 A\n");
  fieldState.storyProgress = 3;
  fieldState.pad.prev = gameConfig.padA;  // the A that confirmed the menu
  const int before = kit::FrameCount();
  ShowStageTitleCard(0);
  EXPECT_EQ(fieldState.storyProgress, 4);
  EXPECT_GE(kit::FrameCount() - before, 362);
  EXPECT_GE(kit::FrameCount(), 600 + 120);
}

TEST_F(DestinationTravel, ACardAlreadySeenIsSkipped) {
  Start("");
  fieldState.storyProgress = 12;
  const int before = kit::FrameCount();
  ShowStageTitleCard(1);
  EXPECT_EQ(kit::FrameCount(), before);
  EXPECT_EQ(fieldState.storyProgress, 12);
}

}  // namespace
