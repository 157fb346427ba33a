// Setting up a new or a continued game.
#pragma once

// Writes the new-game values, reads the chosen slot over them when it holds a saved
// game, moves a game saved at story point 8 into the town, loads the current area
// and the card names, and stores the pad word held now as the previous one.
void StartGameState();

// Steps 1 to 9 alone: the new-game values of every record the game set-up writes.
void SetNewGameValues();
