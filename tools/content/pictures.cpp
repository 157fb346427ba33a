// Flat shapes with a short label. Every shape colour is kept well away from the key colours,
// so nothing inside a shape turns transparent or counts as key when silhouettes are made.
#include "pictures.h"

#include "figures.h"
#include "palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

// A numbered series' name without its number: the frames of an animated block
// ("SaveBlock1" to "SaveBlock10") share their colour.
std::string SeriesStem(const std::string& label) {
  std::string stem = label;
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return stem.empty() ? label : stem;
}

Rgb Darker(Rgb c) { return {static_cast<uint8_t>(c.r / 2 + 20), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)}; }

namespace {

// Whether (x, y) lies inside the polygon of `points` (even-odd rule).
bool InPolygon(double x, double y, const std::vector<std::pair<double, double>>& points) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

// Fills a polygon given in fractions of the picture's size, with a rim of `rim` pixels
// in `edge` (found by testing the neighbours).
void FillShape(Canvas& c, const std::vector<std::pair<double, double>>& fractions, Rgb fill, Rgb edge, int rim) {
  std::vector<std::pair<double, double>> points;
  for (const auto& [fx, fy] : fractions) points.push_back({fx * c.width, fy * c.height});
  auto in = [&points](int x, int y) { return InPolygon(x + 0.5, y + 0.5, points); };
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (!in(x, y)) continue;
      bool border = false;
      for (int d = 1; d <= rim && !border; ++d)
        border = !in(x - d, y) || !in(x + d, y) || !in(x, y - d) || !in(x, y + d);
      c.Put(x, y, border ? edge : fill);
    }
}

// A star of `points` points about (cx, cy): radii rx, ry at the tips, `inner` of that
// between them; `rim` pixels of `edge` round it.
void StarShape(Canvas& c, double cx, double cy, double rx, double ry, int points, double inner, Rgb fill, Rgb edge,
               int rim) {
  std::vector<std::pair<double, double>> fractions;
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / points, r = i % 2 == 0 ? 1.0 : inner;
    fractions.push_back({(cx + rx * r * std::cos(angle)) / c.width, (cy + ry * r * std::sin(angle)) / c.height});
  }
  FillShape(c, fractions, fill, edge, rim);
}

