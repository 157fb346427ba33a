// The per-kind steps of the enemies' attacks, looked up by EnemyKind in the
// EnemyActionTable: how each kind approaches and winds up for a strike, moves after
// the hit, and prepares a shot; and the attacks that replace a whole attack (the
// charge, the beam of kind 27) and the side effects of a strike that hurt.
#pragma once

#include <cstdint>

using EnemyActionStep = void (*)(uint8_t slot);

constexpr int kEnemyActionKinds = 50;
enum EnemyActionStage : int {
  kCounterStep = 0,  // draws the enemies for one frame of a counter
  kStrikeStart = 1,  // approach and preparation, own frames
  kStrikeWindUp = 2, // one wind-up frame (the guard window)
  kStrikeRun = 3,    // one frame after the hit
  kBShotStart = 4,   // bullets and preparation of a B shot, own frames
  kCShotStart = 5,   // bullets and preparation of a C shot, own frames
  kEnemyActionStages = 6,
};

// The step of a kind at a stage; nullptr for an empty entry or a kind outside the table.
EnemyActionStep EnemyActionFor(int kind, int stage);
// Runs the step of the slot's kind at a stage; an empty entry does nothing.
void RunEnemyAction(int stage, uint8_t slot);

// The speeds a kind takes when its strike hits (kinds without an entry: 0, 0). A
// vertical speed of 100 or more means that the vertical speed is kept.
void StrikeRunSpeed(int kind, float& vx, float& vy);
// Fills the rebound table of `enemyActions` and zeroes its counters.
void InitEnemyActions();

// The charge of the charging kinds: charged := 1.
void ChargeUp(uint8_t slot);
// The B-shot start of kinds 19, 20 and 24: the whole C shot when charged, else the charge.
void ChargeOrCShot(uint8_t slot);
// The whole C shot of kind 27, a beam that can hit three times.
void IchimokurenCShot(uint8_t slot);
// After a strike that hurt: kind 16 may blind (30 %), kind 18 steals 1000. Returns 1
// when the burst is to be drawn over the heroine.
uint8_t ApplyStrikeSideEffects(uint8_t slot);

// ---- shared rules, exposed for the tests -------------------------------------------------
// A speed s from (fromX, fromY) toward (toX, toY); (0, 0) when the points meet.
void AimToward(double s, double fromX, double fromY, double toX, double toY, float& vx, float& vy);
// (vx, vy) turned by `degrees`.
void RotateSpeed(float& vx, float& vy, double degrees);
// The wind-up frames of the dashing starts: trunc((150 - x) / speed), at least 1.
int DashWindUpFrames(double x, double speed);
// The picture column of KickWindUp for its frame counter c.
int KickWindUpFrame(int c);
