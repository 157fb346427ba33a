/*
 * Starts the kit with a 640×480, 16-bit screen at 60, then clears and flips every frame until
 * message processing stops; -1 when KitInit fails.
 */
#include "core/game_main.h"

#include "kit/kit.h"

int RunGameMain() {
  ChangeWindowMode(1);
  KitSetLogEnabled(0);
  KitSetWindowTitle("フワリミルテ　体験版");
  if (KitInit() == -1) return -1;
  KitSetScreenMode(640, 480, 16, 60);
  KitSetAlwaysRun(1);
  KitSetDrawTarget(-2);
  while (KitProcessMessages() == 0) {
    KitClearScreen();
    KitFlip();
  }
  KitEnd();
  return 0;
}
