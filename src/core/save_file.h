// The save file "savefile%d.pat": decimal numbers in a fixed order, most of them
// packing two values (high x 256 + low), flags packed 16 to a number, lists ended by 0.
#pragma once

#include <string>

constexpr int kSaveSlots = 6;

// "savefile%d.pat" of a slot.
std::string SaveFilePath(int slot);

// The whole file for the current game.
std::string EncodeSaveFile();
// Writes the current game to slot fieldState.saveSlot: a new file renamed over the
// old one, so a failed save leaves the old file whole. An old file that is not a
// readable save is first kept beside it (KeepUnreadableSave); when it cannot be, the
// save fails. True only when the file is
// completely written; the save block says the save is done only then, and writes
// nothing when the window closes while it asks.
bool WriteSaveFile();

// Removes what saves cut short by a crash or a kill left beside the slot files (at
// start-up; the slot files themselves are whole, old or new).
void RemoveUnfinishedSaves();

// Reads a saved game's text over the current records. A file that is cut short or
// holds something that is not a number changes nothing and gives false; entries
// whose numbers are out of range (unknown badges, items or cards, a place that is not
// one of the game's areas, a partner or deck that does not exist) are dropped and the
// rest is read.
bool DecodeSaveFile(const std::string& text);
// Reads slot fieldState.saveSlot. False when the file is missing or unreadable;
// the records are then as they were.
bool ReadSaveFile();

// What the save-file selection shows of a slot.
struct SaveSummary {
  int stage = 0;
  int area = 0;
  int level = 0;
};
// False when the slot has no file or the file is not a readable save.
bool ReadSaveSummary(int slot, SaveSummary& summary);
