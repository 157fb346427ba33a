// The places the heroine can stand in a loaded area, read from its collision grid, and
// which of them she gets to from where she arrives, by walking, jumping and dropping.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "field/collision_grid.h"

namespace field_test {

// A held jump lifts her feet 138 pixels (23 rising frames from 11.5 a frame, 0.5 less
// each) and carries her less than 200 pixels across, running, before she is down again.
constexpr int kJumpRise = 138;
constexpr int kJumpAcross = 200;
// How far from an edge, a save block or a pipe she is put as she arrives.
constexpr int kArrivalWidth = 100;

// A run of columns with the same ground top under room for her.
struct Ground {
  int x0, x1, row;
  bool reached = false;
};

// Every place she can stand: the tops with room for her (`height` rows) over them, in
// runs of columns, reading every `columnStep`-th column.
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

// Marks, from the places marked reached, every place a jump or a drop carries her onto.
inline void SpreadReached(std::vector<Ground>& places) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const Ground& from : places) {
      if (!from.reached) continue;
      for (Ground& to : places) {
        if (to.reached) continue;
        const int gap = std::max({0, to.x0 - from.x1, from.x0 - to.x1});
        if (gap <= kJumpAcross && to.row >= from.row - kJumpRise) to.reached = grew = true;
      }
    }
  }
}

// The places she gets to: the ground she arrives on (by the map's edges, under its save
// blocks and beside its pipes) and, from any place she gets to, a place a jump or a drop
// carries her onto.
inline void MarkReached(std::vector<Ground>& places) {
  std::map<int, int> lowest;  // column -> row
  for (const Ground& g : places)
    for (int x = g.x0; x <= g.x1; ++x) lowest[x] = std::max(lowest[x], g.row);
  std::vector<std::pair<int, int>> arrivals = {{0, kArrivalWidth}, {fieldState.mapWidth - kArrivalWidth, fieldState.mapWidth}};
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kSaveBlock || o.kind == kPipe)
      arrivals.push_back({int(o.x) - kArrivalWidth, int(o.x) + kArrivalWidth});
  for (Ground& g : places)
    for (int x = g.x0; x <= g.x1 && !g.reached; ++x)
      for (const auto& [a0, a1] : arrivals) g.reached = g.reached || (x >= a0 && x < a1 && lowest[x] == g.row);
  SpreadReached(places);
}

}  // namespace field_test
