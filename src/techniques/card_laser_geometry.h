// Where the laser card's fan and its seven beams run, and which enemies a beam
// crosses.
#pragma once

constexpr int kLaserBeams = 7;
constexpr int kLaserFarX = 640;  // the beams run to the right edge of the screen

// The fan: its near edge from (x0, top) to (x0, bottom) in front of the heroine, its
// far edge at the right of the screen `opening` pixels wider on either side.
struct LaserFan {
  double x0 = 0, top = 0, bottom = 0;
  int opening = 0;
  double FarTop() const { return top - opening; }
  double FarBottom() const { return bottom + opening; }
  // Beam c (0 to 6) from (x0, BeamStartY(c)) to (kLaserFarX, BeamFarY(c)).
  double BeamStartY(int c) const { return top + c * (bottom - top) / 6; }
  double BeamFarY(int c) const { return FarTop() + c * (FarBottom() - FarTop()) / 6; }
};

// The size a beam meets of an enemy slot: a quarter of its first picture, twice
// that for the big dolls, four times for the giant Suika.
void LaserTargetSize(int slot, double* width, double* height);

// True when beam c passes within 5 pixels of the enemy's height at its left edge.
bool BeamCrossesEnemy(const LaserFan& fan, int c, int slot);
