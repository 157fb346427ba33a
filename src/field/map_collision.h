// Moving a field body against the collision grid and the stage objects.
#pragma once

#include <cstdint>

// How a picture's size becomes a body's box.
enum CollisionLayout : int {
  kLayoutPickUp = 0,       // pictures drawn at full size
  kLayoutCharacter = 1,    // pictures drawn at a quarter size
  kLayoutFlatHeroine = 2,
  kLayoutFallingBlock = 3,
  kLayoutPushedBlock = 4,
};

// What the body is and how it reacts.
enum CollisionMode : int {
  kModeBouncing = -1,  // pick-ups and falling push blocks: bounce off walls, stop sliding on landing
  kModeEnemy = 0,      // field enemies: bounce off walls and turn, turn or stop at ledges
  kModeHeroine = 1,    // the heroine and a pushed block: stop at walls, bump blocks from below
  kModeThrown = 2,     // the partner, its projectile and the thrown hammer: report walls
};

constexpr int kCollisionWall = 99;

// Tests the body (centre x, y and speed vx, vy in map pixels) against the grid and
// the objects, adjusts its speed, lands it, and moves it by its speed; y ends on a
// whole row. Returns 0 after a move, i + 1 when it struck mapObjects[i] (a block from
// below in mode 1, a blast rock or switch in mode 2), or kCollisionWall when a mode-2
// body met a wall; in both the body is not moved. `index` is the enemy's place in
// fieldEnemies (mode 0) or the block's in mapObjects (layouts 3 and 4). `airborne`
// is set to 1 when nothing is under the body, else 0.
int CollideWithMap(double& x, double& y, double& vx, double& vy, int8_t index, int picture,
                   uint8_t& airborne, int layout, int mode);
