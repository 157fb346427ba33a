// The battle's modes, openings and results by name.
#pragma once

#include <cstdint>

// What the command inputs allow: a normal battle, one without escape (the scripted
// battles), or the practice battle (its left A opens the lessons).
enum BattleMode : int8_t {
  kBattleNormal = 0,
  kBattleNoEscape = 1,
  kBattlePractice = 2,
};

// How a field battle began; any value but kPlainContact gives the heroine's side a
// free opening blow.
enum FirstStrike : int {
  kPlainContact = 0,
  kHammerStrike = 1,
  kDollStrike = 2,  // the partner's projectile
  kThrownHammerStrike = 3,
  kDropStrike = 4,
};

// How a battle ended, as every battle entry reports it.
enum BattleResult : uint8_t {
  kBattleWon = 0,
  kBattleFled = 1,
  kBattleLost = 2,
};
