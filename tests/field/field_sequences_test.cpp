// Signboards, the flat form and the deep water.
#include <gtest/gtest.h>

#include <cstring>

#include "field/field_input.h"
#include "field/signboards_flat_water.h"
#include "field_test_area.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;
using mirte_test::RunFrames;

// Checks the signboard lookup, the reach test that lets a nearby sign or character take the A
// press, the flat form's entry and exit, and the deep-water test with its sinking sequence. Most
// tests call Start with a pad script, place objects or characters after it and run RunFieldFrame
// or ReadFieldInput. Others call EnterFlatMode or SinkInWater directly and read kit::FrameCount to
// see how many frames those sequences took. The heroine stands at x 500 on the FieldArea ground,
// so reach distances are measured from there.
class FieldSequences : public FieldArea {};

// The lookup takes a stage and an area and fills both line pointers; false means that place has no
// sign.
TEST_F(FieldSequences, SignboardTextsByPlace) {
  const char* line1 = nullptr;
  const char* line2 = nullptr;
  ASSERT_TRUE(SignboardText(3, 14, line1, line2));
  EXPECT_STREQ(line1, "この先　ひみつのラボ　");
  EXPECT_STREQ(line2, "　");
  ASSERT_TRUE(SignboardText(0, 8, line1, line2));
  EXPECT_STREQ(line2, "入るなよ？絶対、絶対入るなよ？　");
  EXPECT_FALSE(SignboardText(0, 1, line1, line2));
  EXPECT_FALSE(SignboardText(4, 5, line1, line2));
}

TEST_F(FieldSequences, ASignInReachTakesTheAPressAndStaysUntilAFreshPress) {
  // A on the ground at the sign, held 5 frames, let go, then pressed again.
  Start("1 -\n5 A\n10 -\n1 A\n30 -\n");
  fieldState.stage = 0;
  fieldState.area = 8;
  MapObject sign;
  sign.kind = kSignboard;
  sign.x = 510;
  // The sign sits 20 pixels above her foot line, close enough to be read from where she stands.
  sign.y = kStandingY - 20;
  fieldState.mapObjects.push_back(sign);
  // Only two field frames are asked for, yet the frame count reaches 17, so the sign held the
  // display through the held and released frames inside them.
  RunFrames(2, [] { RunFieldFrame(); });
  // The sign read until the fresh press on frame 17, and the heroine did not jump.
  EXPECT_EQ(kit::FrameCount(), 17);
  EXPECT_DOUBLE_EQ(playerState.heroY, kStandingY);
  EXPECT_EQ(fieldState.airborne, 0);
}

// The reach is 39 pixels, so a character 20 to either side or 38 away takes the press, while one
// 40 away leaves it to the jump.
TEST_F(FieldSequences, ACharacterInReachTakesTheAPressInsteadOfAJump) {
  struct {
    double npcX;
    bool jumps;
  } cases[] = {{520, false}, {480, false}, {538, false}, {540, true}};
  for (auto& c : cases) {
    Start("1 -\n1 A\n");
    fieldState.stage = 2;
    fieldState.area = 1;
    FieldNpc npc;
    npc.x = c.npcX;
    npc.y = kStandingY;
    fieldState.fieldNpcs.push_back(npc);
    spriteBank.npcPictures = {{KitMakeImage(200, 400)}};  // in reach within 200 / 8 + 14 = 39
    // She starts facing the other way from the one expected afterwards, so the turn can be seen.
    fieldState.facing = c.npcX < 500 ? 0 : 1;
    // The first frame is idle and the second is the A press.
    RunFrames(2, [] { ReadFieldInput(); });
    // A jump starts at 12 up (13 with A held); a held A alone takes 1 a frame.
    EXPECT_EQ(playerState.heroVy < -10, c.jumps) << c.npcX;
    if (!c.jumps) {
      EXPECT_EQ(fieldState.facing, c.npcX < 500 ? 1 : 0) << "she turns to it";
    }
  }
}

// EnterFlatMode spends all 25 held frames, sets the turn counter to 5 and clears the run.
TEST_F(FieldSequences, HoldingRThrough25FramesFlattensHer) {
  Start("25 R\n5 -\n");
  EnterFlatMode();
  EXPECT_EQ(playerState.flatModeActive, 1);
  EXPECT_EQ(fieldState.turnCounter, 5);
  EXPECT_EQ(fieldState.running, 0);
  EXPECT_EQ(kit::FrameCount(), 25);
}

