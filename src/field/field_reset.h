// The field's program-wide values beside FieldState.
#pragma once

// Puts the layer counters, the frame's and the input's statics, the switches', the
// valves' and the chase's records, the chase's operations, the log of the battles
// handed over and the bullet pictures back to their program-start state.
void ResetFieldRecords();
