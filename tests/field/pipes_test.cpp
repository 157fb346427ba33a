// Pipes: the table of pipes to other areas, the twirl's geometry, the linked pipes'
// camera, and the cave's pipe into the town's third building.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/battle_test_support.h"
#include "core/sprite_bank.h"

#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "field/collision_grid.h"
#include "field/doors.h"
#include "field/pipes.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "field/stage_area_test.h"

namespace {

struct PipeCase {
  int stage, area, pipe;
  int toStage, toArea, arrival;
  PipeCamera camera;
  PipeMusic music;
};

using C = PipeCamera;
using M = PipeMusic;

const PipeCase kCases[] = {
    {0, 5, 3, 0, 6, 0, C::kOrigin, M::kAreaMusic},
    {0, 6, 0, 0, 5, 5, C::kCaveMouth, M::kAreaMusic},
    {0, 7, 0, 0, 8, 0, C::kOrigin, M::kAreaMusic},
    {0, 8, 0, 0, 7, 0, C::kBottomRight, M::kAreaMusic},
    {0, 8, 6, 1, 1, 1, C::kOrigin, M::kCaveMusic},
    {1, 1, 1, 0, 8, 6, C::kThirdBuilding, M::kAreaMusic},
    {3, 7, 2, 3, 8, 0, C::kAboveObject0, M::kUnchanged},
    {3, 8, 0, 3, 7, 2, C::kBesideObject2, M::kUnchanged},
    {4, 1, 0, 4, 2, 0, C::kOrigin, M::kAreaMusic},
    {4, 2, 0, 4, 1, 0, C::kTopRight, M::kAreaMusic},
    {4, 2, 6, 4, 3, 0, C::kOrigin, M::kUnchanged},
    {4, 3, 1, 4, 5, 0, C::kUnchanged, M::kUnchanged},
    {4, 7, 8, 4, 9, 0, C::kUnchanged, M::kUnchanged},
    {4, 8, 1, 4, 7, 6, C::kUnchanged, M::kUnchanged},
    {4, 10, 4, 4, 9, 2, C::kUnchanged, M::kUnchanged},
    {4, 10, 2, 4, 12, 2, C::kUnchanged, M::kUnchanged},
    {4, 12, 2, 4, 9, 2, C::kUnchanged, M::kUnchanged},
    // Pipes the table does not name lead back out of themselves.
    {4, 7, 3, 4, 7, 3, C::kUnchanged, M::kUnchanged},
    {2, 4, 1, 2, 4, 1, C::kUnchanged, M::kUnchanged},
};

TEST(PipeTable, PipesLeadWhereTheTableSays) {
  for (const PipeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " area " << c.area << " pipe " << c.pipe);
    PipeDestination to = FindPipeDestination(c.stage, c.area, c.pipe);
    EXPECT_EQ(to.stage, c.toStage);
    EXPECT_EQ(to.area, c.toArea);
    EXPECT_EQ(to.arrivalPipe, c.arrival);
    EXPECT_EQ(to.camera, c.camera);
    EXPECT_EQ(to.music, c.music);
    EXPECT_EQ(to.thirdBuilding, c.stage == 1);
  }
}

TEST(PipeTable, EveryStageFourLinkComesBack) {
  // Where a pipe leads, the arrival pipe leads back (the one-way pipes aside).
  for (const PipeRoute& route : AllPipeRoutes()) {
    if (route.stage != 4 || route.pipe < 0) continue;
    if (route.area == 10 && route.pipe == 2) continue;  // area 12's pipes lead to area 9
    PipeDestination back = FindPipeDestination(route.to.stage, route.to.area, route.to.arrivalPipe);
    SCOPED_TRACE(testing::Message() << "4-" << route.area << " pipe " << route.pipe);
    EXPECT_EQ(back.stage, 4);
    EXPECT_EQ(back.area, route.area);
  }
}

