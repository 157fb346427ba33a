/*
 * Runs the enemies' half of a round. RunEnemyPhase visits each slot, draws an attack band with
 * DrawEnemyAttack and calls the matching entry of kEnemyAttackTable. A strike runs a wind-up with
 * a guard window, then DamageHeroine, a run across and a walk home. A B or C shot runs RunShot's
 * loop of move, release, graze and counters, and hits. Its damage is summed across hits and
 * applied once through ApplyToHeroineOrShield. All steps share battleState, playerState,
 * battleEnemies and battleState.shotBullets. The heroine's hp is checked after every attack, and
 * when it reaches 0 she is revived or the defeat sequence runs.
 */
#include "battle/enemy_turn.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_techniques.h"
#include "battle/card_gauge.h"
#include "battle/enemy_action_steps.h"
#include "battle/enemy_actions.h"
#include "battle/enemy_defeats.h"
#include "battle/guard_counters.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

EnemyTurn enemyTurn;

namespace {

using Attack = void (*)();
// Indexed by draw / 10000. 0–19999 picks a strike, 20000–29999 a B shot and 30000 upward a C shot.
// A charged charger's forced draw of 25000 therefore goes to EnemyBShot.
const Attack kEnemyAttackTable[4] = {EnemyStrike, EnemyStrike, EnemyBShot, EnemyCShot};

// Keeps a bad enemyCount within 0 to kBattleEnemySlots.
int SlotCount() { return std::clamp(static_cast<int>(battleState.enemyCount), 0, kBattleEnemySlots); }

bool UnchargedCharger(const BattleEnemy& e) { return (e.kind == kEnemyChargingKedama || e.kind == kEnemyChargingRabbit) && !e.charged; }

// The no-damage star: it flies up and to the left from the front character.
struct Star {
  bool running = false;
  float ox = 0, oy = 0, vx = -5, vy = -7;
  // Star{true} brings the offsets and speeds back to their defaults, with running set.
  void Start() { *this = Star{true}; }
  void Step() {
    if (vx < 0) {
      ox += vx;
      oy += vy;
    }
    vx += 0.5f;
    vy += 0.7f;
  }
};

double FrontX() { return battleState.partnerInFront ? partnerBattle.partnerBattleX : playerState.heroX; }
double FrontY() { return battleState.partnerInFront ? partnerBattle.partnerBattleY : playerState.heroY; }

void DrawStar(Star& star) {
  DrawNoDamageStar(static_cast<int>(FrontX() + star.ox - 20), static_cast<int>(FrontY() + star.oy - 20), -1);
  star.Step();
}

// The heroine, or the partner while it stands in front as the decoy, showing a hit.
void DrawFrontHit(bool hit, bool evaded, int heroinePose) {
  const bool decoy = battleState.partnerInFront != 0;
  if (hit && !decoy)
    DrawHeroine(evaded ? 5 : 6);
  else
    DrawHeroine(heroinePose);
  DrawPartner(hit && decoy ? 6 : 0);
}

// Hp falls only with no shield and no decoy; otherwise the shield takes the hit. For example,
// shieldHp 5 and damage 7.5 give trunc(-2.5) = -2, and the shield drops.
void ApplyToHeroineOrShield(float damage) {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  if (!b.shieldUp && !b.partnerInFront) {
    p.hp = static_cast<int32_t>(p.hp - damage);
  } else {
    b.shieldHp = static_cast<int8_t>(std::trunc(b.shieldHp - damage));
    if (b.shieldHp <= 0) b.shieldUp = 0;
  }
}

void AllPosesStanding() {
  for (BattleEnemy& e : battleEnemies) e.pose = 0;
}

// ---- the shots ---------------------------------------------------------------------------

void RunShot(bool cShot) {
  // The Ichimokuren's C shot is handed over whole. Every other shot releases bullets by their
  // spawn frames, sums the hits in damage and applies that sum once after the loop.
  BattleState& b = battleState;
  PlayerState& p = playerState;
  const uint8_t slot = b.actingEnemy;
  if (slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  if (cShot && e.kind == kEnemyIchimokuren) {
    IchimokurenCShot(slot);
    return;
  }
  ShotBullets& shots = b.shotBullets;
  PadEdges pad = PadEdges::Settled();
  const double perHit = ShotHitDamage(cShot ? e.cPower : e.bPower, p.heroineDefence);
  bool evaded = b.evasion && KitRandom(20000) >= 10000;

  shots.released = 1;
  RunEnemyAction(cShot ? kCShotStart : kBShotStart, slot);
  // The charging kinds fire through their own start step; kinds whose B entry makes no
  // bullets stop here too.
  if (!cShot && (e.kind == kEnemyChargingKedama || e.kind == kEnemyChargingRabbit || e.kind == kEnemyYugi || e.kind == kEnemyMystery)) return;
  // At least one bullet is out before the loop. That keeps spawn[shots.released - 1] from indexing
  // below 0.
  if (shots.released < 1) shots.SetReleased(1);
  // A shot ends when all its hits are out and gone; it never waits for bullets it has
  // no room for.
  const int hits = std::min<int>(cShot ? e.cHits : e.bHits, shots.size);
  const std::vector<int16_t>& spawn = cShot ? e.cSpawnFrames : e.bSpawnFrames;
  PlaySlot(kSeShot);

  const PictureList& bulletList = cShot ? spriteBank.enemyCBullets[std::clamp<int>(e.kind, 0, kEnemyPictureKinds - 1)]
                                        : spriteBank.enemyBBullets[std::clamp<int>(e.kind, 0, kEnemyPictureKinds - 1)];
  int bw = 0, bh = 0;
  if (!bulletList.empty()) KitGetImageSize(bulletList[0], &bw, &bh);

  float damage = 0;
  int frame = 0, graze = 0;
  bool pressed = false, hitsCount = true, dashing = false, counterRan = false;
  Star star;
  const int grazeFrames = p.grazeFrames;
  while (BattleWindowOpen()) {
    // Move.
    for (int i = 0; i < shots.released; ++i) {
      // A bullet at x below -50 is parked: its x no longer moves. Only B shots are parked for
      // falling below y 600.
      if (shots.x[i] >= -50) shots.x[i] += shots.vx[i];
      shots.y[i] += shots.vy[i];
      shots.vx[i] += shots.ax[i];
      shots.vy[i] += shots.ay[i];
      if (shots.x[i] < -50 || (!cShot && shots.y[i] > 600)) shots.x[i] = -51;
    }
    // A shot is over only once every counted hit has been released and each of them is parked.
    bool allGone = shots.released >= hits;
    for (int i = 0; i < hits && allGone; ++i) allGone = shots.x[i] < -50;
    if (ShotOver(allGone, graze, pressed, e)) break;

    // Release.
    ++frame;
    const int spawnCount = static_cast<int>(spawn.size());
    // With released bullets out, spawn entry released-1 holds the frame that releases the next
    // one. An empty list releases nothing more. C shots may release several bullets on the same
    // frame; B shots release at most one a frame.
    if (shots.released <= spawnCount && frame == spawn[shots.released - 1] && shots.ReleaseOne()) {
      PlaySlot(kSeShot);
      while (cShot && shots.released <= spawnCount && spawn[shots.released - 1] == frame && shots.ReleaseOne()) {
      }
    }

    // The graze, and the counters of the stances.
    const int newly = pad.Step();
    StepGraze(newly, damage < 1, grazeFrames, e, graze, pressed, hitsCount);
    if (DashCounterRuns(pressed, e)) {
      dashing = true;
      p.heroVx = 10;
      p.heroX += 10;
      if (e.x - 50 - p.heroX <= 0) {
        CounterDashHit();
        counterRan = true;
        break;
      }
    }
    if (pressed && p.guardStance >= 3) {
      TendoCounter(cShot ? 2 : 1);
      counterRan = true;
      break;
    }

    // Hits.
    bool hurtFrame = false;
    if (!b.shotImmune) {
      for (int i = 0; i < hits && i < shots.released; ++i) {
        // A touching bullet is parked at x -51 with zero speed, so it cannot hit twice and counts
        // as gone.
        if (!BulletTouches(shots.x[i], shots.y[i], FrontX(), FrontY(), bw, bh) || !hitsCount) continue;
        damage += static_cast<float>(perHit);
        shots.x[i] = -51;
        shots.y[i] = 500;
        shots.vx[i] = shots.vy[i] = shots.ax[i] = shots.ay[i] = 0;
        if (damage <= 0) {
          star.Start();
          PlaySlot(kSeNoDamage);
        } else {
          hurtFrame = true;
          PlaySlot(kSeHit);
          // An evaded hit clears the whole running total, not just its own part. The card gauge
          // charges once per landed hit, and only while the heroine is in front.
          if (evaded)
            damage = 0;
          else if (!b.partnerInFront)
            ChargeCardGauge();
        }
      }
    }

    // Draw.
    DrawBattleScene();
    if (dashing) {
      DrawHeroineAction(5, 0);
      DrawPartner(0);
    } else {
      // During a C shot with the shield up, the heroine keeps her pose when hit.
      if (hurtFrame && !(cShot && b.shieldUp)) p.heroinePose = 1;
      DrawFrontHit(hurtFrame, evaded, p.heroinePose);
    }
    const int set = cShot ? 2 : 1;
    // The last argument is 1 for the Pixie on both shots, and also for the Suika kinds on B shots.
    const bool flag = cShot ? e.kind == kEnemyPixie : (e.kind == kEnemyPixie || IsSmallSuika(e.kind) || e.kind == kEnemyGiantSuika);
    DrawEnemiesWithActing(slot, set, flag ? 1 : 0);
    for (int i = 0; i < shots.released; ++i) {
      const float angle = std::atan2(shots.vy[i], shots.vx[i]);
      if (e.kind == kEnemyDoll || e.kind == kEnemyBigDoll)
        DrawEnemyBulletFrame(shots.x[i], shots.y[i], angle, 0, i);
      else if (cShot)
        DrawCBulletPicture(shots.x[i], shots.y[i], angle, 0);
      else
        DrawBulletPicture(shots.x[i], shots.y[i], angle, e.kind);
    }
    DrawBattleHud();
    if (damage > 0) {
      ShowFrontDamage(static_cast<int16_t>(damage));
      if (!(cShot && b.shieldUp)) p.heroinePose = 1;
    } else if (star.running) {
      DrawStar(star);
    }
    KitFlip();
  }

  e.y = e.homeY;
  // A second evasion roll after the loop can still cancel damage that landed.
  if (b.evasion && KitRandom(20000) >= 10000) evaded = true;
  if (evaded) {
    damage = 0;
    PlaySlot(kSeHit);
  }
  ApplyToHeroineOrShield(damage);

  // The "nice" mark needs no damage, no star, no counter, no shot immunity and no evasion.
  const bool nice = damage <= 0 && !star.running && !counterRan && !b.shotImmune && !evaded;
  if (nice) PlaySlot(kSeNice);
  const int endFrames = damage > 0 ? 30 : 20;
  for (int i = 0; i < endFrames && BattleWindowOpen(); ++i) {
    DrawBattleScene();
    DrawFrontHit(false, false, damage > 0 ? 1 : p.heroinePose);
    DrawEnemies();
    DrawBattleHud();
    if (damage > 0)
      ShowFrontDamage(static_cast<int16_t>(damage));
    else if (star.running)
      DrawStar(star);
    else if (nice)
      DrawHeroineMark(1);
    KitFlip();
  }
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  AllPosesStanding();
  shots.Free();
  if (b.shieldHp <= 0) b.shieldUp = 0;
}

}  // namespace

// For example, an uncharged charging Kedama can never take a draw from 30000 up, so it cannot fire
// its C shot before charging.
bool AttackAllowed(const BattleEnemy& e, int32_t draw) {
  if (draw < 20000) return e.strikePower != 0;
  if (draw < 30000) return e.bPower != 0;
  return e.cPower != 0 && !UnchargedCharger(e);
}

int32_t DrawEnemyAttack(int slot) {
  const BattleEnemy& e = battleEnemies[slot];
  if ((e.kind == kEnemyChargingKedama || e.kind == kEnemyChargingRabbit) && e.charged) return 25000;
  // Because at least one band is allowed past this test, the loop below ends with a draw unless
  // the window closes.
  if (!AttackAllowed(e, 0) && !AttackAllowed(e, 20000) && !AttackAllowed(e, 30000)) return -1;
  while (BattleWindowOpen()) {
    const int32_t draw = KitRandom(39999);
    if (AttackAllowed(e, draw)) return draw;
  }
  return -1;
}

int16_t StrikeDamage(int32_t strikePower, int defence, int guardValue, bool decoy) {
  // For example, power 30 and defence 10 give 19 with a held guard (guardValue 2) and 20 without
  // one (guardValue 1).
  const int32_t damage = decoy ? strikePower : strikePower - defence - guardValue + 1;
  return static_cast<int16_t>(damage);
}

double ShotHitDamage(double power, int defence) { return std::max(0.0, power - defence); }

bool BulletTouches(double bx, double by, double cx, double cy, int w, int h) {
  // w/4 and h/4 are whole-number divisions. For a 40 by 40 bullet, both limits come to 30.
  return std::fabs(bx - cx) < w / 4 + 20 && std::fabs(by - cy) <= h / 4 + 20;
}

float WalkHomeVy(float x, float y, float homeX, float homeY) {
  const float dx = homeX - x;
  if (dx == 0) return 0;
  // Gives the slope that reaches homeY just as x reaches homeX at 8 pixels a frame. For example,
  // going from (400, 300) to (600, 340) gives 40 * 8 / 200 = 1.6.
  return (homeY - y) * 8 / dx;
}

void RunEnemyPhase() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  b.actingEnemy = 0;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    b.actingEnemy = static_cast<uint8_t>(slot);
    const int32_t draw = DrawEnemyAttack(slot);
    // The draw is made even for a dead slot, using up random numbers, but only a living enemy
    // attacks.
    if (draw >= 0 && battleEnemies[slot].alive > 0) kEnemyAttackTable[draw / 10000]();
    if (p.hp < 0) p.hp = 0;
    if (p.hp == 0) {
      // A revival skips this slot's defeat check and moves on to the next enemy. A defeat returns
      // at once and leaves battlePhase unchanged.
      if (b.reviveReady == 1) {
        battleTechniques.PhoenixRevival();
        continue;
      }
      RunDefeatSequence();
      b.lost = 1;
      return;
    }
  }
  b.windUpLeft = 0;  // a counter ends a wind-up early
  b.battlePhase = 0;
}

