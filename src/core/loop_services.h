// The frame-rate display of the loops.
#pragma once

// Draws the frame rate of the last group of twelve calls.
void DrawFps();
