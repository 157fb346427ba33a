// The stage data files of an area: field enemies, pick-ups and stage objects.
#pragma once

// Reads the current stage and area's three files into the FieldState lists and
// resets the per-area state; atSaveBlock puts the heroine at the area's save block.
void LoadStageData(int atSaveBlock);
