// The power-up menu of the boss scenes: one of the B shot, the C shot or the skill level
// is raised, chosen on one page and shown on a second.
#pragma once

// The rows of the menu.
enum PowerUpRow : int {
  kPowerUpBShot = 0,
  kPowerUpCShot = 1,
  kPowerUpSkill = 2,
};

// Runs the menu until the player has chosen and confirmed the result (no cancel). A
// closing window raises the row under the cursor.
void PowerUpMenu();

// Raises the row's ability and recomputes the six skill values.
void ApplyPowerUp(int row);
