// Stand-ins for the heroine's commands still to come: the card command and the
// practice lessons.
#include "techniques/heroine_commands.h"

#include "battle/battle_state.h"
#include "battle/turn_handover.h"

void PlayHandCard() {
  battleState.battlePhase = 2;
  EndHeroineAction(0);
}

void PracticeLessonMenu() {}
