#include "techniques/card_laser_geometry.h"

#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"

void LaserTargetSize(int slot, double* width, double* height) {
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  double factor = 1;
  const int kind = battleEnemies[slot].kind;
  if (kind == kEnemyBigDoll || kind == kEnemyGoliath) factor = 2;
  if (kind == kEnemyGiantSuika) factor = 4;
  *width = w / 4 * factor;
  *height = h / 4 * factor;
}

bool BeamCrossesEnemy(const LaserFan& fan, int c, int slot) {
  if (slot < 0 || slot >= kBattleEnemySlots) return false;
  const BattleEnemy& e = battleEnemies[slot];
  double w = 0, h = 0;
  LaserTargetSize(slot, &w, &h);
  const double startY = fan.BeamStartY(c);
  const double slope = (fan.BeamFarY(c) - startY) / (kLaserFarX - fan.x0);
  const double by = startY + slope * (e.x - w / 2 - fan.x0);
  return e.y - h / 2 <= by + 5 && e.y + h / 2 >= by - 5;
}
