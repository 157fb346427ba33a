// The per-kind steps of the EnemyActionTable that more than one file defines or uses,
// and the frame drawing they share.
#pragma once

#include <cstdint>

// Every enemy, the acting slot in its action picture set (set, frame) and the others
// standing.
void DrawEnemiesWithActing(uint8_t acting, int set, int frame);
// One frame of a step with its own loop: scene, heroine and partner standing, the
// enemies (plain, or with `acting` in (set, frame) when acting is a slot), the HUD
// when asked. No flip.
void DrawStepFrame(bool hud, int acting = -1, int set = 0, int frame = 0);

// Shot starts.
void HopShotStartB(uint8_t slot);
void HopShotStartC(uint8_t slot);
void KingShotStartB(uint8_t slot);
void KingShotStartC(uint8_t slot);
void ChargedCShotStart(uint8_t slot);
void OrbShotStartB(uint8_t slot);
void OrbShotStartC(uint8_t slot);
void RandomDelayShotStart(uint8_t slot);
void SlowShotStart(uint8_t slot);
void StaggeredShotStart(uint8_t slot);
void BookShotStartB(uint8_t slot);
void BookShotStartC(uint8_t slot);
void LobShotStart(uint8_t slot);
void ArcFanShotStart(uint8_t slot);
void SpreadShotStartB(uint8_t slot);
void SpreadShotStartC(uint8_t slot);
void WideSpreadCShotStart(uint8_t slot);
void ThrowShotStart(uint8_t slot);
void ShanhaiBShotStart(uint8_t slot);
void BigShanhaiBShotStart(uint8_t slot);
