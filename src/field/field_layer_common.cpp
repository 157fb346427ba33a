/*
 * Helpers the field's drawing layers share: map positions turned into screen positions against
 * fieldState's scroll, list picks that wrap or clamp an index, a picture's size and the quad of a
 * character squashed while it turns. The layer counters are defined here, and
 * ResetFieldLayerCounters puts them back to their defaults.
 */
#include "field/field_layer_common.h"

#include "core/field_state.h"
#include "field/field_drawing.h"
#include "kit/kit.h"

FieldLayerCounters fieldLayerCounters;

void ResetFieldLayerCounters() { fieldLayerCounters = FieldLayerCounters{}; }

double TurnSquashFactor(int facing, int turnCounter) {
  // With facing 1 and a positive counter this is (5 - counter) * 0.2: counter 1 gives 0.8, counter
  // 5 gives 0 (edge-on) and counter 10 gives -1 (fully mirrored). Any other facing negates the
  // result.
  double f = (turnCounter - 5) * (facing == 1 ? 0.2 : -0.2);
  if (turnCounter > 0) f = -f;
  return f;
}

namespace field_layers {

int ScreenX(double mapX) { return static_cast<int>(mapX - fieldState.scrollX); }
int ScreenY(double mapY) { return static_cast<int>(mapY - fieldState.scrollY); }

int WrapIndex(int64_t value, int n) {
  if (n <= 0) return 0;
  // C++ % keeps the dividend's sign, so -3 % 5 is -3, and adding n turns it into 2.
  int64_t r = value % n;
  return static_cast<int>(r < 0 ? r + n : r);
}

int PictureAt(const PictureList& list, int64_t index) {
  if (list.empty()) return -1;
  return list[WrapIndex(index, static_cast<int>(list.size()))];
}

int ClampedPictureAt(const PictureList& list, int64_t index) {
  if (list.empty()) return -1;
  if (index < 0) return list.front();
  if (index >= static_cast<int64_t>(list.size())) return list.back();
  return list[index];
}

void PictureSize(int picture, int& width, int& height) {
  width = height = 0;
  KitGetImageSize(picture, &width, &height);
}

void DrawSquashedQuad(int picture, int sx, int sy, int w, int h, double f) {
  // With w 50 and f 0.4, half is 10 and the quad is 20 wide. A negative f swaps left and right.
  int half = static_cast<int>(w * f / 2);  // negative: mirrored
  int left = sx - half, right = sx + half;
  int top = sy - h / 2;
  int bottom = sy + h / 2;
  KitDrawImageQuad(left, top, right, top, right, bottom, left, bottom, picture, 1);
}

}  // namespace field_layers
