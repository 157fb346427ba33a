// The heroine's thrown Super Hammer and partner 1's doll in the field.
#pragma once

// Moves and draws the thrown hammer; call only while shotAlive. On its way out it
// stops at walls, presses switches and flips colour switches; it carries pick-ups,
// starts a battle with an enemy it reaches (first strike 3) and homes back to her.
void UpdateThrownShot();
// Launches partner 1's doll from the heroine.
void LaunchDoll();
// One frame of the doll flying out (partnerAbilityState 1), with its drawing: it
// rolls under its own gravity, starts a battle with an enemy it reaches (first
// strike 2) and bursts at a wall, an object or the window's edge.
void StepDollFlight();
// One frame of the doll coming back (partnerAbilityState 2), with its drawing: it
// rises 640 pixels above the heroine and drops back onto her.
void StepDollReturn();

// The reach of the thrown hammer and of the doll beyond an enemy's half extents.
constexpr int kThrownHammerReach = 20;
constexpr int kDollReach = 10;

// Whether a flying thing at (x, y) reaches an enemy at (ex, ey) with half extents
// (ew, eh): |ex - x| < ew + reach and |ey - y| < eh + reach.
bool ReachesEnemy(double x, double y, double ex, double ey, int ew, int eh, int reach);
