// The kinds of body the field's collision moves, shared by every layer that asks
// the field to move a body (the save block's bump, the scenes).
#pragma once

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
