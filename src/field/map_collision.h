// Moving a field body against the collision grid and the stage objects.
#pragma once

#include <cstdint>

#include "core/collision_kinds.h"

// Tests the body (centre x, y and speed vx, vy in map pixels) against the grid and
// the objects, adjusts its speed, lands it, and moves it by its speed; y ends on a
// whole row. Returns 0 after a move, i + 1 when it struck mapObjects[i] (a block from
// below in mode 1, a blast rock or switch in mode 2), or kCollisionWall when a mode-2
// body met a wall; in both the body is not moved. `index` is the enemy's place in
// fieldEnemies (mode 0) or the block's in mapObjects (layouts 3 and 4). `airborne`
// is set to 1 when nothing is under the body, else 0.
int CollideWithMap(double& x, double& y, double& vx, double& vy, int8_t index, int picture,
                   uint8_t& airborne, int layout, int mode);

// A body whose box the map's cells have been filled over (a valve turned onto it, a gate
// slid or a pipe risen where it stands) is moved to the nearest place whose box is free:
// the fewest pixels up, left or right, up first where two are as near, at most `reach`
// pixels away. True when it was moved; a body whose box is free stays where it is.
bool MoveOutOfSolid(double& x, double& y, int picture, int layout, int reach = 300);
