// The enemies' turn: each enemy draws an attack at random and runs it (a strike with
// its guard window, or a B or C shot with its bullets and the graze), the damage rule
// for the heroine, the guard reader of the scripted attacks and the move of the
// hanging enemies.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"
#include "core/pad_input.h"

// The enemy turn's one value: a sound a strike's start step may leave playing, freed
// when the strike ends.
struct EnemyTurn {
  int sound = 0;
  // ReadCounterInput's: the pad and its edges, whether A was pressed in the guard, and
  // the guard's timer.
  PadEdges counterPad;
  bool counterPressed = false;
  int32_t counterTimer = 0;
};
extern EnemyTurn enemyTurn;

// Every enemy slot acts in order; battlePhase := 0 at the end, or lost := 1 when the
// heroine fell without a revival.
void RunEnemyPhase();
void EnemyStrike();
void EnemyBShot();
void EnemyCShot();

// One hit on the heroine (or on the shield or the decoy), see the damage rule.
void DamageHeroine(float* damage, uint8_t* evaded, uint8_t* mark, uint8_t skipGuardTests, int16_t guarded,
                   uint8_t* evasionShown, int16_t* reaction);
// The guard input of scripted attacks, read once a frame: 0 idle, 1 to 9 during a
// guard, -1 when a counter ran (the caller ends its attack).
int32_t ReadCounterInput(uint8_t reset, uint8_t* countered);
void SwapHangingEnemies();

// ---- rules, exposed for the tests ------------------------------------------------------
// The attack draw of a slot: 25000 for a charged kind 19 or 20; otherwise KitRandom(39999)
// repeated until its band is allowed (below 20000 a strike, 20000 to 29999 a B shot, from
// 30000 a C shot). -1 when no attack is allowed or the window is closing (no draw made).
int32_t DrawEnemyAttack(int slot);
// True when a draw's band is allowed for the enemy.
bool AttackAllowed(const BattleEnemy& enemy, int32_t draw);
// strikePower - heroineDefence - guardValue + 1, or the strike power unchanged with
// the decoy in front; made a 16-bit whole number.
int16_t StrikeDamage(int32_t strikePower, int defence, int guardValue, bool decoy);
// The damage of one bullet: power per hit - heroineDefence, at least 0.
double ShotHitDamage(double power, int defence);
// Whether a bullet touches a character: |dx| < w/4 + 20 and |dy| <= h/4 + 20.
bool BulletTouches(double bx, double by, double cx, double cy, int w, int h);
// The vertical speed that walks (x, y) home at 8 pixels a frame; 0 at the home column.
float WalkHomeVy(float x, float y, float homeX, float homeY);
