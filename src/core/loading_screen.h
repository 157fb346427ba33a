// The one-frame loading screen the area loader shows before it reads an area.
#pragma once

// Draws one of the two loading pictures (chosen with equal chance) with its line
// of text and presents it; the picture stays up until the next frame is drawn.
void ShowLoadingScreen();