namespace {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A lively colour from the name: a hue from the hash, red never below 70 (the key colours
// of the field have none).
Rgb ShapeColour(const std::string& name) {
  uint32_t h = Hash(name);
  for (int attempt = 0; attempt < 12; ++attempt, h = h * 2654435761u + 1) {
    double hue = (h % 360) / 60.0;
    double x = 1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
      case 0: r = 1, g = x; break;
      case 1: r = x, g = 1; break;
      case 2: g = 1, b = x; break;
      case 3: g = x, b = 1; break;
      case 4: r = x, b = 1; break;
      default: r = 1, b = x; break;
    }
    Rgb c{static_cast<uint8_t>(70 + r * 170), static_cast<uint8_t>(50 + g * 170), static_cast<uint8_t>(50 + b * 170)};
    if (!NearKeyColour(c)) return c;
  }
  return {200, 80, 80};
}

// Whose picture a label is: "Mirte-Walk3", "mirte-kaname" and "Stand-Mirte" are the
// heroine's, "kedama2" and "kedama-A1" the kedama's. Every frame of a character gets
// its colour from this, so that nothing flickers as the frames change.
std::string CharacterOf(const std::string& label) {
  std::string name = label;
  for (const std::string prefix : {"Stand-", "Spell-"}) {
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  }
  name = SeriesStem(name.substr(0, name.find('-')));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The name a picture's colour comes from.
std::string ColourName(const ContentFile& f, const std::string& label) {
  switch (f.look) {
    case Look::Figure:
    case Look::Portrait: return CharacterOf(label);
    case Look::Block: return SeriesStem(label);
    default: return label;
  }
}

// A framed box; its frame thickness. A box whose colour is given by design is filled with
// it, under a white frame; otherwise the fill is a deep shade of the frame's colour.
int FramedBox(Canvas& c, Rgb fill, bool designed) {
  int w = c.width, h = c.height;
  Rgb body{static_cast<uint8_t>(fill.r / 3 + 30), static_cast<uint8_t>(fill.g / 3 + 20), static_cast<uint8_t>(fill.b / 3 + 40)};
  if (designed) {
    body = fill;
    fill = {235, 235, 235};
  }
  c.FillRect(0, 0, w, h, body);
  int t = std::max(1, std::min(w, h) / 20);
  c.FrameRect(0, 0, w, h, fill, t);
  return t;
}

// The grounds of the windows the game writes on: light under its dark text, dark under
// its white text.
constexpr Rgb kLightGround{246, 244, 236};
constexpr Rgb kDarkGround{24, 28, 56};

// A frame colour deep enough for white text that runs over it.
Rgb Deep(Rgb c) { return {static_cast<uint8_t>(c.r * 9 / 20), static_cast<uint8_t>(c.g * 9 / 20), static_cast<uint8_t>(c.b * 9 / 20)}; }

// A window: a thin frame in its own colour around a plain ground, kept thin so that
// every line the game writes stands on the ground.
void Window(Canvas& c, Rgb frame, Rgb ground) {
  c.FillRect(0, 0, c.width, c.height, ground);
  c.FrameRect(0, 0, c.width, c.height, frame, std::max(1, std::min(3, std::min(c.width, c.height) / 20)));
}

// A banner or a card: the picture is its own text.
void Panel(Canvas& c, Rgb fill, bool designed, const std::string& label, const std::optional<ContentFile::Box>& box) {
  int t = FramedBox(c, fill, designed);
  if (box)
    c.DrawLabel(box->x0, box->y0, box->x1, box->y1, label, {255, 255, 255});
  else
    c.DrawLabel(2 * t, 2 * t, c.width - 2 * t, c.height - 2 * t, label, {255, 255, 255});
}

// A meter's frame: the game fills the bar inside it, from x 4, y 4 to 24 pixels down.
void Meter(Canvas& c, Rgb frame) {
  c.FillRect(0, 0, c.width, c.height, {30, 30, 42});
  c.FrameRect(0, 0, c.width, c.height, frame, 3);
}

// The damage sign: a dark rounded badge with a rim in the heroine's colour, where the
// damage number is written in red. The heal mark is this sign turned over and tinted red
// under a white number: dark keeps both readable.
void DamageSign(Canvas& c, Rgb heroine) {
  const int w = c.width, h = c.height, r = std::min(w, h) / 8;
  auto rounded = [&](int inset, Rgb colour) {
    c.FillRect(inset + r, inset, w - inset - r, h - inset, colour);
    c.FillRect(inset, inset + r, w - inset, h - inset - r, colour);
    for (int cx : {inset + r, w - inset - r})
      for (int cy : {inset + r, h - inset - r}) c.FillEllipse(cx - r, cy - r, cx + r, cy + r, colour);
  };
  rounded(0, heroine);
  rounded(2, {22, 6, 18});
}

// The keeper's face, twice across the strip's top: the shop slides six copies past at
// different heights, and however one is clipped a face shows, never pieces of letters.
void Portrait(Canvas& c, Rgb skin) {
  const int w = c.width, d = w / 2 - 4, top = 4;
  {
    for (int left : {2, w - d - 2}) {
      c.FillEllipse(left, top, left + d, top + d, Darker(skin));
      c.FillEllipse(left + 2, top + 2, left + d - 2, top + d - 2, skin);
      const int e = std::max(2, d / 10);
      c.FillEllipse(left + d / 3 - e, top + d * 2 / 5 - e, left + d / 3 + e, top + d * 2 / 5 + e, {20, 20, 30});
      c.FillEllipse(left + d * 2 / 3 - e, top + d * 2 / 5 - e, left + d * 2 / 3 + e, top + d * 2 / 5 + e, {20, 20, 30});
      c.FillRect(left + d / 3, top + d * 7 / 10, left + d * 2 / 3, top + d * 7 / 10 + e, {120, 40, 40});
    }
  }
}

void Block(Canvas& c, Rgb fill, const std::string& label, int scaleLimit) {
  int w = c.width, h = c.height;
  c.FillRect(0, 0, w, h, fill);
  c.FrameRect(0, 0, w, h, Darker(fill), std::max(1, std::min(w, h) / 16));
  c.DrawLabel(w / 10, h / 10, w - w / 10, h - h / 10, label, InkFor(fill), false, scaleLimit);
}

void Icon(Canvas& c, Rgb fill, const std::string& label, int scaleLimit) {
  int w = c.width, h = c.height;
  c.FillEllipse(0, 0, w, h, Darker(fill));
  int t = std::max(1, std::min(w, h) / 12);
  c.FillEllipse(t, t, w - t, h - t, fill);
  c.DrawLabel(w / 8, h / 8, w - w / 8, h - h / 8, label, InkFor(fill), false, scaleLimit);
}

// A stone of the scenery: a grey, flat-bottomed lump with a lighter top, nothing on it.
void Rock(Canvas& c) {
  const int w = c.width, h = c.height;
  c.FillEllipse(w / 10, h / 4, w - w / 10, h + h / 3, {92, 88, 84});
  c.FillEllipse(w / 10 + 3, h / 4 + 3, w - w / 10 - 3, h + h / 3 - 3, {146, 140, 132});
  c.FillEllipse(w / 4, h / 3, w / 2, h / 2, {178, 172, 164});
}

// The cross over an unusable command: the game draws the button's circle (radius 12) with
// its letter in the middle, then this, centred on it, at full size. A red X from rim to
// rim, edged dark so that it shows on the red circle too; over the letter, which fills
// the box from (4, 3) to (20, 21) of this picture, its strokes are one pixel of red,
// the letter reading between them.
void Cross(Canvas& c) {
  const double centre = c.width / 2.0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre, r = std::sqrt(dx * dx + dy * dy);
      if (r > 11.5) continue;
      const bool underLetter = x >= 4 && x < 20 && y >= 3 && y < 21;
      const double off = std::fabs(std::fabs(dx) - std::fabs(dy));
      if (underLetter) {
        if (off < 0.8) c.Put(x, y, {235, 30, 30});
      } else if (off < 2.0) {
        c.Put(x, y, {235, 30, 30});
      } else if (off < 3.6) {
        c.Put(x, y, {40, 36, 44});
      }
    }
}

// The peach coin: a gold coin with a darker rim and a pink peach with its leaf.
void Coin(Canvas& c) {
  const int w = c.width, h = c.height, rim = std::max(2, w / 14);
  c.FillEllipse(0, 0, w, h, {150, 105, 20});
  c.FillEllipse(rim, rim, w - rim, h - rim, {240, 196, 64});
  c.FillEllipse(w * 27 / 100, h * 32 / 100, w * 73 / 100, h * 78 / 100, {236, 110, 140});
  FillShape(c, {{0.5, 0.22}, {0.6, 0.38}, {0.4, 0.38}}, {236, 110, 140}, {236, 110, 140}, 0);
  c.FillEllipse(w * 52 / 100, h * 18 / 100, w * 72 / 100, h * 32 / 100, {60, 150, 60});
}

// A five-pointed star in yellow with an orange rim.
void Star(Canvas& c) {
  StarShape(c, c.width * 0.5, c.height * 0.53, c.width * 0.48, c.height * 0.48, 5, 0.2 / 0.48, {255, 226, 60},
            {200, 110, 20}, std::max(1, c.width / 24));
}

// A wooden log lying across: bark with its grain, the cut end showing its rings.
void Log(Canvas& c) {
  const int w = c.width, h = c.height;
  const int top = h * 3 / 10, bottom = h * 7 / 10, end = (bottom - top) / 2;
  c.FillRect(end, top, w - end, bottom, {120, 72, 32});
  c.FillEllipse(0, top, 2 * end, bottom, {120, 72, 32});
  for (int y = top + 3; y < bottom - 2; y += 5) c.FillRect(end + 2, y, w - 2 * end, y + 1, {84, 48, 20});
  c.FillEllipse(w - 2 * end, top, w, bottom, {210, 170, 110});
  c.FillEllipse(w - 2 * end + end / 2, top + end / 2, w - end / 2, bottom - end / 2, {170, 125, 70});
  c.FillEllipse(w - end - 2, top + end - 2, w - end + 2, top + end + 2, {120, 72, 32});
}

// A signboard: a light wooden board framed dark, on a post, with dark lines of writing.
void Signboard(Canvas& c) {
  const int w = c.width, h = c.height;
  c.FillRect(w * 44 / 100, h / 2, w * 56 / 100, h, {110, 66, 30});
  c.FillRect(w / 20, h / 10, w - w / 20, h * 62 / 100, {96, 56, 24});
  c.FillRect(w / 20 + 4, h / 10 + 4, w - w / 20 - 4, h * 62 / 100 - 4, {214, 176, 116});
  for (int line = 0; line < 3; ++line) {
    const int y = h / 10 + 12 + line * (h / 7);
    c.FillRect(w / 20 + 12, y, w - w / 20 - 12 - (line == 2 ? w / 4 : 0), y + std::max(2, h / 30), {60, 40, 24});
  }
}

// A token for the item shapes: a disc with a darker rim.
void Token(Canvas& c, Rgb fill) {
  c.FillEllipse(0, 0, c.width, c.height, Darker(fill));
  const int t = std::max(1, c.width / 12);
  c.FillEllipse(t, t, c.width - t, c.height - t, fill);
}

void Bolt(Canvas& c) {
  Token(c, {40, 50, 110});
  FillShape(c, {{0.56, 0.1}, {0.28, 0.55}, {0.47, 0.55}, {0.38, 0.92}, {0.74, 0.42}, {0.54, 0.42}, {0.68, 0.1}},
            {255, 230, 60}, {255, 255, 200}, 0);
}

void Bottle(Canvas& c) {
  const int w = c.width, h = c.height;
  Token(c, {225, 235, 245});
  c.FillEllipse(w * 24 / 100, h * 38 / 100, w * 76 / 100, h * 90 / 100, {40, 60, 110});
  c.FillEllipse(w * 27 / 100, h * 41 / 100, w * 73 / 100, h * 87 / 100, {90, 150, 250});
  c.FillRect(w * 42 / 100, h * 16 / 100, w * 58 / 100, h * 42 / 100, {40, 60, 110});
  c.FillRect(w * 40 / 100, h * 10 / 100, w * 60 / 100, h * 18 / 100, {150, 100, 50});
}

void Gate(Canvas& c) {
  const int w = c.width, h = c.height;
  Token(c, {235, 230, 215});
  const Rgb red{200, 40, 30};
  c.FillRect(w * 16 / 100, h * 22 / 100, w * 84 / 100, h * 30 / 100, red);  // the top beam
  c.FillRect(w * 24 / 100, h * 38 / 100, w * 76 / 100, h * 43 / 100, red);  // the second beam
  c.FillRect(w * 28 / 100, h * 22 / 100, w * 36 / 100, h * 86 / 100, red);  // the posts
  c.FillRect(w * 64 / 100, h * 22 / 100, w * 72 / 100, h * 86 / 100, red);
  // An arrow turning back, under the beams between the posts.
  FillShape(c, {{0.38, 0.62}, {0.5, 0.5}, {0.5, 0.58}, {0.6, 0.58}, {0.6, 0.66}, {0.5, 0.66}, {0.5, 0.74}},
            {30, 30, 40}, {30, 30, 40}, 0);
}

// A card of the card gauge: a dark card filled from the bottom by `quarters` of four.
void GaugeCard(Canvas& c, int quarters) {
  const int w = c.width, h = c.height, t = std::max(1, std::min(w, h) / 20);
  c.FillRect(0, 0, w, h, {40, 40, 56});
  c.FrameRect(0, 0, w, h, {235, 235, 235}, t);
  const int inner = h - 4 * t;
  const int top = h - 2 * t - inner * quarters / 4;
  if (quarters > 0) c.FillRect(2 * t, top, w - 2 * t, h - 2 * t, {80, 200, 240});
  for (int q = 1; q < 4; ++q) c.FillRect(2 * t, h - 2 * t - inner * q / 4, w - 2 * t, h - 2 * t - inner * q / 4 + 1, {235, 235, 235});
}

// A spirit icon: a round token filled by `quarters` of four, clockwise from the top like
// a clock's hand, on a dark ground whose quarter lines show what is still to fill.
void SpiritIcon(Canvas& c, int quarters) {
  const Rgb rim{44, 26, 64}, empty{74, 58, 96}, guide{120, 100, 140}, full{247, 48, 214};
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(c.width, c.height) / 2.0;
  const double inner = r - std::max(1.5, r / 6);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
      if (d > r) continue;
      if (d > inner) {
        c.Put(x, y, rim);
        continue;
      }
      // The turn from the top, clockwise, in quarters (0 to 4).
      double turn = std::atan2(dx, -dy) / (M_PI / 2);
      if (turn < 0) turn += 4;
      if (turn < quarters) {
        c.Put(x, y, full);
      } else {
        const bool onLine = std::fabs(dx) < 0.75 || std::fabs(dy) < 0.75;
        c.Put(x, y, onLine ? guide : empty);
      }
    }
}

