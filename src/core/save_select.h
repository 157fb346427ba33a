// The save-file selection and the game-over screen.
#pragma once

#include <cstdint>

// The six-slot selection: on a choice sets saveSlot and continueGame and returns 0;
// returns 1 when the player cancels.
uint8_t SelectSaveFile();
// The game-over screen, then the selection and a restart of the game state; the
// caller returns at once after it.
void RunGameOver();
