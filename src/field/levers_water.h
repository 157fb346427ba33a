// Levers, valves and the water of the underground stage.
#pragma once

#include <cstdint>

// The lever mapObjects[index] bumped from below: it jumps like a block, then on stage
// 3 turns the pair of valves its id chooses, on stage 4 area 8 slides the area's
// gates, and on the other areas of stage 4 lets the water flow (or stop).
void HitLeverSwitch(int index);
// Turns the valves mapObjects[first] and mapObjects[second] a quarter turn each, from
// one diagonal to the other; an index that is not a valve of the area is left alone.
void TurnValves(int first, int second);
// Toggles waterFlag with the sound of water somewhere and a message that waits for a
// fresh A.
void RunWaterFlow();

// The valve pair a lever of stage 3 turns, by the lever's id; false for an id without
// valves.
bool LeverValvePair(int32_t leverId, int& first, int& second);
// Forgets the valves of the last turn; part of the records reset.
void ResetValveTurn();

// The gates of stage 4 area 8: objects 5 and 11 always move, object 3 only while it
// stands right of this x; object 9's param holds where they are (0 or 1).
constexpr int kGateThreeLimit = 323;
