// Big blocks, hard blocks, blast rocks and floor blocks breaking into fragments.
#pragma once

// Breaks mapObjects[index] (breakNow) or moves the four big-block fragments (live).
void ShatterBlock(int index, int live, int breakNow);
// Breaks the floor block mapObjects[index] (breakNow) or moves fragmentBursts[index] (live).
void ShatterFloorBlock(int index, int live, int breakNow);
