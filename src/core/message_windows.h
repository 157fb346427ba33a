// The three message windows of the field, the scenes and the shops. They only draw:
// the caller redraws its scene, calls a window once a frame, flips, and leaves when
// A is newly pressed; one call with reset set restarts a window's reveal.
#pragma once

#include <cstdint>

// Draws the white balloon at (10, 5) with its tail toward (tailX, tailY - 75) and
// the text revealed so far (0.8 bytes a call); big shows line1 alone in F6.
void SpeechBalloon(const char* line1, const char* line2, const char* line3, uint8_t reset, int tailX,
                   int tailY, uint8_t big);
// The dark narration window at (40, 10), with a reveal counter of its own.
void NarrationWindow(const char* line1, const char* line2, const char* line3, uint8_t reset,
                     uint8_t big);
// The bottom box: line1, and line2 when it is longer than one full-width character,
// shown at once in F1.
void TwoLineBox(const char* line1, const char* line2);

// The reveal counters (bytes of text shown so far), kept for the whole program.
struct MessageWindowStatics {
  double balloonReveal = 0;
  double narrationReveal = 0;
};
extern MessageWindowStatics messageWindowStatics;

// ---- the reveal, worked out without drawing ----------------------------------------

// Where a revealing window's lines stand: from their left edge to where the covers
// reach (a line running further shows before its reveal), over the three lines.
constexpr int kRevealLeft = 70;
constexpr int kRevealRight = 584;
constexpr int kRevealTop = 26;
constexpr int kRevealBottom = 112;

enum class WindowStyle { kBalloon, kNarration };

// A filled box from (x1, y1) up to (x2, y2), both excluded; drawn only when x1 < x2.
struct CoverBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct RevealPlan {
  bool lineShown[3] = {};  // line 1 always; lines 2 and 3 once the reveal reaches them
  CoverBox covers[3];      // the part of each shown line not revealed yet
  bool nextMark = false;   // the whole text is out
  double counterAfter = 0; // the counter for the next call
};

// A line's length in the cells the reveal counts: its bytes halved, a half-width
// letter left over at the end taking a whole cell, so that the cover of a finished
// line stands past its last glyph.
int RevealCells(const char* line);

// What one call of a revealing window draws, for a counter value and lines of p, q
// and r cells.
RevealPlan PlanReveal(WindowStyle style, double counter, int p, int q, int r, bool big, bool reset);
