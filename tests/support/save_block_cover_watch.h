// Every save block the game draws stays in sight: within one frame, no speech window
// (the balloon at the top of the screen, the two-line box at its foot) is drawn over a
// save block drawn before it. A player who reads a scene's talk sees the block she may
// want to bump once it ends.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kit/kit_host.h"

namespace mirte_test {

class SaveBlockCoverWatch {
 public:
  // Takes the pictures of each frame as the kit draws them.
  void Picture(const kit::DrawnPicture& picture);
  // One line for each window that covered a save block, naming the window, the block's
  // box on the screen and the first frame it was covered so.
  std::vector<std::string> Covered() const;
  // The frame in which a save block was first covered, -1 while none has been.
  int FirstFaultFrame() const { return firstFaultFrame_; }

 private:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  int frame_ = -1;
  std::vector<Box> blocks_;  // this frame's save blocks
  struct Fault {
    int frame = 0;  // the first
    Box block;      // as it stood then
    int frames = 0;
  };
  // By window and the area it was drawn in (stage, area).
  std::map<std::tuple<std::string, int, int>, Fault> faults_;
  int firstFaultFrame_ = -1;
};

}  // namespace mirte_test
