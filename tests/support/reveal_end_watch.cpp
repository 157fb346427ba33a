#include "support/reveal_end_watch.h"


#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "content/game_folder.h"
#include "kit/kit.h"
#include "support/text_fit_watch.h"

namespace mirte_test {

namespace {

// The boxes the revealing windows name around their lines.
bool RevealingWindow(const char* box) {
  if (box == nullptr) return false;
  const std::string name = box;
  return name == "the balloon's revealed lines" || name == "the narration window's revealed lines" ||
         name == "the battle balloon's revealed lines";
}

// Where the windows' covers end on the right, and where their next mark stands.
constexpr int kCoverRight = 584;
constexpr int kMarkLeft = 540, kMarkTop = 60, kMarkBottom = 130;
// The big form's font (40 pixels) against the normal one (20).
constexpr int kBigFontHeight = 36;

bool NextMark(const kit::DrawnPicture& p) {
  std::string file = kit::PictureFile(p.image);
  for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string name = "icon.bmp";
  return file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0 &&
         p.x0 >= kMarkLeft && p.y0 >= kMarkTop && p.y0 < kMarkBottom;
}

// Where a line's cover stands once its reveal has ended: its bytes halved, an odd byte
// at the end taking a whole cell, in cells of 18 pixels (42 in the big font), up to the
// covers' right edge.
int FinalCover(int x, const std::string& text, int fontHeight) {
  const int cell = fontHeight >= kBigFontHeight ? 42 : 18;
  return std::min(x + cell * static_cast<int>((text.size() + 1) / 2), kCoverRight);
}

}  // namespace

bool IsTheGamesOwnText(const std::string& sjis) {
  static const std::set<std::string> texts = [] {
    std::set<std::string> all;
    std::string list;
    content_test::ReadWhole(std::string(MIRTE_SOURCE_DIR) + "/tests/content/quoted_game_texts.txt", list);
    for (const std::string& line : content_test::Lines(list))
      if (!line.empty() && line[0] != '#') all.insert(SjisText(line));
    return all;
  }();
  return texts.contains(sjis);
}

void RevealEndWatch::EndWindow(bool marked) {
  if (!marked)
    for (const Line& line : lines_) marked_.erase({line.text, line.x, line.y});
  lines_.clear();
}

void RevealEndWatch::NewFrame() {
  const int frame = KitGetFlipCount();
  if (frame == frame_) return;
  frame_ = frame;
  EndWindow(false);
}

void RevealEndWatch::Check(const std::string& text, const char* window, int x, int y, int inkRight, int cover,
                           const char* ends) {
  // A line without ink has nothing to hide; no cover reaches right of its right edge
  // (what runs past it is the box's overrun).
  if (inkRight <= x || cover >= inkRight || cover >= kCoverRight) return;
  std::ostringstream what;
  what << "\"" << ReadableText(text) << "\" in " << window << " at (" << x << ", " << y << ") " << ends
       << " its reveal with its glyphs inked to x " << inkRight << " under the cover from x " << cover << " (frame "
       << frame_ << ")";
  faults_.try_emplace({text, x, y}, what.str());
  if (firstFaultFrame_ < 0) firstFaultFrame_ = frame_;
}

void RevealEndWatch::Text(const kit::DrawnText& t) {
  NewFrame();
  if (!RevealingWindow(t.box.name)) return;
  // Where its cover will stand once the whole text is out, whether or not the player
  // waits for it (a line still to come included).
  if (!t.text.empty()) Check(t.text, t.box.name, t.x, t.y, t.inkRight, FinalCover(t.x, t.text, t.height), "will end");
  if (!t.shown) return;
  // A line at or above the last one starts another window's text.
  if (!lines_.empty() && t.y <= lines_.back().y) EndWindow(false);
  lines_.push_back({t.text, t.box.name, t.x, t.y, t.height, t.inkRight});
}

void RevealEndWatch::Box(const kit::DrawnBox& b) {
  NewFrame();
  if (lines_.empty() || b.x1 != kCoverRight) return;
  // The cover is drawn right after its line, across the line's middle row.
  Line& line = lines_.back();
  const int middle = line.y + line.height / 2;
  if (line.coverLeft < 0 && b.y0 <= middle && middle < b.y1) line.coverLeft = b.x0;
}

void RevealEndWatch::Picture(const kit::DrawnPicture& p) {
  NewFrame();
  if (lines_.empty() || !NextMark(p)) return;
  // The whole text is out: whatever a cover still hides of a line is cut off for good.
  for (const Line& line : lines_) {
    const bool markedBefore = marked_[{line.text, line.x, line.y}];
    marked_[{line.text, line.x, line.y}] = true;
    // The first draw with the mark may still hide the last step of the line (a player
    // who confirms at once leaves on it): there the cover is taken where it comes to
    // stand, its cells as the reveal counts them (18 pixels, 42 in the big font).
    int cover = line.coverLeft;
    if (!markedBefore && cover >= 0) cover = std::max(cover, FinalCover(line.x, line.text, line.height));
    if (cover >= 0) Check(line.text, line.window, line.x, line.y, line.inkRight, cover, "ends");
  }
  EndWindow(true);
}

std::vector<std::string> RevealEndWatch::CutLines() const {
  std::vector<std::string> lines;
  std::set<std::string> named;  // one line a text
  for (const auto& [key, what] : faults_)
    if (named.insert(std::get<0>(key)).second) lines.push_back(what);
  return lines;
}

}  // namespace mirte_test
