// The title screen.
#pragma once

// Reads "Config.ini", shows the title and returns after a save slot was chosen or
// the window was closed.
void RunTitleScreen();