void EnemyStrike() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  const uint8_t slot = b.actingEnemy;
  if (slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  int16_t guardValue = 1;
  int16_t guardCount = 0;
  bool pressed = false;
  p.heroinePose = 0;

  RunEnemyAction(kStrikeStart, slot);
  // A Hina charged by its own earlier strike ends the strike after the start step.
  if (e.kind == kEnemyHina && e.charged) return;

  for (int frame = 0; frame < e.windUpFrames && BattleWindowOpen(); ++frame) {
    b.windUpLeft = static_cast<int16_t>(e.windUpFrames - frame);
    // Only one press counts per strike, and only with no shield and no decoy. Blindness stops the
    // counters but still lets the guard start.
    if (!pressed && IsNewlyPressed(gameConfig.padA) && !b.shieldUp && !b.partnerInFront) {
      pressed = true;
      guardCount = 1;
      p.heroinePose = 4;
      if (p.guardStance != 0 && !b.blind) {
        if (p.guardStance == 2) {
          CounterThrow();
          KnockBackEnemy(slot);
          return;
        }
        if (p.guardStance >= 3) {
          TendoCounter(0);
          return;
        }
      }
    }
    // For stances 0 and 1, guardValue stays 2 while guardCount is 2 to 9, which is 8 frames
    // counting the press. The guard holds only if the wind-up ends within those frames.
    if (guardCount > 0 && (p.guardStance == 0 || p.guardStance == 1)) {
      guardValue = 2;
      if (++guardCount > 9) {
        guardCount = 0;
        guardValue = 1;
      }
    }
    DrawBattleScene();
    DrawHeroine(p.heroinePose);
    DrawPartner(0);
    RunEnemyAction(kStrikeWindUp, slot);
    DrawBattleHud();
    KitFlip();
  }

  b.windUpLeft = 0;
  float damage = StrikeDamage(e.strikePower, p.heroineDefence, guardValue, b.partnerInFront != 0);
  uint8_t evaded = 0, mark = 0, evasionShown = 0;
  DamageHeroine(&damage, &evaded, &mark, 0, guardCount, &evasionShown, &guardValue);
  const bool guarded = guardValue == 2;
  bool burst = false;
  // Side effects need real, unguarded damage, no badge 15 and no decoy.
  if (damage > 0 && !guarded) {
    p.heroinePose = 1;
    if (!BadgeFlag(15) && !b.partnerInFront) burst = ApplyStrikeSideEffects(slot) != 0;
  }
  if (e.kind == kEnemyDoll) PlaySlot(kSeBom);

  float runVx = 0, runVy = 0;
  StrikeRunSpeed(e.kind, runVx, runVy);
  e.vx = runVx;
  // A run vy of 100 or more in size leaves e.vy unchanged.
  if (std::fabs(runVy) < 100) e.vy = runVy;

  Star star;
  bool starSounded = false;
  int burstStep = 0;
  const bool showStar = damage == 0 && !evaded;
  if (showStar) star.Start();
  for (int frame = 0; frame < e.runFrames && BattleWindowOpen(); ++frame) {
    DrawBattleScene();
    // The first run frame shows the hit.
    DrawFrontHit(frame == 0, evaded != 0, frame == 0 ? 0 : p.heroinePose);
    RunEnemyAction(kStrikeRun, slot);
    DrawBattleHud();
    if (burst) DrawBurstEffect(static_cast<int>(p.heroX + 10), static_cast<int>(p.heroY), burstStep++);
    if (damage > 0) {
      ShowFrontDamage(static_cast<int16_t>(damage));
      if (guarded) DrawHeroineMark(static_cast<int8_t>(mark));
    } else if (showStar) {
      DrawStar(star);
      if (guarded) DrawHeroineMark(static_cast<int8_t>(mark));
      if (!starSounded) PlaySlot(kSeNoDamage);
      starSounded = true;
    }
    KitFlip();
  }

  // A doll is spent by its strike: it counts as defeated and does not walk home.
  if (e.kind == kEnemyDoll) {
    ++b.defeatedCount;
    e.alive = 0;
    e.removed = 1;
  } else {
    e.vx = 8;
    e.vy = WalkHomeVy(e.x, e.y, e.homeX, e.homeY);
    // The walk can overshoot homeX by up to 8 pixels, and y is then snapped to home.
    while (e.x <= e.homeX && BattleWindowOpen()) {
      e.x += e.vx;
      e.y += e.vy;
      DrawBattleFrame(0, 0, true);
      if (burst) DrawBurstEffect(static_cast<int>(p.heroX + 10), static_cast<int>(p.heroY), burstStep++);
      KitFlip();
    }
    e.y = e.homeY;
  }
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  KitDeleteSound(enemyTurn.sound);
  enemyTurn.sound = 0;
  AllPosesStanding();
}

