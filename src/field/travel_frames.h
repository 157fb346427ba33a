// What the travel sequences (area exits, pipes, doors and the destination menu) share:
// the field picture they redraw each frame, the fades, and the move to another place.
#pragma once

// The heroine as the walk-outs draw her: her action picture while actionTimer runs,
// else walking (or standing while walkCounter is 0).
void DrawTravellingHeroine();
// The field picture of a walk-out or walk-in: the back layers, the partner, the
// heroine, the field enemies, the stage objects and (with `hud`) the status strip.
void DrawWalkingField(bool hud);
// A black box over the window at `alpha` (0 to 255 and more, capped at 255).
void DrawFadeBox(int alpha);

// Moves the party to (stage, area): frees the grid, empties the objects and pick-ups,
// loads the area's data, then its map (or every picture when the stage changes).
void MoveToArea(int stage, int area);
