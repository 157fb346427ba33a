#include "core/field_state.h"

int DefeatedFlagIndex(int stage, int area, int row) {
  if (stage < 0 || stage > 9 || area < 0 || area > 29 || row < 0 || row > 9) return -1;
  return stage * 300 + area * 10 + row;
}
