#include "core/field_pad.h"

#include "kit/kit.h"

namespace {

// Both words are the pad of now: what is held is no new press. (The previous word
// first, so that the read of `now` already finds it.)
void TakeBack(PadEdges& pad) {
  pad.Settle();
  pad.Read();
}

}  // namespace

int32_t ReadFieldPad() {
  FieldState& f = fieldState;
  const int32_t flip = KitGetFlipCount();
  if (flip != f.padFlip + 1) f.pad.Settle();
  f.padFlip = flip;
  return f.pad.Read();
}

void RollFieldPad() {
  FieldState& f = fieldState;
  const int32_t flip = KitGetFlipCount();
  if (flip != f.padFlip + 1) {
    TakeBack(f.pad);
  } else {
    f.pad.Roll();
  }
  f.padFlip = flip;
}

PadEdges& FieldPad() {
  FieldState& f = fieldState;
  const int32_t flip = KitGetFlipCount();
  if (flip != f.padFlip) {
    TakeBack(f.pad);
    f.padFlip = flip;
  }
  return f.pad;
}

void EndFieldPadFrame() { FieldPad(); }

void PassFieldPadThroughAction() { fieldState.padFlip = KitGetFlipCount(); }
