/*
 * The heroine's two shots, which gather their damage per slot in battleState.actionDamage. The B
 * shot flies one bullet at the chosen enemy, drills it for 18 frames, then gives 30 frames in
 * which C, with spirit and the combo unlocked, raises comboCount and calls FireCShot from inside
 * FireBShot. The C shot fires a ten-bullet fan from a height picked by hopping, and each bullet
 * hits at most once. comboCount decides whether a target is chosen, and whether gathered damage
 * and defeats are played here or by the step that began the chain.
 */
#include "techniques/shots_combo.h"

#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_frame.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// This is the length of the window after the B shot's drill during which C chains the C shot.
constexpr int kFollowUpFrames = 30;

// giantFactor is the scale for the giant Suika kind: 1 for the B bullet and 4 for the C bullets.
void EnemySize(int slot, int& w, int& h, int giantFactor) {
  GetEnemyPictureSize(slot, &w, &h);
  const int kind = battleEnemies[slot].kind;
  int factor = 1;
  if (kind == kEnemyBigDoll || kind == kEnemyGoliath) factor = 2;
  if (kind == kEnemyGiantSuika) factor = giantFactor;
  w *= factor;
  h *= factor;
}

// The flinch of every enemy already hurt by this action.
void FlinchHurtEnemies() {
  // Enemies hit by an earlier step of the chain are set to flinch again while this step winds up.
  for (int slot = 0; IsBattleSlot(slot); ++slot)
    if (battleState.actionDamage[slot] > 0) battleEnemies[slot].pose = 1;
}

// A bullet far outside the screen will meet nothing more.
bool OffScreen(double x, double y) { return x > 700 || x < -100 || y < -300 || y > 800; }

// The B bullet flies until it hits; returns the slot hit, or -1 when it left the
// screen. With badge 6 only the chosen enemy is tested.
int FlyBBullet(int chosen, double& x, double& y, double slope) {
  // The bullet moves 12 in x and slope in y each frame, so this angle turns its picture along its
  // path.
  const double angle = std::atan(slope / 12);
  while (BattleWindowOpen()) {
    x += 12;
    y += slope;
    if (OffScreen(x, y)) return -1;
    DrawBattleScene();
    DrawHeroineAction(1, 1);
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    DrawShot(static_cast<float>(x), static_cast<float>(y), static_cast<float>(angle));
    // With badge 6 the bullet passes through every enemy except the chosen one.
    if (BadgeFlag(6)) {
      if (BBulletHits(chosen, x, y)) return chosen;
    } else {
      for (int slot = 0; IsBattleSlot(slot); ++slot)
        if (BBulletHits(slot, x, y)) return slot;
    }
    KitFlip();
  }
  return -1;
}

// The C shot's height: the heroine hops until A fixes her height; false on B.
bool PickHeight() {
  PlayerState& p = playerState;
  PadEdges pad = PadEdges::Settled();
  bool newHop = true;
  while (BattleWindowOpen()) {
    if (newHop) {
      PlaySlot(kSeJump);
      p.heroVy = -15;
      newHop = false;
    }
    // Each hop starts at vy -15 and gains 1 a frame, so the heroine rises 105 pixels (14 + 13 + …
    // + 1) before falling back. Landing starts the next hop.
    p.heroVy += 1;
    p.heroY += p.heroVy;
    if (p.heroY > p.homeY) {
      p.heroY = p.homeY;
      newHop = true;
    }
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(2, p.heroVy > 0 ? 1 : 0);
    DrawBattleHud();
    DrawMessageBar(InstructionText(ActionCommand::kHeightPick), 0);
    const int newly = pad.Step();
    // A keeps the current heroY, from which the fan is fired. B puts her back home and cancels. A
    // closed window returns true.
    if (newly & gameConfig.padA) return true;
    if (newly & gameConfig.padB) {
      PlaySlot(kSeCancel);
      p.heroY = p.homeY;
      return false;
    }
    KitFlip();
  }
  return true;
}

}  // namespace

// The speeds are 14 at ±1 and ±3 degrees, 12 at ±1 and ±3, and 13 at ±5.
const FanBullet kCShotFan[kFanBullets] = {
    {14, 3}, {14, 1}, {14, -1}, {14, -3}, {12, -3}, {12, -1}, {12, 1}, {12, 3}, {13, 5}, {13, -5},
};

