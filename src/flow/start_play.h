// Starting play, from the title, from the pause menu's load entry and after game over.
#pragma once

#include <cstdint>

// Where play starts from. A game saved at story point 8 is greeted with its talk at the
// program's start and from the load entry; after a game over it goes on in the town
// without it.
enum class PlayStart : uint8_t {
  kStartUp,
  kLoadEntry,
  kAfterGameOver,
};

// Sets up the chosen game (a new one, or the one saved in saveSlot when continueGame
// is set), loads its pictures and puts the camera on the heroine; then a new game
// runs its story triggers (the prologue), holds the last picture for twelve
// refreshes and runs those after the prologue (Iku joining), while a continued game
// holds the picture and starts the area's music; last, except after a game over, the
// triggers of play starting run (the talk of a game saved at story point 8). The
// main loop runs the field afterwards; whatever the last press left held is no press
// in its first frame.
void StartPlay(PlayStart from);
