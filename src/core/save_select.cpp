#include "core/save_select.h"

// Placeholder: filled in when the save-file selection lands.
uint8_t SelectSaveFile() { return 1; }

// Placeholder: filled in when the game-over screen lands.
void RunGameOver() {}
