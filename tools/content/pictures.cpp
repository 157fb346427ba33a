// Flat shapes with a short label. Every shape colour is kept well away from the key colours,
// so nothing inside a shape turns transparent or counts as key when silhouettes are made.
#include "pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool NearAnyKey(Rgb c) {
  for (Rgb k : {kDefaultKey, kBack01Key, kLaserKey, kPuzzleKey})
    if (Distance(c, k) < 90) return true;
  return false;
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
    if (!NearAnyKey(c)) return c;
  }
  return {200, 80, 80};
}

// A numbered series' name without its number: the frames of an animated block
// ("SaveBlock1" to "SaveBlock10") share their colour.
std::string SeriesStem(const std::string& label) {
  std::string stem = label;
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return stem.empty() ? label : stem;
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
    case Look::Figure: return CharacterOf(label);
    case Look::Block: return SeriesStem(label);
    default: return label;
  }
}

Rgb Darker(Rgb c) { return {static_cast<uint8_t>(c.r / 2 + 20), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)}; }

Rgb InkOn(Rgb c) {
  int lum = c.r * 3 + c.g * 6 + c.b;
  return lum > 1300 ? Rgb{20, 20, 30} : Rgb{255, 255, 255};
}

void Figure(Canvas& c, Rgb body, const std::string& label) {
  int w = c.width, h = c.height;
  int mx = std::max(1, w / 16), my = std::max(1, h / 16);
  c.FillEllipse(mx, my, w - mx, h - my, Darker(body));
  int t = std::max(2, std::min(w, h) / 40);
  c.FillEllipse(mx + t, my + t, w - mx - t, h - my - t, body);
  // An eye toward +x: the pictures face right.
  int eye = std::max(2, std::min(w, h) / 14);
  c.FillEllipse(w * 2 / 3 - eye, h / 3 - eye, w * 2 / 3 + eye, h / 3 + eye, {20, 20, 30});
  c.DrawLabel(mx + w / 10, h / 2 - h / 8, w - mx - w / 10, h - my - h / 10, label, InkOn(body));
}

// A framed box; its frame thickness.
int FramedBox(Canvas& c, Rgb fill) {
  int w = c.width, h = c.height;
  Rgb body{static_cast<uint8_t>(fill.r / 3 + 30), static_cast<uint8_t>(fill.g / 3 + 20), static_cast<uint8_t>(fill.b / 3 + 40)};
  c.FillRect(0, 0, w, h, body);
  int t = std::max(1, std::min(w, h) / 20);
  c.FrameRect(0, 0, w, h, fill, t);
  return t;
}

// A banner or a card: the picture is its own text.
void Panel(Canvas& c, Rgb fill, const std::string& label) {
  int t = FramedBox(c, fill);
  c.DrawLabel(2 * t, 2 * t, c.width - 2 * t, c.height - 2 * t, label, {255, 255, 255});
}

void Block(Canvas& c, Rgb fill, const std::string& label) {
  int w = c.width, h = c.height;
  c.FillRect(0, 0, w, h, fill);
  c.FrameRect(0, 0, w, h, Darker(fill), std::max(1, std::min(w, h) / 16));
  c.DrawLabel(w / 10, h / 10, w - w / 10, h - h / 10, label, InkOn(fill));
}

void Icon(Canvas& c, Rgb fill, const std::string& label) {
  int w = c.width, h = c.height;
  c.FillEllipse(0, 0, w, h, Darker(fill));
  int t = std::max(1, std::min(w, h) / 12);
  c.FillEllipse(t, t, w - t, h - t, fill);
  c.DrawLabel(w / 8, h / 8, w - w / 8, h - h / 8, label, InkOn(fill));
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
  static const Rgb kTiles[7] = {{200, 60, 60}, {60, 200, 60}, {60, 60, 220}, {230, 230, 60},
                                {200, 60, 200}, {120, 120, 120}, {240, 240, 240}};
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

Canvas PaintPicture(const ContentFile& f) {
  std::string label = f.label.empty() ? PictureLabel(f.path) : f.label;
  Rgb colour = ShapeColour(ColourName(f, label));
  Canvas c(f.width, f.height, f.key);
  switch (f.look) {
    case Look::Figure: Figure(c, colour, label); break;
    case Look::Panel: Panel(c, colour, label); break;
    case Look::Window: FramedBox(c, colour); break;
    case Look::Scene: Scene(c, colour, f.label); break;
    case Look::Black: c.FillRect(0, 0, f.width, f.height, {0, 0, 0}); break;
    case Look::Sky: c.FillGradient(0, 0, f.width, f.height, kSkyTop, kSkyBottom); break;
    case Look::Block: Block(c, colour, label); break;
    case Look::Icon: Icon(c, colour, label); break;
    case Look::Door: Door(c, label); break;
    case Look::Peephole: Peephole(c, f.key); break;
    case Look::Spotlight: Spotlight(c, f.key); break;
    case Look::Cloud: Clouds(c); break;
    case Look::FarHills: FarHills(c, colour); break;
    case Look::Strip: c.FillRect(0, 0, f.width, f.height, colour); c.DrawLabel(0, 0, f.width, f.height, label, InkOn(colour)); break;
    case Look::PuzzleFrame: PuzzleFrame(c, f.key); break;
    case Look::Explosion: ExplosionSheet(c); break;
    default: break;
  }
  return c;
}
