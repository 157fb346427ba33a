// The magic forest's boss scene and the walk of the Power Peach it drops.
#pragma once

// The ground line of the forest's clearing that the Power Peach bounces on.
constexpr int kPowerPeachGround = 358;
// The shop among the town's rooms, and the camera x inside it.
constexpr int kShopRoom = 2;
constexpr int kShopScrollX = 1010;

// The Power Peach springing out of the beaten Alice: it drifts left and bounces on the
// ground, losing four tenths of its speed at each bounce.
struct PowerPeachBounce {
  int x = 0, y = 0;
  double speed = 0;

  void Step();
};
