#include "inventory/pause_menu.h"

// Placeholders: filled in when the pause menu lands.
int32_t RunPauseMenu() { return 0; }
void RunConfigPage() {}
