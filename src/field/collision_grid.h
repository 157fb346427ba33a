// The collision grid of the current area: one cell per pixel of the stage picture,
// held as bits in FieldState::collisionGrid; 1 solid, 0 free.
//
// Outside the map a column left of 0 or at the map width and beyond is solid; a row
// above 0 or at the map height and beyond is free: the map is walled at its sides
// and open at the top and bottom.
#pragma once

#include <cstdint>

#include "core/collision_cells.h"

// Frees the CollisionGrid.
void FreeCollisionGrid();

// Makes a grid of `width` columns of `height` free cells (none for a size <= 0) and
// stores the size as mapWidth and mapHeight.
void AllocateCollisionGrid(int width, int height);

// The cell at (x, y), each truncated toward zero, with the rules outside the map.
uint8_t IsMapCellSolid(float x, float y);

// Writes `value` (solid when not 0) into the cell (x, y); a cell outside the grid is
// left alone.
void SetMapCell(int x, int y, uint8_t value);

// Writes `value` into every cell (cx + i, cy + k) with -hw <= i < hw and
// -hh <= k < hh; cells outside the grid are skipped.
void FillMapBox(int cx, int cy, int hw, int hh, uint8_t value);

// The cells of `cells` inside (width, height), those beyond free: the grid as it is
// when that is its size.
CollisionCells CutCollisionCells(CollisionCells cells, int width, int height);
