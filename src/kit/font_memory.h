// The memory FreeType works in (font_memory.cpp).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kit {

// FreeType's memory: its blocks are kept when given back and handed out again, so that
// rasterising a glyph, which takes and gives back the same few blocks each time (the
// outline, the hints, the bitmap), allocates nothing once the glyphs before it have.
FT_Memory FontMemory();

}  // namespace kit
