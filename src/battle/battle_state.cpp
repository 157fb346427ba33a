// Badge flags and the enemy shot's bullet store.
#include "battle/battle_state.h"

#include <algorithm>

namespace {

// A badge id's position in this list is its byte in badgeFlags: badge 14 is at index 7.
constexpr int kFlaggedBadges[kBadgeFlagCount] = {3,  5,  6,  7,  8,  11, 12, 14, 15, 16,
                                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

}  // namespace

// Clears every slot of all six arrays, not just the first count; count 300 is taken as 256 and -1
// as 0.
void ShotBullets::Allocate(int count) {
  std::fill(std::begin(x), std::end(x), 0.0f);
  std::fill(std::begin(y), std::end(y), 0.0f);
  std::fill(std::begin(vx), std::end(vx), 0.0f);
  std::fill(std::begin(vy), std::end(vy), 0.0f);
  std::fill(std::begin(ax), std::end(ax), 0.0f);
  std::fill(std::begin(ay), std::end(ay), 0.0f);
  size = static_cast<int16_t>(std::clamp(count, 0, kShotBulletCapacity));
  released = 0;
}

void ShotBullets::Free() {
  size = 0;
  released = 0;
}

bool ShotBullets::ReleaseOne() {
  if (released >= size) return false;
  ++released;
  return true;
}

// Example: size 10 and count 15 give 10.
void ShotBullets::SetReleased(int count) {
  released = static_cast<int16_t>(std::clamp(count, 0, static_cast<int>(size)));
}

// Linear search; a badge not listed, such as 4, gives -1, which BadgeFlag reads as 0 and
// SetBadgeFlag ignores.
int BadgeFlagIndex(int badgeId) {
  for (int i = 0; i < kBadgeFlagCount; ++i)
    if (kFlaggedBadges[i] == badgeId) return i;
  return -1;
}

int BadgeFlag(int badgeId) {
  int index = BadgeFlagIndex(badgeId);
  return index < 0 ? 0 : battleState.badgeFlags[index];
}

void SetBadgeFlag(int badgeId, int value) {
  int index = BadgeFlagIndex(badgeId);
  if (index >= 0) battleState.badgeFlags[index] = static_cast<uint8_t>(value);
}

int PartnerPowerBonus() { return BadgeFlag(14); }

bool IsEnemyKind(int kind) { return kind >= 0 && kind < kBattleEnemyKinds; }
