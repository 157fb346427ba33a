/*
 * Shows one dialogue step, as a speech balloon or a narration window, and waits for A. The step's
 * drawBehind and drawOver callbacks frame the window each time it is drawn, and the step ends on
 * A, on its frame limit or when the kit reports the window closing. SpeakerTail turns a speaker's
 * field position into the screen position of the balloon's tail.
 */
#include "core/dialogue_step.h"

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

void DrawDialogueWindow(const DialogueStep& step, uint8_t reset) {
  if (step.window == DialogueWindow::kBalloon) {
    SpeechBalloon(step.line1, step.line2, step.line3, reset, step.tailX, step.tailY, step.big);
  } else {
    NarrationWindow(step.line1, step.line2, step.line3, reset, step.big);
  }
}

bool RunDialogueStep(const DialogueStep& step, PadEdges& pad) {
  // The window is drawn once with reset 1 before the loop; every frame inside the loop passes 0.
  DrawDialogueWindow(step, 1);
  int frames = 0;
  while (KitProcessMessages() == 0) {
    if (step.drawBehind) step.drawBehind();
    DrawDialogueWindow(step, 0);
    if (step.drawOver) step.drawOver();
    pad.Read();
    if (pad.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      // Settling makes the held A count as held, not newly pressed, for the pad's next reader.
      pad.Settle();
      return true;
    }
    KitFlip();
    pad.Roll();
    // A frameLimit of 0 or below waits for A without end; with a limit of 60, the 60th frame
    // without A returns false.
    if (step.frameLimit > 0 && ++frames >= step.frameLimit) return false;
  }
  return false;
}

// Subtracting the current scroll turns a field position into a screen one: x 500 with scrollX 320
// gives tailX 180.
void SpeakerTail(double x, double y, int& tailX, int& tailY) {
  tailX = static_cast<int>(x - fieldState.scrollX);
  tailY = static_cast<int>(y - fieldState.scrollY);
}
