// The heroine's jumps: the menu of the B command while the jump badge is on, the run,
// the arc onto one enemy of any altitude, the stomps with their last-moment press,
// and the way back. JumpMenu itself is declared with the heroine's commands.
#pragma once

#include <cstdint>

#include "techniques/technique_menu.h"

// What a jump row asks, by TechniqueId (0 the plain jump).
struct JumpRow {
  double spiritTest = 0;
  double cost = 0;
  bool known = false;
};
JumpRow JumpRowOf(int techniqueId);
RowTest JumpRowTest(int techniqueId);

// The base of every stomp: superBoots + 1 + attackBonus.
int JumpBase();
// The damage of the single-stomp jumps (power 1, heavy 2, piercing power 5):
// b - d + bonus, or 2 b - d + bonus after a good press; at least 0.
int PowerStompDamage(int techniqueId, int base, int defence, bool good);
// The chain jump's total: a first stomp of E = b - d, then one stomp per good
// press, each one less than the one before but never below 1 while E is at least 1.
int ChainJumpTotal(int base, int defence, int goodPresses);
// The press window of the chain's n-th stomp (0 first): 7, 6, 5, 4, 3, then 2.
int ChainStompWindow(int stomp);

// The arc toward an enemy: the frames of the rise j, and the starting speeds.
struct JumpArc {
  int riseFrames = 0;
  double vx = 0, vy = 0;
};
JumpArc ComputeJumpArc(double heroX, double heroY, double enemyX, double enemyY, int pictureHeight, int altitude);

// The press of a flight: the first A newly pressed starts a counter that runs for
// `window` frames (the press frame and window - 1 after it); only one press counts
// until Clear.
class LastMomentPress {
 public:
  explicit LastMomentPress(int window) : window_(window) {}
  void Frame(int newly);
  bool Good() const { return counter_ > 0; }
  void Clear(int window);

 private:
  int window_;
  int counter_ = 0;
  bool used_ = false;
};

// The routines against the enemy in `slot`: each runs the run-up, the arc and its
// stomps and returns the damage (whole, at least 0) with the rating it earned.
int RunPlainJump(int slot, uint8_t& rating);
int RunPowerJump(int slot, uint8_t& rating);
int RunHeavyJump(int slot, uint8_t& rating);  // ドカーンジャンプ
int RunPiercingJump(int slot, uint8_t& rating);
int RunPiercingPowerJump(int slot, uint8_t& rating);
int RunChainJump(int slot, uint8_t& rating);
