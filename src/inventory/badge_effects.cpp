/*
 * Applies and reverses the field-side effects of badges on the global playerState. PutOnBadge and
 * TakeOffBadge keep bpUsed equal to the summed cost of the worn badges and change the stats tied
 * to badges 4, 9, 10 and 31; TakeOffBadge also clears the jump menu for badge 29. TakeOffAllBadges
 * strips every badge, and the two queries only read the equipped flags.
 */
#include "inventory/badge_effects.h"

#include <algorithm>

#include "core/item_data.h"
#include "core/player_state.h"

namespace {

constexpr int kHpBadge = 4;
constexpr int kSpiritBadge = 9;
constexpr int kPowerBadge = 10;
constexpr int kJumpBadge = 29;
constexpr int kSkillBadge = 31;

}  // namespace

bool BadgeFits(const Badge& badge) {
  // Example: bpMax 10, bpUsed 6 and cost 4 give 0, so it fits; cost 5 gives -1, so it does not.
  // The equipped flag is not looked at here.
  return playerState.bpMax - badge.cost - playerState.bpUsed >= 0;
}

bool PutOnBadge(Badge& badge) {
  PlayerState& p = playerState;
  if (badge.equipped != 0 || !BadgeFits(badge)) return false;
  badge.equipped = 1;
  p.bpUsed += badge.cost;
  switch (badge.id) {
    case kHpBadge: p.maxHp += 5; break;
    case kSpiritBadge: p.maxSpirit += 1; break;
    case kPowerBadge:
      p.hammerPower += 1;
      p.bShotPower += 0.5;
      p.cShotPower += 0.5;
      break;
    case kSkillBadge:
      p.skillLevel += 1;
      RecomputeSkillValues();
      break;
    default: break;  // the jump badge opens its menu in battle
  }
  return true;
}

void TakeOffBadge(Badge& badge) {
  PlayerState& p = playerState;
  if (badge.equipped == 0) return;
  badge.equipped = 0;
  p.bpUsed -= badge.cost;
  switch (badge.id) {
    case kHpBadge:
      p.maxHp -= 5;
      // Only an HP above the lowered maximum changes: at 22 of 25, the maximum drops to 20 and so
      // does the HP.
      p.hp = std::min(p.hp, p.maxHp);
      break;
    case kSpiritBadge:
      p.maxSpirit -= 1;
      p.spirit = std::min<double>(p.spirit, p.maxSpirit);
      break;
    case kPowerBadge:
      p.hammerPower -= 1;
      p.bShotPower -= 0.5;
      p.cShotPower -= 0.5;
      break;
    case kJumpBadge: p.jumpMenuUnlocked = 0; break;
    case kSkillBadge:
      p.skillLevel -= 1;
      RecomputeSkillValues();
      break;
    default: break;
  }
}

void TakeOffAllBadges() {
  for (Badge& badge : playerState.badges) TakeOffBadge(badge);
  playerState.bpUsed = 0;
}

std::vector<int> EquippedBadgeRows() {
  std::vector<int> rows;
  for (size_t i = 0; i < playerState.badges.size(); ++i)
    if (playerState.badges[i].equipped != 0) rows.push_back(static_cast<int>(i));
  return rows;
}

int MaxHpWithoutBadges() {
  int hp = playerState.maxHp;
  for (const Badge& badge : playerState.badges)
    if (badge.equipped != 0 && badge.id == kHpBadge) hp -= 5;
  return hp;
}
