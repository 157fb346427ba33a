// Field pick-ups and the discard menu.
#pragma once

// Collects every FieldItem within the heroine's reach.
void PickUpFieldItems();