// The keystone: a grey standing stone with a rounded top, girt by a straw rope with
// paper strips hanging from it; no face and no label. It stands on the line of the
// heroine's feet: the game draws it 12 pixels lower than her, at the same scale.
void Keystone(Canvas& c, Rgb key) {
  const int w = c.width, h = c.height;
  const int foot = h * 87 / 100, top = h * 30 / 100, left = w * 14 / 100, right = w - left;
  const Rgb edge{78, 76, 74}, stone{132, 128, 124}, light{172, 168, 162};
  const Rgb straw{196, 164, 92}, strawDark{140, 110, 50}, paper{240, 240, 232};
  const int rim = std::max(2, w / 40);
  c.FillEllipse(left, top, right, foot + (foot - top), edge);
  c.FillEllipse(left + rim, top + rim, right - rim, foot + (foot - top) - rim, stone);
  c.FillEllipse(left + w / 8, top + h / 20, left + w / 3, top + h / 6, light);
  c.FillRect(0, foot, w, h, key);  // the flat foot: below it, the key colour again
  c.FillRect(left, foot - rim, right, foot, edge);
  // The rope across, twisted in two shades, and two paper strips hanging zigzag.
  const int ropeTop = top + (foot - top) * 3 / 10, ropeH = std::max(4, h / 24);
  for (int y = ropeTop; y < ropeTop + ropeH; ++y)
    for (int x = left; x < right; ++x)
      if (c.At(x, y) != key) c.Put(x, y, ((x + y - ropeTop) / std::max(2, ropeH / 2)) % 2 ? straw : strawDark);
  const int strip = std::max(3, w / 14), step = std::max(4, h / 30);
  for (int sx : {w * 36 / 100, w * 60 / 100})
    for (int k = 0; k < 4; ++k) {
      const int y = ropeTop + ropeH + k * step, x = sx + (k % 2) * strip / 2;
      c.FillRect(x, y, x + strip, y + step - 1, paper);
    }
}

