// The save-file selection and the game-over screen.
#pragma once

#include <cstdint>

// The six-slot selection: on a choice sets saveSlot and continueGame and returns 0;
// returns 1 when the player cancels; returns 0 with both unchanged when the window
// closes.
uint8_t SelectSaveFile();
// The game-over screen, then the selection and a restart of the game state; the
// caller returns at once after it.
void RunGameOver();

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
// The letters G A M E O V E R of the game-over screen: each falls 20 pixels a frame
// from -20 to 161, and the next one starts when it lands.
struct FallingLetters {
  static constexpr int kCount = 8;
  static constexpr int kFloor = 161;
  int heights[kCount] = {-20, -20, -20, -20, -20, -20, -20, -20};
  int visible = 1;
};
// One frame of the fall.
void DropLetters(FallingLetters& letters);

// The slide-in's row offset in frame `frame` (0 to 35): 640, then falling by 36, 35,
// 34 ... and held at 0 from frame 30.
int SaveRowsOffset(int frame);
