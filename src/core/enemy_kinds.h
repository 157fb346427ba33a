// The enemy species that carry rules of their own, by name (EnemyKind). The other
// kinds differ only by their rows in the data list and the per-kind tables.
#pragma once

#include <cstdint>

enum EnemyKind : int16_t {
  kEnemyPixie = 1,          // holds the second picture of its shot pose while its shots fly
  kEnemyKedamaKing = 4,     // waits alone in stage 0 area 7 until beaten
  kEnemyGrimoire = 9,       // the black box's books
  kEnemyDoll = 10,          // the dark dolls; shots drawn as dolls, explodes when it strikes
  kEnemyBlackBox = 11,
  kEnemyBigDoll = 12,       // drawn at twice the size
  kEnemyGoliath = 13,       // Alice's giant doll, drawn at twice the size
  kEnemyAlice = 14,
  kEnemySparrow = 16,       // its strike may blind
  kEnemyRabbit = 17,
  kEnemyHina = 18,          // its strike steals money, which she gives back when beaten
  kEnemyChargingKedama = 19,// charges up before its C shot
  kEnemyChargingRabbit = 20,
  kEnemyKaguya = 21,
  kEnemySpirit = 23,        // grows with its C-shot power
  kEnemyYugi = 24,
  kEnemySpider = 25,        // hangs from a thread
  kEnemyIchimokuren = 27,   // its C shot is a beam of its own
  kEnemySuika = 28,         // the small Suika; 29 to 31 are her coloured copies
  kEnemySuikaBlue = 31,
  kEnemySuikaBall = 32,     // let out by a wrong party ball in stage 4 area 6
  kEnemyGiantSuika = 33,    // drawn at four times the size
  kEnemyMystery = 34,       // no area places it; its steps are like kinds 19 and 24
};

// Kinds 28 to 31: the small Suika and her three coloured copies.
constexpr bool IsSmallSuika(int kind) { return kind >= kEnemySuika && kind <= kEnemySuikaBlue; }
// Kinds 28 to 32: the small Suikas and the one a party ball lets out.
constexpr bool IsSuikaFamily(int kind) { return kind >= kEnemySuika && kind <= kEnemySuikaBall; }
