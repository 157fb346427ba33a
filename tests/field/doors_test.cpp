// Doors: the town's buildings in and out, the linked doors of stage 3 and the paper wall.
#include <gtest/gtest.h>

#include <vector>

#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/stage_pictures.h"
#include "field/collision_grid.h"
#include "field/doors.h"
#include "field/field_drawing.h"
#include "field/stage_map.h"
#include "field/stage_data.h"
#include "field/test_town.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// LinkedDoorDestination answers through its two out-parameters. Door 2 of area 6 and door 1 of
// area 12 lead to each other. Door 4 of area 7, which has no link, comes back as its own area and
// door.
TEST(LinkedDoors, LeadBetweenStageThreeAreasSixAndTwelve) {
  int area = 0, door = 0;
  LinkedDoorDestination(3, 6, 2, area, door);
  EXPECT_EQ(area, 12);
  EXPECT_EQ(door, 1);
  LinkedDoorDestination(3, 12, 1, area, door);
  EXPECT_EQ(area, 6);
  EXPECT_EQ(door, 2);
  LinkedDoorDestination(3, 7, 4, area, door);
  EXPECT_EQ(area, 7);
  EXPECT_EQ(door, 4);
}

class Doors : public mirte_test::HeadlessTest {
 protected:
  // A copy of the game folder and a limit of 100000 frames give the door animations real pictures
  // and room to play out.
  Doors() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}
  // The area's objects, and a grid with a floor from row 419 down.
  void LoadTown(int storyProgress) { field_test::LoadTestTown(storyProgress); }
};

// She stands 10 pixels right of the shop's door (object 3). The shop is room 2, its view starts at
// scroll 1010, and the keeper stands at 1010 + 320, the screen's middle. The character list holds
// one entry at story point 7 and two from point 8.
TEST_F(Doors, TheShopHasItsKeeperAndFromStoryPointEightASecondCharacter) {
  for (int story : {7, 8}) {
    LoadTown(story);
    playerState.heroX = fieldState.mapObjects[3].x + 10;
    EnterTownBuilding(3);
    EXPECT_EQ(fieldState.room, 2);
    EXPECT_EQ(fieldState.scrollX, 1010);
    EXPECT_EQ(fieldState.fieldNpcs.size(), story < 8 ? 1u : 2u) << story;
    EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].x, 1010 + 320);
  }
}

// She enters from 15 pixels left of door 2 and ends on the door itself. She leaves from 100 pixels
// right of it and is put back on door.x, with the scroll centring the door (door.x - 320). The one
// town character returns at (1000, 343) with a picture list of six.
TEST_F(Doors, LeavingPutsTheHeroineOnTheDoorAndBringsBackTheTownCharacter) {
  LoadTown(5);
  const MapObject door = fieldState.mapObjects[2];
  playerState.heroX = door.x - 15;
  EnterTownBuilding(2);
  EXPECT_EQ(fieldState.room, 1);
  EXPECT_EQ(fieldState.scrollX, 160);
  EXPECT_DOUBLE_EQ(playerState.heroX, door.x);  // she walked onto the door
  playerState.heroX = door.x + 100;
  LeaveTownBuilding(2);
  EXPECT_EQ(fieldState.room, 0);
  EXPECT_DOUBLE_EQ(playerState.heroX, door.x);
  EXPECT_EQ(fieldState.scrollX, static_cast<int>(door.x - 320));
  ASSERT_EQ(fieldState.fieldNpcs.size(), 1u);
  EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].x, 1000);
  EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].y, 343);
  ASSERT_EQ(spriteBank.npcPictures.size(), 1u);
  EXPECT_EQ(spriteBank.npcPictures[0].size(), 6u);
}

TEST_F(Doors, AClosingWindowCutsTheDoorAnimationsShort) {
  LoadTown(10);
  for (int door : {2, 3, 4}) {
    SCOPED_TRACE(door);
    playerState.heroX = fieldState.mapObjects[door].x - 15;
    // The close is requested before each door, so enter and leave together may take at most two
    // frames and must still end back in the town (room 0).
    kit::RequestClose();
    const int before = kit::FrameCount();
    EnterTownBuilding(door);
    LeaveTownBuilding(door);
    EXPECT_LE(kit::FrameCount() - before, 2);
    EXPECT_EQ(fieldState.room, 0);
  }
}

