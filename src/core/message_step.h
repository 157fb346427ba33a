// One message window over the field, shown until the player confirms: a line of talk
// at a counter or a service (any layer may use it).
//
//   MessageStep step;
//   step.line1 = "いらっしゃい！　　　　";
//   SpeakerTail(keeper.x, keeper.y, step.tailX, step.tailY);
//   step.drawBehind = [] { DrawFieldBackdrop(kCounterLayers); };
//   step.drawOver = DrawMoneyBox;   // a box over the window, where the step has one
//   RunMessageStep(step, pad);
#pragma once

#include <cstdint>
#include <functional>

#include "core/pad_input.h"

// An empty line: one full-width space.
inline constexpr const char* kEmptyLine = "　";

enum class MessageWindowKind : uint8_t {
  kBalloon,    // SpeechBalloon, its tail at the speaker
  kNarration,  // NarrationWindow
  kNone,       // no window: what is behind and over it alone, still ended by A
};

struct MessageStep {
  MessageWindowKind window = MessageWindowKind::kBalloon;
  const char* line1 = kEmptyLine;
  const char* line2 = kEmptyLine;
  const char* line3 = kEmptyLine;
  int tailX = 0, tailY = 0;  // the speaker on the screen (balloon only)
  uint8_t big = 0;           // line1 alone in the large font
  std::function<void()> drawBehind;  // the field under the window
  std::function<void()> drawOver;    // a box over the window
  int frameLimit = 0;        // above 0: the step ends by itself after that many frames
};

// Draws the step's window for one frame (no flip); reset 1 restarts its reveal.
void DrawMessageStepWindow(const MessageStep& step, uint8_t reset);

// Restarts the window's reveal, then each frame draws drawBehind, the window and
// drawOver, and ends when A is newly pressed (Select; the pad is settled, the frame not
// flipped). Returns true on A; false when the frame limit ran out or the window is
// closing.
bool RunMessageStep(const MessageStep& step, PadEdges& pad);

// The tail point of a speaker standing at map point (x, y): its place on the screen.
void SpeakerTail(double x, double y, int& tailX, int& tailY);
