// What the field's drawing layers share: screen positions at the current scroll,
// safe picks from picture lists and the squashed quad of a turning character.
#pragma once

#include <cstdint>
#include <vector>

#include "core/sprite_bank.h"

namespace field_layers {

// A map position at the current scroll, truncated toward zero.
int ScreenX(double mapX);
int ScreenY(double mapY);

// value mod n, never negative; 0 when n is 0.
int WrapIndex(int64_t value, int n);

// Picture `index` of a list (wrapped into it), or -1 for an empty list.
int PictureAt(const PictureList& list, int64_t index);
// Picture `index` of a list, the last one when the index runs past it, the first
// when it is negative; -1 for an empty list.
int ClampedPictureAt(const PictureList& list, int64_t index);

// The full size of a picture; 0 x 0 for a bad handle.
void PictureSize(int picture, int& width, int& height);

// A picture of drawn size w x h centred at screen (sx, sy), scaled sideways by f (a
// negative f mirrors it): corners top-left, top-right, bottom-right, bottom-left.
void DrawSquashedQuad(int picture, int sx, int sy, int w, int h, double f);

}  // namespace field_layers
