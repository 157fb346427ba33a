// The counters of the guard stances that cards 2, 4 and 18 give: the dash into a
// shooting enemy (stance 1), the flying thrust into a striking enemy (stance 2) and
// the Tendo cut-in counter (stances 4 and 3, two uses).
#pragma once

#include <cstdint>

#include "battle/battle_state.h"

// After the dash has brought the heroine to the acting enemy: the hit.
int32_t CounterDashHit();
// The flying thrust; the caller then runs KnockBackEnemy, which deals the damage.
int32_t CounterThrow();
// attack 0 against a strike, 1 a B shot, 2 a C shot. Deals its own damage and lowers
// the stance: 4 to 3, 3 to 0.
int32_t TendoCounter(int32_t attack);

// One frame of the graze against a shot: A newly pressed while she is unhurt (and no
// shield or partner stands in front) starts a hop back, during which hits pass her by
// (`hittable` false); stances 1, 3 and 4 keep her in place before a low enemy, for
// their counters. The hop lasts `grazeFrames` frames, then she is back home.
void StepGraze(int newlyPressed, bool unhurt, int grazeFrames, const BattleEnemy& enemy, int& graze,
               bool& pressed, bool& hittable);
// True while a graze started against `enemy` hops her back.
bool GrazeHops(int graze, const BattleEnemy& enemy);
// True once A was taken against a shot in the dash stance (card 2), the shooter below
// the high air and the heroine seeing: she dashes until she reaches it, then
// CounterDashHit.
bool DashCounterRuns(bool pressed, const BattleEnemy& enemy);
// The end of a shot of `enemy`: every hit is out and gone, no graze hops her back and no
// dash is on its way. A graze held in place (the stances above, or the dash stance's
// press while she is blind) never runs out, so it never holds a shot.
bool ShotOver(bool hitsGone, int graze, bool pressed, const BattleEnemy& enemy);

// The damage of a counter of `power` against a defence: never below 0.
int CounterDamage(double power, int defence);
// The stance after a Tendo counter.
uint8_t StanceAfterTendo(uint8_t stance);
