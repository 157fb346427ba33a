// The heroine's hammer: the menu of the A command with its badge rows, the blows
// with their power meter, the boomerang, the charge, and the damage rule.
// HammerMenu itself is declared with the heroine's commands.
#pragma once

#include <cstdint>

#include "techniques/technique_menu.h"

// What a hammer row asks and gives, by TechniqueId (0 the plain hammer).
struct HammerRow {
  double spiritTest = 0;  // spirit the menu asks for before the row may run
  double cost = 0;        // spirit taken once the row runs
  int bonus = 0;          // added to K
  bool ignoresDefence = false;
  bool known = false;     // a row the menu can run
};
HammerRow HammerRowOf(int techniqueId);
// The menu's test of a row; the charge row is refused silently unless a charge is set.
RowTest HammerRowTest(int techniqueId);

// The power meter's next reading: the reading moves by `step` and the step turns
// round when the new reading reaches the top (plain: at least 112; power and
// piercing: above 110; boomerang: above 114) or falls to 0.
struct MeterRule {
  int step = 4;
  int top = 112;
  bool turnAbove = false;  // turn when above `top` (else at or above it)
};
constexpr MeterRule kPlainMeter{4, 112, false};
constexpr MeterRule kPowerMeter{3, 110, true};
constexpr MeterRule kBoomerangMeter{5, 114, true};
void StepMeter(const MeterRule& rule, int& reading, int& step);

// The damage of a blow before it is stored: K = (attackBonus + hammerPower) x m x 2
// / 100 truncated, m the reading capped at 100; the row's bonus added; doubled
// when charged; the defence subtracted unless the row ignores it; never below 0.
double HammerBlowDamage(int techniqueId, int reading, int attackBonus, int hammerPower, int defence, bool charged);
// What one boomerang pass adds to an enemy's total T (whole numbers, at least 0).
int BoomerangTotal(int total, int hammerPower, int reading, int defence, bool charged);

// The routines the menu dispatches to; each returns its meter reading.
int RunPlainHammer();
int RunPowerHammer();
int RunPiercingHammer();
int RunHammerBoomerang();
void RunHammerCharge();
