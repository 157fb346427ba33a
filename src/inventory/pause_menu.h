// The six-tab pause menu.
#pragma once

#include <cstdint>

// Runs the menu until it closes, then rewrites "Config.ini". Returns 1 when the
// return gate was used from the menu (the party is then in the town), else 0.
int32_t RunPauseMenu();
// The configuration page: volumes, buttons and the load row.
void RunConfigPage();