void EnemyBShot() { RunShot(false); }
void EnemyCShot() { RunShot(true); }

// The guard tests run first, unless they are skipped. A guard gives reaction 2 and mark 1, and
// badges 3 and 7 may zero the damage with mark 4. Badge 3 needs hp at or below 30% of max and a
// draw of 500 or more; badge 7 needs a draw below 100. Badge 11 then takes off 1, and damage that
// ends at 0 or below is set to 0. The evasion roll always follows, and evasionShown is set only
// when reaction is not 2.
void DamageHeroine(float* damage, uint8_t* evaded, uint8_t* mark, uint8_t skipGuardTests, int16_t guarded,
                   uint8_t* evasionShown, int16_t* reaction) {
  PlayerState& p = playerState;
  if (!skipGuardTests) {
    if (guarded > 0) {
      *reaction = 2;
      *mark = 1;
      PlaySlot(kSeNice);
    }
    if (BadgeFlag(3) && guarded > 0 && p.hp <= 0.3 * p.maxHp && KitRandom(999) >= 500) {
      *damage = 0;
      *mark = 4;
      PlaySlot(kSeZeppeki);
    }
    if (BadgeFlag(7) && guarded > 0 && KitRandom(999) < 100) {
      *damage = 0;
      *mark = 4;
      PlaySlot(kSeZeppeki);
    }
    if (BadgeFlag(11) && guarded > 0) *damage -= 1;
    if (*damage > 0) {
      ChargeCardGauge();
      PlaySlot(kSeHit);
    } else {
      *damage = 0;
    }
  }
  if (battleState.evasion && KitRandom(20000) >= 10000) *evaded = 1;
  if (*evaded) {
    *damage = 0;
    if (*reaction != 2) *evasionShown = 1;
    PlaySlot(kSeHit);
  }
  ApplyToHeroineOrShield(*damage);
}

