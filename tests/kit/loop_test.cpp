/*
 * Drives the kit's frame loop with no window: each test sets host options (a frame limit, a pad
 * script or a pad provider), starts the kit and steps frames with RunFrames. It then checks when
 * KitProcessMessages starts returning -1 and what the pad and mouse reads give each frame.
 * TearDown resets the host options so none carry into the next test.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::RunFrames;
using mirte_test::StartHeadless;

class Loop : public ::testing::Test {
 protected:
  // Empty options, so a frame limit, script or provider set by one test cannot reach the next.
  void TearDown() override { kit::Configure({}); }
};

// Once a close is requested, KitProcessMessages keeps returning -1, even after a flip.
TEST_F(Loop, ProcessMessagesStaysClosedAfterAClose) {
  StartHeadless({});
  EXPECT_TRUE(kit::IsRunning());
  EXPECT_EQ(KitProcessMessages(), 0);
  kit::RequestClose();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KitProcessMessages(), -1);
  KitFlip();
  EXPECT_EQ(KitProcessMessages(), -1);
}

// RunFrames stops when the limit closes the window, so only 5 of the 100 allowed frames run.
TEST_F(Loop, TheWindowClosesAfterTheFrameLimit) {
  StartHeadless({.frameLimit = 5});
  EXPECT_EQ(RunFrames(100), 5);
  EXPECT_EQ(kit::FrameCount(), 5);
  EXPECT_EQ(KitProcessMessages(), -1);
  EXPECT_EQ(KitProcessMessages(), -1);
}

TEST_F(Loop, AFrameLimitOfZeroClosesAtOnce) {
  StartHeadless({.frameLimit = 0});
  EXPECT_EQ(KitProcessMessages(), -1);
}

// Two frames of A (16), then three of B (32) with mouse button 1 at 100,50: the script's five
// frames close the window, and the mouse keeps the last place the script gave it.
TEST_F(Loop, AScriptWithoutALimitClosesTheWindowWhenItEnds) {
  StartHeadless({.padScript = "2 A\n3 B mouse=100,50,1\n"});
  std::vector<int> pads, mouseButtons;
  int frames = RunFrames(100, [&] {
    pads.push_back(KitGetPadInput(4097));
    mouseButtons.push_back(KitGetMouseButtons());
  });
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(pads, (std::vector<int>{16, 16, 32, 32, 32}));
  EXPECT_EQ(mouseButtons, (std::vector<int>{0, 0, 1, 1, 1}));
  int x = 0, y = 0;
  KitGetMousePosition(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

// The run lasts the limit's 3 frames, and the pad reads 0 once the one-frame script is played.
TEST_F(Loop, AScriptWithALimitReadsZeroAfterItsEnd) {
  StartHeadless({.padScript = "1 up\n", .frameLimit = 3});
  std::vector<int> pads;
  EXPECT_EQ(RunFrames(100, [&] { pads.push_back(KitGetPadInput(4097)); }), 3);
  EXPECT_EQ(pads, (std::vector<int>{8, 0, 0}));
}

// Four frames run, yet the provider is called with frames 0 to 4, and every pad it returns is
// recorded in ProvidedPads.
TEST_F(Loop, APadProviderIsAskedOnceAFrameAndItsPadsAreKept) {
  kit::HostOptions host{.headless = true, .frameLimit = 4};
  std::vector<int> asked;
  host.padProvider = [&asked](int frame) {
    asked.push_back(frame);
    return frame % 2 == 0 ? 16 : 0;  // A on every other frame
  };
  kit::Configure(host);
  ASSERT_EQ(KitInit(), 0);
  std::vector<int> pads;
  EXPECT_EQ(RunFrames(100, [&] {
              pads.push_back(KitGetPadInput(4097));
              pads.push_back(KitGetPadInput(4097));  // read twice in a frame: the same pad
            }),
            4);
  EXPECT_EQ(pads, (std::vector<int>{16, 16, 0, 0, 16, 16, 0, 0}));
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(kit::ProvidedPads(), (std::vector<int>{16, 0, 16, 0, 16}));
}

// Frames 0 to 9 give no pad and frame 10's A ends the wait, so 11 pads were asked for.
TEST_F(Loop, WaitingForAKeyGoesOnWhileAPadProviderGivesNone) {
  kit::HostOptions host{.headless = true};
  host.padProvider = [](int frame) { return frame >= 10 ? 16 : 0; };  // nothing, then A
  kit::Configure(host);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(KitWaitForKey(), 0);
  EXPECT_EQ(kit::ProvidedPads().size(), 11u);
}

// After KitEnd the loop calls do nothing and return -1 or 0, so the frame count stays at the one
// flip made before it.
TEST_F(Loop, EndTwiceAndCallsAfterItAreHarmless) {
  StartHeadless({});
  KitFlip();
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_FALSE(kit::IsRunning());
  EXPECT_EQ(KitProcessMessages(), -1);
  KitFlip();
  KitWait(100);
  EXPECT_EQ(KitWaitForKey(), -1);
  EXPECT_EQ(KitGetPadInput(4097), 0);
  EXPECT_EQ(KitGetMilliseconds(), 0);
  EXPECT_EQ(kit::FrameCount(), 1);
}

// Setup calls made before and after KitInit each return 0 when there is no window.
TEST_F(Loop, StartUpCallsSucceedHeadless) {
  kit::Configure({.headless = true});
  EXPECT_EQ(ChangeWindowMode(1), 0);
  EXPECT_EQ(KitSetLogEnabled(0), 0);
  EXPECT_EQ(KitSetWindowTitle("フワリミルテ　体験版"), 0);
  EXPECT_EQ(KitInit(), 0);
  EXPECT_EQ(KitSetScreenMode(640, 480, 16, 60), 0);
  EXPECT_EQ(KitSetAlwaysRun(1), 0);
  EXPECT_EQ(KitSetDrawTarget(-2), 0);
  EXPECT_TRUE(kit::IsHeadless());
  EXPECT_EQ(KitProcessMessages(), 0);
}

}  // namespace
