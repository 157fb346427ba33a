// What a field enemy is like by its EnemyKind, and how large a stage object is by
// its kind.
#pragma once

#include "core/field_state.h"

// Sets noticeRangeX, noticeRangeY, flying and behaviour by the enemy's kind. Kinds
// the field does not place themselves walk like kind 0.
void SetEnemyKindTraits(FieldEnemy& enemy);

// Sets halfWidth and halfHeight by the object's kind (and param, for pipes and
// walls). Kinds without a size (6, the signboard, the black box) are 0 x 0.
void SetHalfExtents(MapObject& object);

// True for the kinds that keep the heroine's head from passing: a rising heroine
// strikes them from below (empty, item, heal, save, badge, super, lever and hidden
// item blocks).
bool IsBumpableFromBelow(int kind);
