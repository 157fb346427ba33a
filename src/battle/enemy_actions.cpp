// The EnemyActionTable and the steps of strikes: approaches, wind-ups and the frames
// after the hit. The shot starts and the whole-attack steps are in their own files.
#include "battle/enemy_actions.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_action_steps.h"
#include "battle/enemy_defeats.h"
#include "battle/enemy_turn.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

namespace {

// An out-of-range slot acts on the last enemy slot instead of reading past the array.
BattleEnemy& E(uint8_t slot) { return battleEnemies[std::min<int>(slot, kBattleEnemySlots - 1)]; }

// ---- strike starts -------------------------------------------------------------------------

// Walks the enemy by vx while it is right of `stopX`, one drawn frame a step.
void WalkTo(uint8_t slot, float vx, float stopX, bool hud) {
  BattleEnemy& e = E(slot);
  // The loop ends only if vx carries x to stopX or the window closes. Callers zero vy first, so
  // the walk stays level.
  e.vx = vx;
  while (e.x > stopX && BattleWindowOpen()) {
    e.x += e.vx;
    e.y += e.vy;
    DrawStepFrame(hud);
    KitFlip();
  }
}

// Records the strike's speeds and how many wind-up and run frames it lasts; the table's wind-up
// and run steps then move the enemy by these speeds.
void SetStrike(uint8_t slot, float vx, float vy, int windUp, int run) {
  BattleEnemy& e = E(slot);
  e.vx = vx;
  e.vy = vy;
  e.windUpFrames = static_cast<int16_t>(windUp);
  e.runFrames = static_cast<int16_t>(run);
}

void WalkHopStart(uint8_t slot) {
  E(slot).vy = 0;
  WalkTo(slot, -8, 200, false);
  KitWait(300);
  PlaySlot(kSeJump);
  // From vy -15 with HopWindUp adding 1 a frame, the y change over the 28 wind-up frames is -15 ×
  // 28 + (0 + … + 27) = -42, leaving the enemy 42 pixels above where it took off.
  SetStrike(slot, -2, -15, 28, 20);
}

void KingHopStart(uint8_t slot) {
  E(slot).vy = 0;
  WalkTo(slot, -8, 300, false);
  KitWait(300);
  PlaySlot(kSeJump);
  SetStrike(slot, -4, -10, 38, 6);
}

// 40 frames of trembling: every even frame x moves by t, t starting at 2 and turning.
void Tremble(uint8_t slot, bool hud) {
  BattleEnemy& e = E(slot);
  float t = 2;
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    // x moves only on even frames, alternating +2 and -2. Its 20 moves in 40 frames cancel out, so
    // it ends where it began.
    if (frame % 2 == 0) {
      e.x += t;
      t = -t;
    }
    DrawStepFrame(hud, slot, 0, 0);
    KitFlip();
  }
}

void DashStrike(uint8_t slot, float speed, int run) {
  // Example: x 470 at speed -16 gives (150 - 470) / -16 = 20 wind-up frames to reach x 150.
  SetStrike(slot, speed, 0, DashWindUpFrames(E(slot).x, speed), run);
}

void TrembleDashStart(uint8_t slot) {
  Tremble(slot, false);
  PlaySlot(kSeEscape);
  DashStrike(slot, -16, 21);
}

void PauseDashStart(uint8_t slot) {
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    DrawStepFrame(true, slot, 0, 0);
    KitFlip();
  }
  PlaySlot(kSeEscape);
  DashStrike(slot, -16, 21);
}

