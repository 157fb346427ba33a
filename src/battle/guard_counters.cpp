/*
 * Plays the guard counters as frame loops that draw the scene and flip one frame per step, and
 * each loop stops early once BattleWindowOpen turns false. All of them work on the acting enemy,
 * picked by battleState.actingEnemy, and on the heroine's position and velocity in playerState,
 * which the loops move directly. FlightStep carries the flying counters to that enemy, and
 * CounterDamage sets their damage. CounterDashHit and TendoCounter apply the damage through
 * DamageEnemy and PlayEnemyDefeats, while CounterThrow only shows it. The graze and dash tests are
 * asked once per frame by the shot code to decide whether a shot may end.
 */
#include "battle/guard_counters.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_actions.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/target_damage.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// The Tendo counter's fixed power, used instead of skillValues[2]: it deals 3 against defence 5,
// and 0 against a defence of 8 or more.
constexpr int kTendoPower = 8;
// Card id given to DrawCardNameSlide during the cut-in.
constexpr int kTendoCard = 18;
// A flight that has not met its enemy after this many frames ends where it is (an
// enemy far below the heroine would never be reached while she only rises).
constexpr int kFlightFrameLimit = 120;

// An actingEnemy past the last slot is clamped to the last slot, so the index always stays inside
// battleEnemies.
BattleEnemy& Acting() { return battleEnemies[std::min<int>(battleState.actingEnemy, kBattleEnemySlots - 1)]; }

// The thrust is the second picture of the counter row (7), the Tendo picture the
// first of the Tendo row (10).
int ThrustPicture() { return PictureAt(spriteBank.heroineActions[7], 1); }
int TendoPicture() { return PictureAt(spriteBank.heroineActions[10], 0); }

// One step of a flight toward the acting enemy at `speed`, never downward. False when
// she has arrived.
bool FlightStep(double speed, double& angle) {
  PlayerState& p = playerState;
  const BattleEnemy& e = Acting();
  const double dx = e.x - p.heroX, dy = e.y - p.heroY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // At distance 0 the velocity of the previous step is kept. Example: heroine at (100, 300), enemy
  // at (400, 200): d is about 316, so at speed 15 heroVx is about 14.2 and heroVy about -4.7.
  if (d > 0) {
    p.heroVx = speed * dx / d;
    // Clamped to 0 or less, so an enemy below her is only approached sideways, and the callers cap
    // the flight at kFlightFrameLimit frames.
    p.heroVy = std::min(0.0, speed * dy / d);
  }
  angle = p.heroVx != 0 ? std::atan(p.heroVy / p.heroVx) : 0;
  // Mirrored when the enemy is to her left, so the picture tilts toward it; a purely vertical
  // velocity (heroVx 0) gives angle 0.
  if (e.x < p.heroX) angle = -angle;
  p.heroX += p.heroVx;
  p.heroY += p.heroVy;
  // Arrival means being within 30 across and 40 up or down, tested after the move, so the arriving
  // step is still taken.
  return !(std::fabs(p.heroX - e.x) < 30 && std::fabs(p.heroY - e.y) < 40);
}

void DrawCounterEnemies(int attack) {
  const uint8_t slot = battleState.actingEnemy;
  // Against a strike (attack 0) the acting enemy runs its own counter step and no other enemy is
  // drawn here; against a shot every slot is drawn, the acting one in its attack pose.
  if (attack == 0) {
    RunEnemyAction(kCounterStep, slot);
    return;
  }
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    if (i == slot)
      DrawEnemyAction(slot, attack, 0);
    else
      DrawEnemy(static_cast<int8_t>(i), 0);
  }
}

