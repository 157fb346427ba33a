/*
 * Tests the walking partner: the hero's position trail and its replay, how walking and hovering
 * partners follow the hero, the sleeve bar search and grapple, the partner switch window, the
 * partner texts and the cheer picture. Each test of the first fixture starts on ground built by
 * BuildGround, a 3000 x 600 collision grid whose rows 400 to 600 are solid, so a walker placed at
 * kStandY stands on it. Tests that need pad input call Start, which rebuilds that ground after the
 * headless start. The hills test runs the real field loop over a loaded stage area and watches the
 * grapple through a game entry hook.
 */
#include "field/walking_partner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_config.h"
#include "core/game_records.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "drawing_test_support.h"

namespace {

constexpr double kStandY = 370;  // a partner picture of 80 x 240 stands here on the ground at 400

class WalkingPartner : public mirte_test::HeadlessTest {
 protected:
  WalkingPartner() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    BuildGround();
  }
  // Restarts with a script and builds the ground afresh.
  void Start(const std::string& script) {
    // Records are reset before the headless start, and BuildGround runs after it, so each case
    // starts from the same ground, config and pictures.
    ResetGameRecords();
    HeadlessTest::Start({.padScript = script});
    BuildGround();
  }
  void BuildGround() {
    gameConfig = kDefaultGameConfig;
    AllocateCollisionGrid(3000, 600);
    FillMapBox(1500, 500, 1500, 100, 1);
    // Every partner kind gets one 80 x 240 picture, so any partnerIndex a test picks can be drawn
    // and measured.
    for (int kind = 0; kind < kPartnerKinds; ++kind) spriteBank.partnerLists[kind][0] = {KitMakeImage(80, 240)};
    fieldState.gravity = 1.5f;
    // The bob grows partnerVy by this step on each update; the hovering test reads 60.05 and then
    // 60.1 from it.
    fieldState.partnerBobStep = 0.05;
  }

  static void PlacePartner(int kind, double x, double y) {
    playerState.partnerIndex = kind;
    fieldState.partnerX = x;
    fieldState.partnerY = y;
    // Clearing partnerAirborne puts her on the ground, so a walker does not start the update in a
    // fall.
    fieldState.partnerAirborne = 0;
  }

  // A sleeve bar 36 pixels square around (x, y); the grapple tests expect the hero to land at y -
  // 18 - 47, on its top.
  static MapObject Bar(double x, double y) {
    MapObject bar;
    bar.kind = kSleeveBar;
    bar.x = x;
    bar.y = y;
    bar.halfWidth = 18;
    bar.halfHeight = 18;
    bar.pictures = {KitMakeImage(72, 72)};
    return bar;
  }
};

TEST_F(WalkingPartner, ReplaysTheEntryTwentyOneBeforeTheNewest) {
  // The replay index runs from 1 to 100, 21 behind the given one: 22 gives 1, 50 gives 29, 0 gives
  // 79, and 21 gives 100, not 0.
  const int cases[][2] = {{0, 79}, {1, 80}, {21, 100}, {22, 1}, {50, 29}, {99, 78}};
  for (const auto& c : cases) EXPECT_EQ(TrailReplayEntry(c[0]), c[1]) << c[0];
}

TEST_F(WalkingPartner, TheTrailWrapsAfterEntry100) {
  // A hundred records fill rows 0 (x) and 1 (y) and bring trailIndex back to 0, so the next record
  // overwrites entry 0.
  for (int i = 1; i <= 100; ++i) RecordHeroTrail(i, 1000 + i);
  EXPECT_EQ(fieldState.trailIndex, 0);
  EXPECT_EQ(fieldState.heroTrail[0][99], 100);
  RecordHeroTrail(7, 8);
  EXPECT_EQ(fieldState.trailIndex, 1);
  EXPECT_EQ(fieldState.heroTrail[0][0], 7);
  EXPECT_EQ(fieldState.heroTrail[1][0], 8);
  ClearHeroTrail();
  EXPECT_EQ(fieldState.trailIndex, 0);
  EXPECT_EQ(fieldState.heroTrail[0][99], 0);
}