double ShotHitDamage(int steps, int attackBonus, double power, int defence) {
  // Example: steps 1, attackBonus 4, power 10 and defence 3 give 0.75 × (2 + 10) - 3 = 6; with
  // steps 0 the same hit gives 9.
  return NotBelowZero((1 - 0.25 * steps) * (0.5 * attackBonus + power) - defence);
}

bool BBulletHits(int slot, double x, double y) {
  if (!IsBattleSlot(slot) || !battleEnemies[slot].alive) return false;
  const BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  EnemySize(slot, w, h, 1);
  // The x test is one-sided: it also holds once the bullet has passed an enemy at its height.
  return e.x - x < w / 8 + 18 && std::fabs(e.y - y) <= h / 8 + 10;
}

bool CBulletHits(int slot, double x, double y) {
  if (!IsBattleSlot(slot) || !battleEnemies[slot].alive) return false;
  const BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  EnemySize(slot, w, h, 4);
  return std::fabs(e.x - x) < w / 8 && std::fabs(e.y - y) <= h / 8;
}

void FireBShot() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  b.battlePhase = 2;
  double x = p.heroX + 50, y = p.heroY;
  int chosen = b.target;
  // Only as a command does the B shot choose a target; as a follow-up it reuses
  // battleState.target. A cancelled choice ends at phase 0 with no spirit taken.
  if (p.comboCount == 0) {
    const uint8_t picked = SelectTarget(0, nullptr);
    if (picked == kTargetCancelled) {
      b.battlePhase = 0;
      return;
    }
    chosen = picked;
    b.target = static_cast<int8_t>(chosen);
  }
  if (!IsBattleSlot(chosen)) {
    b.battlePhase = 0;
    return;
  }
  const BattleEnemy& aim = battleEnemies[chosen];
  const double run = aim.x - x;
  // The slope is the y step per 12 in x aimed at the enemy's centre. An enemy 240 ahead and 60
  // lower gives 60 × 12 / 240 = 3. An enemy not ahead gives a flat shot.
  const double slope = run > 0 ? (aim.y - y) * 12 / run : 0;
  TakeHeroineSpirit(1);
  FlinchHurtEnemies();
  for (int frame = 0; frame < 10 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawHeroineAction(1, static_cast<int16_t>(frame / 5));
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    KitFlip();
  }
  ChargeCardGauge();
  PlaySlot(kSeShot);

  // x and y are updated through the references, so the drill starts where the bullet met the
  // enemy.
  const int hit = FlyBBullet(chosen, x, y, slope);
  if (hit >= 0) {
    const BattleEnemy& e = battleEnemies[hit];
    // v is computed once, at the hit, from the heroine's combo step.
    const double v = ShotHitDamage(p.comboCount, p.attackBonus, p.bShotPower, e.defence);
    NoDamageStar star;
    if (v <= 0) star.Start(e.x, e.y);
    const double angle = std::atan(slope / 12);
    for (int frame = 0; frame < 18 && BattleWindowOpen(); ++frame) {
      x += 1.2;
      y += slope / 10;
      // Six ticks in 18 frames add v each, so the drill gathers 6v: v = 6 totals 36.
      if (frame % 3 == 0) {
        b.actionDamage[hit] += static_cast<float>(v);
        PlaySlot(v > 0 ? kSeDrill : kSeNoDamage);
      }
      DrawEnemyHit(&b.actionDamage[hit], static_cast<int8_t>(hit), 1, 1, 0, frame % 3, 0);
      DrawShot(static_cast<float>(x), static_cast<float>(y), static_cast<float>(angle));
      star.Draw();
      star.Step();
      KitFlip();
    }
    PadEdges pad = PadEdges::Settled();
    for (int frame = 0; frame < kFollowUpFrames && BattleWindowOpen(); ++frame) {
      const int newly = pad.Step();
      // Chaining runs FireCShot before this function ends, so the C shot applies its damage and
      // hands over first.
      if ((newly & gameConfig.padC) && p.spirit >= 1 && p.comboUnlocked) {
        ++p.comboCount;
        FireCShot();
        break;
      }
      DrawEnemyHit(&b.actionDamage[hit], static_cast<int8_t>(hit), 1, 1, 0, frame + 3, 0);
      KitFlip();
    }
    battleEnemies[hit].pose = 0;
  }
  // Gathered damage and defeats are played here only when the chain began and ended with this B
  // shot; a follow-up B shot leaves them to the step that began the chain.
  if (p.comboCount == 0) {
    ApplyGatheredDamage();
    PlayEnemyDefeats();
  }
  HandOverAfterHeroine(p.comboCount == 0);
}

