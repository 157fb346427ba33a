// Enemies leaving the battle: the defeat animation of every enemy that fell, the
// knock-back of the thrown counter and the explosion pictures.
#pragma once

#include <cstdint>

constexpr int kBurstPieces = 80;

// Plays the defeat of every enemy that is down and not yet removed while the heroine
// walks back to her place; afterwards every enemy that is down is removed.
void PlayEnemyDefeats();
// One frame of a defeat; 1 (and removed set) when it has ended.
uint8_t StepEnemyDefeat(uint8_t slot, int16_t frame, const float* burstVx, const float* burstVy);
// Puts the explosion places of the defeats back to their program-start state.
void ResetEnemyDefeatRecords();
// The enemy hit by the thrown counter is knocked back, damaged and walked home or
// defeated.
void KnockBackEnemy(uint8_t slot);
// Picture `frame` of the explosion list centred at (x, y); nothing outside the list.
void DrawExplosionFrame(int32_t x, int32_t y, int32_t frame);

// The width factor of the wobble of a defeat at a frame from 31 to 50.
double DefeatWobble(int frame);
