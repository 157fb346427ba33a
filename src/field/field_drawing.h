// The field's drawing layers: every screen that shows the field (the field frame, the
// scenes, shops, exits, pipes, doors, the battle transition) builds its picture by
// calling these in its own order. Each layer reads only the global records and draws
// at the current scroll; the few things a layer moves are named on it.
//
// The HUD strip and the riding switch are declared here too, so that a caller needs
// one include for the whole field picture.
#pragma once

#include <cstdint>

// The animation counters of the layers, program-wide, never reset but by wrapping.
struct FieldLayerCounters {
  int32_t background = 0;   // coin spin and the shop's strips; 0 again past 100000
  int32_t heroineIdle = 0;  // counts only while she stands; 0 again past 100000
  int32_t partner = 0;      // 0 again past 100000
  int32_t enemy = 0;        // 0 again past 3000
  int32_t npc = 0;          // 0 again past 100000
};
extern FieldLayerCounters fieldLayerCounters;

// ---- the back: backdrop, map, rocks, items, objects ------------------------------
// The back picture, the hanging enemies' threads, the stage picture, rocks and
// pick-ups; inside a building the room pictures instead. Advances the background
// counter.
void DrawFieldBackground();
// Every stage object outdoors; advances each object's animCounter.
void DrawMapObjects();
// The objects inside a building: only the doors (doorsOnly set) or all but the doors;
// advances each object's animCounter.
void DrawRoomObjects(int doorsOnly);

// ---- characters --------------------------------------------------------------------
// The standing characters of the area; advances the character counter.
void DrawFieldNpcs();
// The active field enemies with their notice marks, and the bullets after each one;
// advances the enemy counter and each enemy's turnCounter.
void DrawFieldEnemies();
// The walking partner (nothing while riding); set is the partner picture set shown
// standing. Advances the partner counter.
void DrawFieldPartner(int set, int facing, int running, int airborne, int32_t walkCounter,
                      int turnCounter);
// The heroine in motion and her hurt mark; advances the idle counter (while standing)
// and hurtTimer.
void DrawFieldHeroine(int facing, int running, int airborne, int32_t walkCounter,
                      int turnCounter);

// ---- single sprites ----------------------------------------------------------------
// One picture of the heroine's action set `set` at her position.
void DrawActionSprite(int set, int frame, int mirror);
// One picture of the current partner's set `set` at the partner's position.
void DrawPartnerFrame(int set, int mirror, int32_t frame);
// The partner's first standing picture at `scale` times the usual quarter size.
void DrawPartnerScaled(double scale);
// The heroine's first standing picture turning about a vertical axis (spin) or a
// horizontal one (flip), `radius` from her position, `angle` in radians.
void DrawHeroineSpin(double radius, double angle);
void DrawHeroineFlip(double radius, double angle);
// mapObjects[index]'s first picture squashed toward its right edge, 5 % a step.
void DrawObjectSquashed(int32_t steps, int index);
// The check mark above mapObjects[index].
void DrawCheckMark(int index);
// The four big-block fragments, or the four pieces of fragmentBursts[index], when live.
void DrawBlockFragments(int live);
void DrawFragmentBurst(int index, int live);
// One frame of the explosion puff at map position (x, y).
void SplashEffect(int32_t x, int32_t y, int32_t frame);

// ---- over everything -----------------------------------------------------------
// The spotlight of the dark areas around the heroine, black elsewhere.
void DrawDarkness();
// The water overlay of stage 4 areas 5 and 9 while the water is up.
void DrawStageOverlay();

// ---- the HUD strip -----------------------------------------------------------------
// The status strip at vertical offset `top` (-80 hidden .. 0 shown).
void DrawFieldHud(int32_t top);
// The spirit icon (0 empty .. 4 full) of icon place i for a spirit value.
int HudSpiritIcon(double spirit, int i);
// One slide step of an offset toward shown (0) or hidden (-80) by `step`; false when
// the strip is hidden and stays so (nothing to draw this frame).
bool StepHudSlide(bool shown, int32_t& slide, int32_t step);
// The field's slide step over hudShown, hudSlide and hudStep, then the strip.
void SlideFieldHud();

// ---- riding --------------------------------------------------------------------------
// Mounts (ride nonzero) or dismounts partner 3: swaps the heroine's standing, walk
// and jump sets, sets riding; mounting lifts her 3 pixels. Stops a run.
void SetRidingSprites(int ride);

// ---- shared rules (exposed for the tests) ------------------------------------------
// The horizontal scale of a character drawn as a quad: +1 facing right, -1 facing
// left, passing through 0 at turn counter 5.
double TurnSquashFactor(int facing, int turnCounter);
// Puts the layer counters back to 0; for the tests.
void ResetFieldLayerCounters();