// Inside room 3 the object list grows to 7. The cell at door.x - 260 is solid at y 360 there.
// Leaving drops the list back to 5 and clears that column through y 418, while y 419, the fixture
// grid's floor, stays solid.
TEST_F(Doors, LeavingTheThirdBuildingTakesItsPipeAwayAboveTheFloorOnly) {
  LoadTown(10);
  const MapObject door = fieldState.mapObjects[4];
  playerState.heroX = door.x;
  EnterTownBuilding(4);
  EXPECT_EQ(fieldState.room, 3);
  EXPECT_EQ(fieldState.scrollX, static_cast<int>(door.x - 320));
  ASSERT_EQ(fieldState.mapObjects.size(), 7u);
  const int pipeX = static_cast<int>(door.x - 260);
  EXPECT_EQ(IsMapCellSolid(pipeX, 360), 1);
  LeaveTownBuilding(4);
  EXPECT_EQ(fieldState.mapObjects.size(), 5u);
  EXPECT_EQ(IsMapCellSolid(pipeX, 360), 0);
  EXPECT_EQ(IsMapCellSolid(pipeX, 418), 0);
  EXPECT_EQ(IsMapCellSolid(pipeX, 419), 1);
}

TEST_F(Doors, TheLinkedDoorClosesOverTheFieldEnemiesButOpensWithout) {
  // Stage 3 area 12: the door opens (24 frames, no enemies drawn), she walks to it (20),
  // and it closes behind her (24 frames, the area's enemies drawn under the door).
  std::vector<bool> enemiesDrawn;  // by frame of the sequence
  // The watch runs once a frame and records whether the enemy layer counter moved since the frame
  // before, that is, whether enemies were drawn then.
  int32_t counter = fieldLayerCounters.enemy;
  Start({.frameLimit = 100000, .watch = [&](int) {
           enemiesDrawn.push_back(fieldLayerCounters.enemy != counter);
           counter = fieldLayerCounters.enemy;
         }});
  fieldState.stage = 3;
  fieldState.area = 12;
  LoadStageData(0);
  LoadStageMap();
  int door = -1;
  for (size_t i = 0; i < fieldState.mapObjects.size() && door < 0; ++i)
    if (fieldState.mapObjects[i].kind == kDoor) door = static_cast<int>(i);
  ASSERT_GE(door, 0);
  playerState.heroX = fieldState.mapObjects[door].x;
  // Eleven rows below the door's centre she stands at the door, where the linked door can be
  // taken.
  playerState.heroY = fieldState.mapObjects[door].y + 11;
  // Clearing the record just before the door makes index 0 the sequence's first frame. Frames 24
  // to 43, her walk, are left unchecked.
  enemiesDrawn.clear();
  counter = fieldLayerCounters.enemy;
  TakeLinkedDoor(door);
  ASSERT_GE(enemiesDrawn.size(), 68u);
  for (int frame = 0; frame < 24; ++frame) EXPECT_FALSE(enemiesDrawn[frame]) << "opening, frame " << frame;
  for (int frame = 44; frame < 68; ++frame) EXPECT_TRUE(enemiesDrawn[frame]) << "closing, frame " << frame;
  EXPECT_EQ(fieldState.area, 6);
}

TEST_F(Doors, APaperWallBurnsOnlyForTheRidingHeroineFacingIt) {
  fieldState.stage = 3;
  fieldState.area = 6;
  LoadStageData(0);
  int wall = -1;
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) {
    if (fieldState.mapObjects[i].kind == kPaperWall) wall = static_cast<int>(i);
  }
  ASSERT_GE(wall, 0);
  // The wall's pictures are loaded so its size is known. KitGetImageSize returns 0 when it finds
  // the picture.
  LoadMapObjectPictures(fieldState.mapObjects[wall], wall);
  const MapObject paper = fieldState.mapObjects[wall];
  int w = 0, h = 0;
  ASSERT_EQ(KitGetImageSize(paper.pictures[0], &w, &h), 0);
  const size_t before = fieldState.mapObjects.size();

  // Facing away, or on foot, nothing burns.
  playerState.heroX = paper.x - 35;  // facing right, the fire point is the wall's centre
  playerState.heroY = paper.y + 20;
  fieldState.facing = 1;
  fieldState.riding = 1;
  // Facing 1 while riding, and facing 0 on foot, both leave the wall's flag at 0. Only facing 0
  // while riding sets it.
  CheckPaperWallBurn();
  EXPECT_EQ(fieldState.objectFlags[paper.id], 0);
  fieldState.facing = 0;
  fieldState.riding = 0;
  CheckPaperWallBurn();
  EXPECT_EQ(fieldState.objectFlags[paper.id], 0);

  fieldState.riding = 1;
  CheckPaperWallBurn();
  EXPECT_EQ(fieldState.objectFlags[paper.id], 1);
  // The wall is gone; with id 22 the door behind it stands at the end of the list.
  ASSERT_EQ(fieldState.mapObjects.size(), before);
  EXPECT_NE(fieldState.mapObjects[wall].kind, kPaperWall);
  const MapObject& door = fieldState.mapObjects.back();
  EXPECT_EQ(door.kind, kDoor);
  EXPECT_DOUBLE_EQ(door.x, 700);
  EXPECT_DOUBLE_EQ(door.y, 108);
  EXPECT_EQ(door.halfWidth, 53);
  EXPECT_EQ(door.halfHeight, 58);
}

}  // namespace