// A shot in flight: a white outer ring, a black inner ring and a core in its own colour.
// Whatever it flies over, one of the two rings stands out from it.
void Shot(Canvas& c, Rgb core) {
  const int w = c.width, h = c.height, ring = std::max(2, std::min(w, h) / 8);
  c.FillEllipse(0, 0, w, h, {255, 255, 255});
  c.FillEllipse(ring, ring, w - ring, h - ring, {0, 0, 0});
  c.FillEllipse(2 * ring, 2 * ring, w - 2 * ring, h - 2 * ring, core);
}

void Door(Canvas& c, const std::string& label) {
  Rgb wood{150, 90, 40};
  c.FillRect(0, 0, c.width, c.height, wood);
  c.FrameRect(0, 0, c.width, c.height, {90, 50, 20}, 5);
  c.FillEllipse(c.width - 24, c.height / 2 - 6, c.width - 12, c.height / 2 + 6, {230, 200, 60});
  c.DrawLabel(8, 8, c.width - 8, c.height / 2 - 8, label, {255, 255, 255});
}

void Scene(Canvas& c, Rgb fill, const std::string& label) {
  int w = c.width, h = c.height;
  Rgb top{static_cast<uint8_t>(fill.r / 2 + 60), static_cast<uint8_t>(fill.g / 2 + 60), static_cast<uint8_t>(fill.b / 2 + 60)};
  c.FillGradient(0, 0, w, h, top, fill);
  if (!label.empty()) c.DrawLabel(w / 8, h / 3, w - w / 8, h * 2 / 3, label, {255, 255, 255});
}

