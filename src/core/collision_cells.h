// The cells of the collision grid, one bit each (1 solid), column by column: a large
// area's grid is an eighth of what a byte a cell would take. The field reads and
// writes it through field/collision_grid.h, which adds the rules outside the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CollisionCells {
  int width = 0, height = 0;
  size_t wordsPerColumn = 0;
  std::vector<uint64_t> words;  // column x's cells from words[x * wordsPerColumn], row 0 in bit 0

  // A grid of `width` columns of `height` free cells (none for a size <= 0).
  static CollisionCells Free(int width, int height) {
    CollisionCells cells;
    if (width <= 0 || height <= 0) return cells;
    cells.width = width;
    cells.height = height;
    cells.wordsPerColumn = (static_cast<size_t>(height) + 63) / 64;
    cells.words.assign(cells.wordsPerColumn * static_cast<size_t>(width), 0);
    return cells;
  }

  bool empty() const { return width == 0; }
  // The cell (x, y), which must be inside the grid.
  bool Solid(int x, int y) const {
    return (words[static_cast<size_t>(x) * wordsPerColumn + static_cast<size_t>(y) / 64] >> (y % 64)) & 1;
  }
  void Set(int x, int y, bool solid) {
    uint64_t& word = words[static_cast<size_t>(x) * wordsPerColumn + static_cast<size_t>(y) / 64];
    const uint64_t bit = uint64_t{1} << (y % 64);
    word = solid ? word | bit : word & ~bit;
  }
  bool operator==(const CollisionCells& other) const = default;
};
