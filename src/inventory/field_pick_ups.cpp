#include "inventory/field_pick_ups.h"

// Placeholder: filled in when the field pick-ups land.
void PickUpFieldItems() {}