// The bullets of the shot in flight, moved one step and drawn.
void MoveAndDrawBullets(int attack) {
  ShotBullets& s = battleState.shotBullets;
  const int kind = Acting().kind;
  // Only the first s.released bullets move and are drawn.
  for (int i = 0; i < s.released; ++i) {
    // Once a bullet has been parked at -51 it stops moving across, but its vertical motion goes
    // on.
    if (s.x[i] >= -50) s.x[i] += s.vx[i];
    s.y[i] += s.vy[i];
    s.vx[i] += s.ax[i];
    s.vy[i] += s.ay[i];
    if (s.x[i] < -50) s.x[i] = -51;
    // Below y 360 the vertical speed is reversed, so bullets bounce off the ground; the drawn
    // angle follows the velocity after this.
    if (s.y[i] > 360) s.vy[i] = -s.vy[i];
    const float angle = std::atan2(s.vy[i], s.vx[i]);
    // Doll kinds draw their own bullet frames whatever the attack; otherwise attack 1 takes the
    // kind's bullet picture and any other attack takes the C bullet.
    if (kind == kEnemyDoll || kind == kEnemyBigDoll)
      DrawEnemyBulletFrame(s.x[i], s.y[i], angle, 0, i);
    else if (attack == 1)
      DrawBulletPicture(s.x[i], s.y[i], angle, static_cast<int16_t>(kind));
    else
      DrawCBulletPicture(s.x[i], s.y[i], angle, 0);
  }
}

void DrawTendoHeroine(double angle, int effect) {
  const PlayerState& p = playerState;
  // The effect picture is drawn over the Tendo picture at the same place, scale and angle in blend
  // mode 1 at 200; blend mode and scale filter are then set back to 0 so later drawing is
  // unaffected.
  KitSetScaleFilter(1);
  KitDrawImageRotated(static_cast<int>(p.heroX), static_cast<int>(p.heroY), 0.25, angle, TendoPicture(), 1, 0);
  KitSetBlendMode(1, 200);
  KitDrawImageRotated(static_cast<int>(p.heroX), static_cast<int>(p.heroY), 0.25, angle, effect, 1, 0);
  KitSetBlendMode(0, 0);
  KitSetScaleFilter(0);
}

}  // namespace

// Fractions of the power are dropped: 8.9 against defence 5 gives 3, and a defence above the power
// gives 0 rather than a negative.
int CounterDamage(double power, int defence) { return std::max(0, static_cast<int>(power - defence)); }

uint8_t StanceAfterTendo(uint8_t stance) {
  // One step down, but any result below 3 becomes 0: 4 gives 3, 3 gives 0, 0 gives 0, and 5 would
  // give 4.
  const int lowered = stance - 1;
  return static_cast<uint8_t>(lowered < 3 ? 0 : lowered);
}

int32_t CounterDashHit() {
  PlayerState& p = playerState;
  BattleEnemy& e = Acting();
  PlayHeroineAction(0);
  const int damage = CounterDamage(skillValues[2], e.defence);
  PlaySlot(kSeNice);
  PlaySlot(kSeNiceHit);
  PlaySlot(kSeHiken);
  // Only the first entry holds the damage; the rest are zero-initialised.
  float damages[kBattleEnemySlots] = {static_cast<float>(damage)};
  PlayEnemyHit(damages, static_cast<int8_t>(battleState.actingEnemy), 5, 1, 0, 1);
  // The enemy is damaged and defeats are played before its charge is cleared and the heroine is
  // set back to x 140.
  e.pose = 0;
  DamageEnemy(static_cast<int8_t>(battleState.actingEnemy), static_cast<int16_t>(damage));
  PlayEnemyDefeats();
  e.charged = 0;
  p.heroX = 140;
  return 0;
}

int32_t CounterThrow() {
  PlayerState& p = playerState;
  BattleEnemy& e = Acting();
  double angle = 0;
  // Up to kFlightFrameLimit frames at speed 15; the loop ends on arrival or when the window
  // closes, leaving her where the last step put her.
  for (int frame = 0; frame < kFlightFrameLimit && BattleWindowOpen(); ++frame) {
    if (!FlightStep(15, angle)) break;
    DrawBattleScene();
    DrawPartner(0);
    RunEnemyAction(kCounterStep, battleState.actingEnemy);
    DrawCentred(p.heroX, p.heroY, 0.25, ThrustPicture(), 0, angle);
    KitFlip();
  }
  // Only sounded and shown here; nothing in this function takes the HP.
  const int damage = CounterDamage(skillValues[2], e.defence);
  if (damage > 0) {
    PlaySlot(kSeHit);
    PlaySlot(kSeNice);
  } else {
    PlaySlot(kSeNoDamage);
  }
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    // Pose 6 on the first frame only, then pose 1 for the other 39.
    e.pose = frame == 0 ? 6 : 1;
    DrawBattleScene();
    DrawEnemies();
    DrawPartner(0);
    DrawCentred(p.heroX, p.heroY, 0.25, ThrustPicture(), 0, angle);
    // The number alone, no rating beside it: the Nice is her own mark over her.
    ShowEnemyDamage(battleState.actingEnemy, static_cast<int16_t>(damage), 0);
    DrawHeroineMark(1);
    KitFlip();
  }
  // Cleared even when the window closed during the loops.
  e.charged = 0;
  return 0;
}