TEST_F(WalkingPartner, AWalkerWaitsTwentyTwoFramesThenFollowsHerPath) {
  for (int kind : {4, 2}) {
    SCOPED_TRACE(kind);
    ClearHeroTrail();
    PlacePartner(kind, 100, kStandY);
    playerState.heroY = kStandY;
    // The hero starts 81 pixels ahead of the partner, just past the 80 that counts as close, and
    // gains 4 pixels a frame.
    auto heroAt = [](int frame) { return 181.0 + 4 * frame; };
    for (int frame = 0; frame < 60; ++frame) {
      playerState.heroX = heroAt(frame);
      UpdateFieldPartner();
      if (frame < 22) {
        EXPECT_EQ(fieldState.partnerX, 100) << frame;
      } else {
        // From frame 22 on she is where the hero was 22 frames before: at frame 22 that is
        // heroAt(0) = 181.
        EXPECT_EQ(fieldState.partnerX, heroAt(frame - 22)) << frame;
      }
    }
    // Partner 2 walks 10 pixels above her path.
    EXPECT_EQ(fieldState.partnerY, kind == 2 ? kStandY - 10 : kStandY);
  }
}

TEST_F(WalkingPartner, AWalkerCloseByOnTheGroundClearsTheTrail) {
  PlacePartner(5, 100, kStandY);
  // With a distance of exactly 80, she counts as close, so the trail is emptied rather than
  // replayed.
  playerState.heroX = 180;  // 80: close
  playerState.heroY = kStandY;
  RecordHeroTrail(1, 2);
  RecordHeroTrail(3, 4);
  UpdateFieldPartner();
  EXPECT_EQ(fieldState.trailIndex, 0);
  EXPECT_EQ(fieldState.heroTrail[0][0], 0);
  EXPECT_EQ(fieldState.partnerX, 100);  // it stands and only falls
  EXPECT_EQ(fieldState.partnerY, kStandY);
}

TEST_F(WalkingPartner, AWalkerLeftFarBehindCatchesUpAtOnce) {
  PlacePartner(4, 100, kStandY);
  playerState.heroX = 1000;
  playerState.heroY = kStandY - 50;
  UpdateFieldPartner();
  // 900 pixels away she is moved straight to the hero, her y included, with no trail replay.
  EXPECT_EQ(fieldState.partnerX, 1000);
  EXPECT_EQ(fieldState.partnerY, kStandY - 50);
}

TEST_F(WalkingPartner, AHoveringPartnerStaysOnTheLeashAndBobs) {
  PlacePartner(0, 0, 0);
  fieldState.partnerVy = 0;
  playerState.heroX = 200;
  playerState.heroY = 100;
  UpdateFieldPartner();
  // She is held 80 across and 40 up from the hero on her own side, giving (120, 60). The bob speed
  // of 0.05 is then added to y.
  EXPECT_EQ(fieldState.partnerX, 120);
  EXPECT_NEAR(fieldState.partnerY, 60.05, 1e-9);

  playerState.heroX = -200;
  playerState.heroY = -100;
  UpdateFieldPartner();
  // On the other side she lands 80 and 40 the other way. The bob speed has now grown to 0.1.
  EXPECT_EQ(fieldState.partnerX, -120);
  EXPECT_NEAR(fieldState.partnerY, -60 + 0.1, 1e-9);

  // The bob turns back once its speed passes 1.
  fieldState.partnerVy = 1.0;
  UpdateFieldPartner();
  // This update still adds +0.05, making 1.05; only then does the step flip to -0.05.
  EXPECT_NEAR(fieldState.partnerVy, 1.05, 1e-9);
  EXPECT_EQ(fieldState.partnerBobStep, -0.05);

  // While the doll flies, the ability moves it, not the leash.
  PlacePartner(1, 900, 900);
  fieldState.partnerAbilityState = 1;
  UpdateFieldPartner();
  EXPECT_EQ(fieldState.partnerX, 900);
  EXPECT_EQ(fieldState.partnerY, 900);
}

