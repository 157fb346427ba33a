#include "support/text_ground_watch.h"

#include <set>
#include <sstream>

#include "kit/kit.h"
#include "support/text_fit_watch.h"

namespace mirte_test {

void TextGroundWatch::Note(const Ground& ground) {
  const int frame = KitGetFlipCount();
  if (frame != frame_) {
    frame_ = frame;
    grounds_.clear();
  }
  grounds_.push_back(ground);
}

void TextGroundWatch::Picture(const kit::DrawnPicture& p) { Note({p.x0, p.y0, p.x1, p.y1, true}); }

void TextGroundWatch::Box(const kit::DrawnBox& b) { Note({b.x0, b.y0, b.x1, b.y1, false}); }

void TextGroundWatch::Text(const kit::DrawnText& t) {
  if (!t.shown || t.text.empty()) return;
  const int frame = KitGetFlipCount();
  if (frame != frame_) return;  // nothing drawn under it yet in this frame
  // The line as it shows: from its start to its last inked column, its font's height.
  const int x0 = t.x, y0 = t.y, x1 = t.inkRight, y1 = t.y + t.height;
  if (x1 <= x0) return;
  const Ground* ground = nullptr;
  for (auto g = grounds_.rbegin(); g != grounds_.rend() && ground == nullptr; ++g)
    if (x0 < g->x1 && g->x0 < x1 && y0 < g->y1 && g->y0 < y1) ground = &*g;
  if (ground == nullptr || !ground->picture) return;
  const Ground& g = *ground;
  if (x0 >= g.x0 && x1 <= g.x1 && y0 >= g.y0 && y1 <= g.y1) return;
  std::ostringstream where;
  where << "runs off the picture drawn under it at (" << g.x0 << ", " << g.y0 << ")-(" << g.x1 << ", " << g.y1
        << "):";
  if (x1 > g.x1) where << " ends at x " << x1 << " past x " << g.x1;
  if (x0 < g.x0) where << " starts at x " << x0 << " left of x " << g.x0;
  if (y1 > g.y1) where << " reaches y " << y1 << " below y " << g.y1;
  if (y0 < g.y0) where << " starts at y " << y0 << " above y " << g.y0;
  faults_[{t.text, t.x, t.y}] = Fault{where.str(), frame};
}

std::vector<std::string> TextGroundWatch::OffTheirPictures() const {
  std::vector<std::string> lines;
  std::set<std::string> named;  // one line a text
  for (const auto& [key, fault] : faults_) {
    const auto& [text, x, y] = key;
    if (!named.insert(text).second) continue;
    std::ostringstream line;
    line << "\"" << ReadableText(text) << "\" from (" << x << ", " << y << ") " << fault.what << " (frame "
         << fault.frame << ")";
    lines.push_back(line.str());
  }
  return lines;
}

}  // namespace mirte_test
