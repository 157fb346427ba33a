#include "field/stage_data.h"

// Placeholder: filled in when the stage data files land.
void LoadStageData(int atSaveBlock) {}
