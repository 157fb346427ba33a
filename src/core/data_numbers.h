// Numbers read from the game's data files (stage files, EnemyList.txt, the party
// files, the item, badge and card lists), held to the values the game can use.
//
// A token is converted as the C library's atoi or atof would read it (its leading
// number; "12.5" reads 12 where a whole number is wanted), but checked: a token with
// no number, or a real that is not finite ("nan", "inf"), reads as the field's
// fallback, and a number outside the field's range is either moved to the nearer end
// or read as the fallback, as the field says. Each reader keeps one table of its
// fields' ranges beside it.
#pragma once

#include <cstdint>
#include <string>

struct NumberRange {
  double low = 0;
  double high = 0;
  double fallback = 0;  // no number, or not a finite one
  bool clamp = true;    // outside: true moves it to the nearer end, false reads the fallback
};

// A quantity (a position, a speed, a power): held to [low, high]; no number reads
// as `fallback`.
constexpr NumberRange Clamped(double low, double high, double fallback = 0) {
  return {low, high, fallback, true};
}
// An index or a kind: anything outside [low, high] reads as `none`.
constexpr NumberRange IndexOr(double low, double high, double none) {
  return {low, high, none, false};
}

int32_t DataInt(const char* token, const NumberRange& range);
double DataReal(const char* token, const NumberRange& range);
inline int32_t DataInt(const std::string& token, const NumberRange& range) {
  return DataInt(token.c_str(), range);
}
inline double DataReal(const std::string& token, const NumberRange& range) {
  return DataReal(token.c_str(), range);
}
