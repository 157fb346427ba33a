// The heroine's collision box as the field moves her against the map, and the solid
// cells found inside it.
#pragma once

#include <string>

#include "core/field_state.h"
#include "core/player_state.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "kit/kit.h"

namespace mirte_test {

// Half extents of her box: her standing picture (w, h), drawn at a quarter size, gives
// the width basis W = w / 4 (w / 128 when she is flat, at least 4) and the height basis
// H = h / 4; the box is W / 2 wide (half-width W / 4) and H tall (half-height H / 2).
struct HalfExtents {
  int hw = 0, hh = 0;
};

inline HalfExtents HeroineBox() {
  int w = 0, h = 0;
  KitGetImageSize(HeroineStandingPicture(), &w, &h);
  int width = playerState.flatModeActive ? w / 128 : w / 4;
  if (width < 4) width = 4;
  return {width / 4, (h / 4) / 2};
}

// The solid cells in her box centred on (x, y): the columns x - hw to x + hw - 1 and the
// rows y - hh + 1 to y + hh - 1, those the walls and the floor keep her out of (her top
// row is the ceiling's: a rise stops where her top row meets one). "" when there is none,
// else how many and the first, with where she stands.
inline std::string SolidCellsInHerBox(double x, double y) {
  if (fieldState.mapWidth <= 0 || fieldState.mapHeight <= 0) return "";
  const HalfExtents box = HeroineBox();
  int count = 0, firstX = 0, firstY = 0;
  for (int c = -box.hw; c < box.hw; ++c) {
    for (int r = 1 - box.hh; r <= box.hh - 1; ++r) {
      const double cx = x + c, cy = y + r;
      if (IsMapCellSolid(static_cast<float>(cx), static_cast<float>(cy)) == 0) continue;
      if (count++ == 0) firstX = static_cast<int>(cx), firstY = static_cast<int>(cy);
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " solid cell(s) in her box at " + std::to_string(x) + "," + std::to_string(y) +
         " in " + std::to_string(fieldState.stage) + "-" + std::to_string(fieldState.area) + ", the first at " +
         std::to_string(firstX) + "," + std::to_string(firstY);
}

inline std::string SolidCellsInHerBox() { return SolidCellsInHerBox(playerState.heroX, playerState.heroY); }

}  // namespace mirte_test
