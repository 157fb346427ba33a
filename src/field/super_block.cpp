#include "field/super_block.h"

// Placeholders: filled in when the super block lands.
void UseSuperBlock(int index) {
  (void)index;
}
