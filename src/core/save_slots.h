// What each save slot holds, as the save-file selection shows it, and the keeping of
// a slot's unreadable file before a new save replaces it.
#pragma once

#include "core/save_file.h"

enum class SaveSlotState {
  kEmpty,       // no file
  kSaved,       // a readable save
  kUnreadable,  // a file that is not a readable save: damaged, cut short, or not readable at all
};

// Reads a slot; `summary` is filled in for a readable save.
SaveSlotState ReadSaveSlot(int slot, SaveSummary& summary);

// The most copies of unreadable files a slot keeps: "savefile%d.pat.bad", then
// ".bad2" to ".bad9".
constexpr int kKeptUnreadableCopies = 9;

// When the slot's file is unreadable, copies its bytes beside it under the first free
// name of "savefile%d.pat.bad", ".bad2" ... (nothing when a copy already holds the same
// bytes), so that a save made over it destroys nothing. True when nothing needed
// keeping or the copy is made; false when it could not be made, and then nothing may
// replace the file.
bool KeepUnreadableSave(int slot);
