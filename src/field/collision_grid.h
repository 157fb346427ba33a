// The collision grid of the current area: one byte per pixel of the stage picture,
// addressed [x][y] through FieldState::gridColumns; 1 solid, 0 free.
//
// Outside the map a column left of 0 or at the map width and beyond is solid; a row
// above 0 or at the map height and beyond is free: the map is walled at its sides
// and open at the top and bottom.
#pragma once

#include <cstdint>

// Frees the CollisionGrid (every column, then the column table).
void FreeCollisionGrid();

// Makes a grid of `width` columns of `height` free cells (none for a size <= 0) and
// stores the size as mapWidth and mapHeight.
void AllocateCollisionGrid(int width, int height);

// The cell at (x, y), each truncated toward zero, with the rules outside the map.
uint8_t IsMapCellSolid(float x, float y);

// Writes `value` into the cell (x, y); a cell outside the grid is left alone.
void SetMapCell(int x, int y, uint8_t value);

// Writes `value` into every cell (cx + i, cy + k) with -hw <= i < hw and
// -hh <= k < hh; cells outside the grid are skipped.
void FillMapBox(int cx, int cy, int hw, int hh, uint8_t value);
