// Every text the game draws over a picture, measured against that picture as the kit
// drew both: within one frame, what a text is written on is the last filled box or
// picture of a kind the game writes on (a window, a tab, a panel, the sign under a damage
// number: the kind its file has in the folder's manifest) drawn before it under the
// text's line (across some of its columns and its middle row); characters, things of the field, meters and pictures of places are only
// stood over. On a picture the line must lie wholly inside the picture's drawn box, not
// run on over its edge onto whatever lies around it. A text written on a box, or meeting
// nothing drawn before it in its frame, is left to the text-fit watch.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kit/kit_host.h"

namespace mirte_test {

class TextGroundWatch {
 public:
  // Takes the pictures and boxes of each frame as the kit draws them; texts come
  // through Text.
  void Picture(const kit::DrawnPicture& picture);
  void Box(const kit::DrawnBox& box);
  void Text(const kit::DrawnText& text);
  // One line for each text that ran off the picture it was written on, naming the
  // text, the picture's box, where it ran and the last frame it was drawn so.
  std::vector<std::string> OffTheirPictures() const;
  // The frame in which a text first ran off its picture, -1 while none has.
  int FirstFaultFrame() const { return firstFaultFrame_; }

 private:
  struct Ground {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool picture = true;  // else a filled box
    int image = 0;
    std::string look;  // a picture's kind after a blank, once looked up
  };
  struct Fault {
    std::string what;
    int frame = 0;
  };
  void Note(const Ground& ground);
  int frame_ = -1;
  std::vector<Ground> grounds_;  // this frame's, in the order drawn
  // By text and place.
  std::map<std::tuple<std::string, int, int>, Fault> faults_;
  int firstFaultFrame_ = -1;
};

}  // namespace mirte_test
