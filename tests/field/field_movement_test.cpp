// The heroine's movement rules: walking and running speeds, the double tap, the jump,
// gravity and the fall cap, the hammer swing's timing, and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field/field_input.h"
#include "field_test_area.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;
using mirte_test::RunFrames;

// Drives the field's input reading and frame loop with scripted pad input on the FieldArea test
// map, then checks speeds, flags and positions against worked numbers. Each test either calls
// Start with a pad script and runs ReadFieldInput or RunFieldFrame through RunFrames, or sets
// playerState and fieldState fields by hand and calls one routine such as ApplyHeroineGravity or
// FollowCamera. Start resets the records and rebuilds the area, so per-case fields are set after
// it. The state objects are shared, so each case must overwrite whatever an earlier case left in
// them.
class FieldMovement : public FieldArea {};

// One row of the speed table: a pad script, the state set before the frames run, and the
// horizontal speed and running flag expected when the script ends.
struct SpeedCase {
  const char* name;
  const char* script;
  int padBefore;      // held since before the first frame
  double startVx;
  bool airborne;      // in a fall at 5 pixels a frame
  uint8_t flat;
  double expectedVx;
  // The value fieldState.running must hold after the script.
  uint8_t running;
};

// Traced with the first frame spent on the press: "6 right" gains 5 × 0.4 = 2.0, "6 right+B" gains
// 5 × 0.6 = 3.0, and "3 right" in a fall gains 2 × (0.4 + 0.6) = 2.0. Letting go from 1.0 leaves
// 1.0 − 4 × 0.2 = 0.2 after four frames; the fifth goes below 0.1 and snaps to 0. "10 right+B, 1
// B" reaches 9 × 0.6 = 5.4 and then slows to 5.2.
TEST_F(FieldMovement, WalkingAndRunningSpeeds) {
  // The first frame of a direction is its press: it only notes the tap time.
  const SpeedCase cases[] = {
      {"a walk gains 0.4 a frame", "6 right\n", 0, 0, false, 0, 2.0, 0},
      {"a walk is capped at 4", "20 right\n", 0, 0, false, 0, 4.0, 0},
      {"B held runs, 0.6 a frame up to 6", "20 right+B\n", 32, 0, false, 0, 6.0, 1},
      {"B held runs from a standstill too", "6 right+B\n", 32, 0, false, 0, 3.0, 1},
      {"flat, she walks at 2 at most", "20 right+R\n", 0, 0, false, 1, 2.0, 0},
      {"flat, B does not run", "20 right+R+B\n", 32, 0, false, 1, 2.0, 0},
      {"left is the mirror image", "20 left\n", 0, 0, false, 0, -4.0, 0},
      {"right and left together act as right", "20 right+left\n", 0, 0, false, 0, 4.0, 0},
      {"in a fall a walk gains 0.6 more", "3 right\n", 0, 0, true, 0, 2.0, 0},
      {"letting go slows by 0.2 a frame", "4 -\n", 0, 1.0, false, 0, 0.2, 0},
      {"and stops below 0.1", "5 -\n", 0, 1.0, false, 0, 0.0, 0},
      {"letting go of a run stops the run", "10 right+B\n1 B\n", 32, 0, false, 0, 5.2, 0},
  };
  // 1000 frames is more than any script here holds.
  for (const SpeedCase& c : cases) {
    Start(c.script);
    fieldState.pad.prev = c.padBefore;  // B pressed earlier would have swung the hammer
    playerState.heroVx = c.startVx;
    playerState.flatModeActive = c.flat;
    fieldState.airborne = c.airborne;
    if (c.airborne) playerState.heroVy = 5;
    RunFrames(1000, [] { ReadFieldInput(); });
    // Repeated sums of 0.4, 0.6 and 0.2 are not exact in binary floating point, so the speed is
    // compared within a tolerance.
    EXPECT_NEAR(playerState.heroVx, c.expectedVx, 1e-9) << c.name;
    EXPECT_EQ(fieldState.running, c.running) << c.name;
  }
}

// One row of the double-tap table: a script and the running flag expected at its end.
struct TapCase {
  const char* name;
  const char* script;
  uint8_t running;
};

