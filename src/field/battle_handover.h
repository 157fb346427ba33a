// From a field contact into a battle and back.
#pragma once

#include <cstdint>

// How a field battle began (FirstStrike); any value but 0 gives the heroine's side a
// free opening blow.
enum FirstStrike : int {
  kPlainContact = 0,
  kHammerStrike = 1,
  kDollStrike = 2,
  kThrownHammerStrike = 3,
  kDropStrike = 4,
};

// Runs the battle with field enemy `index`; firstStrike is how it began (0 contact,
// 1 hammer, 2 partner projectile, 3 thrown hammer, 4 drop). 2 when the battle was
// lost (game over has then run and restarted the game), else 0.
int32_t StartFieldBattle(int32_t index, int firstStrike);

// The last battle handed over from the field: the enemy's index and the first
// strike, and how many were handed over since the reset.
struct FieldBattleLog {
  int32_t index = -1;
  int firstStrike = -1;
  int32_t count = 0;
};
extern FieldBattleLog fieldBattleLog;
// Clears the log; for the tests.
void ResetFieldBattleLog();
