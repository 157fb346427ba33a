// The super block that raises a partner's rank.
#pragma once

// The super block mapObjects[index] bumped from below.
void UseSuperBlock(int index);
