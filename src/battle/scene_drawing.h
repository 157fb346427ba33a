// The battle scene under and over the characters: the backdrop with its clouds and
// shadows, the HUD strip (HP, spirit, NEXT, the hand and the card gauge), the
// labels over the heroine and the enemies, darkness and blindness, and the
// variants of the backdrop for cut-ins, the quake and the results screens.
#pragma once

#include <cstdint>

// Advances sceneFrame and draws everything under the characters.
void DrawBattleScene();
// Drawn after the characters: only while blind or in a dark area, the darkness and
// the HUD again on top of it.
void DrawBattleHud();
// The backdrop at reduced brightness (cut-ins, counters, the level-up screen).
void DrawBattleSceneDark();
// DrawBattleScene with the backdrop picture moved down by yOffset (the quake).
void DrawShakenBattleScene(int32_t yOffset);
// The sky and backdrop stretched into a rectangle, with shadows and the HUD strip.
void DrawZoomedBackdrop(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The heroine's spotlight while blind, when she stands in front.
void DrawBlindSpotlight();
// Hides the enemies' side while the heroine is blind.
void DrawBlindMask();
// The fading screen-edge frames of shotImmune (red) and evasion (purple).
void DrawRedFrame();
void DrawPurpleFrame();

// ---- what the HUD shows, worked out without drawing ---------------------------------------

// The spirit icon i (0 from the left) shows: 4 full, 0 empty, 1 to 3 a quarter step.
int SpiritIconIndex(double spirit, int i);

// What hand slot k (1 to 5, left to right) shows: a card picture (its card number,
// from Hand[k - 1]) or a gauge picture (0 to 3).
struct HandSlotView {
  bool card = false;
  int picture = 0;  // card number or gauge picture index
};
HandSlotView HandSlot(int k, double cardGauge);

// The place of hand slot k: (x1, y1) to (x2, y2), for a card picture of w x h.
struct SlotRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
SlotRect HandSlotRect(int k, int w, int h);

// The height an enemy slot takes up over its centre, as the shadows and labels use
// it: its kind's first picture height, doubled for kinds 12 and 13, four times for 33.
int EnemyShadowHeight(int slot);
