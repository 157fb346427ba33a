/*
 * Plays the heroine's two opening blows of a battle and holds the damage formulas behind them.
 * Each strike sets battlePhase to 2 while it animates. It draws its frames through the shared
 * battle-scene drawers and flips with KitFlip, stopping early once BattleWindowOpen turns false.
 * Damage is worked out before the animation and shown on screen during it. It is applied with
 * DamageEnemy only after the frames end, then PlayEnemyDefeats and EndOpening follow.
 */
#include "techniques/opening_strikes.h"

#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_frame.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every enemy as usual but `slot`, which is drawn squashed to a tenth of its height.
void DrawEnemiesWithSquashed(int slot) {
  BattleEnemy& e = battleEnemies[slot];
  // The slot is marked removed only for the DrawEnemies call, so the normal pass skips it, and the
  // saved flag is put back afterwards; an enemy that was already removed stays hidden and is not
  // drawn squashed either.
  const uint8_t removed = e.removed;
  e.removed = 1;
  DrawEnemies();
  e.removed = removed;
  if (!removed) DrawEnemySquashed(static_cast<int8_t>(slot), 1, 0.1f);
}

void EndOpening() {
  // When every enemy is down battlePhase is left as it is; otherwise the heroine's command input
  // (phase 0) comes next.
  if (!AllEnemiesDown()) battleState.battlePhase = 0;
}

}  // namespace

int ThrownHammerDamage(int hammerPower, int defence) {
  // Both values are cut to 16 bits before the subtraction: power 3 against defence 1 gives 2,
  // while against defence 5 it gives -2 and so returns 0.
  const int damage = static_cast<int16_t>(hammerPower) - static_cast<int16_t>(defence);
  return damage > 0 ? damage : 0;
}

int DropDamage(int superBoots, int defence) {
  // Only defence is cut to 16 bits; boots level 1 against defence 1 gives 2*1 + 2 - 1 = 3.
  const int damage = 2 * superBoots + 2 - static_cast<int16_t>(defence);
  return damage > 0 ? damage : 0;
}

void RunThrownHammerStrike() {
  PlayerState& p = playerState;
  BattleEnemy& first = battleEnemies[0];
  battleState.battlePhase = 2;
  // The blow always hits slot 0, whatever battleState.target holds.
  const int damage = ThrownHammerDamage(p.hammerPower, first.defence);
  if (damage > 0) {
    PlaySlot(kSeHit);
    // Pose 6 is set only when the blow hurts; the loop turns it into pose 1 at frame 1.
    first.pose = 6;
  } else {
    PlaySlot(kSeNoDamage);
  }
  // Altitude 2 gives a 30-frame flight instead of 20; the loop runs for twice that, and in the
  // second half the hammer is gone and the heroine uses action pose 1 no longer.
  const int n = first.altitude == 2 ? 30 : 20;
  int hammerX = static_cast<int>(first.x), hammerY = static_cast<int>(first.y);
  // The per-frame step is truncated: a gap of 205 pixels over 20 frames gives steps of 10, so the
  // hammer stops 5 pixels short of heroX.
  const int stepX = static_cast<int>((p.heroX - first.x) / n);
  // The vertical speed starts at -10 and gains 1 a frame. Over 20 flying frames the offsets -10 to
  // 9 sum to -10, so the hammer ends 10 pixels above its start; over 30 frames they sum to 135,
  // below it.
  double v = -10;
  double angle = 0;
  for (int frame = 0; frame < 2 * n && BattleWindowOpen(); ++frame) {
    const bool flying = frame < n;
    if (flying) {
      hammerX += stepX;
      hammerY += static_cast<int>(v);
      v += 1;
      // The hammer spins 30 degrees a frame.
      angle += kPi / 6;
    }
    if (frame == 1 && first.pose == 6) first.pose = 1;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroineAction(12, flying ? 1 : 0);
    if (flying) DrawCentred(hammerX, hammerY, 0.25, spriteBank.thrownHammerPicture, 0, angle);
    DrawPartner(0);
    if (damage > 0) ShowEnemyDamage(0, static_cast<int16_t>(damage), 0);
    KitFlip();
  }
  p.heroY = p.homeY;
  for (int slot = 0; IsBattleSlot(slot); ++slot) battleEnemies[slot].pose = 0;
  // The damage is applied only after the whole animation, so the enemy keeps its HP while the
  // number is on screen.
  if (damage > 0) DamageEnemy(0, static_cast<int16_t>(damage));
  PlayEnemyDefeats();
  EndOpening();
}

int16_t HeroineFirstStrike() {
  PlayerState& p = playerState;
  battleState.battlePhase = 2;
  // Any target that is not a battle slot falls back to slot 0.
  const int slot = IsBattleSlot(battleState.target) ? battleState.target : 0;
  BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  PlaySlot(kSeJump);
  // The jump pose is held for 30 frames before the fall starts.
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawHeroineAction(13, 0);
    DrawEnemies();
    DrawPartner(0);
    KitFlip();
  }
  bool squashed = false;
  while (BattleWindowOpen()) {
    // She falls 20 pixels a frame; the frame in which she passes homeY is clamped and breaks out
    // before it is drawn.
    p.heroY += 20;
    if (p.heroY > p.homeY) {
      p.heroY = p.homeY;
      break;
    }
    bool squashNow = false;
    // Within h/8 + 60 pixels vertically the enemy is pushed down with her; h = 320 gives a reach
    // of 100. When the enemy's lower edge y + h/8 passes 360, it is set to y 340 and drawn
    // squashed.
    if (std::fabs(p.heroY - e.y) < h / 8 + 60) {
      e.y += 20;
      if (e.y + h / 8 > 360) {
        e.y = 340;
        // squashed outlives the loop, so the 30 aftermath frames keep the squashed drawing.
        squashNow = squashed = true;
      }
    }
    DrawBattleScene();
    if (squashNow)
      DrawEnemiesWithSquashed(slot);
    else
      DrawEnemies();
    DrawHeroineAction(13, 1);
    DrawPartner(0);
    KitFlip();
  }
  PlaySlot(kSeQuake);
  // The card gauge is charged whatever the damage.
  ChargeCardGauge();
  const int damage = DropDamage(p.superBoots, e.defence);
  // The star is started and drawn only when the drop does no damage.
  NoDamageStar star;
  if (damage > 0) {
    PlaySlot(kSeHit);
    PlaySlot(kSeNice);
    PlaySlot(kSeHit);
  } else {
    PlaySlot(kSeNoDamage);
    PlaySlot(kSeNoDamage);
    star.Start(e.x, e.y);
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    DrawPartner(0);
    if (squashed)
      DrawEnemiesWithSquashed(slot);
    else
      DrawEnemies();
    DrawHeroineAction(13, 2);
    if (damage > 0) {
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(damage), 1);
    } else {
      star.Draw();
      star.Step();
    }
    KitFlip();
  }
  p.heroY = p.homeY;
  if (damage > 0) DamageEnemy(static_cast<int8_t>(slot), static_cast<int16_t>(damage));
  PlayEnemyDefeats();
  // The pose and the y that the fall pushed down are restored only after the damage and the
  // defeats.
  e.pose = 0;
  e.y = e.homeY;
  EndOpening();
  // Returns 0 when the drop did no damage.
  return static_cast<int16_t>(damage);
}
