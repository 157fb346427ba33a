// Big blocks, hard blocks, blast rocks and floor blocks breaking into fragments.
#pragma once

#include "core/field_state.h"

// Breaks mapObjects[index] (breakNow) or moves the four big-block fragments (live).
void ShatterBlock(int index, int live, int breakNow);
// Breaks the floor block mapObjects[index] (breakNow) or moves fragmentBursts[index] (live).
void ShatterFloorBlock(int index, int live, int breakNow);

// The four fragments of a block breaking at its place: upper left, upper right,
// lower left, lower right, all with the block's kind and a fall of 0.5 a frame.
void SetBreakFragments(const MapObject& block, BlockFragment pieces[4]);
// One frame of a fragment's flight; false (and unmoved) once it has fallen past the
// line 200 pixels below the map.
bool MoveFragment(BlockFragment& piece);
// The fragment picture of a broken kind, or nullptr.
const char* FragmentPicturePath(int kind);
