/*
 * Opens a text box on the inside of a window picture for the life of a WindowTextBox; the
 * destructor closes it.
 */
#include "core/text_boxes.h"

#include <algorithm>

#include "kit/kit.h"

WindowTextBox::WindowTextBox(int picture, int x, int y, const char* name, int frame, int clipRight) {
  int w = 0, h = 0;
  KitGetImageSize(picture, &w, &h);
  // A picture not loaded (size 0) or no larger than twice its frame names the whole 640×480
  // screen.
  if (w <= 2 * frame || h <= 2 * frame) {
    KitBeginTextBox(0, 0, 640, 480, name);
    return;
  }
  KitBeginTextBox(x + frame, y + frame, std::min(x + w - frame, clipRight), y + h - frame, name);
}

WindowTextBox::~WindowTextBox() { KitEndTextBox(); }