int32_t ReadCounterInput(uint8_t reset, uint8_t* countered) {
  PadEdges& pad = enemyTurn.counterPad;
  bool& pressed = enemyTurn.counterPressed;
  int32_t& timer = enemyTurn.counterTimer;
  // The pad is stepped even on a reset, so its edges stay current.
  const int newly = pad.Step();
  if (reset) {
    pressed = false;
    timer = 0;
    return 0;
  }
  // The timer starts at 1 on the press and rises once a call. The call that would reach 10 returns
  // 0. pressed stays set until a reset, so each attack gets only one guard.
  if (timer > 0) ++timer;
  if ((newly & gameConfig.padA) && timer == 0 && !pressed) {
    pressed = true;
    timer = 1;
  }
  if (timer > 9) timer = 0;
  if (pressed) {
    const uint8_t stance = playerState.guardStance;
    const uint8_t slot = battleState.actingEnemy;
    if (stance == 2 || stance >= 3) {
      *countered = 1;
      if (stance == 2) {
        CounterThrow();
        KnockBackEnemy(slot);
      } else {
        TendoCounter(0);
      }
      // A counter also clears the acting enemy's charge.
      if (slot < kBattleEnemySlots) battleEnemies[slot].charged = 0;
      return -1;
    }
  }
  return timer;
}

void SwapHangingEnemies() {
  float speed[kBattleEnemySlots] = {};
  for (int i = 0; i < SlotCount(); ++i) {
    BattleEnemy& e = battleEnemies[i];
    if (e.kind != kEnemySpider) continue;
    // Each spider flips altitude on a draw above 5000. Going from 1 to 2 moves it 10 pixels up a
    // frame for 10 frames, 100 in all.
    if (KitRandom(10000) > 5000) {
      if (e.altitude == 1) {
        e.altitude = 2;
        speed[i] = -10;
      } else {
        e.altitude = 1;
        speed[i] = 10;
      }
    }
  }
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    if (frame < 10)
      for (int i = 0; i < SlotCount(); ++i) battleEnemies[i].y += speed[i];
    DrawBattleFrame(0, 0, false);
    KitFlip();
  }
  // Every slot's homeY takes its new y, so later steps return the spiders to their new height.
  for (int i = 0; i < SlotCount(); ++i) battleEnemies[i].homeY = battleEnemies[i].y;
}
