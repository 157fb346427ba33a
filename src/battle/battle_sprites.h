// The battle's characters, enemies, bullets and shots, drawn from their records,
// a pose number and the scene frame counter. None of these flips or reads input.
#pragma once

#include <cstdint>

#include "core/sprite_bank.h"

// ---- picture lists ----------------------------------------------------------------------
// An empty list stands in for any list number a kind or pose does not have.
// The heroine's list of a pose: 0 to 11 her poses, 12 and up her action rows.
const PictureList& HeroinePoseList(int pose);
// An enemy kind's pose list (family A) and action set (family B).
const PictureList& EnemyPoseList(int kind, int pose);
const PictureList& EnemyActionSet(int kind, int set);
// The partner's list of a pose.
const PictureList& PartnerPoseList(int partner, int pose);
// Picture `index` of a list, or -1 (nothing to draw) outside it.
int PictureAt(const PictureList& list, int index);
// The picture an animated list shows: (sceneFrame / divisor) modulo its length.
int AnimatedPicture(const PictureList& list, int divisor);

// Draws a picture centred at (x, y), scaled, with the bilinear filter on for the
// draw, transparent.
void DrawCentred(double x, double y, double scale, int picture, int mirror = 0, double angle = 0);

// True when `hp` is at most 30 % of `maxHp` (the pinch).
bool IsPinch(int hp, int maxHp);

// ---- the characters -------------------------------------------------------------------
void DrawHeroine(int32_t pose);
void DrawStonePillar(int32_t x, int32_t y, uint8_t flash);
void DrawPartner(uint8_t pose);
void DrawEnemies();
void DrawEnemy(int8_t slot, int8_t pose);
void DrawEnemyStretched(int8_t slot, int8_t pose, float widthFactor);
void DrawEnemySquashed(int8_t slot, int8_t pose, float squash);
// The stored size of the first standing picture of the slot's kind; 0 x 0 when the
// kind has none.
void GetEnemyPictureSize(int32_t slot, int* width, int* height);
// The drawing scale of an enemy of this kind and C-shot power in its standing pose.
double EnemyScale(int kind, double cPower);

// ---- bullets and shots -------------------------------------------------------------------
void DrawBulletPicture(float x, float y, float angle, int16_t kind);
void DrawCBulletPicture(float x, float y, float angle, int32_t unused);
void DrawEnemyBulletFrame(float x, float y, float angle, int32_t unused, int32_t frame);
void DrawShot(float x, float y, float angle);
void DrawSmallShot(float x, float y, float angle);

// ---- the results screens -----------------------------------------------------------------
void DrawResultsHeroine(float scale, uint8_t kind, uint8_t walking, uint8_t frame);
void DrawResultsPartner(float scale, uint8_t victory, uint8_t frame);
