/*
 * Checks the pad-script parser and the player that plays its steps. ParsePadScript turns lines of
 * a frame count, buttons and an optional mouse=X,Y,BUTTONS into PadSteps, or gives an error naming
 * the failing line. PadScriptPlayer holds each step for its frame count and reads zero once every
 * step is played.
 */
#include <gtest/gtest.h>

#include "kit/kit_host.h"
#include "kit/pad_script.h"

namespace {

using kit::PadStep;

// Only for text that must parse; on a failure, the parser's error is printed with the failed
// check.
std::vector<PadStep> Parse(const std::string& text) {
  std::vector<PadStep> steps;
  std::string error;
  EXPECT_TRUE(kit::ParsePadScript(text, steps, error)) << error;
  return steps;
}

TEST(PadScript, ReadsButtonsAsDashNumbersOrNames) {
  struct Case {
    const char* line;
    int frames;
    int pad;
  };
  // Buttons are -, a number, or names joined by + in any case (A is 16, START 4096); the four
  // directions together make 15, and right alone is 4. The last case shows that leading blanks,
  // tabs, a # comment and a trailing \r are all skipped.
  const Case cases[] = {
      {"1 -", 1, 0},
      {"3 16", 3, 16},
      {"2 A", 2, 16},
      {"1 down+left+right+up", 1, 15},
      {"1 A+B+C+D+L+R", 1, 16 | 32 | 64 | 128 | 1024 | 2048},
      {"1 START+SELECT", 1, 4096 | 8192},
      {"1 start+a+256", 1, 4096 | 16 | 256},
      {"  5\tright   # walk\r", 5, 4},
  };
  for (const Case& c : cases) {
    auto steps = Parse(c.line);
    ASSERT_EQ(steps.size(), 1u) << c.line;
    EXPECT_EQ(steps[0].frames, c.frames) << c.line;
    EXPECT_EQ(steps[0].pad, c.pad) << c.line;
    EXPECT_FALSE(steps[0].hasMouse) << c.line;
  }
}

TEST(PadScript, SkipsCommentsAndBlankLinesAndReadsTheMouse) {
  // A - in the mouse buttons field reads as 0.
  auto steps = Parse("# start\n\n10 - mouse=320,240,1\n  # nothing\n2 A mouse=5,6,-\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].frames, 10);
  EXPECT_TRUE(steps[0].hasMouse);
  EXPECT_EQ(steps[0].mouseX, 320);
  EXPECT_EQ(steps[0].mouseY, 240);
  EXPECT_EQ(steps[0].mouseButtons, 1);
  EXPECT_EQ(steps[1].mouseButtons, 0);
  EXPECT_TRUE(Parse("").empty());
}

TEST(PadScript, NamesTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Errors start with the 1-based line number; a frame count must be a positive number in range,
  // so 0, -3 and 99999999999 are each rejected.
  const Case cases[] = {
      {"1 A\nx A\n", "line 2: bad frame count \"x\""},
      {"0 A", "line 1: bad frame count \"0\""},
      {"-3 A", "line 1: bad frame count \"-3\""},
      {"99999999999 A", "line 1: bad frame count \"99999999999\""},
      {"5", "line 1: missing buttons after the frame count"},
      {"5 A+jump", "line 1: unknown button \"jump\""},
      {"5 A+", "line 1: unknown button \"\""},
      {"5 A mouse=1,2", "line 1: expected mouse=X,Y,BUTTONS, not \"mouse=1,2\""},
      {"5 A mouse=1,2,x", "line 1: expected mouse=X,Y,BUTTONS, not \"mouse=1,2,x\""},
      {"5 A cursor=1,2,3", "line 1: expected mouse=X,Y,BUTTONS, not \"cursor=1,2,3\""},
      {"5 A mouse=1,2,3 B", "line 1: unexpected \"B\""},
  };
  for (const Case& c : cases) {
    std::vector<PadStep> steps;
    std::string error;
    EXPECT_FALSE(kit::ParsePadScript(c.text, steps, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // A failed parse leaves no steps behind.
    EXPECT_TRUE(steps.empty()) << c.text;
  }
}

TEST(PadScriptPlayer, HoldsEachStepForItsFramesThenReadsZero) {
  kit::PadScriptPlayer player;
  player.Load(Parse("2 A\n1 B mouse=10,20,2\n1 -\n"));
  // Frames 0 and 1 play A, frame 2 plays B with mouse buttons 2, and frame 3 plays the empty step;
  // Ended turns true only from frame 4, after that step's one frame.
  const int expectedPads[] = {16, 16, 32, 0, 0, 0};
  const int expectedButtons[] = {0, 0, 2, 0, 0, 0};
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(player.Pad(), expectedPads[frame]) << frame;
    EXPECT_EQ(player.MouseButtons(), expectedButtons[frame]) << frame;
    EXPECT_EQ(player.Ended(), frame >= 4) << frame;
    player.AdvanceFrame();
  }
  // The mouse stays where the script last put it.
  EXPECT_TRUE(player.HasMouse());
  EXPECT_EQ(player.MouseX(), 10);
  EXPECT_EQ(player.MouseY(), 20);
}

}  // namespace
