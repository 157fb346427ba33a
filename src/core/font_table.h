// The 19 fonts F1 to F19 of the SpriteBank and the check that replaces the pop and
// gothic faces when the system draws them too wide.
#pragma once

#include "core/sprite_bank.h"

struct FontSpec {
  const char* face;  // Shift-JIS face name
  int size;
  int thickness;     // -1: the kit's default
  int type;          // 2 antialiased, 3 antialiased with an edge
};

// Font Fn's face, size, thickness and type (n 1 to 19); with `fallback`, the
// "ＭＳ Ｐゴシック" stand-in that replaces every other face.
FontSpec FontTableSpec(int n, bool fallback);
// Creates F1 to F19 in order into bank.fonts.
void CreateFontTable(SpriteBank& bank);
// Measures the check sentence with F4; when it is wider than 500 pixels creates the
// 16 fonts of other faces again in "ＭＳ Ｐゴシック". True when they were replaced.
bool ApplyFontFallback(SpriteBank& bank);
// The sentence whose width decides the fallback.
extern const char* const kFontCheckSentence;