// In the first row the presses land on frames 6 and 23, which are 17 frames or 283 ms apart, so
// she runs. One more idle frame makes the gap exactly 300 ms, and that does not run, so the bound
// is strict.
TEST_F(FieldMovement, ADoubleTapWithin300MillisecondsRuns) {
  // Frames are 1000 / 60 ms apart on the virtual clock: 17 frames are 283 ms, 18 are 300.
  const TapCase cases[] = {
      {"two taps 17 frames apart", "5 -\n1 right\n16 -\n1 right\n", 1},
      {"two taps 18 frames apart", "5 -\n1 right\n17 -\n1 right\n", 0},
      {"two left taps", "5 -\n1 left\n10 -\n1 left\n", 1},
      {"a right tap then a left tap", "5 -\n1 right\n10 -\n1 left\n", 0},
      {"the very first press never runs", "5 -\n1 right\n", 0},
      {"flat, a double tap does not run", "5 R\n1 right+R\n5 R\n1 right+R\n", 0},
  };
  for (const TapCase& c : cases) {
    Start(c.script);
    // The flat case is picked out by its name. Its flag is set after Start, because Start resets
    // the records.
    if (std::string(c.name).find("flat") != std::string::npos) playerState.flatModeActive = 1;
    RunFrames(1000, [] { ReadFieldInput(); });
    EXPECT_EQ(fieldState.running, c.running) << c.name;
  }
}

// The second press comes 6 frames after the first, so she runs. After that press, 29 held frames
// at 0.6 would give 17.4, which the cap holds at 6.
TEST_F(FieldMovement, AHeldDoubleTapRunsAtSix) {
  Start("5 -\n1 right\n5 -\n30 right\n");
  RunFrames(1000, [] { ReadFieldInput(); });
  EXPECT_EQ(fieldState.running, 1);
  EXPECT_DOUBLE_EQ(playerState.heroVx, 6.0);
}

// The heroine's vertical speed after each field frame.
std::vector<double> SpeedsOverFrames(int frames) {
  std::vector<double> speeds;
  RunFrames(frames, [&] {
    RunFieldFrame();
    // The speed is read after the frame, so index i is the speed at the end of frame i + 1.
    speeds.push_back(playerState.heroVy);
  });
  return speeds;
}

// Upward is negative y, so only negative speeds count as rising. A speed of exactly 0 does not
// count.
int RisingFrames(const std::vector<double>& speeds) {
  int rising = 0;
  for (double v : speeds) rising += v < 0;
  return rising;
}

// Index 1 holds the jump's −11.5, and 22 steps of 0.5 bring it to −0.5 at index 23. That makes
// indices 1 through 23 the 23 rising frames.
TEST_F(FieldMovement, HoldingAKeepsTheJumpRisingFor23Frames) {
  Start("1 -\n60 A\n");
  std::vector<double> vy = SpeedsOverFrames(61);
  // After the first frame on the ground she jumps: 11.5 up, then 0.5 less each frame.
  EXPECT_DOUBLE_EQ(vy[1], -11.5);
  EXPECT_DOUBLE_EQ(vy[2], -11.0);
  EXPECT_DOUBLE_EQ(vy[23], -0.5);
  EXPECT_EQ(RisingFrames(vy), 23);
  EXPECT_DOUBLE_EQ(playerState.heroY, kStandingY);  // and back on the ground
}

// Once A is let go, gravity adds 1.5 a frame: −11.5 + 7 × 1.5 = −1.0 at index 8. The next step is
// +0.5, so indices 1 to 8 are the 8 rising frames.
TEST_F(FieldMovement, ATappedJumpRisesFor8Frames) {
  Start("1 -\n1 A\n60 -\n");
  std::vector<double> vy = SpeedsOverFrames(62);
  EXPECT_DOUBLE_EQ(vy[1], -11.5);
  EXPECT_DOUBLE_EQ(vy[2], -10.0);
  EXPECT_DOUBLE_EQ(vy[8], -1.0);
  EXPECT_EQ(RisingFrames(vy), 8);
}

// Starting 300 above the map top, she falls freely: vy[i] = 1.5 × (i + 1), so index 12 is 19.5.
// Index 13 would be 21.0 and is held at 20.
TEST_F(FieldMovement, GravityAdds1Point5AFrameUpToTwenty) {
  playerState.heroY = -300;
  std::vector<double> vy = SpeedsOverFrames(30);
  EXPECT_DOUBLE_EQ(vy[0], 1.5);
  EXPECT_DOUBLE_EQ(vy[1], 3.0);
  EXPECT_DOUBLE_EQ(vy[12], 19.5);
  EXPECT_DOUBLE_EQ(vy[13], 20.0);
  EXPECT_DOUBLE_EQ(vy[20], 20.0);
  EXPECT_EQ(fieldState.falling, 1);
}

