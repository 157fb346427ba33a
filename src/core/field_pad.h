// Handing the field's pad back after a loop that runs inside a field frame.
#pragma once

#include "core/field_state.h"

// Reads the pad into FieldState::pad and settles it: whatever is held then counts as
// held, not as newly pressed, for the rest of the field frame and at the field's next
// frame (the frame's own Roll keeps the word read here).
inline void HandFieldPadBack() {
  fieldState.pad.Read();
  fieldState.pad.Settle();
}

// Hands the pad back on its way out of scope. A function that runs windows, scenes or
// walks inside a field frame makes one after its early returns, and every later way
// out hands the pad back.
class FieldPadGuard {
 public:
  FieldPadGuard() = default;
  ~FieldPadGuard() { HandFieldPadBack(); }
  FieldPadGuard(const FieldPadGuard&) = delete;
  FieldPadGuard& operator=(const FieldPadGuard&) = delete;
};
