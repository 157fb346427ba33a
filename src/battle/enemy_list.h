// ".\Data\EnemyList.txt": the statistics of every EnemyKind, and the frames at
// which each kind's shots release their bullets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_state.h"

// One row of the list: name, level, max HP, strike power, B power per hit, B hits,
// C power per hit, C hits, defence, altitude.
struct EnemyStats {
  char name[kEnemyNameSize] = {};
  int16_t level = 0;
  int16_t maxHp = 0;
  int32_t strikePower = 0;
  double bPower = 0;
  uint8_t bHits = 0;
  double cPower = 0;
  uint8_t cHits = 0;
  int16_t defence = 0;
  uint8_t altitude = 0;
};

// The whole list read once: a header row of 10 tokens, then one row per kind from
// kind 0. Every token is read whole and cut to 19 bytes; numbers are held to what
// the battle can use (level and defence 0 to 99, max HP 0 to 9999, powers 0 to 99,
// hit counts 0 to 255, altitude 0 to 2: the table in enemy_list.cpp). A kind
// outside 0 to 34, a row the file does not have and a missing file all give a row
// of zeros and an empty name.
class EnemyList {
 public:
  explicit EnemyList(const char* path = ".\\Data\\EnemyList.txt");
  EnemyStats Row(int kind) const;

 private:
  std::vector<std::string> tokens_;
};

// Writes a row's statistics into an enemy slot (the name, level, HP and maximum HP,
// powers, hits, defence and altitude).
void ApplyEnemyStats(BattleEnemy& enemy, const EnemyStats& stats);

// The bullet release frames of a kind's B and C shots; the extra frames are added
// when `difficulty` is above 1. A kind without a list gets an empty one.
std::vector<int16_t> BulletSpawnFrames(int kind, bool cShot, int difficulty);
