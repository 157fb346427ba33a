// A player's late hands for scripted runs: each fresh press of the buttons of a mask
// reaches the game a random 0 to `most` frames after the player means it (seeded), and
// is held from there for as long as she meant to hold it (a frame at least). Her presses
// keep their order (a menu's Downs before its A): a late press starts no sooner than the
// one begun before it, and after the last of its own button. Buttons outside the mask
// reach the game as she means them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>

namespace mirte_test {

class LatePresses {
 public:
  static constexpr int kEveryButton = (1 << 14) - 1;

  LatePresses(uint32_t seed, int most, int mask = kEveryButton) : random_(seed), most_(most), mask_(mask) {}

  // The pad the game gets for the pad the player means this frame; one call a frame.
  int Pad(int meant) {
    ++frame_;
    for (int bit = 1; bit & kEveryButton; bit <<= 1) {
      if (!(bit & mask_)) continue;
      const bool now = (meant & bit) != 0, before = (meant_ & bit) != 0;
      if (now && !before) {
        int start = frame_ + std::uniform_int_distribution<int>(0, most_)(random_);
        for (const Press& p : presses_) start = std::max(start, p.bit == bit ? p.start + 1 : p.start);
        presses_.push_back({bit, frame_, start, -1});
      } else if (!now && before) {
        for (Press& p : presses_)
          if (p.bit == bit && p.end < 0) p.end = p.start + std::max(1, frame_ - p.rise);
      }
    }
    meant_ = meant;
    int pad = meant & ~mask_;
    for (const Press& p : presses_)
      if (p.start <= frame_ && (p.end < 0 || frame_ < p.end)) pad |= p.bit;
    std::erase_if(presses_, [this](const Press& p) { return p.end >= 0 && frame_ >= p.end; });
    return pad;
  }

  // Her hands let go of everything (a battle or a game over takes the pad).
  void Clear() {
    presses_.clear();
    meant_ = 0;
  }

 private:
  struct Press {
    int bit = 0;
    int rise = 0;   // the frame she meant it
    int start = 0;  // the frame it reaches the game
    int end = -1;   // -1 while she still means it
  };
  std::mt19937 random_;
  int most_, mask_;
  int frame_ = 0;
  int meant_ = 0;  // the pad she meant the frame before
  std::deque<Press> presses_;
};

}  // namespace mirte_test
