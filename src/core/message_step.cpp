/*
 * Runs one message window as a blocking step. Each frame draws the backdrop, the window and its
 * overlay, and waits for a new A press. SpeakerTail turns a map point into a screen point by
 * subtracting the field scroll.
 */
#include "core/message_step.h"

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

void DrawMessageStepWindow(const MessageStep& step, uint8_t reset) {
  switch (step.window) {
    case MessageWindowKind::kBalloon:
      SpeechBalloon(step.line1, step.line2, step.line3, reset, step.tailX, step.tailY, step.big);
      break;
    case MessageWindowKind::kNarration:
      NarrationWindow(step.line1, step.line2, step.line3, reset, step.big);
      break;
    case MessageWindowKind::kNone: break;
  }
}

bool RunMessageStep(const MessageStep& step, PadEdges& pad) {
  // This frame is never flipped: it only zeroes the window's reveal counter, so the loop's first
  // frame reveals from the start.
  DrawMessageStepWindow(step, 1);
  int frames = 0;
  while (KitProcessMessages() == 0) {
    if (step.drawBehind) step.drawBehind();
    DrawMessageStepWindow(step, 0);
    if (step.drawOver) step.drawOver();
    pad.Read();
    if (pad.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      // Without Settle, an A still held would count as a new press at the caller's next read.
      pad.Settle();
      return true;
    }
    KitFlip();
    pad.Roll();
    // A limit of 90 returns false right after the 90th flip; a limit of 0 never ends the step by
    // count.
    if (step.frameLimit > 0 && ++frames >= step.frameLimit) return false;
  }
  return false;
}

void SpeakerTail(double x, double y, int& tailX, int& tailY) {
  tailX = static_cast<int>(x - fieldState.scrollX);
  tailY = static_cast<int>(y - fieldState.scrollY);
}
