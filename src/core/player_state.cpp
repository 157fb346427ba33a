/*
 * Derives the six skill values from the skill level and holds additions and subtractions at a
 * limit.
 */
#include "core/player_state.h"

#include <algorithm>

void RecomputeSkillValues() {
  const double s = playerState.skillLevel;
  // With skillLevel 2, the six values are 1.6, 9, 8, 0.8, 8 and 20.
  skillValues[0] = static_cast<float>(0.4 * s + 0.8);
  skillValues[1] = static_cast<float>(2 * s + 5);
  skillValues[2] = static_cast<float>(2 * s + 4);
  skillValues[3] = static_cast<float>(0.2 * s + 0.4);
  skillValues[4] = static_cast<float>(2 * s + 4);
  skillValues[5] = static_cast<float>(5 * s + 10);
}

int32_t AddHeld(int32_t value, int64_t amount, int32_t limit) {
  // The sum is taken in 64 bits so it cannot wrap, and a negative amount counts as 0.
  const int64_t sum = static_cast<int64_t>(value) + std::max<int64_t>(amount, 0);
  if (sum <= limit) return static_cast<int32_t>(sum);
  // For example, 2147483000 plus 1000 gives the limit; a value already above the limit is kept.
  return std::max(value, limit);
}

int32_t TakeHeld(int32_t value, int64_t amount, int32_t floor) {
  const int64_t rest = static_cast<int64_t>(value) - std::max<int64_t>(amount, 0);
  if (rest >= floor) return static_cast<int32_t>(rest);
  // For example, 5 minus 10 with a floor of 0 gives 0; a value already below the floor is kept.
  return std::min(value, floor);
}
