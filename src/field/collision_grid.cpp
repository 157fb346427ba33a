#include "field/collision_grid.h"

#include "core/field_state.h"

// Placeholder: filled in when the collision grid lands.
void FreeCollisionGrid() { fieldState.gridColumns.clear(); }
