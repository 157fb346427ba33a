// The A/B/C/D command panel of the actor choosing (the heroine in phase 0, the
// partner in phase 1) with its spirit costs and the crosses over commands that
// cannot be used, the short flash of a chosen command, and the pointer cursors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/battle_scene.h"

// What one row of the panel shows.
struct PanelRow {
  const char* name = "";
  bool cross = false;
  bool costShown = false;
  double cost = 0;
  bool gaugeIcon = false;  // the cost is also taken from the CardGauge
};

// The panel's rows, at most one for each letter (kept in place: the panel is planned
// every frame).
struct PanelRows {
  std::array<PanelRow, kCommandRows> rows{};
  size_t count = 0;
  size_t size() const { return count; }
  PanelRow& operator[](size_t i) { return rows[i]; }
  const PanelRow& operator[](size_t i) const { return rows[i]; }
};

// The rows of the panel for the current actor and page; the heroine's row A and
// some partners' row A call FindFirstTarget, which sets `target`.
PanelRows PlanCommandPanel(bool leftPage);

// The spirit cost a front card shows on the heroine's row D (0: none shown), with
// `saving` the spirit-saving badge's -0.5 or 0.
double FrontCardCost(int card, double saving);

void DrawCommandPanel(uint8_t leftPage);
// Plays the select sound and shows the chosen row flashing for 5 frames over the
// scene (stops early when the window closes).
void FlashChosenCommand(uint8_t leftPage, uint8_t row);

void DrawRowCursor(uint8_t row);
void DrawHeroineCursor();
void DrawPartnerCursor();
void DrawEnemyCursor(uint8_t slot);
