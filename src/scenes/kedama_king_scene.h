// The smoke the Kedama King bursts in after his battle, and how far he shrinks.
#pragma once

#include <cstddef>

constexpr size_t kSmokePuffs = 80;
constexpr double kKingSmallest = 0.2;  // he stops shrinking at a fifth of his size

struct SmokePuff {
  double x = 0, y = 0;    // offset from the king
  double vx = 0, vy = 0;  // pixels a frame
};

// The puffs of the burst: each frame one slot, in turn, is launched again from the king
// upward at a random angle and speed, and every puff drifts on.
struct SmokeBurst {
  SmokePuff puffs[kSmokePuffs];
  size_t next = 0;  // the slot launched next; wraps from the last to the first

  void Launch();
  void Advance();
};

// The king's size factor after one more frame of shrinking.
double ShrinkStep(double size);
