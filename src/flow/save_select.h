// The save-file selection.
#pragma once

#include <cstdint>

// The six-slot selection: on a choice sets saveSlot and continueGame and returns 0;
// returns 1 when the player cancels; returns 0 with both unchanged when the window
// closes.
uint8_t SelectSaveFile();

// What the selection shows of a slot: whether "savefile%d.pat" exists, and the place
// and level of its first numbers.
struct SaveSlotHeader {
  bool exists = false;
  int stage = 0;
  int area = 0;
  int level = 0;
};
// Reads the head of a slot's file: the first number gives the stage (low byte) and
// the area (next byte), the third number's low byte the level.
SaveSlotHeader ReadSaveSlotHeader(int slot);
// The place name shown for a stage and area; "" where the game names none.
const char* SavePlaceName(int stage, int area);

// The slide-in's row offset in frame `frame` (0 to 35): 640, then falling by 36, 35,
// 34 ... and held at 0 from frame 30.
int SaveRowsOffset(int frame);
