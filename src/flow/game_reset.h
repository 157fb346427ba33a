// One reset for every global record of the game.
#pragma once

// Puts every global record of every layer back to its program-start state, as a
// fresh program has it: core's (the player's and the field's records, the settings,
// the sound and sprite banks, the message windows, the main loop's statics), the
// battle's (with the enemy turn and the defeats), the field's (counters, statics,
// switches, valves, chase, battle log, bullet pictures), the puzzle's, the
// scenes' (the story-trigger log) and the title's. The tables the layers call up
// through are wiring, not records: ConnectLayers fills them. For the tests.
void ResetGameRecords();
