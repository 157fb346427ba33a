// Starting play, from the title and again after game over.
#pragma once

// Sets up the chosen game (a new one, or the one saved in saveSlot when continueGame
// is set), loads its pictures and puts the camera on the heroine; then a new game
// runs its story triggers (the prologue), holds the last picture for twelve
// refreshes and runs those after the prologue (Iku joining), while a continued game
// holds the picture and starts the area's music; last the triggers of play starting
// run (the talk of a game saved at story point 8). The main loop runs the field
// afterwards.
void StartPlay();
