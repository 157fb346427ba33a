// The doll battles of the chase: three small dolls, or the two big ones.
#pragma once

#include <cstdint>

#include "battle/battle_kinds.h"

// Three dolls (kEnemyDoll); firstStrike kHammerStrike opens with the heroine's hammer,
// kDollStrike with the partner's shot. No escape. Returns the BattleResult.
uint8_t RunDollBattle3(int8_t firstStrike);
// The two big dolls (kEnemyBigDoll); firstStrike is not used. No escape.
uint8_t RunDollBattle2(int8_t firstStrike);
