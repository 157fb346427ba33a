/*
 * Plays the enemies' defeats and the knock-back of the thrown counter as self-drawn frame loops,
 * each drawing the scene, flipping and stopping early when the battle window closes.
 * PlayEnemyDefeats and KnockBackEnemy both feed StepEnemyDefeat a frame counter that starts at 1,
 * together with burst speeds from MakeBurstSpeeds; StepEnemyDefeat sets removed when a defeat
 * ends. Kind kEnemyGoliath explodes and whitens the screen instead of wobbling and bursting,
 * keeping its explosion place per slot in kingExplosion, which ResetEnemyDefeatRecords clears.
 * Both callers also move the heroine in playerState while the enemies fall.
 */
#include "battle/enemy_defeats.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_turn.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/enemy_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kHeroWalkSpeed = 8;  // the set-up's speed, when a caller left none

// The clamp keeps a stray enemyCount from indexing past battleEnemies; a negative count gives no
// slots.
int SlotCount() { return std::clamp(static_cast<int>(battleState.enemyCount), 0, kBattleEnemySlots); }

// vy is the negated sine, so angles between 0 and 180 degrees send pieces upward on a y-down
// screen; the speed is (r + 1) / 10 for the random r, e.g. r = 19 gives 2.0.
void MakeBurstSpeeds(float* vx, float* vy) {
  for (int i = 0; i < kBurstPieces; ++i) {
    const double angle = KitRandom(180) * kPi / 180.0;
    const double speed = (KitRandom(39) + 1) / 10.0;
    vx[i] = static_cast<float>(speed * std::cos(angle));
    vy[i] = static_cast<float>(-speed * std::sin(angle));
  }
}

// Per kind 13: where its current explosion is, changed every 20 frames.
struct ExplosionOffset {
  int x = 0, y = 0;
};
ExplosionOffset kingExplosion[kBattleEnemySlots];

// The heroine lands: she falls by heroVy, gaining 1 a frame, down to her home y.
void LandHeroine() {
  PlayerState& p = playerState;
  // Nothing happens once she is at or below her home y; the clamp stops an overshoot, e.g. heroY
  // 95, heroVy 7, homeY 100 gives 102, cut to 100.
  if (p.heroY >= p.homeY) return;
  p.heroY += p.heroVy;
  p.heroVy += 1;
  if (p.heroY > p.homeY) p.heroY = p.homeY;
}

void DrawLandingHeroine() {
  const PlayerState& p = playerState;
  if (p.heroY >= p.homeY)
    DrawHeroine(0);
  else
    DrawHeroineAction(2, 1);
}

void DrawKnockBackFrame() {
  DrawBattleScene();
  DrawLandingHeroine();
  DrawPartner(0);
  DrawEnemies();
  DrawBattleHud();
}

}  // namespace

// Frame 31 gives 0.8, 35 gives 0 and 40 gives -1.0, then 41 gives -0.8, 45 gives 0 and 50 gives
// 1.0, so the enemy narrows, flips and comes back to full width.
double DefeatWobble(int frame) { return frame <= 40 ? (35 - frame) * 0.2 : (45 - frame) * -0.2; }

void DrawExplosionFrame(int32_t x, int32_t y, int32_t frame) {
  const PictureList& list = spriteBank.explosions;
  if (frame < 0 || frame >= static_cast<int>(list.size())) return;
  KitDrawImageRotated(x, y, 1.0, 0.0, list[frame], 1, 0);
}

void ResetEnemyDefeatRecords() {
  for (ExplosionOffset& offset : kingExplosion) offset = ExplosionOffset{};
}

