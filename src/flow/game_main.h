// The program entry and the main game.
#pragma once

// Connects the layers, opens the window, starts the kit and runs the sound bank, the
// title and the main game. Returns -1 when the kit fails to start, otherwise 0; the
// kit is left for the app to end.
int RunGameMain();
// Starts play (StartPlay) and runs the field one frame per display refresh until the
// window closes. Always returns 0.
int RunMainGame();