// Each row gives a starting speed, the flag before and the flag expected after one call. The row
// at 30 also shows that a speed above the cap comes out at 20 or less.
TEST_F(FieldMovement, FallingFlagFollowsTheVerticalSpeed) {
  struct {
    double vy;
    uint8_t before, after;
  } cases[] = {{-1.5, 1, 0}, {-1.5, 0, 0}, {-3.0, 1, 1}, {0.0, 0, 1}, {30.0, 0, 1}};
  for (auto& c : cases) {
    playerState.heroVy = c.vy;
    fieldState.falling = c.before;
    ApplyHeroineGravity();
    EXPECT_EQ(fieldState.falling, c.after) << c.vy;
    EXPECT_LE(playerState.heroVy, 20.0);
  }
  // During the drop attack gravity is off; the cap still holds.
  playerState.heroAction = kDropAttack;
  playerState.heroVy = 0;
  ApplyHeroineGravity();
  // The comparison is exact because, with gravity skipped, nothing is added to the zero speed.
  EXPECT_EQ(playerState.heroVy, 0.0);
}

// B is pressed on index 2, so the timer reads 1 there and 17 on index 18, then 0 on index 19.
// Right is held from index 3 on, yet the speed stays 0 throughout the swing.
TEST_F(FieldMovement, TheHammerSwingRuns17FramesAndIgnoresThePad) {
  Start("2 -\n1 B\n20 right\n");
  std::vector<int> timers;
  std::vector<double> speeds;
  RunFrames(23, [&] {
    RunFieldFrame();
    timers.push_back(fieldState.actionTimer);
    speeds.push_back(playerState.heroVx);
  });
  std::vector<int> expected = {0, 0};
  for (int t = 1; t <= 17; ++t) expected.push_back(t);
  expected.push_back(0);
  // The 23 recorded timers are cut to the 20 expected, so the frames after the swing ends are not
  // compared.
  timers.resize(expected.size());
  EXPECT_EQ(timers, expected);
  for (int i = 2; i < 19; ++i) EXPECT_EQ(speeds[i], 0.0) << "frame " << i;
  EXPECT_EQ(playerState.heroAction, kNoAction);
  // After the swing the held direction walks again (no fresh press is needed).
  RunFrames(3, [] { RunFieldFrame(); });
  EXPECT_GT(playerState.heroVx, 0.0);
}

TEST_F(FieldMovement, NoSwingInTheAirAndNoThrowWithoutTheUpgradedHammer) {
  // B one frame after the jump still swings (the ground was under her when the
  // frame began); two frames after, she is in the air.
  Start("1 -\n1 D\n1 -\n1 A\n1 A\n1 A+B\n");
  RunFrames(6, [] {
    RunFieldFrame();
    // The check runs after every one of the six frames, so neither the D press nor the late B may
    // start an action at any point.
    EXPECT_EQ(playerState.heroAction, kNoAction);
  });
}

// D is pressed on the second frame, and the timer counts from there: 6 after seven frames with no
// shot yet, then 7 on the eighth, when the shot appears.
TEST_F(FieldMovement, TheThrowReleasesTheHammerOnItsSeventhFrame) {
  Start("1 -\n1 D\n20 -\n");
  playerState.hammerGrade = 1;
  RunFrames(7, [] { RunFieldFrame(); });
  EXPECT_EQ(fieldState.actionTimer, 6);
  EXPECT_EQ(fieldState.shotAlive, 0);
  RunFrames(1, [] { RunFieldFrame(); });
  // Released 20 pixels ahead at 20 a frame; the shot itself has flown one step since.
  EXPECT_EQ(fieldState.shotAlive, 1);
  EXPECT_EQ(fieldState.shotFacing, 0);
  EXPECT_GE(fieldState.shotX, 520);
}

// Here the jump is pressed, A is held three more frames and then let go, and A+down on the seventh
// frame starts the drop attack that superBoots allows.
TEST_F(FieldMovement, TheDropAttackHangsThenPlungesAndEndsOnTheGround) {
  Start("1 -\n1 A\n3 A\n1 -\n1 A+down\n60 -\n");
  playerState.superBoots = 1;
  RunFrames(7, [] { RunFieldFrame(); });
  ASSERT_EQ(playerState.heroAction, kDropAttack);
  const double hangY = playerState.heroY;
  RunFrames(9, [] { RunFieldFrame(); });
  EXPECT_DOUBLE_EQ(playerState.heroY, hangY);  // ten frames in the air, no gravity
  RunFrames(2, [] { RunFieldFrame(); });
  EXPECT_GT(playerState.heroY, hangY);
  RunFrames(40, [] { RunFieldFrame(); });
  EXPECT_EQ(playerState.heroAction, kNoAction);
  EXPECT_EQ(fieldState.actionTimer, 0);
  EXPECT_DOUBLE_EQ(playerState.heroY, kStandingY);
}