// The thief who stole runs away: it leaves the battle without a reward.
void ThiefEscape(uint8_t slot) {
  BattleEnemy& e = E(slot);
  // y moves by 2i - 10 for i from 0 to 10 (-10, -8, …, +10), which sums to zero: a hop that lands
  // where it started.
  for (int i = 0; i <= 10 && BattleWindowOpen(); ++i) {
    e.y += 2 * i - 10;
    DrawStepFrame(true);
    KitFlip();
  }
  PlaySlot(kSeEscape);
  // 60 frames of 16 pixels carry it 960 pixels to the right.
  for (int i = 0; i < 60 && BattleWindowOpen(); ++i) {
    e.x += 16;
    DrawStepFrame(true);
    KitFlip();
  }
  // It counts as defeated and removed, and noReward marks that it gives nothing.
  ++battleState.defeatedCount;
  e.alive = 0;
  e.removed = 1;
  e.noReward = 1;
}

void ThiefDashStart(uint8_t slot) {
  // Once `charged` is set, the enemy flees instead of striking.
  if (E(slot).charged) {
    ThiefEscape(slot);
    return;
  }
  E(slot).vy = 0;
  WalkTo(slot, -8, 240, true);
  DashStrike(slot, -16, 21);
}

void TrembleLeapStart(uint8_t slot) {
  Tremble(slot, true);
  PlaySlot(kSeJumpE1);
  // vx = (140 - x) / 28 brings x to 140 over the 28 wind-up frames; from x 420 that is -10 a
  // frame.
  SetStrike(slot, (140 - E(slot).x) / 28, -30, 28, 86);
}

void LeapStart(uint8_t slot) {
  PlaySlot(kSeJump);
  SetStrike(slot, (140 - E(slot).x) / 28, -30, 28, 28);
}

void FadeDashStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  int fade = 260;
  // fade drops by 13 from 260. Frames 0 to 19 fade the standing picture out (alpha 255 down to
  // 13). Frame 20 reaches 0, and after that the action picture fades in with alpha -fade, reaching
  // 247 at frame 39.
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame, fade -= 13) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawPartner(0);
    for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
      if (i != slot) DrawEnemy(static_cast<int8_t>(i), 0);
    if (fade > 0) {
      KitSetBlendMode(1, std::clamp(fade, 0, 255));
      DrawEnemy(static_cast<int8_t>(slot), 0);
    } else {
      // The enemy reappears 60 pixels above its home height.
      e.y = e.homeY - 60;
      KitSetBlendMode(1, std::clamp(-fade, 0, 255));
      DrawEnemyAction(slot, 0, 0);
    }
    KitSetBlendMode(0, 0);
    DrawBattleHud();
    KitFlip();
  }
  PlaySlot(kSeEscape);
  const int windUp = DashWindUpFrames(e.x, -20);
  // A wind-up of no frames keeps the height: there is no frame to spread the fall over.
  const float vy = windUp > 0 ? static_cast<float>((playerState.heroY - e.y) / windUp) : 0.0f;
  SetStrike(slot, -20, vy, windUp, 10);
}

void MarchStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  // Lined up 15 pixels below the heroine's y, the floor that MarchWindUp keeps.
  e.y = static_cast<float>(playerState.heroY + 15);
  e.vx = -4;
  e.vy = 0;
  for (int n = 0; e.x > 240 && BattleWindowOpen(); ++n) {
    e.x += e.vx;
    // The walking pictures cycle through 0 to 3, each shown for 8 frames.
    DrawStepFrame(true, slot, 0, (n / 8) % 4);
    KitFlip();
  }
  // An odd random number ends the march in a jump with vy -15; otherwise the enemy advances flat
  // with a 20-frame wind-up.
  if (KitRandom(10000) % 2 == 1) {
    PlaySlot(kSeJump);
    SetStrike(slot, -4, -15, 28, 40);
  } else {
    SetStrike(slot, -4, 0, 20, 40);
  }
}

void BounceApproachStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  // vx covers the distance to 40 pixels right of the heroine in the 40 bounce frames.
  e.vx = static_cast<float>((playerState.heroX + 40 - e.x) / 40);
  e.vy = -6;
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    e.x += e.vx;
    e.y = std::min(e.y + e.vy, e.homeY);
    e.vy += 1;
    // vy climbs by 1 a frame from -6. Once it passes 6 it flips to -7, so each later bounce spans
    // 14 frames, and y never drops below homeY.
    if (e.vy > 6) {
      PlaySlot(kSeJump);
      e.vy = -e.vy;
    }
    DrawStepFrame(true);
    KitFlip();
  }
  e.y = e.homeY;
  for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
    DrawStepFrame(true);
    KitFlip();
  }
  SetStrike(slot, 0, 0, 15, 30);
}

