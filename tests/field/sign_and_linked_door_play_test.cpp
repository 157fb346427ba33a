// A signboard read and a linked door taken from the field with the pad, in stage 3
// area 12 of the stand-in game (its door is object 1, its signboard object 2); and the
// town's signboard, inside its third building, read from a game saved in the town.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/field_goals.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

constexpr int kUp = 8;

class SignAndLinkedDoor : public mirte_test::HeadlessTest {
 protected:
  // The heroine on the ground at object `object` of 3-12; `pads` gives each frame's pad.
  void AtObject(size_t object, std::function<int(int)> pads) {
    ResetGameRecords();
    Start({.frameLimit = 3000, .padProvider = std::move(pads)});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    fieldState.stage = 3;
    fieldState.area = 12;
    fieldState.objectFlags[22] = 1;  // 3-6's paper wall has burnt: its door is object 2
    LoadStageData(0);
    LoadAllGraphics();
    fieldState.fieldEnemies.clear();
    fieldState.fieldEnemyCount = 0;
    ASSERT_GT(fieldState.mapObjects.size(), object);
    playerState.heroX = fieldState.mapObjects[object].x;
    playerState.heroY = fieldState.mapObjects[object].y;
    FollowCamera();
  }
  // Field frames; returns the number of frames each field frame took that took more
  // than its own one, with the frame it started on.
  static std::vector<std::pair<int, int>> LongFrames(int frames) {
    std::vector<std::pair<int, int>> runs;
    mirte_test::RunFrames(frames, [&] {
      const int before = kit::FrameCount();
      RunFieldFrame();
      if (kit::FrameCount() > before) runs.push_back({before, kit::FrameCount() - before});
    });
    return runs;
  }
};

TEST_F(SignAndLinkedDoor, TheSignStaysOpenWhileTheOpeningAIsHeldAndANewAClosesIt) {
  // A pressed on frame 40 and held for 30 frames, let go, and pressed again on frame 90.
  AtObject(2, [](int frame) {
    const bool held = (frame >= 40 && frame < 70) || (frame >= 90 && frame < 92);
    return held ? gameConfig.padA : 0;
  });
  const auto runs = LongFrames(150);
  ASSERT_EQ(runs.size(), 1u) << "the sign did not open, or opened twice";
  EXPECT_NEAR(runs[0].first, 40, 1);
  EXPECT_NEAR(runs[0].first + runs[0].second, 90, 1) << "it closed on the held A, or missed the new one";
  EXPECT_EQ(fieldState.airborne, 0) << "the press that closed the sign also jumped";
}

TEST_F(SignAndLinkedDoor, TheLinkedDoorOpensWalksClosesFadesAndLetsHerOutOfTheOtherDoor) {
  AtObject(1, [](int frame) { return frame == 40 ? kUp : 0; });
  int took = 0;
  double x = 0, y = 0;
  mirte_test::RunFrames(300, [&] {
    const int before = kit::FrameCount();
    RunFieldFrame();
    if (kit::FrameCount() == before || took > 0) return;
    took = kit::FrameCount() - before;
    x = playerState.heroX;
    y = playerState.heroY;
  });
  // 24 frames opening, 20 walking in, 24 closing, 30 fading, the loading screen of
  // 3-6; there 24 opening, 20 walking out and 24 closing.
  EXPECT_EQ(took, 24 + 20 + 24 + 30 + 1 + 24 + 20 + 24);
  EXPECT_EQ(fieldState.stage, 3);
  EXPECT_EQ(fieldState.area, 6);
  ASSERT_GT(fieldState.mapObjects.size(), 2u);
  const MapObject& door = fieldState.mapObjects[2];
  EXPECT_EQ(door.kind, kDoor);
  EXPECT_DOUBLE_EQ(x, door.x);
  EXPECT_NEAR(y, door.y + 11, 2);  // put at the door's y + 11, then the field frame stands her up
}

TEST_F(SignAndLinkedDoor, TheTownsSignIsReadInsideTheThirdBuilding) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 0, 8, kStoryWaterShown));
  mirte_test::FieldGoals goals;
  const auto object = [](size_t i) { return i < fieldState.mapObjects.size() ? fieldState.mapObjects[i].x : 0.0; };
  bool read = false;
  goals.Add("settle", 100, [](int) { return 0; }, [] { return kit::FrameCount() > 60; });
  goals.Add("to the third door", 2500, [&](int since) { return goals.Toward(object(4), since); },
            [&] { return mirte_test::FieldGoals::StandsAt(object(4)); });
  goals.Add("into the building", 300, [&](int since) { return goals.InField() && since % 20 == 2 ? kUp : 0; },
            [&] { return fieldState.room == 3 && goals.InField(); });
  goals.Add("to the sign", 600, [&](int since) { return goals.Toward(object(5), since); },
            [&] { return mirte_test::FieldGoals::StandsAt(object(5)); });
  goals.Add("read it", 300, [](int since) { return since % 30 < 2 ? gameConfig.padA : 0; }, [&] { return read; });
  const std::string line1 = "この土管の先、キケンにつき立ち入り禁止！　";

  Start({.frameLimit = 5000, .padProvider = [&](int frame) { return goals.Pad(frame); }});
  mirte_test::ContinueSavedGame(1);
  ASSERT_EQ(fieldState.area, 8);
  kit::WatchDrawnTexts([&](const kit::DrawnText& text) {
    if (text.shown && text.text == line1 && fieldState.room == 3) read = true;
  });
  mirte_test::RunFrames(5000, [&] {
    goals.FieldFrame();
    RunFieldFrame();
  });
  kit::WatchDrawnTexts(nullptr);

  EXPECT_TRUE(goals.AllDone()) << "stopped at: " << goals.Where() << " (x " << playerState.heroX << ", room "
                               << int(fieldState.room) << ")";
  ASSERT_GT(fieldState.mapObjects.size(), 5u);
  EXPECT_EQ(fieldState.mapObjects[4].kind, kDoor);
  EXPECT_EQ(fieldState.mapObjects[5].kind, kSignboard);
  EXPECT_TRUE(read) << "the sign's text was not shown";
}

}  // namespace
