#include "support/text_ground_watch.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "content/game_folder.h"
#include "kit/kit.h"
#include "support/text_fit_watch.h"

namespace mirte_test {

namespace {

// The kinds of picture the game writes texts on: windows, tabs, panels and the sign
// under a damage number. A character, an enemy, a thing of the field, a meter's frame
// around its bar or a picture of a place is something a text stands over, not what it
// is written on.
bool WrittenOn(const std::string& look) {
  return look == "window" || look == "darkwindow" || look == "panel" || look == "damagesign";
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The kind of the file a picture was loaded from, as the folder's manifest lists it ("" for
// a picture not loaded from a listed file).
const std::string& LookOf(int image) {
  static std::map<std::string, std::string> looks;  // by the file's path
  const std::string file = kit::PictureFile(image);
  auto [at, added] = looks.try_emplace(file);
  if (!added || file.empty()) return at->second;
  const std::string lower = Lower(file);
  for (const content_test::ManifestLine& m : content_test::ManifestLines()) {
    std::string path = "/";  // appended: GCC 12 misreads a one-letter literal put in front (-Wrestrict)
    path += Lower(m.path);
    if (lower.size() >= path.size() && lower.compare(lower.size() - path.size(), path.size(), path) == 0)
      at->second = m.look;
  }
  // The cards of the battle's hand are panels no text is written on: the labels centred
  // on the heroine (her turns, "DEF +1") pass over them when she stands by the hand.
  if (lower.find("/ws000") != std::string::npos) at->second = "card";
  return at->second;
}

// The game's window: 640 by 480.
constexpr int kScreenW = 640, kScreenH = 480;

// The frame rate ("%.2f fps" at (540, 450)) is drawn last in a frame, over the whole
// finished screen: it lies on whatever window is open at the foot, not written on it.
bool FrameRateLine(const kit::DrawnText& t) {
  constexpr std::string_view kTail = " fps";
  return t.x == 540 && t.y == 450 && t.text.size() > kTail.size() &&
         t.text.compare(t.text.size() - kTail.size(), kTail.size(), kTail) == 0;
}

}  // namespace

void TextGroundWatch::Note(const Ground& ground) {
  const int frame = KitGetFlipCount();
  if (frame != frame_) {
    frame_ = frame;
    grounds_.clear();
  }
  // Whatever covers the whole screen hides all drawn before it: a screen drawn and left
  // without a flip (a menu closed at once, a target chosen and cancelled) lies under
  // the next screen's backdrop, not under its texts.
  if (ground.x0 <= 0 && ground.y0 <= 0 && ground.x1 >= kScreenW && ground.y1 >= kScreenH) grounds_.clear();
  grounds_.push_back(ground);
}

void TextGroundWatch::Picture(const kit::DrawnPicture& p) {
  Note({p.x0, p.y0, p.x1, p.y1, true, p.image});
}

void TextGroundWatch::Box(const kit::DrawnBox& b) { Note({b.x0, b.y0, b.x1, b.y1, false, 0}); }

void TextGroundWatch::Text(const kit::DrawnText& t) {
  if (!t.shown || t.text.empty() || FrameRateLine(t)) return;
  const int frame = KitGetFlipCount();
  if (frame != frame_) return;  // nothing drawn under it yet in this frame
  // The line as it shows: from its start to its last inked column, its font's height.
  const int x0 = t.x, y0 = t.y, x1 = t.inkRight, y1 = t.y + t.height;
  if (x1 <= x0) return;
  // The last box or written-on picture drawn before it under its line; the pictures it
  // merely stands over are passed by.
  const Ground* ground = nullptr;
  for (auto g = grounds_.rbegin(); g != grounds_.rend() && ground == nullptr; ++g) {
    // Under the line: across some of its columns and the middle of its rows (a line
    // whose middle row lies beyond a picture only grazes its edge).
    const int middle = (y0 + y1) / 2;
    if (!(x0 < g->x1 && g->x0 < x1 && g->y0 <= middle && middle < g->y1)) continue;
    if (g->picture && g->look.empty()) {  // looked up once, after a space (appended, as above)
      g->look += ' ';
      g->look += LookOf(g->image);
    }
    if (!g->picture || WrittenOn(g->look.substr(1))) ground = &*g;
  }
  if (ground == nullptr || !ground->picture) return;
  const Ground& g = *ground;
  if (x0 >= g.x0 && x1 <= g.x1 && y0 >= g.y0 && y1 <= g.y1) return;
  std::ostringstream where;
  where << "runs off the " << g.look.substr(1) << " picture drawn under it at (" << g.x0 << ", " << g.y0 << ")-(" << g.x1 << ", " << g.y1
        << "):";
  if (x1 > g.x1) where << " ends at x " << x1 << " past x " << g.x1;
  if (x0 < g.x0) where << " starts at x " << x0 << " left of x " << g.x0;
  if (y1 > g.y1) where << " reaches y " << y1 << " below y " << g.y1;
  if (y0 < g.y0) where << " starts at y " << y0 << " above y " << g.y0;
  faults_[{t.text, t.x, t.y}] = Fault{where.str(), frame};
  if (firstFaultFrame_ < 0) firstFaultFrame_ = frame;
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
