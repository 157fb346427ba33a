#include "field/map_collision.h"

#include <cmath>
#include <cstdlib>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "field/collision_grid.h"
#include "field/stage_tables.h"
#include "kit/kit.h"

namespace {

// A fall or rise scans at most this many rows, whatever speed it is given.
constexpr int kMaxScannedRows = 4096;

bool Solid(double x, double y) {
  return IsMapCellSolid(static_cast<float>(x), static_cast<float>(y)) != 0;
}

struct Box {
  int w = 0, h = 0;    // width and height bases W and H
  int hw = 0, hh = 0;  // half extents of the box
  int shift = 0;       // side probes of a pushed block move toward the pushing pair
};

Box BoxOf(int picture, int layout) {
  int w = 0, h = 0;
  KitGetImageSize(picture, &w, &h);
  Box box;
  switch (layout) {
    case kLayoutCharacter: box.w = w / 4, box.h = h / 4; break;
    case kLayoutFlatHeroine: box.w = w / 128, box.h = h / 4; break;
    case kLayoutFallingBlock: box.w = w, box.h = h / 2; break;
    case kLayoutPushedBlock: box.w = w + 160, box.h = h / 2; break;
    default: box.w = w, box.h = h; break;
  }
  if (box.w < 4) box.w = 4;
  box.hw = box.w / 4;
  box.hh = box.h / 2;
  if (layout == kLayoutPushedBlock) box.shift = fieldState.partnerFacing == 1 ? 40 : -40;
  return box;
}

FieldEnemy* EnemyAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= fieldState.fieldEnemies.size()) return nullptr;
  return &fieldState.fieldEnemies[index];
}

void TurnEnemy(FieldEnemy& enemy) {
  enemy.facing = enemy.facing ? 0 : 1;
  enemy.turnCounter = 1;
}

// A falling block carries its solid cells down with it: the rows it left are
// cleared and the rows it entered are set.
void MoveBlockCells(int index, double x, double y, double vy) {
  if (index < 0 || static_cast<size_t>(index) >= fieldState.mapObjects.size()) return;
  const MapObject& block = fieldState.mapObjects[index];
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(vy)) return;
  int cx = static_cast<int>(x), cy = static_cast<int>(y);
  int hw = block.halfWidth, hh = block.halfHeight;
  int n = static_cast<int>(vy);
  for (int c = -hw; c < hw; ++c) {
    for (int r = -(hh + n); r <= -hh - 1; ++r) SetMapCell(cx + c, cy + r, 0);
    for (int r = hh - n; r <= hh - 1; ++r) SetMapCell(cx + c, cy + r, 1);
  }
}

// A thrown body strikes a blast rock or switch where its move takes it, not where it
// stands: the side probe meets the object's cells before the body itself overlaps it.
// Moving right the probe reaches one column past the body, so a box whose first column
// is that probed cell is struck too rather than taken for a wall.
bool StruckAhead(const MapObject& object, double x, double y, float vxf, float vyf, int hw, int h) {
  if (object.kind != kBlastRock && object.kind != kSwitch && object.kind != kColourSwitch) return false;
  if (!(std::abs(y + vyf - object.y) < object.halfHeight + h / 4)) return false;
  const double d = x + vxf - object.x, reach = object.halfWidth + hw;
  return vxf > 0 ? (-reach <= d && d < reach) : std::abs(d) < reach;
}

// Whether every cell of a body's box centred on (x, y) is free: the columns -hw to
// hw - 1 and the rows 1 - hh to hh - 1 about the centre, those the wall and floor probes
// keep the body out of.
bool BoxIsFree(double x, double y, int hw, int hh) {
  for (int c = -hw; c < hw; ++c)
    for (int r = 1 - hh; r <= hh - 1; ++r)
      if (Solid(x + c, y + r)) return false;
  return true;
}

}  // namespace

bool MoveOutOfSolid(double& x, double& y, int picture, int layout, int reach) {
  const Box box = BoxOf(picture, layout);
  if (BoxIsFree(x, y, box.hw, box.hh)) return false;
  for (int d = 1; d <= reach; ++d) {
    const double places[3][2] = {{x, y - d}, {x - d, y}, {x + d, y}};
    for (const auto& place : places) {
      if (!BoxIsFree(place[0], place[1], box.hw, box.hh)) continue;
      x = place[0];
      y = place[1];
      return true;
    }
  }
  return false;
}

