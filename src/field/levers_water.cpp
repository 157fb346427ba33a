#include "field/levers_water.h"

// Placeholders: filled in when the levers land.
void HitLeverSwitch(int index) {
  (void)index;
}
