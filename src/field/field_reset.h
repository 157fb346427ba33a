// The field's program-wide values beside FieldState.
#pragma once

// Puts the layer counters, the frame's and the input's statics, the switches' and the
// chase's records and the chase's operations back to their program-start state.
void ResetFieldRecords();
