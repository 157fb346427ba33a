// The pictures and the collision grid of the current area.
#pragma once

#include <cstddef>

// Gives the area loaded by LoadStageData its pictures and its collision: the pick-up
// and object pictures, the stage picture (which sets the map size), the grid built
// from the mask and the solid objects, the backdrops and the character pictures.
void LoadStageMap();

// The map part of LoadStageMap, shared with the loading of every picture: the stage
// picture and map size, the grid from the mask ".\Graphic\Stage%d-%dM.png" (black
// solid; the rock greys place rocks and the sleeve-bar brown a SleeveBar object), the
// object pictures and the solid objects stamped into the grid. A missing mask, or one
// smaller than the map, is not used: the area gets a floor along its bottom edge and
// one line on stderr says so (as does a missing stage picture).
void BuildAreaMap();

// What reading a mask file came to, with the size its header gave (0 x 0 unknown).
struct MaskFileRead {
  enum Outcome { kScanned, kMissing, kUnreadable, kTooSmall } outcome;  // kUnreadable: there, not decodable
  int width, height;
};
// Reads a mask file into the grid (which must have the map's size) row by row as it is
// decoded, without holding its pixels, adding the rocks and sleeve bars its marks place.
// A mask file that is missing, cannot be decoded or is smaller than (coverWidth,
// coverHeight) leaves every cell free and places no mark.
MaskFileRead ScanStageMaskFile(const char* path, int coverWidth = 0, int coverHeight = 0);

// Starts loading area (stage, area) on worker threads while the way there is played
// (an exit walk, a door, a pipe): its stage picture and backdrops are decoded and its
// mask scanned, and the area load that comes takes them instead of doing the work
// then. A load of another area, or of files changed (or deleted) since, does the work
// on the spot: a picture or mask is taken only when its file's bytes have the length
// and hash of those the worker read. What the game sees is the same either way. DropAreaAhead waits for the workers and
// forgets whatever no load took.
void LoadAreaAhead(int stage, int area);
void DropAreaAhead();
// Waits until the mask's worker is done, keeping what it scanned (for the tests, which
// change files once it has read them).
void WaitForAreaAhead();

// Writes the solid cells of mapObjects[index] into the grid: its box, only the mouth
// half of a pipe, five boxes along a diagonal for a valve, nothing for a lift, door or
// signboard.
void StampMapObject(size_t index);
// Moves the block mapObjects[index] to (x, y) at rest, its solid box with it (a scene
// that puts a block somewhere).
void MoveMapObject(size_t index, double x, double y);
