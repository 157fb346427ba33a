/*
 * Keeps the area's collision bits in fieldState.collisionGrid. AllocateCollisionGrid must run
 * first: it sets the grid and mapWidth and mapHeight together. After that, SetMapCell and
 * FillMapBox write cells, IsMapCellSolid reads them, and CutCollisionCells makes a grid of another
 * size.
 */
#include "field/collision_grid.h"

#include <algorithm>
#include <utility>

#include "core/field_state.h"

void FreeCollisionGrid() {
  fieldState.collisionGrid = CollisionCells{};
}

void AllocateCollisionGrid(int width, int height) {
  FreeCollisionGrid();
  // Negative sizes clamp to 0, so the map size never goes negative; a 0-wide grid reads solid
  // everywhere, because the column test runs first.
  width = std::max(width, 0);
  height = std::max(height, 0);
  fieldState.mapWidth = width;
  fieldState.mapHeight = height;
  fieldState.collisionGrid = CollisionCells::Free(width, height);
}

uint8_t IsMapCellSolid(float x, float y) {
  const CollisionCells& grid = fieldState.collisionGrid;
  // Written so that NaN falls outside: a column outside is solid, a row outside free.
  if (!(x > -1.0f) || !(x < static_cast<float>(grid.width))) return 1;
  if (!(y > -1.0f) || !(y < static_cast<float>(grid.height))) return 0;
  // Both coordinates lie in (-1, size) here, and the cast truncates toward zero, so x = -0.5 reads
  // column 0.
  return grid.Solid(static_cast<int>(x), static_cast<int>(y));
}

void SetMapCell(int x, int y, uint8_t value) {
  CollisionCells& grid = fieldState.collisionGrid;
  if (x < 0 || x >= grid.width || y < 0 || y >= grid.height) return;
  grid.Set(x, y, value != 0);
}

void FillMapBox(int cx, int cy, int hw, int hh, uint8_t value) {
  CollisionCells& grid = fieldState.collisionGrid;
  // The box is clamped before the loops: cx 2 and hw 5 on a 100-wide grid fill columns 0 to 6.
  int x0 = std::max(cx - hw, 0), x1 = std::min(cx + hw, grid.width);
  int y0 = std::max(cy - hh, 0), y1 = std::min(cy + hh, grid.height);
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y) grid.Set(x, y, value != 0);
}

CollisionCells CutCollisionCells(CollisionCells cells, int width, int height) {
  // A grid of the same size comes back as it is; otherwise only the overlap of the two sizes is
  // copied.
  if (cells.width == width && cells.height == height) return cells;
  CollisionCells cut = CollisionCells::Free(width, height);
  const int columns = std::min(width, cells.width), rows = std::min(height, cells.height);
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y)
      if (cells.Solid(x, y)) cut.Set(x, y, true);
  return cut;
}