int32_t TendoCounter(int32_t attack) {
  PlayerState& p = playerState;
  BattleEnemy& e = Acting();
  const double dx = e.x - p.heroX, dy = e.y - p.heroY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Both pictures are loaded for each counter and deleted at the end, which every path reaches.
  const int effect = KitLoadImage(".\\Graphic\\Effect-Tendo.png");
  const int banner = KitLoadImage(".\\Graphic\\Spell-Mirte2.png");
  // A first velocity at speed 25 and its angle; FlightStep overwrites both on its first step.
  if (d > 0) {
    p.heroVx = 25 * dx / d;
    p.heroVy = 25 * dy / d;
  }
  double angle = p.heroVx != 0 ? std::atan(p.heroVy / p.heroVx) : 0;

  DrawBattleSceneDark();
  DrawHeroineAction(7, 0);
  DrawPartner(0);
  DrawCounterEnemies(attack);
  if (attack != 0) MoveAndDrawBullets(attack);
  // The darkened scene with everyone in place is drawn once and captured, and that capture is the
  // still backdrop of the cut-in.
  const int still = CaptureScreenPicture();

  PlaySlot(kSeSpell);
  // Runs 60 frames: t runs from -180 to 1000 in steps of 20 for the card name's slide, while the
  // banner slides in 40 per frame from -360 and rests at x 0 from frame 9.
  for (int frame = 0, px = -360, t = -180; t < 1020 && BattleWindowOpen(); ++frame, px += 40, t += 20) {
    KitDrawImage(0, 0, still, 0);
    // From frame 20 the banner fades: alpha 256 clamps to 255 at frame 20, then falls 16 per frame
    // and reaches 0 at frame 36.
    if (frame >= 20) KitSetBlendMode(1, std::clamp(256 - 16 * (frame - 20), 0, 255));
    KitDrawImage(std::min(px, 0), 100, banner, 1);
    KitSetBlendMode(0, 0);
    DrawCardNameSlide(kTendoCard, t);
    KitFlip();
  }

  for (int frame = 0; frame < kFlightFrameLimit && BattleWindowOpen(); ++frame) {
    // The same flight as the thrust but at speed 25, over the darkened scene with the enemy's
    // attack still in motion.
    if (!FlightStep(25, angle)) break;
    DrawBattleSceneDark();
    DrawEnemies();
    DrawPartner(0);
    DrawCounterEnemies(attack);
    if (attack != 0) MoveAndDrawBullets(attack);
    DrawTendoHeroine(angle, effect);
    KitFlip();
  }

  const int damage = CounterDamage(kTendoPower, e.defence);
  if (damage > 0) {
    PlaySlot(kSeHit);
    PlaySlot(kSeNice);
    PlaySlot(kSeNiceHit);
  } else {
    PlaySlot(kSeNoDamage);
  }
  // open records whether the window is still open; once it closes, the later phases and the damage
  // are skipped, but the stance, enemy speed, charge and pictures are still reset.
  bool open = true;
  for (int frame = 0; frame < 40 && (open = BattleWindowOpen()); ++frame) {
    e.pose = 6;
    DrawBattleSceneDark();
    DrawEnemies();
    DrawPartner(0);
    DrawTendoHeroine(angle, effect);
    ShowEnemyDamage(battleState.actingEnemy, static_cast<int16_t>(damage), 0);
    DrawHeroineMark(1);
    KitFlip();
  }
  if (open) {
    // Knock-up: vy -40 gaining 1 per frame over 40 frames lifts the enemy 820 and leaves vy at 0
    // for the fall that follows; min keeps it from sinking under homeY.
    e.vy = -40;
    e.pose = 1;
    for (int frame = 0; frame < 40 && (open = BattleWindowOpen()); ++frame) {
      // She keeps the velocity of her last flight step and flies on past the enemy.
      p.heroX += p.heroVx;
      p.heroY += p.heroVy;
      e.y = std::min(e.y + e.vy, e.homeY);
      e.vy += 1;
      DrawBattleSceneDark();
      DrawEnemies();
      DrawPartner(0);
      DrawTendoHeroine(angle, effect);
      KitFlip();
    }
  }
  if (open) {
    // She re-enters from the left (x -84, 200 above home), arcs under a gravity of 1 and stops on
    // each axis once she reaches home.
    p.heroVx = 6;
    p.heroVy = -7;
    p.heroX = -84;
    p.heroY = p.homeY - 200;
    e.x = e.homeX;
    // The enemy, put back at homeX, falls; its first landing bounces it up at 6 and its second
    // stops it.
    bool bounced = false;
    for (int frame = 0; frame < 60 && (open = BattleWindowOpen()); ++frame) {
      e.y += e.vy;
      if (e.y > e.homeY) {
        e.y = e.homeY;
        e.vy = bounced ? 0 : -6;
        bounced = true;
      }
      e.vy += 1;
      p.heroX += p.heroVx;
      p.heroY += p.heroVy;
      p.heroVy += 1;
      if (p.heroX > p.homeX) {
        p.heroX = p.homeX;
        p.heroVx = 0;
      }
      if (p.heroY > p.homeY) {
        p.heroY = p.homeY;
        p.heroVy = 0;
      }
      DrawBattleScene();
      DrawEnemies();
      DrawPartner(0);
      // Airborne pose until her y equals homeY, which the clamp above guarantees once she lands.
      if (p.heroY != p.homeY)
        DrawHeroineAction(2, 1);
      else
        DrawHeroine(0);
      KitFlip();
    }
  }
  if (open) {
    // The damage lands only after every phase has run with the window open.
    DamageEnemy(static_cast<int8_t>(battleState.actingEnemy), static_cast<int16_t>(damage));
    p.heroX = p.homeX;
    p.heroY = p.homeY;
    PlayEnemyDefeats();
  }
  // Lowered on every path, so a closed window still uses up one Tendo.
  p.guardStance = StanceAfterTendo(p.guardStance);
  e.vx = e.vy = 0;
  e.charged = 0;
  KitDeleteImage(effect);
  KitDeleteImage(banner);
  return 0;
}

