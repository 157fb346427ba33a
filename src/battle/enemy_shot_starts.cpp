// The shot starts of the EnemyActionTable: each makes the bullets of the shot, gives
// them their start, speed and acceleration, and plays the enemy's preparation. Every
// aim is at (140, heroY).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_action_steps.h"
#include "battle/enemy_actions.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// The aim's y is read from heroY at each call, so bullets follow the heroine's current height.
constexpr double kAimX = 140;

// The min sends an out-of-range slot to the last enemy instead of past the array.
BattleEnemy& E(uint8_t slot) { return battleEnemies[std::min<int>(slot, kBattleEnemySlots - 1)]; }
ShotBullets& Shots() { return battleState.shotBullets; }
double AimY() { return playerState.heroY; }

// Makes room for `count` bullets, or for `atLeast` when a pattern needs that many.
int AllocateBullets(int count, int atLeast = 0) {
  // The returned size may exceed count: a pattern of 8 angles with 1 hit allocates 8 bullets.
  Shots().Allocate(std::max(count, atLeast));
  return Shots().size;
}

// Every bullet at (sx, sy), `speed` toward the aim from (fromX, fromY).
void AimAll(int n, double sx, double sy, double fromX, double fromY, double speed) {
  ShotBullets& s = Shots();
  for (int i = 0; i < n; ++i) {
    s.x[i] = static_cast<float>(sx);
    s.y[i] = static_cast<float>(sy);
    // Aiming from (fromX, fromY) rather than the start point keeps every bullet on the line from
    // the enemy's centre to the aim, even when it starts at an offset.
    AimToward(speed, fromX, fromY, kAimX, AimY(), s.vx[i], s.vy[i]);
  }
}

// `frames` frames of the enemies with the acting one in (set, frame).
void Hold(uint8_t slot, int frames, int set, int frame, bool hud) {
  // Ends early when the battle window closes.
  for (int i = 0; i < frames && BattleWindowOpen(); ++i) {
    DrawStepFrame(hud, slot, set, frame);
    KitFlip();
  }
}

// The hop: up and back down in 16 frames without the HUD, then 30 frames in a pose.
void Hop(uint8_t slot, int set) {
  BattleEnemy& e = E(slot);
  // Speeds -15, -13, up to +15 over 16 frames sum to 0, so the enemy lands exactly where it
  // started.
  e.vy = -15;
  for (int i = 0; i < 16 && BattleWindowOpen(); ++i) {
    e.y += e.vy;
    e.vy += 2;
    DrawStepFrame(false);
    KitFlip();
  }
  e.vy = 0;
  Hold(slot, 30, set, 0, false);
}

void HopShot(uint8_t slot, int hits, double dy, int set) {
  const BattleEnemy& e = E(slot);
  const int n = AllocateBullets(hits);
  // The bullets are placed and aimed before the hop, from the enemy's place at that moment.
  AimAll(n, e.x, e.y + dy, e.x, e.y + dy, 12);
  Hop(slot, set);
}

// The jump of the spreading shots: up 15 frames, staying up.
void SpreadJump(uint8_t slot, int set) {
  BattleEnemy& e = E(slot);
  e.vy = -15;
  // Speeds -15 to -1 sum to -120, so the enemy ends 120 pixels higher.
  for (int i = 0; i < 15 && BattleWindowOpen(); ++i) {
    e.y += e.vy;
    e.vy += 1;
    DrawStepFrame(false, slot, set, 0);
    KitFlip();
  }
}

void Spread(uint8_t slot, int hits, const double* angles, int patternSize, int set) {
  SpreadJump(slot, set);
  const BattleEnemy& e = E(slot);
  const int n = AllocateBullets(hits, patternSize);
  AimAll(n, e.x, e.y, e.x, e.y, 8);
  // The angles repeat by index: 5 bullets with {-6, 6, 0} turn by -6, 6, 0, -6, 6.
  for (int i = 0; i < n; ++i) RotateSpeed(Shots().vx[i], Shots().vy[i], angles[i % patternSize]);
  Shots().SetReleased(2);
}

