// The game's start-up wiring: every table a lower layer calls up through.
#pragma once

// Fills the battle's technique table, the field services, the game-flow hooks and
// the side-game hooks.
// The start-up calls it before anything runs; the tests call it before each test.
void ConnectLayers();