void WalkKickStart(uint8_t slot) {
  E(slot).vy = 0;
  WalkTo(slot, -8, 200, true);
  // The sound handle is kept in enemyTurn.sound. sharedFrame restarts so that KickWindUp's
  // pictures begin at frame 0.
  enemyTurn.sound = PlayEffectFile(".\\SE\\Kick.wav");
  enemyActions.sharedFrame = 0;
  SetStrike(slot, 0, 0, 32, 30);
}

void ShakeKickStart(uint8_t slot) {
  BattleEnemy& e = E(slot);
  e.vy = 0;
  WalkTo(slot, -8, 240, true);
  enemyTurn.sound = PlayEffectFile(".\\SE\\Sasen.wav");
  float t = 2;
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    if (frame % 2 == 0) {
      e.y += t;
      t = -t;
    }
    DrawStepFrame(false, slot, 0, 0);
    KitFlip();
  }
  // The vertical shake ends at the home height, whatever the shifts added up to.
  e.y = e.homeY;
  enemyActions.sharedFrame = 0;
  SetStrike(slot, 0, 0, 10, 30);
}

// ---- wind-ups and counters (one frame, enemies only) -----------------------------------------

void HopWindUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  e.x += e.vx;
  e.y += e.vy;
  DrawEnemies();
  // Gravity is added after drawing. Unlike MoveNotBelowHome, this step does not hold y at homeY.
  e.vy += 1;
}

void MoveNotBelowHome(BattleEnemy& e) {
  e.x += e.vx;
  // Screen y grows downward, so the min keeps the enemy at or above its home height.
  e.y = std::min(e.y + e.vy, e.homeY);
}

void KingWindUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  MoveNotBelowHome(e);
  e.vy += 0.5f;
  DrawEnemiesWithActing(slot, 0, 0);
}

void GlideWindUp(uint8_t slot) {
  MoveNotBelowHome(E(slot));
  DrawEnemiesWithActing(slot, 0, 1);
}

void SlideWindUp(uint8_t slot) {
  MoveNotBelowHome(E(slot));
  DrawEnemiesWithActing(slot, 0, 0);
}

void Leap(BattleEnemy& e) {
  e.x += e.vx;
  e.y += e.vy;
  e.vy += 2;
  e.y = std::min(e.y, e.homeY);
}

void LeapWindUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  Leap(e);
  // Picture 1 while falling (vy > 0), picture 0 while rising.
  DrawEnemiesWithActing(slot, 0, e.vy > 0 ? 1 : 0);
}

void HighLeapWindUp(uint8_t slot) {
  Leap(E(slot));
  DrawEnemiesWithActing(slot, 0, 0);
}

void FlyWindUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  e.x += e.vx;
  e.y += e.vy;
  DrawEnemiesWithActing(slot, 0, 0);
}

void MarchWindUp(uint8_t slot) {
  BattleEnemy& e = E(slot);
  e.x += e.vx;
  // The floor here is 15 pixels below the heroine's y, the line MarchStart put the enemy on.
  e.y = std::min<float>(e.y + e.vy, static_cast<float>(playerState.heroY + 15));
  e.vy += 1;
  DrawEnemiesWithActing(slot, 0, 0);
}

void StandWindUp(uint8_t) { DrawEnemies(); }

void KickWindUp(uint8_t slot) {
  DrawEnemiesWithActing(slot, 0, KickWindUpFrame(enemyActions.sharedFrame));
  ++enemyActions.sharedFrame;
}