void Peephole(Canvas& c, Rgb key) {
  // A peach: a round body with a point on top, cut out of black.
  int w = c.width, h = c.height;
  c.FillRect(0, 0, w, h, {0, 0, 0});
  c.FillEllipse(w / 5, h / 4, w * 4 / 5, h * 17 / 20, key);
  for (int y = h / 8; y < h / 2; ++y) {
    int half = (y - h / 8) * (w / 5) / (h / 2 - h / 8);
    c.FillRect(w / 2 - half, y, w / 2 + half, y + 1, key);
  }
}

void Spotlight(Canvas& c, Rgb key) {
  c.FillRect(0, 0, c.width, c.height, {0, 0, 0});
  int m = c.width / 20;
  c.FillEllipse(m, m, c.width - m, c.height - m, key);
}

void Clouds(Canvas& c) {
  int w = c.width, h = c.height;
  Rgb white{250, 250, 250};
  c.FillEllipse(w / 10, h / 3, w / 2, h - h / 8, white);
  c.FillEllipse(w / 3, h / 8, w * 3 / 4, h * 3 / 4, white);
  c.FillEllipse(w / 2, h / 3, w - w / 12, h - h / 6, white);
}

void FarHills(Canvas& c, Rgb fill) {
  int w = c.width, h = c.height;
  Rgb hill{static_cast<uint8_t>(fill.r / 2 + 60), static_cast<uint8_t>(fill.g / 2 + 60), static_cast<uint8_t>(fill.b / 3 + 40)};
  for (int x = 0; x < w; ++x) {
    double y = h * 0.55 + std::sin(x / 70.0) * h * 0.06 + std::sin(x / 23.0) * h * 0.02;
    c.FillRect(x, static_cast<int>(y), x + 1, h, hill);
  }
}