void FireCShot() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  b.battlePhase = 2;
  NoDamageStar stars[kBattleEnemySlots];
  if (p.comboCount == 0) {
    // As a follow-up the fan is fired from the current heroY with no target choice or height pick.
    if (SelectTarget(3, InstructionText(ActionCommand::kHeightPick)) == kTargetCancelled || !PickHeight()) {
      b.battlePhase = 0;
      return;
    }
  }
  double bx[kFanBullets], by[kFanBullets], vx[kFanBullets], vy[kFanBullets];
  for (int i = 0; i < kFanBullets; ++i) {
    bx[i] = p.heroX + 50;
    by[i] = p.heroY;
    const double a = kCShotFan[i].degrees * kPi / 180;
    vx[i] = kCShotFan[i].speed * std::cos(a);
    vy[i] = kCShotFan[i].speed * std::sin(a);
  }
  TakeHeroineSpirit(1);
  ChargeCardGauge();
  FlinchHurtEnemies();
  for (int frame = 0; frame < 10 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawHeroineAction(2, frame < 5 ? 2 : 3);
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    KitFlip();
  }
  PlaySlot(kSeShot);

  // hurt marks the slots this fan has dealt positive damage, which are drawn in pose 6 instead of
  // the flinch pose 1.
  bool hurt[kBattleEnemySlots] = {};
  auto flying = [&] {
    for (int i = 0; i < kFanBullets; ++i)
      if (bx[i] < 640) return true;
    return false;
  };
  while (flying() && BattleWindowOpen()) {
    for (int i = 0; i < kFanBullets; ++i) {
      bx[i] += vx[i];
      by[i] += vy[i];
    }
    for (int i = 0; i < kFanBullets; ++i) {
      // A bullet hits at most the lowest matching slot, then is parked with zero speed, so it
      // cannot hit again. Ten bullets on one enemy gather 10v.
      for (int slot = 0; IsBattleSlot(slot); ++slot) {
        if (!CBulletHits(slot, bx[i], by[i])) continue;
        BattleEnemy& e = battleEnemies[slot];
        bx[i] = 700;
        by[i] = 500;
        vx[i] = vy[i] = 0;
        const double v = ShotHitDamage(p.comboCount, p.attackBonus, p.cShotPower, e.defence);
        b.actionDamage[slot] += static_cast<float>(v);
        if (v > 0) {
          PlaySlot(kSeHit);
          hurt[slot] = true;
          e.pose = 1;
        } else {
          PlaySlot(kSeNoDamage);
          stars[slot].Start(e.x, e.y);
        }
        break;
      }
    }
    DrawBattleScene();
    DrawHeroineAction(2, 3);
    DrawPartner(0);
    for (int slot = 0; IsBattleSlot(slot); ++slot)
      if (b.actionDamage[slot] > 0) battleEnemies[slot].pose = hurt[slot] ? 6 : 1;
    DrawEnemies();
    DrawBattleHud();
    for (int slot = 0; IsBattleSlot(slot); ++slot) {
      if (b.actionDamage[slot] > 0) {
        ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(b.actionDamage[slot]), 0);
      } else if (stars[slot].started) {
        stars[slot].Draw();
        stars[slot].Step();
      }
    }
    for (int i = 0; i < kFanBullets; ++i)
      DrawSmallShot(static_cast<float>(bx[i]), static_cast<float>(by[i]),
                    static_cast<float>(vx[i] != 0 ? std::atan(vy[i] / vx[i]) : 0));
    KitFlip();
  }
  PlayEnemyHit(b.actionDamage, 0, 2, 3, 1, 0);
  p.heroY = p.homeY;
  ApplyGatheredDamage();
  // Defeats are played, and the turn handed over as finished, only when at most one step came
  // before: the command C shot or a B-then-C chain, not a third step.
  if (p.comboCount < 2) PlayEnemyDefeats();
  for (int slot = 0; IsBattleSlot(slot); ++slot) battleEnemies[slot].pose = 0;
  HandOverAfterHeroine(p.comboCount < 2);
}