TEST_F(WalkingPartner, TheNearestSleeveBarWithinReachIsMarked) {
  playerState.heroX = 1000;
  playerState.heroY = 300;
  MapObject block;
  block.kind = kEmptyBlock;
  block.x = 1010;
  block.y = 300;
  struct Case {
    const char* name;
    std::vector<MapObject> objects;
    int found;
  };
  // Distance runs between centres and 250 still counts: the bar 251 straight below is missed. On a
  // tie the earlier list index is kept, and a non-bar object is never chosen.
  const Case cases[] = {
      {"none", {block}, -1},
      {"exactly 250 away", {block, Bar(1250, 300)}, 1},
      {"251 away", {Bar(1000, 551)}, -1},
      {"the nearer of two", {Bar(1200, 300), Bar(1000, 200)}, 1},
      {"equal distances: the first", {Bar(1100, 300), Bar(900, 300)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fieldState.mapObjects = c.objects;
    EXPECT_EQ(FindNearestSleeveBar(), c.found);
  }
}

TEST_F(WalkingPartner, TheSleevePullsHerOntoTheBar) {
  fieldState.mapObjects = {Bar(700, 200)};
  playerState.heroX = 600;
  playerState.heroY = kStandY;
  playerState.heroVx = 3;
  // With the bar 100 to the right and in reach, the pull runs 40 frames. It ends with her standing
  // on the bar's top, her x speed zeroed.
  RunSleeveGrapple(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(playerState.heroX, 700);
  EXPECT_EQ(playerState.heroY, 200 - 18 - 47);
  EXPECT_EQ(playerState.heroVx, 0);
  EXPECT_EQ(kit::FrameCount(), 40);
}

TEST_F(WalkingPartner, AWallBeforeTheBarStopsTheSleeve) {
  fieldState.mapObjects = {Bar(700, 200)};
  // A solid column at x 650 to 660 stands between her at 600 and the bar at 700.
  FillMapBox(655, 200, 5, 200, 1);
  playerState.heroX = 600;
  playerState.heroY = kStandY;
  RunSleeveGrapple(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(playerState.heroX, 600);
  EXPECT_EQ(playerState.heroY, kStandY);
  // The sleeve stops short: she stays put and the grapple ends well before the 40 frames of a full
  // pull.
  EXPECT_LT(kit::FrameCount(), 20);
}

TEST_F(WalkingPartner, TheBarsOwnCellsDoNotStopTheSleeve) {
  fieldState.mapObjects = {Bar(700, 200)};
  // The bar's own box is solid, yet the pull still reaches it, so cells inside the bar's box do
  // not count as a wall.
  FillMapBox(700, 200, 18, 18, 1);  // the bar is solid in the grid
  playerState.heroX = 600;
  playerState.heroY = kStandY;
  RunSleeveGrapple(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(playerState.heroX, 700);
}

struct WindowCase {
  const char* name;
  int partyOf;
  const char* script;
  int partner;   // afterwards
  // A value of -1 leaves the frame count unchecked.
  int frames;    // flips: the window's, then 40 of the swap
};

TEST_F(WalkingPartner, ThePartnerWindowSwapsThePartnerUnderTheCursor) {
  const WindowCase cases[] = {
      {"down and A", 3, "1 L\n1 L+down\n1 L\n1 L+A\n40 -\n", 1, 3 + 40},
      {"up wraps to the last", 3, "1 L\n1 L+up\n1 L+A\n40 -\n", 2, 2 + 40},
      {"releasing L on the start", 3, "1 L\n1 L+down\n41 -\n", 1, 2 + 40},
      {"a party of one stays", 1, "1 L\n1 L+down\n1 L+up\n1 L+A\n", 0, 3},
      {"closing the window swaps too", 3, "1 L\n1 L+down\n", 1, -1},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.script);
    playerState.partnerCount = c.partyOf;
    PlacePartner(0, 400, 300);
    playerState.heroX = 450;
    playerState.heroY = kStandY;
    RunPartnerSwitchWindow();
    EXPECT_EQ(playerState.partnerIndex, c.partner);
    if (c.frames >= 0) {
      EXPECT_EQ(kit::FrameCount(), c.frames);
    }
  }
}

TEST_F(WalkingPartner, PartnerTextsByKind) {
  EXPECT_STREQ(PartnerName(5), "ゆうか");
  EXPECT_STREQ(PartnerLine(2, 1), "波長を操り、サポートをメインに行う。");
  // A kind past the table or a line past a kind's texts gives an empty string.
  EXPECT_STREQ(PartnerName(6), "");
  EXPECT_STREQ(PartnerLine(0, 2), "");
}

}  // namespace

namespace {

using drawing_test::kBlue;
using drawing_test::kGreen;
using drawing_test::kRed;
using drawing_test::Shows;
using drawing_test::Solid;

// Iku's sleeve in the hills of the stand-in game (stage 0 area 2), whose sleeve bar
// hangs over a dip: she stands under it, C held throws the sleeve, and A, pressed in the
// pull and held on, is a press the field takes when the pull is over: she jumps off the
// bar she has landed on, as off the ground after a swing.
class SleeveInTheHills : public mirte_test::HeadlessTest {};

TEST_F(SleeveInTheHills, APressedInThePullJumpsHerOffTheBar) {
  // Frame 40 of the run, counted from the start.
  constexpr int kThrowAt = 40;  // C held from here for 6 frames
  int grappleEnd = -1, grappleFrames = 0, aFrom = -1;
  double landedY = 0, lowestVy = 0, highestY = 1e9;
  int framesAfter = 0;
  ResetGameRecords();
  Start({.frameLimit = 400, .padProvider = [&](int frame) {
           int pad = frame >= kThrowAt && frame < kThrowAt + 6 ? gameConfig.padC : 0;
           // A from the 26th frame after C (the pull is the throw's 20 frames later), held
           // for 30 frames.
           if (frame >= kThrowAt + 26 && frame < kThrowAt + 56) {
             if (aFrom < 0) aFrom = frame;
             pad |= gameConfig.padA;
           }
           return pad;
         }});
  // The hook fires when a grapple finishes, giving its length and recording the flip count and her
  // y at that moment.
  mirte_test::GameEntries().sleeveGrapple = [&](int frames) {
    grappleFrames = frames;
    grappleEnd = KitGetFlipCount();
    landedY = playerState.heroY;
  };
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  fieldState.stage = 0;
  fieldState.area = 2;
  fieldState.storyProgress = kStoryShanghaiJoined;
  playerState.partnerCount = 1;
  playerState.partnerIndex = kPartnerIku;
  LoadStageData(0);
  LoadAllGraphics();
  fieldState.fieldEnemies.clear();
  fieldState.fieldEnemyCount = 0;
  const MapObject* bar = nullptr;
  // If the area holds several bars, the last one in the list is the one measured.
  for (const MapObject& object : fieldState.mapObjects) {
    if (object.kind == kSleeveBar) bar = &object;
  }
  ASSERT_NE(bar, nullptr);
  const double barX = bar->x, barY = bar->y, barTop = bar->y - bar->halfHeight;
  playerState.heroX = barX - 40;
  playerState.heroY = barY + 100;
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    KitFlip();
    // For 20 frames after the grapple, keep her fastest upward speed and her highest point.
    if (grappleEnd >= 0 && framesAfter < 20) {
      ++framesAfter;
      lowestVy = std::min(lowestVy, playerState.heroVy);
      highestY = std::min(highestY, playerState.heroY);
    }
  }
  // The hook captures this test's locals by reference, so it is cleared before they go out of
  // scope.
  mirte_test::ClearGameEntryWatch();
  ASSERT_EQ(grappleFrames, 40) << "the sleeve did not reach the bar";
  // A was first pressed in the pull (its last 20 frames) and held past it.
  EXPECT_GT(aFrom, grappleEnd - 20);
  EXPECT_LE(aFrom, grappleEnd);
  EXPECT_DOUBLE_EQ(landedY, barTop - 47) << "she did not land on the bar";
  EXPECT_LT(lowestVy, -8) << "no jump";  // a jump starts at -12
  EXPECT_LT(highestY, landedY - 20) << "she did not leave the bar upwards";
}

class PartnerCheer : public drawing_test::DrawingTest {};

TEST_F(PartnerCheer, TheCheerPictureByPartnerAndFrame) {
  fieldState.partnerX = 100;
  fieldState.partnerY = 200;
  // Partner 0 is drawn at the hero's y minus 14, which is 300; every other partner is drawn at
  // partnerY, which is 200.
  playerState.heroY = 314;  // partner 0 cheers 14 above her
  struct Case {
    int partner;
    int frame;
    int x, y;
    drawing_test::Rgb colour;
  };
  // Each partner steps through its three pictures at its own pace: frame 5 is still green for
  // partner 0 but already blue for partner 3.
  const Case cases[] = {
      {0, 0, 100, 300, kRed},   {0, 5, 100, 300, kGreen}, {0, 100, 100, 300, kBlue},  // stops on the last
      {1, 4, 100, 200, kGreen}, {2, 3, 100, 200, kGreen}, {3, 5, 100, 200, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.partner << " at " << c.frame);
    playerState.partnerIndex = c.partner;
    spriteBank.partnerVictory[c.partner] = {Solid(40, 40, kRed), Solid(40, 40, kGreen), Solid(40, 40, kBlue)};
    KitClearScreen();
    DrawPartnerCheer(c.frame, 0);
    EXPECT_TRUE(Shows(c.x, c.y, c.colour));
  }
  // Partner 4 with a single picture draws nothing at her place.
  playerState.partnerIndex = 4;
  spriteBank.partnerVictory[4] = {Solid(40, 40, kRed)};
  KitClearScreen();
  DrawPartnerCheer(0, 0);
  EXPECT_TRUE(drawing_test::Blank(100, 200));
}

}  // namespace
