// The program entry, the main game and two small services of every loop.
#pragma once

// Opens the window, starts the kit and runs the sound bank, the title and the main
// game. Returns -1 when the kit fails to start, otherwise 0.
int RunGameMain();
// Sets up the chosen game and runs the field one frame per display refresh until
// the window closes. Always returns 0.
int RunMainGame();
// True when a bit of the mask is set in the pad word now and was clear at the
// previous call (its own previous word, not the FieldState's).
bool IsNewlyPressed(int mask);
// Draws the frame rate of the last group of twelve calls.
void DrawFps();