uint8_t StepEnemyDefeat(uint8_t slot, int16_t frame, const float* burstVx, const float* burstVy) {
  // An out-of-range slot reports itself ended, so the callers' loops still finish.
  if (slot >= kBattleEnemySlots) return 1;
  BattleEnemy& e = battleEnemies[slot];
  if (frame <= 30 || e.kind == kEnemyGoliath) {
    // The bob alternates every two frames: frames 2 and 3 move up 2, frames 4 and 5 move down 2.
    e.y += ((frame / 2) % 2 == 1) ? -2 : 2;
    DrawEnemyStretched(static_cast<int8_t>(slot), 1, 1.0f);
  }
  if (e.kind == kEnemyGoliath && frame > 30) {
    ExplosionOffset& offset = kingExplosion[slot];
    // Frame 31 is the first exploding frame and is not a multiple of 20, so it needs its own draw
    // of a new place; after it the place changes at 40, 60 and so on.
    if (frame % 20 == 0 || frame == 31) {
      offset.x = KitRandom(150) - 75;
      offset.y = KitRandom(200) - 100;
      PlaySlot(kSeBom);
    }
    // Within each 20-frame cycle the explosion drifts down f / 2 pixels; pictures 0 to 8 play,
    // then picture 8 fades with alpha 280 - 16f, e.g. 136 at f = 9 and 0 from f = 18.
    const int f = frame % 20;
    const int ex = static_cast<int>(e.x) + offset.x, ey = static_cast<int>(e.y) + offset.y + f / 2;
    if (f <= 8) {
      DrawExplosionFrame(ex, ey, f);
    } else {
      KitSetBlendMode(1, std::clamp(280 - 16 * f, 0, 255));
      DrawExplosionFrame(ex, ey, 8);
      KitSetBlendMode(0, 0);
    }
    // The white cover's alpha equals the frame, so the screen whitens until frame 255 ends the
    // defeat.
    KitSetBlendMode(1, std::clamp<int>(frame, 0, 255));
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitSetBlendMode(0, 0);
    if (frame >= 255) {
      e.removed = 1;
      return 1;
    }
  } else if (frame > 30 && frame <= 50) {
    DrawEnemyStretched(static_cast<int8_t>(slot), 1, static_cast<float>(DefeatWobble(frame)));
  } else if (frame > 50 && frame <= 80) {
    if (frame == 51) PlaySlot(kSePichun);
    // Alpha 10 * (76 - frame) is 250 at frame 51 and 0 from frame 76; the smoke flies out at
    // burstV * (frame - 50).
    const int alpha = std::clamp(10 * (76 - frame), 0, 255);
    for (int i = 0; i < kBurstPieces; ++i) {
      DrawDeathSmoke(static_cast<int>(e.x + burstVx[i] * (frame - 50)), static_cast<int>(e.y + burstVy[i] * (frame - 50)),
                     static_cast<int16_t>(alpha));
    }
    // The squash factor sin(pi * (80 - frame) / 60) is about 1 at frame 51 and 0 at frame 80.
    DrawEnemySquashed(static_cast<int8_t>(slot), 1, static_cast<float>(std::sin(kPi * (80 - frame) / 60)));
  } else if (frame > 80) {
    e.removed = 1;
    return 1;
  }
  if (playerState.heroX >= 100) DrawBattleHud();
  return 0;
}

