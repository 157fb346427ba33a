#include "field/map_objects.h"

// Placeholders: filled in when the map objects land.
void MoveMapObjects() {}
void BumpItemBlock(int index) {
  (void)index;
}
void UseHealBlock(int index) {
  (void)index;
}
