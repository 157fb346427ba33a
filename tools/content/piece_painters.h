// Map pieces drawn as what they are: switches up and pressed, the lever block, the item
// block's sign, the super block live and used, the blast rock, the big block, the long
// wall and the pieces that break off the blocks and the rock.
#pragma once

#include <vector>

#include "shapes.h"

// A switch: a round button of `colour` standing on a steel base, filling the box it stamps.
void PaintSwitch(Canvas& c, Rgb colour);

// A pressed switch: it stamps nothing, so nothing of it stands up: the button pressed
// flat into a low plate along the bottom of its box, the rest the key colour.
void PaintPressedSwitch(Canvas& c, Rgb colour);

// A lever block: a block of `colour` with a slot, its handle leaning out of it.
void PaintLever(Canvas& c, Rgb colour);

// A block that holds a pick-up: a block of `colour` carrying a large "?".
void PaintItemBlock(Canvas& c, Rgb colour);

// A super block: a block of `colour` with a large gold star on its face, a band of light
// crossing it over the frames of its series.
void PaintSuperBlock(Canvas& c, Rgb colour, int frame, int frames);

// A used super block: a block of the emptied block's `colour` with only the dent where
// its star was.
void PaintUsedSuperBlock(Canvas& c, Rgb colour);

// A rock to blow up: a lump of stone in `colour`, lit from the top left, with cracks.
void PaintBlastRock(Canvas& c, Rgb colour);

// A piece broken off a block: an uneven chunk of the block's `colour`, lit on its top.
void PaintFragment(Canvas& c, Rgb colour);

// A pipe with its mouth up: a tube of `colour` under a wider lip with the dark mouth in it.
void PaintPipe(Canvas& c, Rgb colour);

// A paper wall: paper panes in a wooden lattice, its lowest panes scorched by a flame.
void PaintPaperScreen(Canvas& c);
// A piece blown off a blast rock: a jagged shard of its stone, no corner of it square.
void PaintRockShard(Canvas& c, Rgb colour);

// A block the hammer breaks: courses of bricks of `colour` filling its box, a crack
// running down through them.
void PaintBigBlock(Canvas& c, Rgb colour);

// A long wall, drawn upright (the field turns it to lie): stones of `colour` laid across
// its width in courses along its length, filling its box.
void PaintLongWall(Canvas& c, Rgb colour);

// One painter for each of the map pieces' kinds.
const std::vector<KindPainter>& PiecePainters();
