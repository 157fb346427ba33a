// A player's late hands for scripted runs: each fresh press of the buttons of a mask
// reaches the game a random 0 to `most` frames after the player means it (seeded), and is
// held from there for as long as she means to hold it; a press she lets go before it
// lands never lands.
#pragma once

#include <cstdint>
#include <random>

namespace mirte_test {

class LatePresses {
 public:
  LatePresses(uint32_t seed, int most, int mask) : random_(seed), most_(most), mask_(mask) {}

  // The pad the game gets for the pad the player means this frame.
  int Pad(int meant) {
    if ((meant & mask_) & ~(meant_ & mask_)) waitLeft_ = std::uniform_int_distribution<int>(0, most_)(random_);
    if (!(meant & mask_)) waitLeft_ = 0;
    meant_ = meant;
    if (waitLeft_ > 0) {
      --waitLeft_;
      return meant & ~mask_;
    }
    return meant;
  }

 private:
  std::mt19937 random_;
  int most_, mask_;
  int meant_ = 0;
  int waitLeft_ = 0;
};

}  // namespace mirte_test
