// The spine of a field battle: the slide-in, the opening strike, the loop over
// battlePhase and the exchange of places between the heroine and the partner.
#pragma once

#include <cstdint>

#include "battle/battle_kinds.h"

// Runs the battle against party row `partyRow` of the current area; firstStrike is
// how it began (FirstStrike). Returns the BattleResult.
uint8_t RunFieldBattle(int8_t partyRow, int8_t firstStrike);
// The slide-in alone, for the scripted battles; leaves battlePhase at -1.
void RunBattleIntro();
// The heroine and the partner trade places in five frames; with flip nonzero they
// also trade the first move of the round.
void SwapActionOrder(uint8_t flip);
// The result the battle's flags give: fled, else lost, else won.
uint8_t BattleResultOfFlags();
// One pass of the loop over battlePhase after the end tests (the command inputs, the
// enemies' turn and the round start); the scripted battles share it.
void RunBattlePhase(int8_t mode);

// The x of each flipped frame of the slide-in: 638, 635, 631, ... while it stays on
// the screen (34 frames).
int SlideInFrames();
