// The revealing windows (the field's balloon and narration window, the battle's
// balloon and Iku's talk box) draw each line whole and hide what is not out yet under a
// box of their own colour. Once the whole text is out (the next mark shows), that box
// must hide nothing: every glyph of the lines that is not a space stands whole. This
// watch measures each line as the kit drew it (its last inked column) against the cover
// drawn after it in the same window, in every draw that shows the next mark (the window
// works out its covers before it moves its counter on, so the first draw with the mark
// may still hide the last step of a line: there the cover is measured where it comes
// to stand, the line's bytes halved in character cells). A player who confirms before
// the end never sees it: every line drawn is also measured against where its cover
// will stand when its reveal ends.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kit/kit_host.h"

namespace mirte_test {

class RevealEndWatch {
 public:
  // Takes the pictures, boxes and texts of each frame as the kit draws them.
  void Picture(const kit::DrawnPicture& picture);
  void Box(const kit::DrawnBox& box);
  void Text(const kit::DrawnText& text);
  // One line for each text whose glyphs stayed under the cover after its reveal ended,
  // naming the text, its window, how far its ink runs and where the cover starts.
  std::vector<std::string> CutLines() const;
  // The frame in which a text first stayed cut so, -1 while none has.
  int FirstFaultFrame() const { return firstFaultFrame_; }

 private:
  struct Line {
    std::string text;
    const char* window = nullptr;
    int x = 0, y = 0, height = 0, inkRight = 0;
    int coverLeft = -1;  // -1: no cover drawn over it
  };
  void NewFrame();
  // The window drawn last is done: its lines drawn without the mark start over.
  void EndWindow(bool marked);
  // Notes a line whose glyphs, inked to inkRight, lie under a cover from `cover`.
  void Check(const std::string& text, const char* window, int x, int y, int inkRight, int cover, const char* ends);
  int frame_ = -1;
  std::vector<Line> lines_;  // this frame's lines of the revealing window drawn last
  std::map<std::tuple<std::string, int, int>, std::string> faults_;  // by text and place
  // The lines whose last draw showed the next mark, by text and place.
  std::map<std::tuple<std::string, int, int>, bool> marked_;
  int firstFaultFrame_ = -1;
};

// Whether a Shift-JIS text is one of the game's own fixed texts
// (tests/content/quoted_game_texts.txt), which are shown word for word as they are.
bool IsTheGamesOwnText(const std::string& sjis);

}  // namespace mirte_test
