// What techniques, cards, counters and enemy attacks add over the battle scene:
// damage numbers with their rating marks, the heroine's, the enemies' and the
// partner's action pictures, the enemies' hit animation and the small overlays.
// PlayHeroineAction and PlayEnemyHit are whole blocking animations; every other
// operation draws one frame's worth and leaves the flip to its caller.
#pragma once

#include <cstdint>

// ---- blocking animations --------------------------------------------------------------
// Plays the heroine's action row over the scene: one frame per picture of the row,
// each frame showing picture (frame / 3).
void PlayHeroineAction(int32_t row);
// 45 frames of hit marks: mode 0 damage[0] on `slot`, mode 1 damage[i] on every slot
// below enemyCount; the hit enemies flash (pose 6, then 1) and show their damage.
// Afterwards the hit slot (mode 0) or every slot (mode 1) stands in pose 0.
void PlayEnemyHit(const float* damage, int8_t slot, int8_t row, int8_t column, int8_t mode,
                  int32_t rating);

// ---- one-frame draws -------------------------------------------------------------------
void ShowEnemyDamage(uint8_t slot, int16_t amount, uint8_t rating);
void ShowFrontDamage(int16_t amount);
void ShowHitDamage(const float* damage, uint8_t slot, int32_t unused1, int32_t unused2, uint8_t mode,
                   int32_t frame, int32_t rating);
void DrawEnemyHit(const float* damage, int8_t slot, int8_t row, int8_t column, int8_t mode,
                  int32_t frame, int32_t rating);
void DrawHeroineAction(int32_t row, int16_t column);
void DrawHeroineActionMirrored(int32_t row, int16_t column);
void DrawPartnerMirrored(uint8_t unused);
void DrawEnemyAction(uint8_t slot, int32_t set, int16_t frame);
void DrawPartnerEffect(int16_t set, int16_t frame);

// ---- small overlays --------------------------------------------------------------------
void DrawDeathSmoke(int32_t x, int32_t y, int16_t alpha);
void DrawNoDamageStar(int32_t x, int32_t y, int32_t mirror);
void DrawPowerMeterFrame();
void DrawMessageBar(const char* text, uint8_t dim);
void DrawHeroineMark(int8_t mark);
void DrawFirstEnemyMark();
void DrawMashCounter(int8_t count);
void DrawBurstEffect(int32_t x, int32_t y, int32_t step);
// A card's name sliding in from the left in the cut-ins: drawn at (min(x, 20), 80)
// in (150, 150, 255) with F19; nothing for a number without a name.
void DrawCardNameSlide(int card, int32_t x);

// The left edge of the damage sign beside an enemy whose right edge is at x + W/2:
// kept inside the screen (583 when the 57-pixel sign would pass 640).
int DamageSignLeft(double enemyX, int halfWidth);
// The opacity of the burst's fading picture at a step from 8 on: 319 - 8 step,
// taken into 0 to 255.
int BurstFadeAlpha(int step);
