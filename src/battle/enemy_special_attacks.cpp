// The steps that replace a whole attack: the charge of the charging kinds, the beam
// of kind 27, and what a hurting strike does besides its damage.
#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_action_steps.h"
#include "battle/enemy_actions.h"
#include "battle/enemy_defeats.h"
#include "battle/enemy_turn.h"
#include "battle/guard_counters.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

namespace {

// Clamps the slot to the last enemy slot, so an out-of-range slot acts on the last enemy instead
// of reading past the array.
BattleEnemy& E(uint8_t slot) { return battleEnemies[std::min<int>(slot, kBattleEnemySlots - 1)]; }

constexpr int kBeamHits = 3;
constexpr int kBeamFrames = 90;  // the wind-up, then the three windows of 20 frames

}  // namespace

// Runs three stages: 40 frames of a shrinking aura, a 16-frame hop, then 30 frames of standing
// still. It then sets charged, and ChargeOrCShot turns that into a C shot on the enemy's next
// turn. If the window closes, each loop stops early, but the charge is still set and the sound and
// image are still freed.
void ChargeUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  const int aura = KitLoadImage(".\\Graphic\\Effect-FUR.png");
  e.vy = -15;
  const int sound = PlayEffectFile(".\\SE\\Charge.wav");
  for (int i = 0; i < 40 && BattleWindowOpen(); ++i) {
    DrawStepFrame(false);
    // Only the aura is drawn at zero brightness. Full brightness comes back before the HUD. The
    // aura's scale runs from 2.4 down to 2.4 - 0.06 * 39 = 0.06.
    KitSetDrawBrightness(0, 0, 0);
    DrawCentred(e.x, e.y, 2.4 - 0.06 * i, aura);
    KitSetDrawBrightness(255, 255, 255);
    DrawBattleHud();
    KitFlip();
  }
  for (int i = 0; i < 16 && BattleWindowOpen(); ++i) {
    // The hop ends where it began. The y steps -15, -13, …, -1 add up to -64 over 8 frames, and
    // +1, …, +15 add up to +64 over the next 8.
    e.y += e.vy;
    e.vy += 2;
    DrawStepFrame(true);
    KitFlip();
  }
  e.vy = 0;
  for (int i = 0; i < 30 && BattleWindowOpen(); ++i) {
    DrawStepFrame(true);
    KitFlip();
  }
  e.charged = 1;
  KitDeleteSound(sound);
  KitDeleteImage(aura);
}

void ChargeOrCShot(uint8_t slot) {
  if (E(slot).charged)
    EnemyCShot();
  else
    ChargeUp(slot);
}

// Returns 1 only for the Sparrow when its draw is below 3000. EnemyStrike uses that 1 to show its
// burst effect. The random draw is made for every kind, even those with no side effect.
uint8_t ApplyStrikeSideEffects(uint8_t slot) {
  const int r = KitRandom(10000);
  BattleEnemy& e = E(slot);
  PlayerState& p = playerState;
  if (e.kind == kEnemySparrow) {
    if (r >= 3000) return 0;
    // When the effect is neither added nor refreshed, the strike still reports 1, but the blind
    // flag and its sound are skipped.
    if (!AddOrRefreshEffect(p.statusEffects, 5, 3)) return 1;
    battleState.blind = 1;
    // The blinding sound is loaded for the moment and freed with all sounds.
    PlayEffectFile(".\\SE\\BS-Blind.wav");
    return 1;
  }
  if (e.kind == kEnemyHina) {
    p.money = TakeHeld(p.money, 1000);  // a debt: money may fall below 0
    // The set charge makes EnemyStrike end right after its start step the next time this enemy
    // strikes.
    e.charged = 1;
  }
  return 0;
}