TEST(PipeMotion, MouthsMoveTheHeroineNinetyPixels) {
  struct Case {
    int side;
    bool entry;
    double x, y, dx, dy;
  };
  const Case cases[] = {
      {0, true, 500, 0, 0, 2},    {1, true, 500, 0, 0, -2},   {2, true, 385, 300, 2, 0},
      {3, true, 615, 300, -2, 0}, {0, false, 500, 244, 0, -2}, {1, false, 500, 356, 0, 2},
      {2, false, 464, 300, -2, 0}, {3, false, 536, 300, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << (c.entry ? " entry" : " exit"));
    PipeMotion m = c.entry ? PipeEntryMotion(c.side, 500, 300) : PipeExitMotion(c.side, 500, 300);
    EXPECT_DOUBLE_EQ(m.x, c.x);
    if (m.setY) {
      EXPECT_DOUBLE_EQ(m.y, c.y);
    }
    EXPECT_DOUBLE_EQ(m.dx * 45, c.dx * 45);
    EXPECT_DOUBLE_EQ(m.dy * 45, c.dy * 45);
  }
  // Entering a mouth-up pipe keeps her y.
  EXPECT_FALSE(PipeEntryMotion(0, 500, 300).setY);
  // Another side does not move her.
  PipeMotion none = PipeExitMotion(7, 500, 300);
  EXPECT_EQ(none.dx, 0);
  EXPECT_EQ(none.dy, 0);
  EXPECT_FALSE(none.setX);
}

TEST(PipeMotion, LinkedCameraStopsAtTheMapEdges) {
  int tx = 0, ty = 0;
  LinkedPipeCamera(700, 500, 1280, 960, tx, ty);
  EXPECT_EQ(tx, 380);
  EXPECT_EQ(ty, 260);
  LinkedPipeCamera(100, 100, 1280, 960, tx, ty);
  EXPECT_EQ(tx, 0);
  EXPECT_EQ(ty, 0);
  LinkedPipeCamera(1200, 900, 1280, 960, tx, ty);
  EXPECT_EQ(tx, 640);
  EXPECT_EQ(ty, 480);
}

class PipeTravel : public field_test::StageAreaTest {
 protected:
  // Area 4-1 holding only two pipes linked to each other, at x 300 and `secondX`, both
  // at y 400 with their mouths to `side`.
  void TwoLinkedPipes(double secondX, int side = 0) {
    LoadArea(4, 1);
    fieldState.mapObjects.resize(2);
    for (int i = 0; i < 2; ++i) {
      MapObject& pipe = fieldState.mapObjects[i];
      pipe.kind = kPipe;
      pipe.param = static_cast<int8_t>(side);
      pipe.id = 2 - i;  // 0 -> 1, 1 -> 0
      pipe.x = i == 0 ? 300 : secondX;
      pipe.y = 400;
    }
  }
};

TEST_F(PipeTravel, ALinkedPipePansInThirtyFramesAndComesOutOfItsPartner) {
  // The second pipe far to the right.
  LoadArea(4, 1);
  TwoLinkedPipes(fieldState.mapWidth - 200);
  playerState.heroX = 300;
  playerState.heroY = 250;
  const int before = kit::FrameCount();
  TakeLinkedPipe(0);
  EXPECT_EQ(kit::FrameCount() - before, 45 + 30 + 45);
  EXPECT_DOUBLE_EQ(playerState.heroX, fieldState.mapWidth - 200);
  EXPECT_DOUBLE_EQ(playerState.heroY, 400 - 56 - 90);
  EXPECT_EQ(fieldState.area, 1);
  EXPECT_DOUBLE_EQ(fieldState.partnerX, playerState.heroX);
}

TEST_F(PipeTravel, APipeToAnotherAreaComesOutOfItsArrivalPipe) {
  LoadArea(4, 2);
  fieldState.storyProgress = 19;
  ASSERT_GT(fieldState.mapObjects.size(), 6u);
  playerState.heroX = fieldState.mapObjects[6].x;
  playerState.heroY = fieldState.mapObjects[6].y - 146;
  TakePipeToArea(6);
  EXPECT_EQ(fieldState.stage, 4);
  EXPECT_EQ(fieldState.area, 3);
  const MapObject& arrival = fieldState.mapObjects[0];
  EXPECT_DOUBLE_EQ(playerState.heroX, arrival.x);
  EXPECT_DOUBLE_EQ(playerState.heroY, arrival.y - 146);
  EXPECT_DOUBLE_EQ(fieldState.partnerX, playerState.heroX);
  // Recentred on her after the arrival camera (0, 0).
  EXPECT_EQ(fieldState.scrollY, 0);
}