void ShakeWindUp(uint8_t slot) {
  // After ShakeKickStart resets sharedFrame, the picture steps every 5 frames: 0 then 1 over the
  // 10 wind-up frames.
  DrawEnemiesWithActing(slot, 0, enemyActions.sharedFrame / 5);
  ++enemyActions.sharedFrame;
}

void BeamCounterStep(uint8_t slot) {
  ShotBullets& shots = battleState.shotBullets;
  shots.SetReleased(1);
  int16_t& c = enemyActions.sharedFrame;
  ++c;
  DrawEnemiesWithActing(slot, 2, 0);
  // The beam sits on the first bullet of a shot in flight; without one there is none.
  if (c >= 25 && shots.size > 0) {
    // From frame 25 the beam shows picture 0 until frame 29. After that, frames 30 and 31 show
    // picture 2, frames 32 and 33 picture 1, and so on.
    const int picture = c < 30 ? enemyActions.beamPictures[0]
                               : ((c / 2) % 2 == 1 ? enemyActions.beamPictures[2] : enemyActions.beamPictures[1]);
    KitDrawImageRotated(static_cast<int>(shots.x[0]), static_cast<int>(shots.y[0]), 1.0, 0.0, picture, 1, 0);
  }
}

// ---- runs (one frame, enemies only) ---------------------------------------------------------

void HopRun(uint8_t slot) {
  BattleEnemy& e = E(slot);
  MoveNotBelowHome(e);
  e.vy += 1;
  DrawEnemies();
}

void KingRun(uint8_t slot) {
  BattleEnemy& e = E(slot);
  MoveNotBelowHome(e);
  e.vy += 0.5f;
  DrawEnemiesWithActing(slot, 0, 1);
}

void FallRun(uint8_t slot) {
  BattleEnemy& e = E(slot);
  MoveNotBelowHome(e);
  e.vy += 1;
  DrawEnemiesWithActing(slot, 0, 0);
}

void UmbrellaRun(uint8_t slot) {
  BattleEnemy& e = E(slot);
  int16_t& k = enemyActions.runCounter;
  if (k >= 30) {
    // For the first 30 frames of each cycle the enemy holds still. It then moves toward homeX by
    // (homeX - 140) / 55 a frame, never past home. The counter wraps at runFrames, which
    // TrembleLeapStart sets to 86.
    e.vx = (e.homeX - 140) / 55;
    e.x = std::min(e.x + e.vx, e.homeX);
    e.y = std::min(e.y + e.vy, e.homeY);
    e.vy += 0.5f;
  }
  DrawEnemiesWithActing(slot, 0, (k < 30 || e.vy > 0) ? 1 : 0);
  if (++k >= e.runFrames) k = 0;
}

void ReturnLeapRun(uint8_t slot) {
  BattleEnemy& e = E(slot);
  // From x 140 this covers the way home in 28 frames, matching the 28 run frames that LeapStart
  // sets.
  e.vx = (e.homeX - 140) / 28;
  e.x = std::min(e.x + e.vx, e.homeX);
  e.y = std::min(e.y + e.vy, e.homeY);
  e.vy += 2;
  DrawEnemiesWithActing(slot, 0, 0);
}

void StayRun(uint8_t slot) { DrawEnemiesWithActing(slot, 0, 0); }
void KickRun(uint8_t slot) { DrawEnemiesWithActing(slot, 0, 5); }

void ShakeRun(uint8_t slot) {
  enemyActions.sharedFrame = 0;
  DrawEnemiesWithActing(slot, 0, 2);
}

void ExplodeRun(uint8_t slot) {
  const BattleEnemy& e = E(slot);
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (i != slot) DrawEnemy(static_cast<int8_t>(i), 0);
  // In each 40-frame cycle, b 0 to 8 play explosion frames 0 to 8. After that, frame 8 fades with
  // alpha 280 - 8b (208 at b 9, 0 from b 35) while sinking b/2 pixels.
  const int b = enemyActions.explosionCounter % 40;
  const int x = static_cast<int>(e.x), y = static_cast<int>(e.y) + b / 2;
  if (b < 9) {
    DrawExplosionFrame(x, y, b);
  } else {
    KitSetBlendMode(1, std::clamp(280 - 8 * b, 0, 255));
    DrawExplosionFrame(x, y, 8);
    KitSetBlendMode(0, 0);
  }
  ++enemyActions.explosionCounter;
}

