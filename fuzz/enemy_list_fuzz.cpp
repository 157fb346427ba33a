// EnemyList.txt and an area's battle parties: every kind's row is read and put in a
// battle slot, and each number must come out within what the battle can use.
#include <cmath>
#include <cstdint>

#include "battle/battle_state.h"
#include "battle/enemy_list.h"
#include "core/stage_files.h"
#include "fuzz_support.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Power(double value) { return std::isfinite(value) && value >= 0 && value <= 99; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::WriteGameFile("Data/EnemyList.txt", data, size);
  mirte_fuzz::WriteGameFile("Data/Stage2-3_EnemyParty.txt", data, size);
  const EnemyList list(".\\Data\\EnemyList.txt");
  for (int kind = -1; kind <= kEnemyKindCount; ++kind) {
    const EnemyStats stats = list.Row(kind);
    Check(stats.level >= 0 && stats.level <= 99 && stats.maxHp >= 0 && stats.maxHp <= 9999 &&
          stats.defence >= 0 && stats.defence <= 99 && stats.altitude <= 2);
    Check(Power(stats.strikePower) && Power(stats.bPower) && Power(stats.cPower));
    Check(stats.name[kEnemyNameSize - 1] == 0);
    BattleEnemy enemy;
    ApplyEnemyStats(enemy, stats);
  }
  for (int row = 0; row < 8; ++row) {
    int kinds[kPartyPlaces];
    const int count = ReadEnemyParty(2, 3, row, kinds);
    Check(count >= 0 && count <= kPartyPlaces);
    for (int i = 0; i < kPartyPlaces; ++i) Check(kinds[i] >= -1 && kinds[i] < kEnemyKindCount);
  }
  return 0;
}
