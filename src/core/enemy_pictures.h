// The enemies' picture lists by EnemyKind, and which kinds each stage loads.
#pragma once

#include <vector>

#include "core/sprite_bank.h"

// The picture stem of an EnemyKind ("kedama", "Pixi", ...); nullptr for a kind
// without pictures of its own (5, and every kind above 33).
const char* EnemyStem(int kind);
// The EnemyKinds whose pictures a stage loads, in load order.
std::vector<int> StageEnemyKinds(int stage);
// Empties both families of all 100 kinds.
void ClearEnemyPictures(SpriteBank& bank);
// Loads one kind: A0 with its extra frames, A1 with its white (A6) and black (A10)
// silhouettes, A2, then B0, B1, B2 and the two bullet lists. Every numbered series
// stops at its first missing file or when the window is closing.
void LoadEnemyPictures(SpriteBank& bank, int kind);
