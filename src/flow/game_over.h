// The game-over screen.
#pragma once

// The game-over screen, then the save-file selection and a new start of play from
// the chosen slot or as a new game; the caller returns at once after it.
void RunGameOver();

// The letters G A M E O V E R of the game-over screen: each falls 20 pixels a frame
// from -20 to 161, and the next one starts when it lands.
struct FallingLetters {
  static constexpr int kCount = 8;
  static constexpr int kFloor = 161;
  int heights[kCount] = {-20, -20, -20, -20, -20, -20, -20, -20};
  int visible = 1;
};
// One frame of the fall.
void DropLetters(FallingLetters& letters);