void PuzzleFrame(Canvas& c, Rgb key) {
  static const Rgb kTiles[7] = {kPuzzleRed,    kPuzzleGreen,    kPuzzleBlue,    kPuzzleYellow,
                                kPuzzlePurple, {120, 120, 120}, {240, 240, 240}};
  for (int i = 0; i < 7; ++i) {
    c.FillRect(0, i * 24, 24, i * 24 + 24, kTiles[i]);
    c.FillRect(4, i * 24 + 4, 20, i * 24 + 20, key);
  }
}

void ExplosionSheet(Canvas& c) {
  for (int f = 0; f < 16; ++f) {
    int x0 = (f % 8) * 96, y0 = (f / 8) * 96;
    int r = 6 + f * 42 / 15;
    c.FillEllipse(x0 + 48 - r, y0 + 48 - r, x0 + 48 + r, y0 + 48 + r, {250, static_cast<uint8_t>(220 - f * 10), 40});
  }
}

}  // namespace

std::string PictureLabel(const std::string& path) {
  std::string name = path.substr(path.find('/') + 1);
  name = name.substr(0, name.rfind('.'));
  if (name == "\xEF\xBC\x81") return "!";
  if (name == "\xEF\xBC\x9F") return "?";
  return name;
}

static double ShownScale(const ContentFile& f) {
  if (f.shownScale > 0) return f.shownScale;
  switch (f.look) {
    case Look::Figure:
    case Look::Portrait: return 0.25;
    case Look::Block: return 0.5;
    default: return 1.0;
  }
}

