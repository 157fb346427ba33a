#include "core/message_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "core/font_table.h"
#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


// The calls after a reset until the next mark shows, for n characters in all.
int CallsUntilNextMark(WindowStyle style, int p, int q, int r) {
  double counter = 0;
  for (int call = 1; call < 1000; ++call) {
    RevealPlan plan = PlanReveal(style, counter, p, q, r, false, false);
    counter = plan.counterAfter;
    if (plan.nextMark) return call;
  }
  return -1;
}

TEST(MessageReveal, TheNextMarkShowsOnceTheCounterPassesTheText) {
  // 0.8 bytes a call: 9 characters (18 bytes) are out at the 23rd call (18.4 bytes).
  EXPECT_EQ(CallsUntilNextMark(WindowStyle::kBalloon, 9, 0, 0), 23);
  EXPECT_EQ(CallsUntilNextMark(WindowStyle::kNarration, 4, 3, 2), 23);
  EXPECT_EQ(CallsUntilNextMark(WindowStyle::kBalloon, 0, 0, 0), 1);
}

TEST(MessageReveal, TheCounterStopsAtTheEndOfTheText) {
  RevealPlan plan = PlanReveal(WindowStyle::kBalloon, 50.0, 5, 5, 5, false, false);
  EXPECT_TRUE(plan.nextMark);
  EXPECT_DOUBLE_EQ(plan.counterAfter, 30.0);
  EXPECT_TRUE(plan.lineShown[2]);
  // Every cover is then empty: it starts where its line ends.
  EXPECT_EQ(plan.covers[0].x1, 70 + 18 * 5);
  EXPECT_EQ(plan.covers[2].x1, 70 + 18 * 5);
}

TEST(MessageReveal, CoversHideWhatIsNotRevealedLineByLine) {
  struct Case {
    double counter;
    int p, q, r;
    bool shown2, shown3;
    int cover1, cover2, cover3;  // left edges of the covers
  };
  const Case cases[] = {
      {0.0, 4, 4, 4, false, false, 70, 0, 0},
      {3.0, 4, 4, 4, false, false, 70 + 18, 0, 0},        // 1.5 characters: 1 shown
      {8.0, 4, 4, 4, false, false, 70 + 72, 0, 0},        // line 1 complete, not past it
      {8.8, 4, 4, 4, true, false, 70 + 72, 70, 0},        // line 2 starts
      {13.0, 4, 4, 4, true, false, 70 + 72, 70 + 36, 0},
      {18.0, 4, 4, 4, true, true, 70 + 72, 70 + 72, 70 + 18},
      {4.0, 0, 3, 0, true, false, 70, 70 + 36, 0},        // an empty first line is passed at once
  };
  for (const Case& c : cases) {
    RevealPlan plan = PlanReveal(WindowStyle::kNarration, c.counter, c.p, c.q, c.r, false, false);
    EXPECT_TRUE(plan.lineShown[0]);
    EXPECT_EQ(plan.lineShown[1], c.shown2) << c.counter;
    EXPECT_EQ(plan.lineShown[2], c.shown3) << c.counter;
    EXPECT_EQ(plan.covers[0].x1, c.cover1) << c.counter;
    EXPECT_EQ(plan.covers[0].y1, 26);
    EXPECT_EQ(plan.covers[0].x2, 584);
    EXPECT_EQ(plan.covers[0].y2, 52);
    if (c.shown2) {
      EXPECT_EQ(plan.covers[1].x1, c.cover2) << c.counter;
    }
    if (c.shown3) {
      EXPECT_EQ(plan.covers[2].x1, c.cover3) << c.counter;
    }
    EXPECT_DOUBLE_EQ(plan.counterAfter, c.counter + 0.8);
  }
}

TEST(MessageReveal, ALongLineIsCoveredOnlyUpToTheRightEdge) {
  // 30 characters: the balloon clamps its cover to start at 584 at most; the
  // narration window's cover would start past its end and hides nothing.
  RevealPlan balloon = PlanReveal(WindowStyle::kBalloon, 60.0, 30, 0, 0, false, false);
  EXPECT_EQ(balloon.covers[0].x1, 584);
  RevealPlan narration = PlanReveal(WindowStyle::kNarration, 60.0, 30, 0, 0, false, false);
  EXPECT_EQ(narration.covers[0].x1, 70 + 18 * 30);
  EXPECT_GE(narration.covers[0].x1, narration.covers[0].x2);
}

