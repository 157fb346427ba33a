#include "field/area_exits.h"

// Placeholders: filled in when the area exits land.
void TakeAreaExit() {}
