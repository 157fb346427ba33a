// How an action hands the turn on. Every technique, item and card of the heroine and
// the partner ends with one of these, unless it was cancelled.
#pragma once

#include <cstdint>

// The heroine's action is over: nothing more when every enemy is down (the battle loop
// sees the victory); the enemies' turn when the partner has acted already; otherwise
// the partner comes forward (unless skipSwap) and chooses next.
void EndHeroineAction(uint8_t skipSwap = 0);
// The partner's action is over: the heroine comes back to the front, then her command
// when the partner acted first, else the enemies' turn; also when the action won the
// battle.
void EndPartnerAction();
// True when every enemy of the battle is down.
bool AllEnemiesDown();
