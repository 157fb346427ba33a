// A 5x7 dot font of the ASCII characters the stand-in labels use.
#pragma once

// Seven rows of five dots ('#' set) for c, or nullptr when the font has no glyph.
const char* const* TinyGlyph(char c);
