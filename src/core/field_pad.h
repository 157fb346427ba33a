// The field's pad: fieldState.pad, read once at the start of each field frame.
//
// Other loops show frames of their own inside a field frame or between two of them (a
// battle, a window, a scene, a walk, the start of play). Whatever they leave held is no
// press in the field, and none of them has to say so: the field sees their frames in
// the kit's flip count and takes the pad back by itself, reading it again and settling
// it (what is held then counts as held, not as newly pressed).
//
//   ReadFieldPad();                                  // the frame's read
//   ...                                              // a talk shows frames
//   if (FieldPad().Pressed(gameConfig.padA)) ...     // fresh after the talk
//   EndFieldPadFrame();                              // before the frame's flip
#pragma once

#include <cstdint>

#include "core/field_state.h"

// The read at the start of a field frame: when the field's last frame was not the
// frame just before (other loops showed frames in between), the pad is settled first.
// Returns the bits newly pressed.
int32_t ReadFieldPad();

// A field frame that reads no pad (an action running on its own): the word read last
// becomes the previous one, so that a button pressed meanwhile is new at the next read.
// After other loops' frames the pad is taken back instead.
void RollFieldPad();

// The field's pad inside a field frame, for a question or for a loop that goes on with
// it: read again and settled first when frames were shown since the frame's read.
PadEdges& FieldPad();

// The end of a field frame, before its flip: what loops inside the frame left held is
// no press at the next frame.
void EndFieldPadFrame();

// After an action of the heroine's own that shows its frames inside a field frame and
// reads no pad (Iku's sleeve, thrown and pulled): those frames count as the field's, as
// a swing's do, so that a button pressed during them is new at the field's next read
// (A pressed in the pull jumps her off the bar she lands on).
void PassFieldPadThroughAction();