Canvas PaintPicture(const ContentFile& f) {
  std::string label = f.label.empty() ? PictureLabel(f.path) : f.label;
  // The frames of an animated block or icon share one label.
  if (f.label.empty() && f.frames > 1 && (f.look == Look::Block || f.look == Look::Icon)) label = SeriesStem(label);
  const Rgb colour = f.fill.value_or(ShapeColour(ColourName(f, label)));
  Canvas c(f.width, f.height, f.key);
  // The game's smallest text stands 10 pixels tall; a letter of the label is 7 dots.
  c.leastLabelDot = static_cast<int>(std::ceil(10.0 / (7.0 * ShownScale(f)) - 1e-9));
  switch (f.look) {
    case Look::Figure:
      if (label == "Mirte-SHammer")
        PaintThrownHammer(c);
      else
        PaintFigure(c, colour, label);
      break;
    case Look::Panel: Panel(c, colour, f.fill.has_value(), label, f.labelBox); break;
    case Look::Window: Window(c, colour, f.ground.value_or(kLightGround)); break;
    case Look::DarkWindow: Window(c, f.fill ? colour : Deep(colour), f.ground.value_or(kDarkGround)); break;
    case Look::Meter: Meter(c, colour); break;
    case Look::DamageSign: DamageSign(c, ShapeColour(CharacterOf("Mirte"))); break;
    case Look::Portrait: Portrait(c, colour); break;
    case Look::Scene: Scene(c, colour, f.label); break;
    case Look::Black: c.FillRect(0, 0, f.width, f.height, {0, 0, 0}); break;
    case Look::Sky: c.FillGradient(0, 0, f.width, f.height, kSkyTop, kSkyBottom); break;
    case Look::Block: Block(c, colour, label, f.labelScaleLimit); break;
    case Look::Icon: Icon(c, colour, label, f.labelScaleLimit); break;
    case Look::Rock: Rock(c); break;
    case Look::Keystone: Keystone(c, f.key); break;
    case Look::Cross: Cross(c); break;
    case Look::Coin: Coin(c); break;
    case Look::Star: Star(c); break;
    case Look::Log: Log(c); break;
    case Look::Signboard: Signboard(c); break;
    case Look::Bolt: Bolt(c); break;
    case Look::Bottle: Bottle(c); break;
    case Look::Gate: Gate(c); break;
    case Look::GaugeCard: GaugeCard(c, label.empty() ? 0 : label.back() - '0'); break;
    case Look::SpiritIcon: SpiritIcon(c, label.empty() ? 0 : label.back() - '0'); break;
    case Look::Shot: Shot(c, colour); break;
    case Look::Door: Door(c, label); break;
    case Look::Peephole: Peephole(c, f.key); break;
    case Look::Spotlight: Spotlight(c, f.key); break;
    case Look::Cloud: Clouds(c); break;
    case Look::FarHills: FarHills(c, colour); break;
    case Look::Strip: c.FillRect(0, 0, f.width, f.height, colour); c.DrawLabel(0, 0, f.width, f.height, label, InkFor(colour)); break;
    case Look::PuzzleFrame: PuzzleFrame(c, f.key); break;
    case Look::Explosion: ExplosionSheet(c); break;
    default: break;
  }
  return c;
}
