// Mounting and dismounting partner 3 swaps the heroine's standing, walk and jump
// pictures and nothing else.
#include <gtest/gtest.h>

#include "core/field_state.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

// Each test starts on foot with the dash set (heroineActions[3]) and hit set (heroinePoses[1])
// replaced by fresh 8x8 images, so a swap that touched them would show.
class RidingTest : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    KitSetTransparentColor(0, 123, 140);
    // On foot, with a dash and a hit set that riding must leave alone.
    SetRidingSprites(0);
    spriteBank.heroineActions[3] = {KitMakeImage(8, 8), KitMakeImage(8, 8)};
    spriteBank.heroinePoses[1] = {KitMakeImage(8, 8)};
    playerState.heroY = 300;
  }
  // These three sets are the ones riding swaps.
  PictureList& Standing() { return spriteBank.heroinePoses[0]; }
  PictureList& Walk() { return spriteBank.heroineActions[4]; }
  PictureList& Jump() { return spriteBank.heroinePoses[3]; }

  // KitGetImageSize returns 0 for a live handle; an empty list counts as loaded.
  static bool Loaded(const PictureList& list) {
    for (int picture : list) {
      int w = 0, h = 0;
      if (KitGetImageSize(picture, &w, &h) != 0) return false;
    }
    return true;
  }
  // Every handle must fail the size query; an empty list also passes.
  static bool AllFreed(const PictureList& list) {
    for (int picture : list) {
      int w = 0, h = 0;
      if (KitGetImageSize(picture, &w, &h) == 0) return false;
    }
    return true;
  }
};

TEST_F(RidingTest, MountingSwapsTheThreeSetsAndLiftsHerThreePixels) {
  PictureList footStanding = Standing(), footWalk = Walk(), footJump = Jump();
  PictureList dash = spriteBank.heroineActions[3], hit = spriteBank.heroinePoses[1];
  // Set so the test can see mounting clear it.
  fieldState.running = 1;

  SetRidingSprites(1);
  EXPECT_EQ(fieldState.riding, 1);
  EXPECT_EQ(fieldState.running, 0);
  // Mounting lifts her 3 pixels: 300 to 297.
  EXPECT_DOUBLE_EQ(playerState.heroY, 297);
  EXPECT_EQ(Standing().size(), 1u);
  EXPECT_EQ(Walk().size(), 8u);
  EXPECT_EQ(Jump().size(), 2u);
  EXPECT_TRUE(Loaded(Standing()) && Loaded(Walk()) && Loaded(Jump()));
  EXPECT_TRUE(AllFreed(footStanding) && AllFreed(footWalk) && AllFreed(footJump));
  EXPECT_EQ(spriteBank.heroineActions[3], dash) << "the dash set stays";
  EXPECT_EQ(spriteBank.heroinePoses[1], hit) << "the hit set stays";
  EXPECT_TRUE(Loaded(dash));
  // Every picture is a handle of its own, repeats included.
  EXPECT_NE(Jump()[0], Jump()[1]);

  PictureList rideStanding = Standing();
  SetRidingSprites(0);
  EXPECT_EQ(fieldState.riding, 0);
  EXPECT_DOUBLE_EQ(playerState.heroY, 297) << "dismounting leaves her where she is";
  // On foot: 17 standing, 8 walk, 2 jump pictures.
  EXPECT_EQ(Standing().size(), 17u);
  EXPECT_EQ(Walk().size(), 8u);
  EXPECT_EQ(Jump().size(), 2u);
  EXPECT_TRUE(Loaded(Standing()) && Loaded(Walk()) && Loaded(Jump()));
  EXPECT_TRUE(AllFreed(rideStanding));
}

TEST_F(RidingTest, RepeatedSwitchesKeepTheSetSizes) {
  for (int round = 0; round < 2; ++round) {
    SetRidingSprites(1);
    SetRidingSprites(1);  // mounting twice reloads, it does not add
    // Riding sets hold 1 + 8 + 2 = 11 pictures, even after a second mount.
    EXPECT_EQ(Standing().size() + Walk().size() + Jump().size(), 11u);
    SetRidingSprites(0);
    // On foot 17 + 8 + 2 = 27.
    EXPECT_EQ(Standing().size() + Walk().size() + Jump().size(), 27u);
  }
  // Each mount lifts her 3 pixels and dismounting never lowers her: two rounds of two mounts make
  // four lifts, 300 to 288.
  EXPECT_DOUBLE_EQ(playerState.heroY, 300 - 3 * 4);
}

TEST_F(RidingTest, AnAreaLoadPutsHerOnFootInHerOwnPictures) {
  SetRidingSprites(1);
  // Loading an area clears riding and brings back the 17 standing pictures.
  LoadStageData(0);
  EXPECT_EQ(fieldState.riding, 0);
  EXPECT_EQ(Standing().size(), 17u);
  EXPECT_TRUE(Loaded(Standing()) && Loaded(Walk()) && Loaded(Jump()));
}

}  // namespace
