// The places the heroine can stand in a loaded area, read from its collision grid: the
// ground tops with room for her over them, in runs of columns.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "field/collision_grid.h"

namespace field_test {

// A run of columns with the same ground top under room for her.
struct Ground {
  int x0, x1, row;
  bool reached = false;
};

// Every place she can stand with `height` rows free over it, reading every
// `columnStep`-th column.
inline std::vector<Ground> StandingPlaces(int height, int columnStep = 1) {
  std::vector<Ground> out;
  std::map<int, size_t> open;  // row -> its run still growing, column by column
  for (int x = 0; x < fieldState.mapWidth; x += columnStep) {
    auto solid = [x](int row) { return IsMapCellSolid(float(x), float(row)) != 0; };
    std::map<int, size_t> next;
    for (int row = 1; row < fieldState.mapHeight; ++row) {
      if (!solid(row) || solid(row - 1)) continue;
      bool room = true;
      for (int k = std::max(0, row - height); k < row && room; ++k) room = !solid(k);
      if (!room) continue;
      auto it = open.find(row);
      if (it != open.end()) {
        out[it->second].x1 = x;
        next[row] = it->second;
      } else {
        next[row] = out.size();
        out.push_back({x, x, row});
      }
    }
    open = std::move(next);
  }
  return out;
}

}  // namespace field_test
