#include "field/field_reset.h"

#include "field/chase_set_piece.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/switches.h"

void ResetFieldRecords() {
  ResetFieldLayerCounters();
  ResetFieldFrameStatics();  // the double-tap times and the landing shake
  ResetSwitchStatics();      // the order of the pressed switches and the colour switch
  chaseStatics = ChaseStatics{};
  ResetChaseOperations();
}
