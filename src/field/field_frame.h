// One field frame per display frame: input, gravity, collision, the stage's objects
// and enemies, contacts, timers, the camera and the whole field picture.
#pragma once

#include <cstdint>

// One step of the field. The main loop calls it once between two flips.
void RunFieldFrame();

// Puts the camera on the heroine (scrollX and scrollY within the map; a map smaller
// than the window ends with a negative scroll).
void FollowCamera();

// The landing shake: added to scrollY on each frame it is used, then negated, so the
// screen jumps 2 pixels up and down; the sign carries over from one use to the next.
struct FieldFrameStatics {
  int8_t landingShake = 2;
};
extern FieldFrameStatics fieldFrameStatics;

// The frame's rules that are worth testing on their own.
// Gravity on the heroine (off during the drop attack), the fall cap of 20 and the
// falling flag.
void ApplyHeroineGravity();
// The heroine's first standing picture (0 before the pictures are loaded).
int HeroineStandingPicture();
// Half extents of a field enemy for the hit tests: a quarter of its first picture,
// halved.
void EnemyHalfExtents(const struct FieldEnemy& enemy, int& ew, int& eh);

// Puts the frame's and the input's program-wide values back to their start; for the
// tests.
void ResetFieldFrameStatics();

constexpr double kFieldFallCap = 20;
