// Flat shapes with a short label. Every shape colour is kept well away from the key colours,
// so nothing inside a shape turns transparent or counts as key when silhouettes are made.
#include "pictures.h"

#include "palette.h"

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
    case Look::Figure:
    case Look::Portrait: return CharacterOf(label);
    case Look::Block: return SeriesStem(label);
    default: return label;
  }
}

Rgb Darker(Rgb c) { return {static_cast<uint8_t>(c.r / 2 + 20), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)}; }

// The name a figure shows: its character's or its thing's, without the pose
// ("Mirte-Walk3" and "Stand-Mirte" show "Mirte", "Effect-Fire2" "Fire").
std::string FigureName(const std::string& label) {
  std::string name = label;
  for (const std::string prefix : {"Stand-", "Spell-", "Effect-"}) {
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  }
  return SeriesStem(name.substr(0, name.find('-')));
}

// The heroine's hammer swings: the wind-up holds the hammer up behind her, the blow
// brings it down in front (the super hammer's head is larger).
enum class Swing { kNone, kWindUp, kBlow };

Swing SwingOf(const std::string& label) {
  for (const char* windUp : {"Mirte-NAttack1", "Mirte-NAttack1S", "Mirte-SHammer1"})
    if (label == windUp) return Swing::kWindUp;
  for (const char* blow : {"Mirte-NAttack2", "Mirte-NAttack2S", "Mirte-SHammer2"})
    if (label == blow) return Swing::kBlow;
  return Swing::kNone;
}

bool SuperHammer(const std::string& label) { return label.back() == 'S' || label.rfind("Mirte-SHammer", 0) == 0; }

constexpr Rgb kHandle{110, 62, 24};
constexpr Rgb kHammerHead{176, 176, 192};
constexpr Rgb kHammerBand{232, 196, 60};

// A hammer: its handle from (hx, hy) along the unit direction (dx, dy) for `length`,
// the head across the handle's end.
void Hammer(Canvas& c, double hx, double hy, double dx, double dy, double length, double headLength, double headWidth) {
  const double grip = std::max(3.0, length / 14);
  for (double t = 0; t <= length; t += 0.5) {
    const int x = static_cast<int>(hx + dx * t), y = static_cast<int>(hy + dy * t);
    c.FillRect(x - static_cast<int>(grip), y - static_cast<int>(grip), x + static_cast<int>(grip), y + static_cast<int>(grip), kHandle);
  }
  // The head: a block across the handle's end, its long side at right angles to it.
  const double ex = hx + dx * length, ey = hy + dy * length;
  const double px = -dy, py = dx;
  for (double u = -headLength / 2; u <= headLength / 2; u += 0.5)
    for (double v = -headWidth / 2; v <= headWidth / 2; v += 0.5) {
      const bool band = std::fabs(u) < headLength / 10;
      c.Put(static_cast<int>(ex + px * u + dx * v), static_cast<int>(ey + py * u + dy * v), band ? kHammerBand : kHammerHead);
    }
}

void SwingHammer(Canvas& c, Swing swing, bool big) {
  const int w = c.width, h = c.height;
  const double scale = std::min(w, h) / 224.0;
  const double length = 80 * scale, headLength = (big ? 100 : 76) * scale, headWidth = (big ? 56 : 42) * scale;
  // Held at her shoulder, above her name: raised up and behind her, or struck out in front.
  const double angle = swing == Swing::kWindUp ? -2.0 : -0.15;
  Hammer(c, w * 0.45, h * 0.28, std::cos(angle), std::sin(angle), length, headLength, headWidth);
}

// Darker than the dark ink of the labels, so the name tells apart from the eye.
constexpr Rgb kEye{6, 6, 10};

// A character or creature: a rounded body, an eye toward +x (the pictures face right),
// and its name twice, once as a mirror shows it: the game flips the picture for the
// other facing, and one of the two then reads left to right whichever way it faces.
// The menu's stand pictures are never flipped and carry it once.
void Figure(Canvas& c, Rgb body, const std::string& label) {
  int w = c.width, h = c.height;
  int mx = std::max(1, w / 16), my = std::max(1, h / 16);
  c.FillEllipse(mx, my, w - mx, h - my, Darker(body));
  int t = std::max(2, std::min(w, h) / 40);
  c.FillEllipse(mx + t, my + t, w - mx - t, h - my - t, body);
  int eye = std::max(2, std::min(w, h) / 14);
  c.FillEllipse(w * 2 / 3 - eye, h / 3 - eye, w * 2 / 3 + eye, h / 3 + eye, kEye);
  const std::string name = FigureName(label);
  const int left = mx + w / 10, right = w - mx - w / 10;
  if (label.rfind("Stand-", 0) == 0) {
    c.DrawLabel(left, h / 2 - h / 8, right, h - my - h / 10, name, InkFor(body));
  } else {
    c.DrawLabel(left, h * 2 / 5, right, h * 3 / 5, name, InkFor(body));
    c.DrawLabel(left, h * 3 / 5, right, h * 4 / 5, name, InkFor(body), true);
  }
  const Swing swing = SwingOf(label);
  if (swing != Swing::kNone) SwingHammer(c, swing, SuperHammer(label));
}

// The thrown hammer, turning as it flies: the hammer alone on the key colour.
void ThrownHammer(Canvas& c) {
  const double s = std::min(c.width, c.height) / 160.0;
  Hammer(c, c.width * 0.2, c.height * 0.8, 0.7071, -0.7071, 90 * s, 90 * s, 52 * s);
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

// The damage sign: a dark rounded badge with a rim in the heroine's colour and "HP" over
// the middle, where the damage number is written in red: it reads as the HP she lost. The
// heal mark is this sign turned over and tinted red under a white number: dark keeps
// both readable.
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
  c.DrawText(w / 2 - 5, 2, "HP", 1, {255, 255, 255});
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
// its letter in the middle, then this, centred on it, at full size. The circle goes dark
// with a red cross's arms in its corners: the letter, which fills the box from (4, 3)
// to (20, 21) of this picture, stays clear.
void Cross(Canvas& c) {
  const double centre = c.width / 2.0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre, r = std::sqrt(dx * dx + dy * dy);
      const bool underLetter = x >= 4 && x < 20 && y >= 3 && y < 21;
      if (r > 11.5 || underLetter) continue;
      const bool onDiagonal = std::fabs(std::fabs(dx) - std::fabs(dy)) < 2.0;
      c.Put(x, y, onDiagonal ? Rgb{235, 30, 30} : Rgb{40, 36, 44});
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

Canvas PaintPicture(const ContentFile& f) {
  std::string label = f.label.empty() ? PictureLabel(f.path) : f.label;
  // The frames of an animated block or icon share one label.
  if (f.label.empty() && f.frames > 1 && (f.look == Look::Block || f.look == Look::Icon)) label = SeriesStem(label);
  const Rgb colour = f.fill.value_or(ShapeColour(ColourName(f, label)));
  Canvas c(f.width, f.height, f.key);
  switch (f.look) {
    case Look::Figure:
      if (label == "Mirte-SHammer")
        ThrownHammer(c);
      else
        Figure(c, colour, label);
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
    case Look::Cross: Cross(c); break;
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
