// The message windows draw each line whole and then hide what is not revealed yet
// under a box of the window's own colour: 18 pixels a character in F4, 42 in F6.
#include "core/message_windows.h"

#include <algorithm>
#include <cstring>

#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

MessageWindowStatics messageWindowStatics;

namespace {

constexpr int kTextLeft = kRevealLeft;
constexpr int kCoverRight = kRevealRight;
constexpr double kRevealStep = 0.8;  // bytes a call
// The bottom box's width when its picture is missing, and the room a line keeps from
// its right edge (the frame).
constexpr int kTwoLineBoxWidth = 600;
constexpr int kTwoLineBoxMargin = 4;

int Revealed(double characters, int length) {
  return std::min(static_cast<int>(characters), length);
}

void Draw(WindowStyle style, double& counter, const char* line1, const char* line2,
          const char* line3, bool reset, bool big) {
  const bool balloon = style == WindowStyle::kBalloon;
  const unsigned text = balloon ? KitGetColor(48, 48, 48) : KitGetColor(255, 255, 255);
  const unsigned cover = balloon ? KitGetColor(255, 255, 255) : KitGetColor(16, 51, 66);
  RevealPlan plan = PlanReveal(style, counter, RevealCells(line1), RevealCells(line2),
                               RevealCells(line3), big, reset);
  const char* lines[3] = {line1, line2, line3};
  KitTextBox lineBox(kRevealLeft, kRevealTop, kRevealRight, kRevealBottom,
                     balloon ? "the balloon's revealed lines" : "the narration window's revealed lines");
  if (reset) {
    // The window opens: every line's glyphs are made now (measuring makes them), so
    // that a line shown whole later does not make them all in its frame.
    for (int i = 0; i < (big ? 1 : 3); ++i)
      if (lines[i]) KitMeasureText(lines[i], static_cast<int>(std::strlen(lines[i])), Font(big ? 6 : 4));
  }
  for (int i = 0; i < 3; ++i) {
    if (!plan.lineShown[i]) {
      // Its place, for a check that measures what a reader waiting for it will see.
      if (!big && lines[i]) KitNoteTextToCome(kTextLeft, 26 + 30 * i, lines[i], Font(4));
      continue;
    }
    if (big) {
      KitDrawText(kTextLeft, 46, lines[i] ? lines[i] : "", text, Font(6));
    } else {
      KitDrawText(kTextLeft, 26 + 30 * i, lines[i] ? lines[i] : "", text, Font(4));
    }
    const CoverBox& box = plan.covers[i];
    if (box.x1 < box.x2) KitDrawBox(box.x1, box.y1, box.x2, box.y2, cover, 1);
  }
  if (plan.nextMark) KitDrawImage(555, 80, spriteBank.nextMark, 1);
  counter = plan.counterAfter;
}

}  // namespace

int RevealCells(const char* line) { return line ? static_cast<int>((std::strlen(line) + 1) / 2) : 0; }

RevealPlan PlanReveal(WindowStyle style, double counter, int p, int q, int r, bool big, bool reset) {
  const bool balloon = style == WindowStyle::kBalloon;
  // The balloon never starts a cover right of its right edge.
  auto coverFrom = [balloon](int x) { return balloon ? std::min(x, kCoverRight) : x; };
  RevealPlan plan;
  double c = counter;
  double shown = c * 0.5;  // characters revealed
  plan.lineShown[0] = true;
  if (big) {
    int k1 = Revealed(shown, p);
    plan.covers[0] = {coverFrom(kTextLeft + 42 * k1), 26, kCoverRight, balloon ? 112 : 94};
    if (p < shown) {
      c = 2.0 * p;  // the line is complete
      plan.nextMark = true;
    }
  } else {
    plan.covers[0] = {coverFrom(kTextLeft + 18 * Revealed(shown, p)), 26, kCoverRight, 52};
    if (p < shown) {
      plan.lineShown[1] = true;
      plan.covers[1] = {coverFrom(kTextLeft + 18 * Revealed(shown - p, q)), 56, kCoverRight, 82};
    }
    if (p + q < shown) {
      plan.lineShown[2] = true;
      plan.covers[2] = {coverFrom(kTextLeft + 18 * Revealed(shown - p - q, r)), 86, kCoverRight, 112};
    }
  }
  c += kRevealStep;
  if (p + q + r < c * 0.5) {
    c = 2.0 * (p + q + r);  // the counter stops at the end of the text
    plan.nextMark = true;
  }
  if (reset) c = 0;  // after drawing: the reset call shows the old reveal
  plan.counterAfter = c;
  return plan;
}

void SpeechBalloon(const char* line1, const char* line2, const char* line3, uint8_t reset, int tailX,
                   int tailY, uint8_t big) {
  KitDrawImage(10, 5, spriteBank.messageWindow, 1);
  KitDrawTriangle(160, 70, 220, 70, tailX, tailY - 75, KitGetColor(255, 255, 255), 1);
  Draw(WindowStyle::kBalloon, messageWindowStatics.balloonReveal, line1, line2, line3, reset != 0,
       big != 0);
}

void NarrationWindow(const char* line1, const char* line2, const char* line3, uint8_t reset,
                     uint8_t big) {
  KitDrawImage(40, 10, spriteBank.alartWindow, 1);
  Draw(WindowStyle::kNarration, messageWindowStatics.narrationReveal, line1, line2, line3,
       reset != 0, big != 0);
}

void TwoLineBox(const char* line1, const char* line2) {
  const unsigned black = KitGetColor(0, 0, 0);
  KitDrawImage(20, 385, spriteBank.menuWindow, 1);
  WindowTextBox box(spriteBank.menuWindow, 20, 385, "the two-line box");
  const bool second = line2 && std::strlen(line2) > 2;
  // Lines too long for the box in F1 are written, both alike, in the 16-pixel gothic.
  int boxWidth = 0, boxHeight = 0;
  KitGetImageSize(spriteBank.menuWindow, &boxWidth, &boxHeight);
  if (boxWidth <= 0) boxWidth = kTwoLineBoxWidth;
  const int room = 20 + boxWidth - kTwoLineBoxMargin - 40;
  auto fits = [room](const char* line) {
    return line == nullptr || KitMeasureText(line, static_cast<int>(std::strlen(line)), Font(1)) <= room;
  };
  const int font = fits(line1) && (!second || fits(line2)) ? Font(1) : Font(13);
  KitDrawText(40, 398, line1 ? line1 : "", black, font);
  if (second) KitDrawText(40, 428, line2, black, font);
}
