// The field enemies' shots: the spawner of each shooting EnemyKind, and the bullets
// that fly at the heroine and hurt her.
#pragma once

#include <cstdint>

#include "core/field_state.h"

// A spawner fires one volley step of the enemy at this index in fieldEnemies, sets
// its shot schedule for the later steps and its interval.
using FieldShotSpawner = void (*)(int8_t enemyIndex);

constexpr int kFieldShotTableSize = 50;  // EnemyKind 0 to 49
// The spawner of a kind in the FieldShotTable; nullptr for a kind that never shoots
// or is out of the table.
FieldShotSpawner FieldShotSpawnerFor(int kind);

// How a kind's spawner shoots.
struct FieldShotPattern {
  int8_t bullets;         // bullets per call
  bool arc;               // false: straight at the heroine; true: an arc through her
  float speeds[2];        // straight shots use the first; arcs one per bullet
  float angles[5];        // degrees, turning clockwise on screen, one per straight bullet
  float ax, ay;
  int16_t schedule[4];    // later release frames of the volley, 0 after the last
  int16_t interval;
  float startAhead;       // arc bullets start this far toward the heroine
  bool advancesIndex;     // whether a call moves shotIndex on
  const char* picture;    // the bullet's picture file
};

// The pattern of a kind that shoots, or nullptr.
const FieldShotPattern* FieldShotPatternFor(int kind);

// Moves the bullets, hurts the heroine on a hit and removes the spent ones.
void UpdateFieldBullets();

// Whether a bullet of a picture w x h at (x, y) touches the heroine at (heroX, heroY):
// |x - heroX| < w - w / 4 + 10 and |y - heroY| < h - h / 4 + 15.
bool BulletTouchesHeroine(float x, float y, int w, int h, double heroX, double heroY);

// The shared picture of a bullet file (".\Graphic\" + name), loaded on first use and
// again after the pictures were freed.
int FieldBulletPicture(const char* name);
// Forgets the loaded bullet pictures; part of the records reset.
void ResetFieldBulletPictures();
