// The fonts behind the text operations, for tests and tools that look at glyphs.
#pragma once

#include "kit/text_font.h"

namespace kit {

// The font of a handle; null for a bad, freed or stale one.
Font* FontForHandle(int font);
// The default font, built from the current default settings when needed.
Font* CurrentDefaultFont();

}  // namespace kit