void PlayEnemyDefeats() {
  PlayerState& p = playerState;
  float vx[kBurstPieces], vy[kBurstPieces];
  MakeBurstSpeeds(vx, vy);
  float puffX[kBurstPieces] = {}, puffY[kBurstPieces] = {};
  // Starts at 260 so the first decrement, at frame 51, gives 250; the clamp below covers the
  // values outside 0 to 255.
  int puffAlpha = 260;
  if (p.heroX != p.homeX) {
    p.heroVx = -p.heroVx;
    // She always walks back toward her place, however the caller left her speed.
    if (p.heroX > p.homeX && p.heroVx >= 0) p.heroVx = -kHeroWalkSpeed;
  }
  for (int frame = 1; BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    if (p.heroX <= p.homeX) {
      p.heroX = p.homeX;
      DrawHeroine(0);
    } else {
      // The max makes her stop exactly at homeX, which the equality test that ends the loop needs.
      p.heroX = std::max<double>(p.heroX + p.heroVx, p.homeX);
      // The column bounces 0, 1, 2, 3, 4, 3, 2, 1, 0 as frame / 2 runs through each cycle of 9.
      DrawHeroineAction(4, static_cast<int16_t>(4 - std::abs((frame / 2) % 9 - 4)));
    }
    DrawPartner(0);
    DrawEnemies();
    if (frame > 50) {
      puffAlpha -= 10;
      for (int i = 0; i < kBurstPieces; ++i) {
        puffX[i] += vx[i];
        puffY[i] += vy[i];
      }
    }
    bool allDone = true;
    for (int slot = 0; slot < SlotCount(); ++slot) {
      BattleEnemy& e = battleEnemies[slot];
      // Only enemies that are down and not yet removed step; one still stepping keeps allDone
      // false.
      if (!e.alive && !e.removed) {
        if (frame > 50)
          for (int i = 0; i < kBurstPieces; ++i)
            DrawDeathSmoke(static_cast<int>(e.x + puffX[i]), static_cast<int>(e.y + puffY[i]),
                           static_cast<int16_t>(std::clamp(puffAlpha, 0, 255)));
        if (!StepEnemyDefeat(static_cast<uint8_t>(slot), static_cast<int16_t>(frame), vx, vy)) allDone = false;
      } else {
        e.pose = 0;
      }
    }
    if (p.heroX >= 100) DrawBattleHud();
    KitFlip();
    if (allDone && p.heroX == p.homeX) break;
  }
  // This also runs when the window closes early, so no defeat is replayed later.
  for (BattleEnemy& e : battleEnemies)
    if (!e.alive) e.removed = 1;
}

void KnockBackEnemy(uint8_t slot) {
  if (slot >= kBattleEnemySlots) return;
  PlayerState& p = playerState;
  BattleEnemy& e = battleEnemies[slot];
  float vx[kBurstPieces], vy[kBurstPieces];
  MakeBurstSpeeds(vx, vy);
  e.pose = 1;
  e.vx = 2;
  e.vy = 1;
  p.heroVy = 1;
  // Only a ground enemy (altitude 0) falls in an arc, 2 pixels right per frame, back down to its
  // home y.
  if (e.altitude == 0) {
    while (e.y < e.homeY && BattleWindowOpen()) {
      e.x += e.vx;
      e.y += e.vy;
      e.vy += 1;
      LandHeroine();
      DrawKnockBackFrame();
      KitFlip();
    }
  }
  e.vx = 8;
  e.pose = 0;
  // Altitude 1 gets a vertical speed from WalkHomeVy; other altitudes walk home level.
  e.vy = e.altitude == 1 ? WalkHomeVy(e.x, e.y, e.homeX, e.homeY) : 0;
  // skillValues[2] minus defence, not below 0: 30 against 12 deals 18, 10 against 12 deals 0.
  const int damage = std::max(0, static_cast<int>(skillValues[2] - e.defence));
  DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(damage));
  if (!e.alive) {
    for (int frame = 1; BattleWindowOpen(); ++frame) {
      LandHeroine();
      DrawBattleScene();
      DrawLandingHeroine();
      DrawPartner(0);
      DrawEnemies();
      const bool done = StepEnemyDefeat(slot, static_cast<int16_t>(frame), vx, vy);
      KitFlip();
      if (done) break;
    }
  }
  // Walks home at 8 pixels a frame while the heroine is still landing; a removed enemy stays put.
  while (e.x <= e.homeX && p.heroY < p.homeY && BattleWindowOpen()) {
    if (!e.removed) {
      e.x += e.vx;
      e.y += e.vy;
    }
    LandHeroine();
    DrawKnockBackFrame();
    KitFlip();
  }
  while (!e.removed && e.x <= e.homeX && BattleWindowOpen()) {
    e.x += e.vx;
    e.y += e.vy;
    DrawKnockBackFrame();
    KitFlip();
  }
  // After the walks the enemy is snapped home and the heroine is put on the ground at x 140.
  e.x = e.homeX;
  e.y = e.homeY;
  p.heroX = 140;
  p.heroY = p.homeY;
}
