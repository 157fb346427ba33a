// Leaving an area at its left or right edge.
#pragma once

// Takes the exit when the heroine stands at an edge that leads somewhere.
void TakeAreaExit();