void Shanhai(uint8_t slot, double dx, double dy) {
  BattleEnemy& e = E(slot);
  const int n = AllocateBullets(e.bHits);
  ShotBullets& s = Shots();
  // Random r is added to the vertical distance before dividing, spreading the bullets vertically
  // around the aim: tx -300, ty 0 and r 20 give vx -8 and vy about 0.53. A zero distance gives
  // still bullets.
  const double tx = kAimX - e.x, ty = AimY() - e.y;
  const double d = std::sqrt(tx * tx + ty * ty);
  for (int i = 0; i < n; ++i) {
    const int r = KitRandom(50) - 25;
    s.x[i] = static_cast<float>(e.x + dx);
    s.y[i] = static_cast<float>(e.y + dy);
    s.vx[i] = d > 0 ? static_cast<float>(8 * tx / d) : 0;
    s.vy[i] = d > 0 ? static_cast<float>(8 * (ty + r) / d) : 0;
  }
  // Each shot gets pictures of its own; the ones of the last shot are freed.
  PictureList& list = spriteBank.enemyBBullets[std::clamp<int>(e.kind, 0, kEnemyPictureKinds - 1)];
  for (int picture : list) KitDeleteImage(picture);
  list.clear();
  char path[64];
  for (int i = 0; i < n; ++i) {
    std::snprintf(path, sizeof path, ".\\Graphic\\ShanhaiE-BBullet%d.png", KitRandom(6) + 1);
    list.push_back(KitLoadImage(path));
  }
  e.vy = 0;
  Hold(slot, 30, 1, 0, false);
}

}  // namespace

void DrawEnemiesWithActing(uint8_t acting, int set, int frame) {
  // Stops at whichever is smaller, enemyCount or the slot count.
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    if (i == acting)
      DrawEnemyAction(acting, set, static_cast<int16_t>(frame));
    else
      DrawEnemy(static_cast<int8_t>(i), 0);
  }
}

void DrawStepFrame(bool hud, int acting, int set, int frame) {
  DrawBattleScene();
  DrawHeroine(0);
  DrawPartner(0);
  // A negative acting slot draws every enemy in its plain pose.
  if (acting >= 0)
    DrawEnemiesWithActing(static_cast<uint8_t>(acting), set, frame);
  else
    DrawEnemies();
  if (hud) DrawBattleHud();
}

void HopShotStartB(uint8_t slot) { HopShot(slot, E(slot).bHits, 0, 1); }
void HopShotStartC(uint8_t slot) { HopShot(slot, E(slot).cHits, 0, 1); }
void KingShotStartB(uint8_t slot) { HopShot(slot, E(slot).bHits, 45, 1); }
void KingShotStartC(uint8_t slot) { HopShot(slot, E(slot).cHits, 45, 1); }

void ChargedCShotStart(uint8_t slot) {
  HopShot(slot, E(slot).cHits, 0, 2);
  // Resetting charged makes ChargeOrCShot charge again at the next B start.
  E(slot).charged = 0;
}

void OrbShotStartB(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.bHits), e.x - 37, e.y, e.x, e.y, 12);
  e.vy = 0;
  Hold(slot, 30, 1, 0, true);
}

void OrbShotStartC(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.cHits), e.x - 37, e.y, e.x, e.y, 12);
  Hold(slot, 30, 2, 0, true);
}

void RandomDelayShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.bHits), e.x - 15, e.y, e.x, e.y, 24);
  e.vy = 0;
  // Waits 10 frames plus a random number.
  Hold(slot, 10 + KitRandom(20), 1, 0, false);
}

void SlowShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.bHits), e.x - 10, e.y, e.x, e.y, 4);
  Hold(slot, 30, 1, 0, false);
}

void StaggeredShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  const int n = AllocateBullets(e.cHits);
  ShotBullets& s = Shots();
  for (int i = 0; i < n; ++i) {
    s.x[i] = e.x - 10;
    s.y[i] = e.y;
    // The speeds climb by 1.5 per bullet from 10 - n + 1: with n = 4 they are 7, 8.5, 10 and 11.5.
    AimToward(10 - n + 1.5 * i, e.x, e.y, kAimX, AimY(), s.vx[i], s.vy[i]);
  }
  Hold(slot, 30, 2, 0, false);
}

