// The story benchmark's reading of its frames: the kind of each frame and the events
// its slow-frame list names.
#include "story_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case pairs a set of frame facts with the kind the classifier must pick. The last two cases
// fix the order of precedence: battle wins over scene and capture, and puzzle wins over shop.
TEST(StoryBenchFrames, EachFrameHasTheKindOfItsInnermostLoop) {
  struct Case {
    FrameFacts facts;
    FrameKind kind;
  };
  const Case cases[] = {
      {{}, FrameKind::kTitle},
      {{.playStarted = true}, FrameKind::kField},
      {{.playStarted = true, .scene = true}, FrameKind::kScene},
      {{.playStarted = true, .scene = true, .screenCaptured = true}, FrameKind::kZoomedScene},
      // A capture outside a scene (a door, a battle's start) leaves the frame's kind.
      {{.playStarted = true, .screenCaptured = true}, FrameKind::kField},
      {{.playStarted = true, .battle = true, .scene = true, .screenCaptured = true}, FrameKind::kBattle},
      {{.playStarted = true, .pauseMenu = true}, FrameKind::kPauseMenu},
      {{.playStarted = true, .shop = true}, FrameKind::kShop},
      {{.playStarted = true, .puzzle = true, .shop = true}, FrameKind::kPuzzle},
  };
  // Kinds are compared by their names with EXPECT_STREQ, so a failure prints readable names rather
  // than enum values.
  for (const Case& c : cases) EXPECT_STREQ(FrameKindName(ClassifyFrame(c.facts)), FrameKindName(c.kind));
}

TEST(StoryBenchFrames, TheFrameAfterTheLoadingScreenIsTheNewGameOrTheAreaChange) {
  const FrameMarks title{};
  const FrameMarks loading{.playStarted = true, .loadingScreen = true};
  const FrameMarks field{.playStarted = true, .stage = 2, .area = 4};
  // Frame 1 going from the title to the title reads "boot". The next test expects frame 2 with the
  // same marks to be plain play, so the frame number alone marks the boot.
  EXPECT_EQ(DescribeEvents(1, title, title, {}, ""), "boot");
  EXPECT_EQ(DescribeEvents(180, title, loading, {}, ""), "loading screen");
  EXPECT_EQ(DescribeEvents(181, loading, field, {}, ""), "new game");
  // The last loaded area 2-3 differs from the new marks' stage 2, area 4, so both areas are named.
  // With the last load already at 2-4, the text ends in "again" instead.
  EXPECT_EQ(DescribeEvents(900, loading, field, {true, 2, 3}, ""), "area change 2-3 -> 2-4");
  EXPECT_EQ(DescribeEvents(900, loading, field, {true, 2, 4}, ""), "area change 2-4 again");
  // Field to field with no marks changed gives the empty string: no event on that frame.
  EXPECT_EQ(DescribeEvents(901, field, field, {true, 2, 4}, ""), "");

  FrameMarks scene = field;
  scene.scenesBegun = 1;
  scene.battle = true;
  // Several events on one frame are joined with ", ", and the last argument follows "scene start".
  EXPECT_EQ(DescribeEvents(950, field, scene, {true, 2, 4}, "black box"), "scene start black box, battle start");
  FrameMarks loaded = field;
  loaded.filesRead = 3;
  // Raising filesRead above the frame before's count is what makes "file load". The same holds for
  // picturesReadied below.
  EXPECT_EQ(DescribeEvents(960, field, loaded, {true, 2, 4}, ""), "file load");
  FrameMarks readied = field;
  readied.picturesReadied = 4;
  EXPECT_EQ(DescribeEvents(970, field, readied, {true, 2, 4}, ""), "pictures made ready");
}

TEST(StoryBenchFrames, ASlowFrameIsAHitchOnlyInPlay) {
  const FrameMarks title{};
  const FrameMarks loading{.playStarted = true, .loadingScreen = true};
  const FrameMarks field{.playStarted = true, .stage = 2, .area = 4};
  FrameMarks battle = field;
  battle.battle = true;
  battle.filesRead = 5;
  FrameMarks scene = field;
  scene.scenesBegun = 1;
  // The expected cause comes from the frame number and both sets of marks together. Entering the
  // loading screen and leaving it are told apart, and a battle's start or a scene stays kPlay even
  // when it loads files.
  const struct {
    int frame;
    FrameMarks before, now;
    LoadedArea lastLoad;
    SlowCause cause;
  } cases[] = {
      {1, title, title, {}, SlowCause::kBoot},
      {2, title, title, {}, SlowCause::kPlay},  // the title's own frames count
      {180, title, loading, {}, SlowCause::kLoadingScreen},
      {181, loading, field, {}, SlowCause::kNewGame},
      {900, field, loading, {true, 2, 3}, SlowCause::kLoadingScreen},
      {901, loading, field, {true, 2, 3}, SlowCause::kAreaChange},
      {902, field, field, {true, 2, 4}, SlowCause::kPlay},
      {903, field, battle, {true, 2, 4}, SlowCause::kPlay},  // a battle's start and its loads
      {904, field, scene, {true, 2, 4}, SlowCause::kPlay},
  };
  for (const auto& c : cases) {
    // Tags each failure with its case's frame number, since all cases share one loop.
    SCOPED_TRACE(c.frame);
    EXPECT_STREQ(SlowCauseName(CauseOfFrame(c.frame, c.before, c.now, c.lastLoad)), SlowCauseName(c.cause));
  }
}

TEST(StoryBenchFrames, TheHashesFileListsEachHashedFrame) {
  // The dot frame differs from black in a single channel word, so the hash must not miss a lone
  // change.
  const uint16_t black[4] = {}, white[4] = {0xffff, 0xffff, 0xffff, 0xffff}, dot[4] = {0, 0, 1, 0};
  EXPECT_NE(HashFrame(black, 4), HashFrame(white, 4));
  EXPECT_NE(HashFrame(black, 4), HashFrame(dot, 4));
  // The first argument's pairs become lines of frame number and hash, written as 16 zero-padded
  // lowercase hex digits, under a "# " line carrying the second argument.
  EXPECT_EQ(FrameHashesText({{60, 0x1234}, {120, 0xfedcba9876543210}}, "2 frames"),
            "# 2 frames\n60 0000000000001234\n120 fedcba9876543210\n");
}

}  // namespace