// ---- the table -----------------------------------------------------------------------------

struct KindSteps {
  EnemyActionStep steps[kEnemyActionStages];
};

// A null step makes RunEnemyAction do nothing for that kind and stage.
constexpr KindSteps kHopper{{HopWindUp, WalkHopStart, HopWindUp, HopRun, HopShotStartB, HopShotStartC}};
constexpr KindSteps kSuika{{KickWindUp, WalkKickStart, KickWindUp, KickRun, ThrowShotStart, nullptr}};
constexpr KindSteps kNone{{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};

const KindSteps kEnemyActionTable[kEnemyActionKinds] = {
    kHopper,                                                                                          // 0
    {{nullptr, nullptr, nullptr, nullptr, LobShotStart, nullptr}},                                    // 1
    {{GlideWindUp, TrembleDashStart, GlideWindUp, FallRun, nullptr, nullptr}},                        // 2
    {{nullptr, nullptr, nullptr, nullptr, OrbShotStartB, OrbShotStartC}},                             // 3
    {{KingWindUp, KingHopStart, KingWindUp, KingRun, KingShotStartB, KingShotStartC}},                // 4
    kHopper,                                                                                          // 5
    {{nullptr, nullptr, nullptr, nullptr, RandomDelayShotStart, nullptr}},                            // 6
    {{nullptr, nullptr, nullptr, nullptr, SlowShotStart, StaggeredShotStart}},                        // 7
    {{LeapWindUp, TrembleLeapStart, LeapWindUp, UmbrellaRun, nullptr, nullptr}},                      // 8
    {{FlyWindUp, FadeDashStart, FlyWindUp, StayRun, BookShotStartB, BookShotStartC}},                 // 9
    {{MarchWindUp, MarchStart, MarchWindUp, ExplodeRun, ShanhaiBShotStart, nullptr}},                 // 10
    kNone,                                                                                            // 11
    {{nullptr, nullptr, nullptr, nullptr, BigShanhaiBShotStart, nullptr}},                            // 12
    kNone, kNone, kNone,                                                                              // 13 to 15
    {{StandWindUp, BounceApproachStart, StandWindUp, StayRun, nullptr, nullptr}},                     // 16
    {{HighLeapWindUp, LeapStart, HighLeapWindUp, ReturnLeapRun, SpreadShotStartB, SpreadShotStartC}}, // 17
    {{SlideWindUp, ThiefDashStart, SlideWindUp, FallRun, nullptr, nullptr}},                          // 18
    {{HopWindUp, WalkHopStart, HopWindUp, HopRun, ChargeOrCShot, ChargedCShotStart}},                 // 19
    {{HighLeapWindUp, LeapStart, HighLeapWindUp, ReturnLeapRun, ChargeOrCShot, WideSpreadCShotStart}},// 20
    {{StandWindUp, BounceApproachStart, StandWindUp, StayRun, HopShotStartB, HopShotStartC}},         // 21
    kHopper,                                                                                          // 22
    {{GlideWindUp, TrembleDashStart, GlideWindUp, FallRun, nullptr, nullptr}},                        // 23
    {{HopWindUp, WalkHopStart, HopWindUp, HopRun, ChargeOrCShot, ChargedCShotStart}},                 // 24
    {{SlideWindUp, PauseDashStart, SlideWindUp, FallRun, ArcFanShotStart, nullptr}},                  // 25
    {{SlideWindUp, PauseDashStart, SlideWindUp, FallRun, OrbShotStartB, OrbShotStartC}},              // 26
    {{BeamCounterStep, WalkHopStart, BeamCounterStep, HopRun, HopShotStartB, HopShotStartC}},         // 27
    kSuika,                                                                                           // 28
    {{KickWindUp, WalkKickStart, KickWindUp, KickRun, ThrowShotStart, ChargedCShotStart}},            // 29
    kSuika, kSuika, kSuika,                                                                           // 30 to 32
    {{KickWindUp, ShakeKickStart, ShakeWindUp, ShakeRun, ThrowShotStart, nullptr}},                   // 33
    {{HopWindUp, WalkHopStart, HopWindUp, HopRun, HopRun, nullptr}},                                  // 34
};

// The rebound speeds at the hit, for kinds 0 to 29; 100 keeps the vertical speed.
struct Rebound {
  int kind;
  float vx, vy;
};
// StrikeRunSpeed scans the whole list, so a kind listed twice takes its last entry and an unlisted
// kind gets (0, 0).
constexpr Rebound kRebounds[] = {{0, 4, -7},  {2, 4, -10},  {4, -4, 100}, {8, 0, -12}, {9, 0, 0},
                                 {10, 0, 0},  {18, 4, -10}, {22, 4, -7},  {26, 4, -10}};

}  // namespace

