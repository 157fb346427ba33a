#include "field/collision_grid.h"

#include <algorithm>

#include "core/field_state.h"

void FreeCollisionGrid() {
  fieldState.gridColumns.clear();
  fieldState.gridColumns.shrink_to_fit();
}

void AllocateCollisionGrid(int width, int height) {
  FreeCollisionGrid();
  width = std::max(width, 0);
  height = std::max(height, 0);
  fieldState.mapWidth = width;
  fieldState.mapHeight = height;
  fieldState.gridColumns.assign(width, std::vector<uint8_t>(height, 0));
}

uint8_t IsMapCellSolid(float x, float y) {
  const auto& columns = fieldState.gridColumns;
  // Written so that NaN falls outside: a column outside is solid, a row outside free.
  if (!(x > -1.0f) || !(x < static_cast<float>(columns.size()))) return 1;
  const std::vector<uint8_t>& column = columns[static_cast<size_t>(x)];
  if (!(y > -1.0f) || !(y < static_cast<float>(column.size()))) return 0;
  return column[static_cast<size_t>(y)];
}

void SetMapCell(int x, int y, uint8_t value) {
  auto& columns = fieldState.gridColumns;
  if (x < 0 || static_cast<size_t>(x) >= columns.size()) return;
  if (y < 0 || static_cast<size_t>(y) >= columns[x].size()) return;
  columns[x][y] = value;
}

void FillMapBox(int cx, int cy, int hw, int hh, uint8_t value) {
  auto& columns = fieldState.gridColumns;
  int width = static_cast<int>(columns.size());
  int x0 = std::max(cx - hw, 0), x1 = std::min(cx + hw, width);
  for (int x = x0; x < x1; ++x) {
    int height = static_cast<int>(columns[x].size());
    int y0 = std::max(cy - hh, 0), y1 = std::min(cy + hh, height);
    for (int y = y0; y < y1; ++y) columns[x][y] = value;
  }
}
