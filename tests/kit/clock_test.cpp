/*
 * Tests the kit's virtual clock and random draws after a headless start. Each flip adds 1000/60 ms
 * and counts a frame, while waits add time without frames. Each StartHeadless resets the clock,
 * frame count, seed and queued draws. KitWaitForKey is driven by a pad script, and TearDown's
 * Configure({}) leaves a fresh state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/kit_loop.h"
#include "support/headless_fixture.h"

namespace {

using mirte_test::StartHeadless;

class Clock : public ::testing::Test {
 protected:
  void TearDown() override { kit::Configure({}); }
};

// One flip gives 16.67 ms, which KitGetMilliseconds truncates to 16. Sixty flips give exactly
// 1000.
TEST_F(Clock, EachFlipIsASixtiethOfASecond) {
  StartHeadless({});
  EXPECT_EQ(KitGetMilliseconds(), 0);
  KitFlip();
  EXPECT_DOUBLE_EQ(kit::NowMs(), 1000.0 / 60.0);
  EXPECT_EQ(KitGetMilliseconds(), 16);
  for (int i = 1; i < 60; ++i) KitFlip();
  EXPECT_EQ(KitGetMilliseconds(), 1000);
  EXPECT_EQ(kit::FrameCount(), 60);
}

// Zero and negative waits add nothing: 250 + 3 = 253.
TEST_F(Clock, WaitsMoveTheClockWithoutFlipping) {
  StartHeadless({});
  KitWait(250);
  EXPECT_EQ(KitGetMilliseconds(), 250);
  KitWait(3);
  KitWait(0);
  KitWait(-5);
  EXPECT_EQ(KitGetMilliseconds(), 253);
  EXPECT_EQ(kit::FrameCount(), 0);
}

TEST_F(Clock, ABlockingSoundMovesTheVirtualClock) {
  StartHeadless({});
  kit::AdvanceVirtualClock(1500);
  EXPECT_EQ(KitGetMilliseconds(), 1500);
}

TEST_F(Clock, StartsAgainAtZeroWithEachConfiguration) {
  StartHeadless({});
  KitWait(1000);
  KitFlip();
  StartHeadless({});
  EXPECT_EQ(KitGetMilliseconds(), 0);
  EXPECT_EQ(kit::FrameCount(), 0);
}

// The wait returns only on a new press after a release. B's bit is 32. Five frames pass, and 5 ×
// 16.67 = 83.3 truncates to 83.
TEST_F(Clock, WaitForKeyWaitsForReleaseThenPressOnTheScript) {
  // A held from the start, released for 3 frames, then B pressed.
  StartHeadless({.padScript = "2 A\n3 -\n1 B\n"});
  EXPECT_EQ(KitWaitForKey(), 0);
  EXPECT_EQ(KitGetPadInput(4097), 32);
  EXPECT_EQ(KitGetMilliseconds(), 83);  // five frames of 1000/60 ms passed
  EXPECT_EQ(kit::FrameCount(), 0);      // nothing was flipped
}

// With no script, nothing is ever pressed. At the frame limit the wait gives -1, and later message
// handling also reports the window closed.
TEST_F(Clock, WaitForKeyClosesTheWindowWhenNothingCanPressAnyMore) {
  StartHeadless({.frameLimit = 100});
  EXPECT_EQ(KitWaitForKey(), -1);
  EXPECT_EQ(KitProcessMessages(), -1);
}

// KitRandom(n) returns values from 0 to n inclusive, and n ≤ 0 gives 0. The same seed repeats the
// same sequence.
TEST(Random, StaysInRangeAndRepeatsForASeed) {
  StartHeadless({.seed = 7});
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    int value = KitRandom(3);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 3);
    first.push_back(value);
  }
  EXPECT_NE(std::count(first.begin(), first.end(), 3), 0);  // n itself comes up
  EXPECT_EQ(KitRandom(0), 0);
  EXPECT_EQ(KitRandom(-5), 0);
  StartHeadless({.seed = 7});
  for (int i = 0; i < 200; ++i) ASSERT_EQ(KitRandom(3), first[i]);
  kit::Configure({});
}

// Queued values are clamped into range: 9 becomes 3 and -4 becomes 0. They do not consume the
// seeded sequence, so the next draw equals a fresh seed 7's first.
TEST(Random, QueuedDrawsComeFirstWithinRangeThenTheSeededSequence) {
  StartHeadless({.seed = 7});
  const int seeded = KitRandom(3);
  StartHeadless({.seed = 7});
  kit::QueueRandomDraws({2, 9, -4});
  EXPECT_EQ(KitRandom(0), 0);  // no range: nothing taken from the queue
  EXPECT_EQ(KitRandom(3), 2);
  EXPECT_EQ(KitRandom(3), 3);
  EXPECT_EQ(KitRandom(3), 0);
  EXPECT_EQ(KitRandom(3), seeded);
  kit::QueueRandomDraws({1});
  StartHeadless({.seed = 7});  // a new start drops what is left
  EXPECT_EQ(KitRandom(3), seeded);
  kit::Configure({});
}

}  // namespace