// The rebound table is filled once as the program starts (the record itself is all
// zeros until then).
[[maybe_unused]] const bool enemyActionsReady = (InitEnemyActions(), true);

EnemyActionStep EnemyActionFor(int kind, int stage) {
  // An out-of-range kind or stage gives nullptr rather than reading past the table.
  if (kind < 0 || kind >= kEnemyActionKinds || stage < 0 || stage >= kEnemyActionStages) return nullptr;
  return kEnemyActionTable[kind].steps[stage];
}

void RunEnemyAction(int stage, uint8_t slot) {
  if (slot >= kBattleEnemySlots) return;
  if (EnemyActionStep step = EnemyActionFor(battleEnemies[slot].kind, stage)) step(slot);
}

void StrikeRunSpeed(int kind, float& vx, float& vy) {
  vx = vy = 0;
  for (const Rebound& r : kRebounds)
    if (r.kind == kind) {
      vx = r.vx;
      vy = r.vy;
    }
}

void InitEnemyActions() {
  // Resetting the whole record first clears the shared counters before the speeds are filled in.
  enemyActions = EnemyActions{};
  for (int kind = 0; kind < kStrikeRunSpeedKinds; ++kind)
    StrikeRunSpeed(kind, enemyActions.strikeRunVx[kind], enemyActions.strikeRunVy[kind]);
}

// The cast truncates toward zero: x 455 at speed -16 gives 19.06, so 19 frames.
int DashWindUpFrames(double x, double speed) { return static_cast<int>((150 - x) / speed); }

// Frames 0 to 23 cycle pictures 0 to 3, each for 3 frames; from 24 on the picture climbs from 4
// every 4 frames, so c 31 gives picture 5.
int KickWindUpFrame(int c) { return c > 23 ? (c - 24) / 4 + 4 : (c / 3) % 4; }

void AimToward(double s, double fromX, double fromY, double toX, double toY, float& vx, float& vy) {
  const double dx = toX - fromX, dy = toY - fromY;
  // At zero distance both speeds stay 0 instead of dividing by zero. Example: speed 5 toward a
  // point 30 right and 40 down gives (3, 4).
  const double d = std::sqrt(dx * dx + dy * dy);
  vx = d > 0 ? static_cast<float>(s * dx / d) : 0.0f;
  vy = d > 0 ? static_cast<float>(s * dy / d) : 0.0f;
}

void RotateSpeed(float& vx, float& vy, double degrees) {
  // A plain 2D rotation. With screen y pointing down, a positive angle turns clockwise: (1, 0)
  // rotated by 90 gives (0, 1).
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double x = vx, y = vy;
  vx = static_cast<float>(x * std::cos(a) - y * std::sin(a));
  vy = static_cast<float>(x * std::sin(a) + y * std::cos(a));
}
