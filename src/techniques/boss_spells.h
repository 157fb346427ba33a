// The bosses' spell cards: a named banner slides in over the darkened battle, then
// the card's own attack over the boss moves' guard and damage frame.
#pragma once

#include <functional>

// The banner: the Spell sound and 60 frames of the dark scene, the heroine, the
// partner, `drawCaster` and the card's name sliding in from the right.
void RunSpellBanner(const char* name, const std::function<void(int frame)>& drawCaster);
// The name's x on banner frame f for a name w pixels wide: 820 - 40 f, never below
// 620 - w.
int BannerX(int frame, int width);
// The width the banner measures: the name's first 30 bytes at most.
int BannerNameBytes(const char* name);

// Alice gathers her three dolls and throws them as one bomb (power 10, direct form).
void RunAliceSpell();
// Kaguya drops a temple ceiling (full form; the decoy takes her whole power).
void RunKaguyaCeiling();
// Kaguya fires her bullet stream, grazed and countered like a B shot.
void RunKaguyaDragonJewel();
// Kaguya's wall of fire: two turns of 2 more defence.
void RunKaguyaFireRobe();
// Suika chains the heroine (unguardable) and drains her spirit for three rounds.
void RunSuikaChains();

// The dragon jewel's bullet count from the enemy list: its B hits, or 0 (no volley)
// below 1.
int DragonJewelBullets(int bHits);
// A bullet's drawing angle: atan2 of its speed; 0 for a bullet at rest.
float BulletAngle(float vx, float vy);
