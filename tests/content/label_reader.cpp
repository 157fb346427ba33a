#include "content/label_reader.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "content/tiny_font.h"

namespace content_test {

namespace {

constexpr int kLargestDot = 16;

// The glyphs of the label font, with the row and column of each one's first dot in
// reading order.
struct Glyph {
  char c;
  const char* const* rows;
  int firstRow, firstColumn;
};

const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> glyphs = [] {
    std::vector<Glyph> out;
    for (int code = 33; code < 127; ++code) {
      const char c = static_cast<char>(code);
      if (std::islower(static_cast<unsigned char>(c))) continue;
      const char* const* rows = TinyGlyph(c);
      if (!rows) continue;
      for (int r = 0, found = 0; r < 7 && !found; ++r)
        for (int col = 0; col < 5; ++col)
          if (rows[r][col] == '#') {
            out.push_back({c, rows, r, col});
            found = 1;
            break;
          }
    }
    return out;
  }();
  return glyphs;
}

struct Letter {
  uint32_t ink;
  int dot, top, left;
  char c;
};

uint32_t ColourAt(const Rgb8Picture& p, int x, int y) {
  const uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
  return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

// Whether `g` lies at (left, top) with dots of `dot` pixels in `ink`: every set dot all
// ink, every clear dot of its cell free of it.
bool GlyphAt(const Rgb8Picture& p, const Glyph& g, uint32_t ink, int dot, int left, int top) {
  if (left < 0 || top < 0 || left + 5 * dot > p.width || top + 7 * dot > p.height) return false;
  for (int r = 0; r < 7; ++r)
    for (int col = 0; col < 5; ++col) {
      const bool set = g.rows[r][col] == '#';
      for (int y = top + r * dot; y < top + (r + 1) * dot; ++y)
        for (int x = left + col * dot; x < left + (col + 1) * dot; ++x)
          if ((ColourAt(p, x, y) == ink) != set) return false;
    }
  return true;
}

// Every letter of the picture: each group of touching pixels of one colour, small enough
// for a letter, tried as the first group of each glyph at each size.
std::vector<Letter> FindLetters(const Rgb8Picture& p) {
  std::vector<Letter> letters;
  std::vector<uint8_t> seen(size_t(p.width) * p.height, 0);
  for (int y0 = 0; y0 < p.height; ++y0)
    for (int x0 = 0; x0 < p.width; ++x0) {
      if (seen[size_t(y0) * p.width + x0]) continue;
      const uint32_t ink = ColourAt(p, x0, y0);
      // (x0, y0) is the group's first pixel in reading order.
      int left = x0, right = x0, bottom = y0;
      std::vector<std::pair<int, int>> stack = {{x0, y0}};
      seen[size_t(y0) * p.width + x0] = 1;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
            uint8_t& s = seen[size_t(ny) * p.width + nx];
            if (!s && ColourAt(p, nx, ny) == ink) {
              s = 1;
              stack.push_back({nx, ny});
            }
          }
      }
      if (right - left + 1 > 5 * kLargestDot || bottom - y0 + 1 > 7 * kLargestDot) continue;
      // The run of ink the group starts with is a whole number of dots: the glyph's run of
      // set dots from its first.
      int run = 1;
      while (x0 + run < p.width && ColourAt(p, x0 + run, y0) == ink) ++run;
      for (int dot = 1; dot <= std::min(kLargestDot, run); ++dot) {
        if (run % dot != 0 || run / dot > 5) continue;
        for (const Glyph& g : Glyphs()) {
          int dots = 0;
          while (g.firstColumn + dots < 5 && g.rows[g.firstRow][g.firstColumn + dots] == '#') ++dots;
          if (dots != run / dot) continue;
          const int gl = x0 - g.firstColumn * dot, gt = y0 - g.firstRow * dot;
          if (GlyphAt(p, g, ink, dot, gl, gt)) letters.push_back({ink, dot, gt, gl, g.c});
        }
      }
    }
  return letters;
}

std::vector<std::pair<int, std::string>> Texts(const Rgb8Picture& p) {
  std::vector<Letter> letters = FindLetters(p);
  // One letter may have been found from each of its groups.
  std::sort(letters.begin(), letters.end(), [](const Letter& a, const Letter& b) {
    return std::tie(a.ink, a.dot, a.top, a.left, a.c) < std::tie(b.ink, b.dot, b.top, b.left, b.c);
  });
  letters.erase(std::unique(letters.begin(), letters.end(),
                            [](const Letter& a, const Letter& b) {
                              return a.ink == b.ink && a.dot == b.dot && a.top == b.top && a.left == b.left;
                            }),
                letters.end());
  // Whether the letter cell `cells` letters along from `l` holds ink of its colour: a text
  // whose neighbouring cell does is part of a longer line some of whose letters do not read
  // (mirror writing, or letters cut by something drawn over them).
  auto inkInCell = [&p](const Letter& l, int cells) {
    const int x0 = l.left + cells * 6 * l.dot;
    for (int y = std::max(0, l.top); y < std::min(p.height, l.top + 7 * l.dot); ++y)
      for (int x = std::max(0, x0); x < std::min(p.width, x0 + 5 * l.dot); ++x)
        if (ColourAt(p, x, y) == l.ink) return true;
    return false;
  };
  std::vector<std::pair<int, std::string>> texts;  // (top, text)
  std::vector<int> lefts;
  std::vector<size_t> firstLetter, lastLetter;
  for (size_t i = 0; i < letters.size(); ++i) {
    const Letter& l = letters[i];
    const bool follows = i > 0 && letters[i - 1].ink == l.ink && letters[i - 1].dot == l.dot &&
                         letters[i - 1].top == l.top && l.left - letters[i - 1].left <= 12 * l.dot &&
                         (l.left - letters[i - 1].left) % (6 * l.dot) == 0 &&
                         (l.left - letters[i - 1].left == 6 * l.dot || !inkInCell(letters[i - 1], 1));
    if (!follows) {
      texts.push_back({l.top, ""});
      lefts.push_back(l.left);
      firstLetter.push_back(i);
      lastLetter.push_back(i);
    } else if (l.left - letters[i - 1].left == 12 * l.dot) {
      texts.back().second += ' ';
    }
    texts.back().second += l.c;
    lastLetter.back() = i;
  }
  // A text is two letters or more, one of them a letter or a digit.
  std::vector<std::tuple<int, int, std::string>> kept;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i].second;
    if (inkInCell(letters[firstLetter[i]], -1) || inkInCell(letters[lastLetter[i]], 1)) continue;
    if (t.size() >= 2 && std::any_of(t.begin(), t.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      kept.push_back({texts[i].first, lefts[i], t});
  }
  std::sort(kept.begin(), kept.end());
  std::vector<std::pair<int, std::string>> out;
  for (const auto& [top, left, text] : kept) out.push_back({top, text});
  return out;
}

}  // namespace

std::vector<std::string> ReadLabels(const Rgb8Picture& picture) {
  std::vector<std::string> out;
  for (const auto& t : Texts(picture)) out.push_back(t.second);
  return out;
}

std::string Letters(const std::string& text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace content_test
