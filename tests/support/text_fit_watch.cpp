#include "support/text_fit_watch.h"

#include <iconv.h>

#include <set>
#include <sstream>

#include "kit/kit.h"
#include "kit/kit_host.h"

namespace mirte_test {

namespace {

// A text from one character set to another (as much as converts).
std::string Converted(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string in = text, out(text.size() * 3 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}

}  // namespace

std::string ReadableText(const std::string& sjis) { return Converted(sjis, "CP932", "UTF-8"); }

std::string SjisText(const std::string& utf8) { return Converted(utf8, "UTF-8", "CP932"); }

namespace {

// Frames between two draws of a text at one place for it to stand there.
constexpr int kStandingGap = 3;

// A box's line runs to the end of its last character's cell (a revealing window's
// cover steps a cell at a time); the screen cuts only what is drawn, so against the
// screen a line runs to its last inked column.
int RightEnd(const kit::DrawnText& t, bool screen) { return screen ? t.inkRight : t.right; }

bool Inside(const kit::DrawnText& t, int x0, int y0, int x1, int y1, bool screen) {
  return t.x >= x0 && RightEnd(t, screen) <= x1 && t.y >= y0 && t.y + t.height <= y1;
}

// Where a line leaves the rectangle, or "".
std::string Outside(const kit::DrawnText& t, int x0, int y0, int x1, int y1, bool screen) {
  if (Inside(t, x0, y0, x1, y1, screen)) return {};
  std::ostringstream where;
  const int bottom = t.y + t.height;
  if (RightEnd(t, screen) > x1) where << " ends at x " << RightEnd(t, screen) << " past x " << x1;
  if (t.x < x0) where << " starts at x " << t.x << " left of x " << x0;
  if (bottom > y1) where << " reaches y " << bottom << " below y " << y1;
  if (t.y < y0) where << " starts at y " << t.y << " above y " << y0;
  return where.str();
}

// The game's window: 640 by 480.
constexpr int kScreenW = 640, kScreenH = 480;

}  // namespace

TextFitWatch::TextFitWatch() {
  kit::WatchDrawnPictures([this](const kit::DrawnPicture& p) {
    ground_.Picture(p);
    reveal_.Picture(p);
    cover_.Picture(p);
  });
  kit::WatchDrawnBoxes([this](const kit::DrawnBox& b) {
    ground_.Box(b);
    reveal_.Box(b);
  });
  kit::WatchDrawnTexts([this](const kit::DrawnText& t) {
    ground_.Text(t);
    reveal_.Text(t);
    // A text wholly off the screen shows nothing: it waits there to slide in.
    if (t.text.empty() || t.right <= 0 || t.x >= kScreenW || t.y + t.height <= 0 || t.y >= kScreenH)
      return;
    if (t.box.name != nullptr) boxes_.insert(t.box.name);
    // A box that itself lies partly off the screen is a band sliding in or out (the
    // field's status strip): a line inside it is cut by the screen's edge with it.
    const bool slidingBox = t.box.name != nullptr &&
                            (t.box.x0 < 0 || t.box.y0 < 0 || t.box.x1 > kScreenW || t.box.y1 > kScreenH) &&
                            Inside(t, t.box.x0, t.box.y0, t.box.x1, t.box.y1, false);
    const bool onScreen = slidingBox || Inside(t, 0, 0, kScreenW, kScreenH, true);
    if (onScreen && (t.box.name == nullptr || Inside(t, t.box.x0, t.box.y0, t.box.x1, t.box.y1, false))) return;
    const std::string box = t.box.name != nullptr ? t.box.name : "";
    std::string where;
    const std::string offScreen = onScreen ? std::string() : Outside(t, 0, 0, kScreenW, kScreenH, true);
    if (!offScreen.empty()) where = "off the screen:" + offScreen;
    if (!box.empty()) {
      const std::string pastBox = Outside(t, t.box.x0, t.box.y0, t.box.x1, t.box.y1, false);
      if (!pastBox.empty()) where += (where.empty() ? "" : "; ") + ("past " + box + ":" + pastBox);
    }
    if (where.empty()) return;
    if (!t.shown) where += " (a line still to be revealed)";
    const int frame = KitGetFlipCount();
    auto [at, added] = overruns_.try_emplace({t.text, box, t.x, t.y}, Overrun{where, frame});
    Overrun& overrun = at->second;
    // Drawn here again a frame or two later: the text stands here (a loop may flip twice).
    if (!added && frame > overrun.frame && frame - overrun.frame <= kStandingGap) {
      if (!overrun.stood && firstOverrunFrame_ < 0) firstOverrunFrame_ = frame;
      overrun.stood = true;
    }
    overrun.frame = frame;
  });
}

TextFitWatch::~TextFitWatch() {
  kit::WatchDrawnTexts({});
  kit::WatchDrawnPictures({});
  kit::WatchDrawnBoxes({});
}

std::vector<std::string> TextFitWatch::Overruns() const {
  std::vector<std::string> lines;
  std::set<std::tuple<std::string, std::string>> named;  // one line for a text in a box
  for (const auto& [key, overrun] : overruns_) {
    const auto& [text, box, x, y] = key;
    if (!overrun.stood || !named.insert({text, box}).second) continue;
    std::ostringstream line;
    line << "\"" << ReadableText(text) << "\" from (" << x << ", " << y << ") " << overrun.what << " (frame "
         << overrun.frame << ")";
    lines.push_back(line.str());
  }
  return lines;
}

std::set<std::string> TextFitWatch::Boxes() const { return {boxes_.begin(), boxes_.end()}; }

}  // namespace mirte_test
