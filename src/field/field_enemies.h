// Field enemies: noticing the heroine, walking, shooting and jumping.
#pragma once

#include "core/field_state.h"

// A field enemy's state.
enum FieldEnemyState : int16_t {
  kEnemyAway = 0,      // beaten or not present: skipped by every test
  kEnemyActive = 1,
  kEnemyInBattle = 2,  // a strike started its battle; active again on the next frame
  kEnemyActing = 3,    // a shooter or jumper busy with the heroine: the hammer misses it
};

// How a field enemy moves (FieldEnemyBehaviour).
enum FieldEnemyBehaviour : uint8_t {
  kBehaviourWalk = 0,   // wanders, and chases once it notices the heroine
  kBehaviourShoot = 1,  // stands and shoots volleys
  kBehaviourJump = 2,   // jumps and shoots from the top of the jump
};

// The frame after the alarm on which a shooter fires, or a jumper jumps.
constexpr int kReactionFrame = 20;
// A jumper's take-off speed.
constexpr double kEnemyJumpSpeed = -24;
// Falls of field bodies are capped at this.
constexpr double kEnemyFallCap = 20;

// Gives every field enemy its behaviour for one frame (speeds only; the field frame
// moves them against the map).
void UpdateFieldEnemies();

// Whether `enemy` sees the heroine at (heroX, heroY): she is ahead of it, in the
// direction it faces, within its notice ranges (strictly); nobody sees her while
// partner 2 hides her (partnerAbilityTimer not 0).
bool EnemySeesHeroine(const FieldEnemy& enemy, double heroX, double heroY, int32_t partnerAbilityTimer);
