// The talks held inside scripted battles: one balloon of up to three lines over the
// battle, with its tail on the speaker, left with A.
#pragma once

#include <functional>

#include "core/pad_input.h"

// Up to three lines; an empty line shows as a full-width space.
struct TalkLines {
  const char* line1 = "　";
  const char* line2 = "　";
  const char* line3 = "　";
};

// One talk: the drawing under its balloon and the pad its steps share.
class BattleTalk {
 public:
  explicit BattleTalk(std::function<void()> drawUnder) : draw_(std::move(drawUnder)), pad_(PadEdges::Settled()) {}
  // Changes the drawing under the balloon for the next steps.
  void SetDrawing(std::function<void()> drawUnder) { draw_ = std::move(drawUnder); }

  // One step: the balloon's reveal restarted, then each frame the drawing, the balloon
  // pointing at (x, y) (big: one line in the large font) and the pad; A newly pressed
  // plays Select and ends the step. False when the window closed instead.
  bool Step(TalkLines lines, float x, float y, bool big = false);

 private:
  std::function<void()> draw_;
  PadEdges pad_;
};