// Letting go on the 25th frame leaves the form off and keeps the run that was set before.
TEST_F(FieldSequences, LettingGoOfROnTheLastFrameCancels) {
  Start("24 R\n5 -\n");
  fieldState.running = 1;
  EnterFlatMode();
  EXPECT_EQ(playerState.flatModeActive, 0);
  EXPECT_EQ(fieldState.turnCounter, 0);
  EXPECT_EQ(fieldState.running, 1);
}

TEST_F(FieldSequences, TheWindowClosingMidwayStillFlattens) {
  Start("10 R\n");
  // The frame limit closes the window after 10 frames, well short of the 25 the form needs.
  HeadlessTest::Start({.padScript = "10 R\n", .frameLimit = 10});
  gameConfig = kDefaultGameConfig;
  EnterFlatMode();
  EXPECT_EQ(playerState.flatModeActive, 1);
}

// Thirty-one frames of R change nothing while the form is locked. Once it is unlocked, the press
// on the second frame starts it.
TEST_F(FieldSequences, RPressedInTheFieldStartsTheFormOnlyOnceUnlocked) {
  Start("1 -\n30 R\n");
  RunFrames(31, [] { ReadFieldInput(); });
  EXPECT_EQ(playerState.flatModeActive, 0);
  Start("1 -\n30 R\n");
  playerState.flatModeUnlocked = 1;
  RunFrames(2, [] { ReadFieldInput(); });
  EXPECT_EQ(playerState.flatModeActive, 1);
}

TEST_F(FieldSequences, LettingGoOfRStandsHerUpOnlyUnderAnOpenSky) {
  Start("5 -\n");
  playerState.flatModeActive = 1;
  // A low ceiling 40 pixels above her centre keeps her flat.
  for (int x = 480; x < 520; ++x) SetMapCell(x, static_cast<int>(kStandingY) - 40, 1);
  RunFrames(1, [] { ReadFieldInput(); });
  EXPECT_EQ(playerState.flatModeActive, 1);
  // The ceiling spans x 480 to 519, so at x 700 the sky is open.
  playerState.heroX = 700;
  RunFrames(1, [] { ReadFieldInput(); });
  EXPECT_EQ(playerState.flatModeActive, 0);
}

// The rows in each pair sit one step on either side of an edge, so a bound moved by a pixel, or
// made inclusive, fails one row.
TEST_F(FieldSequences, DeepWaterZonesAreStrict) {
  struct {
    int stage, area;
    double x, y;
    bool deep;
  } cases[] = {
      {4, 5, 807.9, 430, true},  {4, 5, 808, 430, false},  {4, 5, 800, 429, false},
      {4, 9, 964, 431, true},    {4, 9, 965, 431, false},  {4, 9, 1733, 503, true},
      {4, 9, 1732, 503, false},  {4, 9, 1800, 502, false}, {4, 6, 100, 900, false},
      {3, 5, 100, 900, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(InDeepWater(c.stage, c.area, c.x, c.y), c.deep) << c.stage << "-" << c.area << " " << c.x << "," << c.y;
  }
}

TEST_F(FieldSequences, SinkingTakes60FramesAndReturnsHerToTheRespawnPoint) {
  Start("");
  fieldState.stage = 4;
  fieldState.area = 5;
  fieldState.respawnX = 1000;
  fieldState.respawnY = 300;
  playerState.heroX = 807.9;
  playerState.heroY = 440;
  playerState.heroVx = 2;
  // The hp is kept so the test can show that sinking costs none.
  const int hp = playerState.hp;

  SinkInWater();  // the water is down: nothing happens
  EXPECT_EQ(kit::FrameCount(), 0);
  EXPECT_DOUBLE_EQ(playerState.heroX, 807.9);

  fieldState.waterFlag = 1;
  SinkInWater();
  EXPECT_EQ(kit::FrameCount(), 60);
  EXPECT_DOUBLE_EQ(playerState.heroX, 1000);
  EXPECT_DOUBLE_EQ(playerState.heroY, 300);
  EXPECT_DOUBLE_EQ(playerState.heroVx, 0);
  EXPECT_EQ(playerState.hp, hp);
}

}  // namespace
