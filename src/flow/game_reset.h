// One reset for every global record of the game.
#pragma once

// Puts every global record of every layer back to its program-start state (all
// numbers 0, lists empty), as a fresh program would have it; for the tests.
void ResetGameRecords();
