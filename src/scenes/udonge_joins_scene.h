// Udonge joining in the bamboo forest, and her leaps.
#pragma once

// The height of her first leap, where she lands again, and the ground of her hop.
constexpr double kUdongeLeapY = 288;
constexpr double kUdongeGround = 349;
// Where she lands from her leap and where her hop ends, left of the view's right edge.
constexpr double kUdongeLanding = 84;
constexpr double kUdongeHopEnd = 385;
// How far the view pans right before she comes.
constexpr int kUdongePan = 160;

// Udonge in the air: she leaps in from beyond the right edge of the view once it has
// panned to her (four pixels a frame to the left, falling back to where she started)
// and then hops closer (seven a frame, never below the ground). In an area one pan
// wider than the screen that edge is the map's; in a longer one she still comes into
// sight.
struct UdongeLeap {
  double x = 0, y = 0;
  float speed = 0;

  explicit UdongeLeap(int rightEdge);
  void LeapStep();
  void HopStep();
};
