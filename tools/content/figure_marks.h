// The body of a character's figure as its pose places it, and the marks a pose adds.
#pragma once
#include <cmath>
#include <utility>

#include "canvas.h"

// What a picture of a character shows, read from the pose in its name (figures.h, PoseOf).
enum class Pose {
  kStand, kDamage, kDown, kJump, kGuard, kGraze, kCard, kAttack, kShot, kVolley, kVictory,
  // The field's moves: walking, running, flying (the doll), riding the flame, out of
  // breath, the stone pillar.
  kWalk, kDash, kFly, kRide, kPinch, kPillar,
  // The faces the scenes switch to.
  kAngry, kClosedEyes, kSurprise, kHate, kLaugh,
  // The partners' field abilities and the scenes' poses: the sleeve thrown out, the eye's
  // rings, a load lifted overhead, a glint, the box opened, healing, summoning, struggling.
  kSleeve, kEyeRings, kLift, kLiftDoll, kGlint, kOpen, kHeal, kSummon, kFlail,
};

// Darker than the dark ink of the labels, so the name tells apart from the eye.
inline constexpr Rgb kEye{6, 6, 10};

// The upright body, as the standing picture has it: an ellipse inset from the picture's
// edges by a sixteenth, its rim `rim` pixels of the darker shade, the eye up and forward.
struct Body {
  double rx, ry, rim, eye;
  double eyeX, eyeY;  // from the body's centre
};


// Where a pose puts the body: its centre, its turn (positive leans the top forward,
// toward +x), and its scale along and across its length.
struct Placement {
  double cx, cy, angle, along, across;
};

// A point of the upright body (from its centre) where the placement puts it.
inline std::pair<double, double> ToCanvas(const Placement& p, double u, double v) {
  const double s = std::sin(p.angle), co = std::cos(p.angle);
  return {p.cx + u * p.across * co - v * p.along * s, p.cy + u * p.across * s + v * p.along * co};
}

// The flash of a hit: a pale burst filling the picture behind the body.
void Flash(Canvas& c);
// The partner she rides, drawn under her in `partner`'s colour, its eye in front, its
// hair swaying from frame to frame.
void RiddenPartner(Canvas& c, int frame, Rgb partner);
// The guard: a steel bar held upright in front of the body, over everything.
void GuardBar(Canvas& c);
// The marks a pose adds on and around the placed body of colour `body`, for the frame
// `frame` of an animation (a foot, a flame, a load lifted higher).
void PoseMarks(Canvas& c, Pose pose, const Body& b, const Placement& p, Rgb body, int frame);