// Adds each window's hit into total and applies it once at the end through DamageHeroine. Graze,
// dash and Tendo counters can end the beam early.
void IchimokurenCShot(uint8_t slot) {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  BattleEnemy& e = E(slot);
  ShotBullets& shots = b.shotBullets;
  float total = 0;
  bool starStarted = false, pressed = false, vulnerable = true, counterRan = false, dashed = false;
  float starOx = 0, starOy = 0, starVx = -5, starVy = -7;
  int graze = 0;
  // The frame counter is enemyActions.sharedFrame itself, reset here and advanced by the loop
  // below.
  int16_t& c = enemyActions.sharedFrame;
  c = 0;
  shots.released = 1;
  const int n = e.cHits;
  const char* beamFiles[3] = {".\\Graphic\\Ichimokuren-CBullet1.png", ".\\Graphic\\Ichimokuren-CBullet2.png",
                              ".\\Graphic\\Ichimokuren-CBullet3.png"};
  for (int i = 0; i < 3; ++i) enemyActions.beamPictures[i] = KitLoadImage(beamFiles[i]);
  e.vx = e.vy = 0;
  const float perHit = static_cast<float>(ShotHitDamage(e.cPower, p.heroineDefence));
  // The three windows are marked on bullets 0 to 2, whatever the hit count says.
  shots.Allocate(std::max(n, kBeamHits));
  shots.SetReleased(1);
  // Every bullet starts at the beam's origin, 307 left and 6 up from the enemy. Only bullet 0's
  // position is used to draw the beam.
  for (int i = 0; i < shots.size; ++i) {
    shots.x[i] = e.x - 307;
    shots.y[i] = e.y - 6;
  }
  // Evasion is rolled once before the beam. An evaded hit still plays its hit sound, but it puts
  // total back to 0.
  bool evaded = b.evasion && KitRandom(20000) > 9999;
  PadEdges pad = PadEdges::Settled();

  // The beam's three windows are over after 90 frames; a graze's hop or card 2's dash
  // begun in them still runs to its end, as in every shot.
  for (c = 0; !ShotOver(c >= kBeamFrames, graze, pressed, e) && BattleWindowOpen(); ++c) {
    const int newly = pad.Step();
    StepGraze(newly, total < 1, p.grazeFrames, e, graze, pressed, vulnerable);
    bool dashing = false;
    if (DashCounterRuns(pressed, e)) {
      dashing = dashed = true;
      p.heroVx = 10;
      p.heroX += 10;
      // The dash moves 10 pixels a frame until the heroine is within 50 pixels of the enemy. For
      // example, with e.x 600 the hit comes once heroX reaches 550.
      if (e.x - 50 - p.heroX <= 0) {
        CounterDashHit();
        counterRan = true;
        break;
      }
    }
    // The Tendo counter also clears the charge and knocks the enemy back. Both counters skip the
    // closing wait.
    if (pressed && p.guardStance >= 3) {
      TendoCounter(0);
      e.charged = 0;
      KnockBackEnemy(slot);
      counterRan = true;
      break;
    }
    if (c == 30) PlaySlot(kSeShot);
    bool hitFrame = false;
    if (c >= 30 && !b.shotImmune) {
      // Windows are 20 frames wide from frame 30: c 30–49 gives k 0, 50–69 gives k 1, 70–89 gives
      // k 2. shots.vx[k] marks a window as spent, so each window lands at most once.
      const int k = (c - 30) / 20;
      if (k < kBeamHits && shots.vx[k] == 0 && vulnerable) {
        shots.vx[k] = 1;
        total += perHit;
        // perHit is never negative, so total stays 0 only when perHit is 0. In that case the
        // no-damage star starts instead.
        if (total > 0) {
          hitFrame = true;
          PlaySlot(kSeHit);
          // With the partner in front, the card gauge is not charged and the evasion roll does not
          // clear total.
          if (!b.partnerInFront) {
            if (evaded)
              total = 0;
            else
              ChargeCardGauge();
          }
        } else {
          starStarted = true;
          PlaySlot(kSeNoDamage);
        }
      }
    }
    DrawBattleScene();
    if (hitFrame && !b.partnerInFront)
      DrawHeroine(6);
    else if (dashing)
      DrawHeroineAction(5, 0);
    else
      DrawHeroine(p.heroinePose);
    DrawPartner(hitFrame && b.partnerInFront ? 6 : 0);
    DrawEnemiesWithActing(slot, 2, 0);
    if (c >= 25 && c < kBeamFrames) {
      // Frames 25–29 show the first picture. From frame 30 the other two swap every 2 frames: c
      // 30–31 give c/2 = 15, which is odd, so picture 3 shows.
      const int picture = c < 30 ? enemyActions.beamPictures[0]
                                 : ((c / 2) % 2 == 0 ? enemyActions.beamPictures[1] : enemyActions.beamPictures[2]);
      KitDrawImageRotated(static_cast<int>(shots.x[0]), static_cast<int>(shots.y[0]), 1.0, 0.0, picture, 1, 0);
    }
    DrawBattleHud();
    if (total > 0) {
      ShowFrontDamage(static_cast<int16_t>(total));
    } else if (starStarted) {
      DrawNoDamageStar(static_cast<int>(p.heroX + starOx - 20), static_cast<int>(p.heroY + starOy - 20), -1);
      // vx goes from -5 to -0.5 in steps of 0.5, so the star moves for 10 frames. Its offset ends
      // at (-27.5, -38.5), and then it stays still.
      if (starVx < 0) {
        starOx += starVx;
        starOy += starVy;
      }
      starVx += 0.5f;
      starVy += 0.7f;
    }
    KitFlip();
  }

  // With skipGuardTests set, DamageHeroine runs only its own evasion roll and then applies total.
  // Reaction 2, given when the heroine was not vulnerable, keeps evasionShown at 0.
  uint8_t evadedFlag = evaded ? 1 : 0, mark = 0, shown = 0;
  int16_t reaction = vulnerable ? 1 : 2;
  DamageHeroine(&total, &evadedFlag, &mark, 1, 0, &shown, &reaction);
  if (total > 0) {
    for (int i = 0; i < 30 && BattleWindowOpen(); ++i) {
      DrawBattleScene();
      DrawHeroine(b.partnerInFront ? 0 : 1);
      DrawPartner(b.partnerInFront ? 1 : 0);
      DrawEnemies();
      DrawBattleHud();
      ShowFrontDamage(static_cast<int16_t>(total));
      KitFlip();
    }
  } else if (starStarted) {
    for (int i = 0; i < 20 && BattleWindowOpen(); ++i) {
      DrawBattleFrame(0);
      DrawNoDamageStar(static_cast<int>(p.heroX + starOx - 20), static_cast<int>(p.heroY + starOy - 20), -1);
      KitFlip();
    }
  } else if (!counterRan && !dashed && !b.shotImmune && !evadedFlag) {
    PlaySlot(kSeNice);
    for (int i = 0; i < 20 && BattleWindowOpen(); ++i) {
      DrawBattleFrame(p.heroinePose);
      DrawHeroineMark(1);
      KitFlip();
    }
  }
  e.y = e.homeY;
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  for (BattleEnemy& enemy : battleEnemies) enemy.pose = 0;
  shots.Free();
  if (b.shieldHp <= 0) b.shieldUp = 0;
  if (!counterRan) KitWait(250);
  for (int& picture : enemyActions.beamPictures) {
    KitDeleteImage(picture);
    picture = 0;
  }
  // The charge is cleared however the beam ended, whether by a counter, a dash or the full 90
  // frames.
  e.charged = 0;
}