// Out of a pipe, linked or to another area, the walking partner stands on the heroine:
// Udonge 15 pixels above her feet' line, every other partner just where she is.
TEST_F(PipeTravel, EveryPartnerComesOutOfThePipeOnTheHeroine) {
  struct Case {
    int partner;
    double above;
  };
  const Case cases[] = {{kPartnerIku, 0},   {kPartnerShanghai, 0}, {kPartnerUdonge, 15},
                        {kPartnerMokou, 0}, {kPartnerYugi, 0},     {kPartnerYuuka, 0}};
  for (const Case& c : cases) {
    for (bool linked : {true, false}) {
      SCOPED_TRACE(testing::Message() << "partner " << c.partner << (linked ? ", a linked pipe" : ", a pipe to 4-3"));
      if (linked) {
        TwoLinkedPipes(900);
      } else {
        LoadArea(4, 2);
        fieldState.storyProgress = 19;
        ASSERT_GT(fieldState.mapObjects.size(), 6u);
      }
      const int pipe = linked ? 0 : 6;
      playerState.partnerIndex = c.partner;
      playerState.heroX = fieldState.mapObjects[pipe].x;
      playerState.heroY = fieldState.mapObjects[pipe].y - 146;
      // Where the partner was before says nothing of where it comes out.
      fieldState.partnerX = playerState.heroX - 200;
      fieldState.partnerY = playerState.heroY + 77;
      if (linked)
        TakeLinkedPipe(pipe);
      else
        TakePipeToArea(pipe);
      ASSERT_EQ(fieldState.area, linked ? 1 : 3);
      EXPECT_DOUBLE_EQ(fieldState.partnerX, playerState.heroX);
      EXPECT_DOUBLE_EQ(fieldState.partnerY, playerState.heroY - c.above);
    }
  }
}

// In every frame of the twirl into a pipe and out of the other, for each side a mouth
// may face, the heroine is drawn first and the pipes over her: the pipe hides her as
// she sinks in and comes out.
TEST_F(PipeTravel, ThePipeIsDrawnOverTheTwirlingHeroine) {
  for (int side = 0; side < 4; ++side) {
    SCOPED_TRACE(testing::Message() << "mouth side " << side);
    TwoLinkedPipes(900, side);
    const int heroine = battle_test::SolidPicture(224, 360, 250, 120, 120);
    const int pipePicture = battle_test::SolidPicture(200, 200, 60, 200, 60);
    spriteBank.heroinePoses[0] = {heroine};
    for (MapObject& pipe : fieldState.mapObjects) pipe.pictures = {pipePicture};
    playerState.heroX = 300;
    playerState.heroY = 254;
    std::map<int, std::string> frames;  // per frame: 'h' her, 'P' a pipe, in drawing order
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& d) {
      if (d.image == heroine) frames[kit::FrameCount()] += 'h';
      if (d.image == pipePicture) frames[kit::FrameCount()] += 'P';
    });
    TakeLinkedPipe(0);
    kit::WatchDrawnPictures(nullptr);
    int twirling = 0;
    for (const auto& [frame, order] : frames) {
      if (order.find('h') == std::string::npos) continue;  // the pan shows no heroine
      ++twirling;
      EXPECT_EQ(order.find('P', order.find('h')) != std::string::npos, true) << "frame " << frame << ": " << order;
      EXPECT_EQ(order.rfind('h'), order.find('h')) << "frame " << frame << ": " << order;
      EXPECT_LT(order.find('h'), order.find('P')) << "frame " << frame << ": " << order;
    }
    EXPECT_GT(twirling, 30) << "the twirls show her";
  }
}

TEST_F(PipeTravel, TheThirdBuildingHoldsItsSignAndThePipeToTheCave) {
  LoadArea(0, 8);
  ASSERT_EQ(fieldState.mapObjects.size(), 5u);
  const MapObject door = fieldState.mapObjects[4];
  AddThirdBuildingObjects();
  ASSERT_EQ(fieldState.mapObjects.size(), 7u);
  EXPECT_EQ(fieldState.mapObjects[5].kind, kSignboard);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[5].x, door.x - 120);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[5].y, 369);
  EXPECT_EQ(fieldState.mapObjects[6].kind, kPipe);
  EXPECT_EQ(fieldState.mapObjects[6].id, 0);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[6].x, door.x - 260);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[6].y, 450);
  EXPECT_TRUE(IsMapCellSolid(static_cast<float>(door.x - 260), 360));
  // Added once only.
  AddThirdBuildingObjects();
  EXPECT_EQ(fieldState.mapObjects.size(), 7u);
  EXPECT_TRUE(FindPipeDestination(1, 1, 1).thirdBuilding);
}

}  // namespace
