/*
 * Supplies per-kind constants for field enemies and stage objects. Enemy traits are found by
 * scanning a table for a matching kind, with its first row as the fallback. Object half extents
 * are read from an array indexed by kind, except for pipes, walls and long walls, whose size
 * depends on param. LoadObjects calls SetHalfExtents again after changing an object's kind.
 */
#include "field/stage_tables.h"

namespace {

struct EnemyKindTraits {
  int16_t kind;
  int16_t noticeRangeX, noticeRangeY;
  uint8_t flying;
  uint8_t behaviour;  // 0 walks, 1 stands and shoots, 2 jumps
};

// Each row holds kind, notice ranges in x and y, flying and behaviour. Rows are matched by kind,
// so their order matters only for the first row, the fallback.
constexpr EnemyKindTraits kEnemyKindTraits[] = {
    {0, 200, 50, 0, 0},    {19, 200, 50, 0, 0},   {1, 320, 150, 1, 1},   {2, 300, 50, 1, 0},
    {3, 320, 320, 1, 1},   {9, 320, 320, 1, 1},   {26, 320, 320, 1, 1},  {6, 320, 80, 1, 1},
    {7, 320, 160, 1, 1},   {8, 300, 80, 0, 0},    {10, 240, 80, 1, 0},   {17, 600, 400, 0, 2},
    {18, 800, 80, 0, 0},   {20, 800, 400, 0, 2},  {22, 100, 50, 0, 0},   {25, 360, 200, 1, 1},
    {27, 3000, 3000, 1, 1}, {28, 200, 80, 0, 0},  {29, 200, 80, 0, 0},   {30, 200, 80, 0, 0},
    {31, 200, 80, 0, 0},   {32, 0, 0, 0, 0},
};

struct HalfExtents {
  int32_t width, height;
};

// By kind; pipes, walls and long walls depend on their param as well.
constexpr HalfExtents kHalfExtents[kMapObjectKindCount] = {
    {25, 25},   {25, 25},   {25, 25}, {25, 25}, {35, 20},  {18, 18}, {0, 0},  {115, 115},
    {0, 0},     {53, 58},   {0, 0},   {90, 100}, {25, 25}, {20, 60}, {25, 25}, {0, 0},
    {0, 0},     {25, 25},   {25, 25}, {115, 115}, {25, 25}, {25, 25}, {0, 0},  {0, 0},
    {0, 0},     {25, 25},   {25, 25}, {50, 50},  {25, 25}, {0, 0},   {0, 0},
};

}  // namespace

void SetEnemyKindTraits(FieldEnemy& enemy) {
  // With no matching row, the first row's traits (kind 0) are used. The scan does not stop at a
  // match, so a later duplicate kind would win.
  EnemyKindTraits traits = kEnemyKindTraits[0];
  for (const EnemyKindTraits& entry : kEnemyKindTraits)
    if (entry.kind == enemy.kind) traits = entry;
  enemy.noticeRangeX = traits.noticeRangeX;
  enemy.noticeRangeY = traits.noticeRangeY;
  enemy.flying = traits.flying;
  enemy.behaviour = traits.behaviour;
}

void SetHalfExtents(MapObject& object) {
  HalfExtents size{0, 0};
  switch (object.kind) {
    case kPipe:  // a mouth up or down stands upright; left or right lies
      // Param 2 or 3 gives 100 by 50; any other param gives 50 by 100.
      size = object.param == 2 || object.param == 3 ? HalfExtents{100, 50} : HalfExtents{50, 100};
      break;
    case kWall:
      // Param 0 gives a 15 by 200 wall and any other param 200 by 15. Long walls likewise get 20
      // by 375 or 375 by 20.
      size = object.param == 0 ? HalfExtents{15, 200} : HalfExtents{200, 15};
      break;
    case kLongWall:
      size = object.param == 0 ? HalfExtents{20, 375} : HalfExtents{375, 20};
      break;
    default:
      // A kind outside the table stays 0 by 0.
      if (object.kind >= 0 && object.kind < kMapObjectKindCount) size = kHalfExtents[object.kind];
  }
  object.halfWidth = size.width;
  object.halfHeight = size.height;
}

bool IsBumpableFromBelow(int kind) {
  switch (kind) {
    case kEmptyBlock: case kItemBlock: case kHealBlock: case kSaveBlock: case kBadgeBlock:
    case kSuperBlock: case kLeverSwitch: case kHiddenItemBlock:
      return true;
    default:
      return false;
  }
}