bool GrazeHops(int graze, const BattleEnemy& enemy) {
  const int stance = playerState.guardStance;
  // Stances 0 and 2 always hop; any other stance hops only when the enemy is at altitude 2.
  return graze > 0 && (stance == 0 || stance == 2 || enemy.altitude == 2);
}

bool DashCounterRuns(bool pressed, const BattleEnemy& enemy) {
  // Needs stance 1, an enemy below altitude 2 and battleState.blind clear; a press in stance 1
  // that fails this only holds the graze.
  return pressed && playerState.guardStance == 1 && enemy.altitude < 2 && !battleState.blind;
}

bool ShotOver(bool hitsGone, int graze, bool pressed, const BattleEnemy& enemy) {
  return hitsGone && !GrazeHops(graze, enemy) && !DashCounterRuns(pressed, enemy);
}

void StepGraze(int newlyPressed, bool unhurt, int grazeFrames, const BattleEnemy& enemy, int& graze,
               bool& pressed, bool& hittable) {
  PlayerState& p = playerState;
  const BattleState& b = battleState;
  // A graze starts only on a frame where A is newly pressed; pressed is not cleared here, so
  // another graze needs the caller to reset it.
  if ((newlyPressed & gameConfig.padA) && !pressed && !b.shieldUp && !b.partnerInFront && unhurt) {
    PlaySlot(kSeGraze);
    graze = 1;
    pressed = true;
    hittable = false;
    p.heroinePose = 5;
  }
  // The hop runs in the same call that starts it, so graze reaches 2 on the press frame.
  if (GrazeHops(graze, enemy)) {
    // She backs off 2 up and 2 left per frame, stopping 20 from home after 10 frames.
    p.heroX = std::max<double>(p.heroX - 2, p.homeX - 20);
    p.heroY = std::max<double>(p.heroY - 2, p.homeY - 20);
    // With grazeFrames 30 the hop ends on the 30th call, counting the press frame (graze 31), and
    // puts her home and hittable again; where no hop runs, graze and hittable stay as the press
    // left them.
    if (++graze > grazeFrames) {
      p.heroX = p.homeX;
      p.heroY = p.homeY;
      graze = 0;
      hittable = true;
    }
  }
}
