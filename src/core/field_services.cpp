/*
 * Holds the single field services table and the switch to another area, which frees the old
 * collision grid and empties the area's lists before the new data loads.
 */
#include "core/field_services.h"

#include "core/field_state.h"
#include "core/sprite_bank.h"

FieldServices fieldServices;

void LoadFieldArea(int stage, int area, bool allPictures) {
  FieldState& f = fieldState;
  f.stage = static_cast<int16_t>(stage);
  f.area = static_cast<int16_t>(area);
  fieldServices.FreeCollisionGrid();
  f.mapObjects.clear();
  f.fieldItems.clear();
  fieldServices.LoadStageData(0);
  if (allPictures) {
    LoadAllGraphics();
  } else {
    fieldServices.LoadStageMap();
  }
}