// One camera case: the map size, the heroine's position, the scroll before the call and the scroll
// expected after it.
struct CameraCase {
  const char* name;
  int mapW, mapH;
  double heroX, heroY;
  int scrollX, scrollY;
  int expectX, expectY;
};

// The numbers fit a 640 x 480 view. Centred gives 1000 − 320 = 680 and 500 − 240 = 260. At the
// right edge, 1670 is held at 2000 − 640 = 1360. On a small map, 400 − 640 = −240 wins over the
// clamp at 0. The starting scroll of 500, 300 plays no part in the result.
TEST_F(FieldMovement, TheCameraFollowsTheHeroineInsideTheMap) {
  const CameraCase cases[] = {
      {"centred", 2000, 1000, 1000, 500, 0, 0, 680, 260},
      {"truncated toward zero", 2000, 1000, 1000.7, 500.9, 0, 0, 680, 260},
      {"at the left and top edges", 2000, 1000, 100, 100, 500, 300, 0, 0},
      {"at the right and bottom edges", 2000, 1000, 1990, 990, 0, 0, 1360, 520},
      {"a small map gives a negative scroll", 400, 300, 200, 150, 0, 0, -240, -180},
      {"a window-sized map stays at 0", 640, 480, 600, 400, 0, 0, 0, 0},
  };
  for (const CameraCase& c : cases) {
    fieldState.mapWidth = c.mapW;
    fieldState.mapHeight = c.mapH;
    playerState.heroX = c.heroX;
    playerState.heroY = c.heroY;
    fieldState.scrollX = c.scrollX;
    fieldState.scrollY = c.scrollY;
    FollowCamera();
    EXPECT_EQ(fieldState.scrollX, c.expectX) << c.name;
    EXPECT_EQ(fieldState.scrollY, c.expectY) << c.name;
  }
}

// Thirty frames of walking left from x 130 would carry her far past 114, yet she ends at 114 or
// beyond. Moved to 800, she is brought back to 726 or less within one frame.
TEST_F(FieldMovement, InsideABuildingTheCameraStaysAndSheStaysInItsWindow) {
  Start("30 left\n");
  fieldState.room = 1;
  fieldState.scrollX = 100;
  playerState.heroX = 130;
  RunFrames(30, [] { RunFieldFrame(); });
  EXPECT_EQ(fieldState.scrollX, 100);
  EXPECT_GE(playerState.heroX, 114);
  playerState.heroX = 800;
  RunFieldFrame();
  EXPECT_LE(playerState.heroX, 726);
}

// The heroine starts 300 pixels below the bottom of the 600-row map.
TEST_F(FieldMovement, FallingFarBelowTheMapRespawnsWithoutSpeed) {
  fieldState.respawnX = 700;
  fieldState.respawnY = 300;
  playerState.heroX = 50;
  playerState.heroY = 600 + 300;
  playerState.heroVx = 3;
  RunFrames(1, [] { RunFieldFrame(); });
  EXPECT_DOUBLE_EQ(playerState.heroX, 700);
  // The extra 1.5 leaves room for one frame of gravity after the respawn.
  EXPECT_LE(playerState.heroY, 300 + 1.5);
  EXPECT_DOUBLE_EQ(playerState.heroVx, 0);
}

TEST_F(FieldMovement, TheLandingShakeAlternatesAndCarriesItsSign) {
  playerState.heroAction = kDropAttack;
  fieldState.actionTimer = 20;
  fieldState.mapHeight = 480;  // the camera itself stays at 0
  std::vector<int> scrolls;
  RunFrames(3, [&] {
    RunFieldFrame();
    scrolls.push_back(fieldState.scrollY);
  });
  // With the camera itself at 0, scrollY shows the shake alone.
  EXPECT_EQ(scrolls, (std::vector<int>{2, -2, 2}));
  EXPECT_EQ(fieldFrameStatics.landingShake, -2);
}

}  // namespace
