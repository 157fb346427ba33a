#include "field/breakable_blocks.h"

// Placeholders: filled in when the breakable blocks land.
void ShatterBlock(int index, int live, int breakNow) {
  (void)index, (void)live, (void)breakNow;
}
void ShatterFloorBlock(int index, int live, int breakNow) {
  (void)index, (void)live, (void)breakNow;
}
