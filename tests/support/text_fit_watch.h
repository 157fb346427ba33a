// Every text the game draws, measured as the kit draws it (with the game's own fonts)
// against the box its drawer named (KitBeginTextBox) and against the screen, and every
// line a revealing window will show once its reveal comes (KitNoteTextToCome), where
// it will stand (and, beside it, each text drawn over a picture against that picture:
// text_ground_watch.h). A run
// watched from start to end fails on any line past either where it stands: drawn at
// the same place on frames close together. A text sliding in over the screen's edge (the
// victory results, a spell card's name, the save rows) is measured where it stops, and
// one waiting wholly off the screen is not shown, so not measured.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/reveal_end_watch.h"
#include "support/save_block_cover_watch.h"
#include "support/text_ground_watch.h"

namespace mirte_test {

// A Shift-JIS text as UTF-8, for messages.
std::string ReadableText(const std::string& sjis);
// A UTF-8 text (a source's, a list's) as the game's Shift-JIS.
std::string SjisText(const std::string& utf8);

class TextFitWatch {
 public:
  // Watches from now until the object goes (or the kit is configured anew).
  TextFitWatch();
  ~TextFitWatch();
  TextFitWatch(const TextFitWatch&) = delete;
  TextFitWatch& operator=(const TextFitWatch&) = delete;

  // One line for each text that ran past its box or the screen, naming the text, the
  // box, where it ran and the first frame it was drawn so.
  std::vector<std::string> Overruns() const;
  // The names of the boxes texts were drawn in.
  std::set<std::string> Boxes() const;
  // Beside it, every text drawn over a picture against that picture (text_ground_watch.h).
  std::vector<std::string> OffTheirPictures() const { return ground_.OffTheirPictures(); }
  // And every line of a revealing window that stays partly covered once its reveal has
  // ended (reveal_end_watch.h).
  std::vector<std::string> CutAtRevealEnd() const { return reveal_.CutLines(); }
  // Every save block covered by a speech window drawn over it (save_block_cover_watch.h).
  std::vector<std::string> CoveredSaveBlocks() const { return cover_.Covered(); }
  // The frames in which a text first stood past its box or the screen, first ran off its
  // picture, was first cut, and a save block was first covered; -1 while none has.
  int FirstOverrunFrame() const { return firstOverrunFrame_; }
  int FirstOffPictureFrame() const { return ground_.FirstFaultFrame(); }
  int FirstCutFrame() const { return reveal_.FirstFaultFrame(); }
  int FirstCoverFrame() const { return cover_.FirstFaultFrame(); }

 private:
  struct Overrun {
    std::string what;  // where it ran past the box or the screen
    int frame = 0;     // the frame it was last drawn there
    bool stood = false;
  };
  // By text, box and place; a place's overrun counts once the text stood there.
  std::map<std::tuple<std::string, std::string, int, int>, Overrun> overruns_;
  std::set<const char*> boxes_;  // the names as drawn (literals)
  int firstOverrunFrame_ = -1;
  TextGroundWatch ground_;
  RevealEndWatch reveal_;
  SaveBlockCoverWatch cover_;
};

}  // namespace mirte_test
