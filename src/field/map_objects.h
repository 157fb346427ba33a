// Stage object motion and the blocks the heroine bumps from below.
#pragma once

// Moves every stage object but the push blocks one frame: each swings between its
// origin and the first place of its path at or beyond its range, and a bumped block
// jumps 20 pixels over ten frames.
void MoveMapObjects();
// The item, badge, empty and hidden blocks bumped from below: the block jumps and
// gives up its pick-up, after which it is an empty block.
void BumpItemBlock(int index);
// The heal block: spirit to full at once, then hit points one a frame until full.
void UseHealBlock(int index);
// The block jump of mapObjects[index] while the heroine falls back to the ground, with
// the field drawn around her; returns once she stands or the window is closing.
void RunBlockBump(int index);

// The landing loop every bump event shares: the heroine falls (at most 32 a frame)
// while the block jumps 20 pixels and back; `draw` draws one frame (without the flip)
// each frame she is still in the air. The block ends at its starting height. False
// when the window closed. A heroine who falls out of the map ends the loop too (the
// field frame brings her back).
bool LandAfterBump(int index, void (*draw)());
// One frame of the lever's and the super block's landing: the field standing still
// around the falling heroine (or her swing), the water and the darkness. No flip.
void DrawBlockBumpFrame();

// The pictures a popped pick-up shows, by the block's param: an ItemType 1 to 6 and a
// badge fragment 2 to 4; nullptr outside those.
const char* PoppedItemPicture(int itemType);
const char* PoppedKeyItemPicture(int param);

constexpr double kBumpFallCap = 32;