TEST(MessageReveal, TheBigFormShowsOneLineOf42PixelCharacters) {
  RevealPlan balloon = PlanReveal(WindowStyle::kBalloon, 4.0, 5, 1, 1, true, false);
  EXPECT_FALSE(balloon.lineShown[1]);
  EXPECT_EQ(balloon.covers[0].x1, 70 + 42 * 2);
  EXPECT_EQ(balloon.covers[0].y2, 112);
  EXPECT_FALSE(balloon.nextMark);
  RevealPlan narration = PlanReveal(WindowStyle::kNarration, 4.0, 5, 1, 1, true, false);
  EXPECT_EQ(narration.covers[0].y2, 94);
  // Past the line: the counter is pinned to it and the next mark shows.
  RevealPlan done = PlanReveal(WindowStyle::kNarration, 11.0, 5, 1, 1, true, false);
  EXPECT_TRUE(done.nextMark);
  EXPECT_DOUBLE_EQ(done.counterAfter, 10.8);
}

TEST(MessageReveal, AResetDrawsTheOldRevealAndThenStartsAgain) {
  RevealPlan plan = PlanReveal(WindowStyle::kBalloon, 20.0, 20, 0, 0, false, true);
  EXPECT_EQ(plan.covers[0].x1, 70 + 18 * 10);
  EXPECT_EQ(plan.counterAfter, 0.0);
}

// The windows drawn on the headless back buffer.
class MessageWindowDrawing : public mirte_test::HeadlessTest {
 protected:
  MessageWindowDrawing() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateFontTable(spriteBank);  // the windows' pictures stay unloaded: only the text shows
  }
  void PaintWhite() { KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1); }
  uint16_t Pixel(int x, int y) { return kit::BackBuffer()[y * 640 + x]; }
  bool AnyPixel(int x1, int y1, int x2, int y2, uint16_t colour) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (Pixel(x, y) == colour) return true;
    return false;
  }
};

TEST_F(MessageWindowDrawing, TheBalloonShowsItsTextAsItIsRevealed) {
  const char* line = "あいうえおかきくけこ";  // 10 characters
  const uint16_t text = KitGetColor(48, 48, 48);
  SpeechBalloon(line, "", "", 1, 300, 300, 0);  // restart
  KitClearScreen();
  SpeechBalloon(line, "", "", 0, 300, 300, 0);  // counter 0: all covered
  EXPECT_FALSE(AnyPixel(70, 26, 584, 52, text));
  EXPECT_EQ(messageWindowStatics.balloonReveal, 0.8);
  for (int i = 0; i < 12; ++i) SpeechBalloon(line, "", "", 0, 300, 300, 0);
  KitClearScreen();
  SpeechBalloon(line, "", "", 0, 300, 300, 0);  // 10.4 bytes: five characters
  EXPECT_TRUE(AnyPixel(70, 26, 70 + 18 * 5, 52, text));
  EXPECT_FALSE(AnyPixel(70 + 18 * 5, 26, 584, 52, text));
  EXPECT_EQ(Pixel(500, 40), KitGetColor(255, 255, 255));
}

TEST_F(MessageWindowDrawing, TheTwoWindowsKeepCountersOfTheirOwn) {
  for (int i = 0; i < 5; ++i) NarrationWindow("あい", "", "", 0, 0);
  EXPECT_DOUBLE_EQ(messageWindowStatics.narrationReveal, 4.0);  // stopped at the text's end
  EXPECT_EQ(messageWindowStatics.balloonReveal, 0.0);
  NarrationWindow("あい", "", "", 1, 0);
  EXPECT_EQ(messageWindowStatics.narrationReveal, 0.0);
}

TEST_F(MessageWindowDrawing, TheTwoLineBoxShowsItsSecondLineOnlyWhenLongerThanOneCharacter) {
  const uint16_t black = KitGetColor(0, 0, 0);
  PaintWhite();
  TwoLineBox("あいう", "　");
  EXPECT_TRUE(AnyPixel(40, 398, 200, 420, black));
  EXPECT_FALSE(AnyPixel(40, 430, 200, 452, black));
  PaintWhite();
  TwoLineBox("あいう", "かき");
  EXPECT_TRUE(AnyPixel(40, 430, 200, 452, black));
}

}  // namespace
