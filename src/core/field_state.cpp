#include "core/field_state.h"

bool IsTown(int stage, int area) { return stage == kTownStage && area == kTownArea; }

bool IsTown() { return IsTown(fieldState.stage, fieldState.area); }

int DefeatedFlagIndex(int stage, int area, int row) {
  if (stage < 0 || stage > 9 || area < 0 || area > 29 || row < 0 || row > 9) return -1;
  return stage * 300 + area * 10 + row;
}
