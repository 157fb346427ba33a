// The super block that raises a partner's rank.
#pragma once

// The super block mapObjects[index] bumped from below: two pages of explanation, a
// window to choose a partner of rank 0, the partner brought in, a sparkle and a cheer;
// then the partner's rank is 1 and the block is used up for good. B in the window
// cancels and leaves the block as it was.
void UseSuperBlock(int index);

// The two lines of the technique a partner kind learns at rank 1; "" outside 0 to 5.
const char* SuperBlockLine(int kind, int line);
