// The doll battles of the chase: three small dolls, or the two big ones.
#pragma once

#include <cstdint>

// Three dolls (EnemyKind 10); firstStrike 1 opens with the heroine's hammer, 2 with
// the partner's shot. No escape. Returns the BattleResult: 0 won, 1 fled, 2 lost.
uint8_t RunDollBattle3(int8_t firstStrike);
// The two big dolls (EnemyKind 12); firstStrike is not used. No escape.
uint8_t RunDollBattle2(int8_t firstStrike);
