/*
 * Draws the get banner with font F2 over the sprite bank's get window, measuring the whole "name +
 * suffix" line once to centre it, and adds a white full-bag box only for an item pick-up while the
 * inventory holds more than ten.
 */
#include "core/get_banner.h"

#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

void DrawGetBanner(const char* name, int kind) {
  if (name == nullptr) name = "";
  const int font = Font(2);
  const unsigned ink = KitGetColor(32, 32, 32);
  KitDrawImage(160, 43, spriteBank.getItemWindow, 1);
  WindowTextBox box(spriteBank.getItemWindow, 160, 43, "the get banner");
  const int left = 320 - KitMeasureTextFormatted(font, "%sをゲット！", name) / 2;
  KitDrawText(left, 60, name, KitGetColor(255, 32, 32), font);
  // The suffix starts where the name's own width ends, so the red name and the dark suffix read as
  // one line centred at 236.
  KitDrawText(left + KitMeasureTextFormatted(font, "%s", name), 60, "をゲット！", ink, font);
  if (kind != kFieldItemItem || playerState.inventory.size() <= 10) return;
  const char* const full = "もちものがいっぱいだぞ！";
  KitDrawBox(160, 110, 480, 160, KitGetColor(255, 255, 255), 1);
  KitTextBox fullBox(160, 110, 480, 160, "the get banner's full-bag box");
  KitDrawText(320 - KitMeasureTextFormatted(font, "%s", full) / 2, 120, full, ink, font);
}
