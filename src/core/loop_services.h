// Two small services of every loop.
#pragma once

// True when a bit of the mask is set in the pad word now and was clear at the
// previous call (its own previous word, not the FieldState's).
bool IsNewlyPressed(int mask);
// Draws the frame rate of the last group of twelve calls.
void DrawFps();