void BookShotStartB(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.bHits), e.x - 15, e.y, e.x, e.y, 12);
  Hold(slot, 30, 1, 0, false);
}

void BookShotStartC(uint8_t slot) {
  BattleEnemy& e = E(slot);
  AimAll(AllocateBullets(e.cHits), e.x - 65, e.y, e.x, e.y, 12);
  Hold(slot, 30, 2, 0, false);
}

void LobShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  const int n = AllocateBullets(e.bHits);
  ShotBullets& s = Shots();
  for (int i = 0; i < n; ++i) {
    s.x[i] = e.x;
    s.y[i] = e.y;
    // Covers the horizontal distance to x 140 in 30 frames, e.g. from x 440 vx is -10; the
    // vertical acceleration bends the path.
    s.vx[i] = (140 - e.x) / 30;
    s.vy[i] = 0;
    s.ay[i] = 0.15f;
  }
  for (int i = 0; i < 30 && BattleWindowOpen(); ++i) {
    // Pose frame 0 for the first 20 frames, then frame 1.
    DrawStepFrame(false, slot, 1, i < 20 ? 0 : 1);
    KitFlip();
  }
}

void ArcFanShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  const int n = AllocateBullets(e.bHits);
  ShotBullets& s = Shots();
  for (int i = 0; i < n; ++i) {
    s.x[i] = e.x - 10;
    s.y[i] = e.y;
    s.vx[i] = 7.5f;
    s.vy[i] = 0;
    // Bullet i is turned by -135 + 5i degrees: bullet 0 by -135, bullet 9 by -90.
    RotateSpeed(s.vx[i], s.vy[i], -135 + 5 * i);
    s.ay[i] = 0.15f;
  }
  e.vy = 0;
  Hold(slot, 30, 1, 0, true);
}

void SpreadShotStartB(uint8_t slot) {
  static const double kAngles[3] = {-6, 6, 0};
  Spread(slot, E(slot).bHits, kAngles, 3, 1);
}

void SpreadShotStartC(uint8_t slot) {
  static const double kAngles[3] = {-10, 10, 0};
  Spread(slot, E(slot).cHits, kAngles, 3, 1);
}

void WideSpreadCShotStart(uint8_t slot) {
  // Eight angles, so at least eight bullets are allocated.
  static const double kAngles[8] = {-4, 4, 0, -4, 4, 0, -4, 4};
  Spread(slot, E(slot).cHits, kAngles, 8, 2);
  E(slot).charged = 0;
}

void ThrowShotStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  const int n = AllocateBullets(e.bHits);
  const double sx = e.x + 20, sy = e.y - 80;
  AimAll(n, sx, sy, sx, sy, 24);
  // The shared counter restarts so the bullets' picture alternates from the first held frame.
  enemyActions.sharedFrame = 0;
  e.y -= 20;
  const int frames = 15 + KitRandom(30);
  ShotBullets& s = Shots();
  for (int i = 0; i < frames && BattleWindowOpen(); ++i) {
    DrawStepFrame(false, slot, 1, 0);
    const int c = enemyActions.sharedFrame++;
    for (int b = 0; b < n; ++b)
      DrawEnemyBulletFrame(s.x[b], s.y[b], s.vx[b] != 0 ? std::atan(s.vy[b] / s.vx[b]) : 0.0f, 0, (c / 2) % 2);
    DrawBattleHud();
    KitFlip();
  }
  // The throw sound plays only after the random 15-plus hold.
  PlaySlot(kSeThrow);
}

void ShanhaiBShotStart(uint8_t slot) { Shanhai(slot, -10, 0); }
// Same shot as kind Shanhai's, started 40 pixels left and 10 lower.
void BigShanhaiBShotStart(uint8_t slot) { Shanhai(slot, -40, 10); }
