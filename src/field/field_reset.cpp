#include "field/field_reset.h"

#include "field/battle_handover.h"
#include "field/chase_set_piece.h"
#include "field/field_bullets.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/levers_water.h"
#include "field/stage_map.h"
#include "field/switches.h"

void ResetFieldRecords() {
  ResetFieldLayerCounters();
  ResetFieldFrameStatics();  // the double-tap times and the landing shake
  ResetSwitchStatics();      // the order of the pressed switches and the colour switch
  ResetValveTurn();
  chaseStatics = ChaseStatics{};
  ResetChaseOperations();
  ResetFieldBattleLog();
  ResetFieldBulletPictures();
  DropAreaAhead();
}
