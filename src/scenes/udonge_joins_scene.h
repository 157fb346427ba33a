// Udonge joining in the bamboo forest, and her leaps.
#pragma once

// The height of her first leap, where she lands again, and the ground of her hop.
constexpr double kUdongeLeapY = 288;
constexpr double kUdongeGround = 349;

// Udonge in the air: she leaps in from beyond the right edge of the map (four pixels a
// frame to the left, falling back to where she started) and then hops closer (seven a
// frame, never below the ground).
struct UdongeLeap {
  double x = 0, y = 0;
  float speed = 0;

  explicit UdongeLeap(int mapWidth);
  void LeapStep();
  void HopStep();
};