int CollideWithMap(double& x, double& y, double& vx, double& vy, int8_t index, int picture,
                   uint8_t& airborne, int layout, int mode) {
  FieldState& field = fieldState;
  float vxf = static_cast<float>(vx);
  float vyf = static_cast<float>(vy);
  const Box box = BoxOf(picture, layout);
  const int hw = box.hw, hh = box.hh;
  FieldEnemy* enemy = mode == kModeEnemy ? EnemyAt(index) : nullptr;

  // Standing: solid ground one to three rows under either foot corner.
  {
    double left = x - hw, right = x + hw, foot = y + hh;
    bool free = true;
    for (int below = 1; below <= 3 && free; ++below)
      free = !Solid(left, foot + below) && !Solid(right, foot + below);
    airborne = free ? 1 : 0;
  }

  // Ledges: a walking enemy turns back before it steps over an edge, or stops when it
  // has noticed the heroine.
  if (enemy && !enemy->flying) {
    if (!Solid(x - hw + vx, y + hh + 2) || !Solid(x + hw + vx, y + hh + 2)) {
      if (enemy->noticed) {
        vx = 0;
      } else if (vx != 0) {
        vx = -vx;
        TurnEnemy(*enemy);
      }
    }
  }

  // A small speed still probes the next pixel.
  if (vxf > 0 && vxf < 1) vxf = 1;
  if (vxf < 0 && vxf > -1) vxf = -1;

  double extraX = 0, extraY = 0;
  double stepNudge = 0;  // the extra move noted for a step, while it stands
  bool wall = false;

  // Walls, probed along the leading side.
  if (vxf != 0 && !std::isnan(vxf)) {
    int side = vxf > 0 ? 1 : -1;
    double probeX = x + side * hw + vxf + box.shift;
    for (int r = 1 - hh; r <= hh - 1; ++r) {
      if (!Solid(probeX, y + r)) continue;
      // A step a few pixels high is climbed while the body drops onto it (taken below
      // only where it leads into free cells).
      if (!Solid(x + side * (hw + 2), y + hh - 1) && !playerState.flatModeActive && vyf >= 5 &&
          vyf <= 7)
        extraX = stepNudge = 5 * side;
      if (mode == kModeBouncing || mode == kModeEnemy) {
        vx = -vx;
        if (enemy) TurnEnemy(*enemy);
      } else {
        vx = 0;
        if (mode == kModeThrown) wall = true;
      }
      break;
    }
  }

  // The fall and the rise are probed under and over the columns the body moves into
  // (its speed as the walls left it): probed under the columns it leaves, a body
  // passing a step's or a ledge's corner would end with that corner inside its box.
  const double across = x + (std::isfinite(vx) ? vx : 0);

  // Floor: the first solid row crossed by the fall stops the body on it.
  if (vyf > 0 && std::isfinite(y)) {
    double bottom = y + hh;
    double first = std::trunc(bottom);
    bool landed = false;
    for (int k = 0; k < kMaxScannedRows && !landed; ++k) {
      double row = first + k;
      if (!(row < bottom + vyf)) break;
      for (int c = -hw; c < hw; ++c) {
        if (!Solid(across + c, row)) continue;
        vy = row - bottom;
        if (mode == kModeHeroine && Solid(x, y + hh)) {
          field.respawnX = static_cast<int16_t>(static_cast<int>(x));
          field.respawnY = static_cast<int16_t>(static_cast<int>(y));
        }
        if (mode == kModeBouncing) vx = 0;
        landed = true;
        break;
      }
    }
  }

  // Ceiling: a solid row crossed by the rise stops it where the body is.
  if (vyf < 0 && std::isfinite(y)) {
    double top = y - hh;
    double first = std::trunc(top);
    bool struck = false;
    for (int k = 0; k < kMaxScannedRows && !struck; ++k) {
      double row = first - k;
      if (!(row > top + vyf)) break;
      for (int c = -hw; c < hw && !struck; ++c) struck = Solid(across + c, row);
    }
    if (struck) vy = 0;
  }

  // Stage objects: lifts carry what lands on them; blocks and switches report a strike.
  for (size_t i = 0; i < field.mapObjects.size(); ++i) {
    const MapObject& object = field.mapObjects[i];
    if (mode == kModeThrown && StruckAhead(object, x, y, vxf, vyf, hw, box.h))
      return static_cast<int>(i) + 1;
    if (!(std::abs(x - object.x) < object.halfWidth + hw)) continue;
    double newBottom = y + hh + vyf;
    if (object.kind == kLift && vyf > 0 && object.y - object.halfHeight < newBottom &&
        newBottom < object.y + object.halfHeight) {
      vy = 0;
      y = object.y - object.halfHeight - hh;
      airborne = 0;
      // Only the heroine's own landing sounds and ends her drop attack.
      if (vyf > 1.5f && mode == kModeHeroine && layout <= kLayoutFlatHeroine) {
        PlaySlot(kSeOnPeach);
        field.actionTimer = 51;
      }
      if (object.vy > 0) extraY = object.vy;
      if (object.vx != 0) extraX = object.vx;
    }
    if (mode == kModeHeroine && vyf < 0 && IsBumpableFromBelow(object.kind)) {
      double newTop = y + vyf - hh;
      if (object.y - object.halfHeight < newTop && newTop < object.y + object.halfHeight)
        return static_cast<int>(i) + 1;
    }
  }

  // Carry limits.
  if (extraY != 0 && vyf > 0) vy = 0;
  if (std::abs(extraX) > 20) vx = 0;
  if (std::abs(extraY) > 20) vy = 0;

  if (wall) return kCollisionWall;

  // The step's extra move is taken only where the box it carries the body into is free,
  // both before and after the fall of this move: the probe 2 pixels ahead passes a wall
  // 3 or 4 pixels ahead for a step, and a move of 5 would put the body inside it.
  if (stepNudge != 0 && extraX == stepNudge) {
    const double toX = x + extraX + vx;
    if (!BoxIsFree(toX, y + extraY, hw, hh) || !BoxIsFree(toX, y + extraY + vy, hw, hh)) extraX = 0;
  }

  y += extraY;
  x += extraX;
  y += vy;
  x += vx;

  if (layout == kLayoutFallingBlock || layout == kLayoutPushedBlock) MoveBlockCells(index, x, y, vy);

  y = std::trunc(y);
  return 0;
}
