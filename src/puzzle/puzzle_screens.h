// The block puzzle's screens: the title and mode menus, one game with its countdown,
// pause and game-over screens, and the drawing of the board. Each screen is a modal
// loop that ends at once when the window is closing.
#pragma once

// The whole side game: loads its pictures and sounds, runs the title menu until the
// player leaves with "ゲーム終了" and returns the best score of the games played in
// this call (0 when none was played).
int RunPuzzleGame();

void LoadPuzzlePictures();
void LoadPuzzleSounds();
void UnloadPuzzleResources();

void RunPuzzleTitleMenu();
void RunPuzzleModeMenu();
// One game: a new board, the frame-time measurement, the countdown and play until
// the game is over (then the game-over screen) or the player quits from the pause;
// its score then counts toward the call's best.
void RunPuzzleRound();
void RunPuzzleCountdown();
// Pad and mouse to the rules' actions, once a frame of play.
void ReadPuzzleInput();
void RunPuzzlePause();
void RunPuzzleGameOver();

// One frame of the board, pieces, explosions, gauge and counters (not presented);
// moves the explosions on by a frame.
void DrawPuzzleScreen();

// ---- shared by the screens --------------------------------------------------------
// The dimmed background every menu pass starts with.
void DrawPuzzleBackdrop();
// The board's frame tiles.
void DrawPuzzleFrame();
// Menu rows at x 270 from y `top`, 32 pixels apart, and the menu cursor beside row
// `menuRow`.
void DrawPuzzleMenuRows(const char* const* rows, int count, int top, int menuRow);
// Sets the default font's size, skipping the rebuild when it is already that size.
void UsePuzzleTextSize(int size);
