// The save-file selection.
#pragma once

#include <cstdint>
#include <string>

#include "core/save_slots.h"

// The six-slot selection: on a choice sets saveSlot and continueGame and returns 0;
// returns 1 when the player cancels; returns 0 with both unchanged when the window
// closes.
uint8_t SelectSaveFile();

// What a slot's row says: "レベル %d　　%s" (level, place name) for a save, "からっぽ"
// for an empty slot and "よみこめません" for a file that is not a readable save; and the
// x at which it is written.
struct SaveSlotText {
  std::string text;
  int x = 0;
};
SaveSlotText SlotRowText(SaveSlotState state, const SaveSummary& summary);
// The place name shown for a stage and area; "" where the game names none.
const char* SavePlaceName(int stage, int area);

// The slide-in's row offset in frame `frame` (0 to 35): 640, then falling by 36, 35,
// 34 ... and held at 0 from frame 30.
int SaveRowsOffset(int frame);
