// The collision grid of the current stage picture.
#pragma once

// Frees the CollisionGrid (every column, then the column table).
void FreeCollisionGrid();
