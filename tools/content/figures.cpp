// A character's figure in each pose. One rule for every character: the pose in the
// picture's name places the body (upright, tilted back, leaning forward, raised, lying)
// and adds the pose's mark (the flash of a hit, the guard's bar, the attack's swoosh,
// the shot's ball, the victory's star...), and the name stays on it where it reads.
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "character_colours.h"
#include "figure_marks.h"
#include "palette.h"
#include "shapes.h"

namespace {

// The name a figure shows: its character's or its thing's, without the pose
// ("Mirte-Walk3" and "Stand-Mirte" show "Mirte", "Effect-Fire2" "Fire").
std::string FigureName(const std::string& label) {
  std::string name = label;
  for (const std::string prefix : {"Stand-", "Spell-", "Effect-"}) {
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  }
  return SeriesStem(name.substr(0, name.find('-')));
}

// ---- the heroine's hammer ------------------------------------------------------------------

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

// ---- where the body stands -------------------------------------------------------------------

// The upright body, as the standing picture has it: an ellipse inset from the picture's
// edges by a sixteenth, its rim `rim` pixels of the darker shade, the eye up and forward.
Body UprightBody(int w, int h) {
  const int mx = std::max(1, w / 16), my = std::max(1, h / 16);
  Body b;
  b.rx = w / 2.0 - mx;
  b.ry = h / 2.0 - my;
  b.rim = std::max(2, std::min(w, h) / 40);
  b.eye = std::max(2, std::min(w, h) / 14);
  b.eyeX = w * 2 / 3 - w / 2.0;
  b.eyeY = h / 3 - h / 2.0;
  return b;
}

// The half-extents of the placed body.
std::pair<double, double> Extents(const Body& b, const Placement& p) {
  const double ry = b.ry * p.along, rx = b.rx * p.across;
  const double s = std::sin(p.angle), co = std::cos(p.angle);
  return {std::sqrt(rx * rx * co * co + ry * ry * s * s), std::sqrt(rx * rx * s * s + ry * ry * co * co)};
}

// The body at `scale`, turned by `angle`, its feet on the bottom margin, moved forward by
// `forward` (a fraction of the width); shrunk further where it would leave the picture.
Placement Standing(const Body& b, int w, int h, double scale, double angle, double forward) {
  Placement p{w / 2.0 + forward * w, 0, angle, scale, scale};
  for (int tries = 0; tries < 8; ++tries) {
    const auto [hx, hy] = Extents(b, p);
    const double room = std::min(p.cx, w - p.cx) - 1;
    if (hx <= room) break;
    p.along *= room / hx;
    p.across *= room / hx;
  }
  const double bottom = h / 2.0 + b.ry;
  p.cy = bottom - Extents(b, p).second;
  return p;
}

Placement PlaceBody(Pose pose, const Body& b, int w, int h) {
  switch (pose) {
    case Pose::kStand: return {w / 2.0, h / 2.0, 0, 1, 1};
    case Pose::kDamage: {
      // Knocked back: tilted, inside the flash.
      Placement p = Standing(b, w, h, 0.8, -0.32, -0.04);
      p.cy = h / 2.0;
      return p;
    }
    case Pose::kDown: {
      // Lying on the bottom margin, head forward: as long as the picture is wide, and
      // flattened when the body is round.
      const double along = std::min(1.0, (w / 2.0 - 2) / b.ry);
      const double across = std::min(along, 0.75 * b.ry / b.rx * along);
      return {w / 2.0, h / 2.0 + b.ry - b.rx * across, M_PI / 2, along, across};
    }
    case Pose::kJump:
    case Pose::kFly:
    case Pose::kSurprise: {
      // Raised off the ground: smaller, its top at the top margin (a start of surprise
      // lifts her less).
      const double s = pose == Pose::kJump ? 0.76 : pose == Pose::kFly ? 0.8 : 0.86;
      return {w / 2.0, h / 2.0 - b.ry + b.ry * s, 0, s, s};
    }
    case Pose::kGuard: return Standing(b, w, h, 0.8, 0, -0.1);
    case Pose::kGraze: return Standing(b, w, h, 0.84, -0.22, -0.08);
    case Pose::kCard: return Standing(b, w, h, 0.78, 0, -0.06);
    case Pose::kAttack: return Standing(b, w, h, 0.9, 0.32, -0.02);
    case Pose::kShot: return Standing(b, w, h, 0.88, 0.18, -0.06);
    case Pose::kVolley: return Standing(b, w, h, 0.86, 0.34, -0.1);
    case Pose::kVictory: return Standing(b, w, h, 0.68, 0, 0);
    case Pose::kWalk: return Standing(b, w, h, 0.86, 0.1, 0);
    case Pose::kDash: return Standing(b, w, h, 0.8, 0.34, 0.02);
    case Pose::kRide: {
      // Sitting on the partner she rides, raised by it.
      Placement p = Standing(b, w, h, 0.66, 0.06, -0.02);
      p.cy -= h * 0.2;
      return p;
    }
    case Pose::kPinch: return Standing(b, w, h, 0.84, 0.24, -0.06);
    case Pose::kPillar: return Standing(b, w, h, 0.72, -0.06, -0.16);
    case Pose::kAngry: return Standing(b, w, h, 0.88, 0.12, -0.02);
    case Pose::kClosedEyes: return Standing(b, w, h, 0.88, 0.16, -0.02);
    case Pose::kHate: return Standing(b, w, h, 0.86, -0.2, -0.04);
    case Pose::kLaugh: return Standing(b, w, h, 0.86, -0.24, -0.02);
    case Pose::kSleeve: return Standing(b, w, h, 0.82, 0.12, -0.14);
    case Pose::kEyeRings: return Standing(b, w, h, 0.9, 0.1, -0.04);
    case Pose::kLift:
    case Pose::kLiftDoll: return Standing(b, w, h, 0.7, 0, 0);
    case Pose::kGlint: return Standing(b, w, h, 0.9, 0.1, -0.04);
    case Pose::kOpen: return Standing(b, w, h, 0.8, 0, 0);
    case Pose::kHeal: return Standing(b, w, h, 0.82, -0.08, -0.02);
    case Pose::kSummon: return Standing(b, w, h, 0.8, -0.1, -0.06);
    case Pose::kFlail: return Standing(b, w, h, 0.82, 0.3, 0);
  }
  return {w / 2.0, h / 2.0, 0, 1, 1};
}


// The body drawn where the placement puts it: every pixel looked up in the upright body.
// A knocked-out body (hit or down) has a cross for an eye.
void DrawBody(Canvas& c, const Body& b, const Placement& p, Rgb body, bool crossedEye) {
  const double s = std::sin(p.angle), co = std::cos(p.angle);
  const Rgb rim = Darker(body);
  const double cross = std::max(1.5, b.eye / 3);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - p.cx, dy = y + 0.5 - p.cy;
      // Turned back by the angle, then unscaled: the point in the upright body.
      const double u = (dx * co + dy * s) / p.across, v = (-dx * s + dy * co) / p.along;
      const double outer = (u / b.rx) * (u / b.rx) + (v / b.ry) * (v / b.ry);
      if (outer > 1.0) continue;
      const double ix = u / (b.rx - b.rim), iy = v / (b.ry - b.rim);
      Rgb colour = ix * ix + iy * iy <= 1.0 ? body : rim;
      const double ex = u - b.eyeX, ey = v - b.eyeY;
      if (crossedEye) {
        if (std::fabs(ex) <= b.eye && std::fabs(ey) <= b.eye && std::fabs(std::fabs(ex) - std::fabs(ey)) <= cross)
          colour = kEye;
      } else if (ex * ex + ey * ey <= b.eye * b.eye) {
        colour = kEye;
      }
      c.Put(x, y, colour);
    }
}

// The figure drawn again `dx`, `dy` pixels along: a frame of an animation bobs.
void Shift(Canvas& c, int dx, int dy, Rgb key) {
  if (dx == 0 && dy == 0) return;
  Canvas moved(c.width, c.height, key);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx < 0 || sy < 0 || sx >= c.width || sy >= c.height) continue;
      for (int k = 0; k < 4; ++k)
        moved.pixels[(static_cast<size_t>(y) * c.width + x) * 4 + k] = c.pixels[(static_cast<size_t>(sy) * c.width + sx) * 4 + k];
    }
  c.pixels.swap(moved.pixels);
}

// A label laid out on a see-through sheet the size of its box, and where its letters
// came to lie on it (nothing drawn: the name cannot be that tall there).
struct LaidLabel {
  Canvas sheet;
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Drawn() const { return right >= 0; }
};

LaidLabel LayLabel(int width, int height, int leastDot, const std::string& text, Rgb ink, bool mirrored) {
  LaidLabel laid{Canvas(std::max(1, width), std::max(1, height), {0, 0, 0}, 0)};
  if (width < 5 || height < 7) return laid;
  Canvas& sheet = laid.sheet;
  sheet.leastLabelDot = leastDot;
  sheet.DrawLabel(0, 0, sheet.width, sheet.height, text, ink, mirrored);
  laid.left = sheet.width;
  laid.top = sheet.height;
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x)
      if (sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3] != 0) {
        laid.left = std::min(laid.left, x);
        laid.right = std::max(laid.right, x);
        laid.top = std::min(laid.top, y);
        laid.bottom = std::max(laid.bottom, y);
      }
  return laid;
}

// A laid label put on the picture with its sheet's corner at (x0, y0), on a plate of
// `plate` round its letters.
void PutOnPlate(Canvas& c, const LaidLabel& laid, int x0, int y0, Rgb ink, Rgb plate) {
  const int pad = std::max(2, c.leastLabelDot);
  c.FillRect(x0 + laid.left - pad, y0 + laid.top - pad, x0 + laid.right + 1 + pad, y0 + laid.bottom + 1 + pad, plate);
  for (int y = laid.top; y <= laid.bottom; ++y)
    for (int x = laid.left; x <= laid.right; ++x)
      if (laid.sheet.pixels[(static_cast<size_t>(y) * laid.sheet.width + x) * 4 + 3] != 0) c.Put(x0 + x, y0 + y, ink);
}

// A label on a plate of `plate`: the name reads where the pose has moved the body from
// under it, or a mark runs behind it. False when it cannot be drawn in the box.
bool PlatedLabel(Canvas& c, int x0, int y0, int x1, int y1, const std::string& text, Rgb ink, Rgb plate, bool mirrored) {
  x0 = std::max(0, x0);
  x1 = std::min(c.width, x1);
  const LaidLabel laid = LayLabel(x1 - x0, y1 - y0, c.leastLabelDot, text, ink, mirrored);
  if (!laid.Drawn()) return false;
  PutOnPlate(c, laid, x0, y0, ink, plate);
  return true;
}

// The height of a box that holds one line of the name at the least readable size.
int OneLine(const Canvas& c) { return 9 * std::max(1, c.leastLabelDot) + 2; }

// Where the eye lies up and down on the placed body, the frame's bob included, with a
// letter dot's room round it.
std::pair<int, int> EyeSpan(const Canvas& c, const Body& b, const Placement& p, int bobY) {
  const double y = p.cy + b.eyeX * p.across * std::sin(p.angle) + b.eyeY * p.along * std::cos(p.angle) + bobY;
  const double r = b.eye * std::max(p.across, p.along) + std::max(2, c.leastLabelDot);
  return {static_cast<int>(y - r), static_cast<int>(std::ceil(y + r))};
}

// The name and its mirror image one under the other on plates, for a name wider than
// the body: as wide as the picture allows, centred on the body's middle `centreX` as far
// as the picture's edges let them; from `top`, or else just below the eye, or else just
// above it; nowhere over the eye, and none where there is no room clear of it. A name too
// wide for one line across the picture takes a band of as many lines as its words need
// (up to four). Where there is no room for both the name stands alone, as it reads once
// the picture is `turned` round for a character that faces left.
void NamesAcross(Canvas& c, double centreX, int top, int band, std::pair<int, int> eye, const std::string& name,
                 Rgb ink, Rgb plate, bool turned) {
  const auto [eyeTop, eyeBottom] = eye;
  const int pad = std::max(2, c.leastLabelDot);
  auto clear = [&](int t, int tall) { return t >= 0 && t + tall <= c.height && (t >= eyeBottom || t + tall <= eyeTop); };
  // Where a band `tall` high starts: from `top`, or just below the eye, or just above it.
  auto place = [&](int tall) {
    for (int t : {top, eyeBottom, eyeTop - tall})
      if (clear(t, tall)) return t;
    return -1;
  };
  auto put = [&](const LaidLabel& laid, int y0) {
    int x0 = static_cast<int>(std::lround(centreX - (laid.left + laid.right + 1) / 2.0));
    x0 = std::min(x0, c.width - 1 - pad - laid.right);
    x0 = std::max(x0, pad - laid.left);
    PutOnPlate(c, laid, x0, y0, ink, plate);
  };
  for (int lines = 1; lines <= 4; ++lines) {
    // One line keeps its old band across the whole picture; more lines keep clear of its edges.
    const int tall = lines == 1 ? band : lines * 9 * std::max(1, c.leastLabelDot) + 2;
    const int across = lines == 1 ? c.width : c.width - 2 * pad;
    if (!LayLabel(across, tall, c.leastLabelDot, name, ink, false).Drawn()) continue;
    if (const int at = place(2 * tall); at >= 0) {
      for (bool mirrored : {false, true})
        put(LayLabel(across, tall, c.leastLabelDot, name, ink, mirrored), mirrored ? at + tall : at);
    } else if (const int at = place(tall); at >= 0) {
      put(LayLabel(across, tall, c.leastLabelDot, name, ink, turned), at);
    }
    return;
  }
}

}  // namespace

Pose PoseOf(const std::string& label) {
  if (label.rfind("Stand-", 0) == 0 || label.find('-') == std::string::npos) return Pose::kStand;
  // The pose without its numbers and hyphens: "BShot-1" is "BShot", "J2A3" "JA".
  const std::string who = label.substr(0, label.find('-'));
  std::string pose;
  for (char ch : label.substr(label.find('-') + 1))
    if (ch != '-' && (ch < '0' || ch > '9')) pose += ch;
  // A pose of one character only names it.
  static const struct {
    const char* name;
    Pose pose;
    const char* who = nullptr;
  } kPoses[] = {
      {"Damage", Pose::kDamage},      {"Down", Pose::kDown},           {"Jump", Pose::kJump},
      {"Guard", Pose::kGuard},        {"Graze", Pose::kGraze},         {"Card", Pose::kCard},
      {"Victory", Pose::kVictory},    {"BShot", Pose::kShot},          {"CShot", Pose::kVolley},
      {"Throw", Pose::kShot},         {"A", Pose::kAttack},            {"Attack", Pose::kAttack},
      {"NAttack", Pose::kAttack},     {"NAttackS", Pose::kAttack},     {"SHammer", Pose::kAttack},
      {"JA", Pose::kAttack},          {"Hiken", Pose::kAttack},        {"Tendo", Pose::kAttack},
      {"Totsu", Pose::kAttack},       {"Rokushin", Pose::kAttack},     {"Kien", Pose::kAttack},
      {"Tsuranuki", Pose::kAttack},   {"Fire", Pose::kAttack},         {"Walk", Pose::kFly, "Shanhai"}, {"Walk", Pose::kWalk},
      {"Dash", Pose::kDash},          {"Moko", Pose::kRide},           {"Pinch", Pose::kPinch},
      {"Sekichu", Pose::kPillar},     {"Angry", Pose::kAngry},         {"AngryS", Pose::kAngry},
      {"AngryU", Pose::kAngry},       {"CloseEye", Pose::kClosedEyes}, {"Surprise", Pose::kSurprise},
      {"Awake", Pose::kSurprise},     {"Hate", Pose::kHate},           {"laugh", Pose::kLaugh},
      {"Sode", Pose::kSleeve},        {"SodeArm", Pose::kSleeve},      {"Ability", Pose::kEyeRings, "Udon"},
      {"Ability", Pose::kLift, "Yugi"}, {"LiftAlice", Pose::kLiftDoll},    {"Pira", Pose::kGlint},
      {"Open", Pose::kOpen},          {"Heal", Pose::kHeal},           {"Summon", Pose::kSummon},
      {"B", Pose::kSummon},           {"C", Pose::kCard},              {"bata", Pose::kFlail},
  };
  for (const auto& p : kPoses)
    if (pose == p.name && (p.who == nullptr || who == p.who)) return p.pose;
  return Pose::kStand;
}

int FrameOf(const std::string& label) {
  size_t end = label.size();
  while (end > 0 && label[end - 1] >= '0' && label[end - 1] <= '9') --end;
  if (end == label.size() || label.size() - end > 3) return 1;
  return std::stoi(label.substr(end));
}

namespace {

// The hammer she holds up by its grade, in the menu's stand pictures and when angry:
// "S" the first grade, "U" the second (larger).
int HammerGrade(const std::string& label) {
  std::string pose = label;
  while (!pose.empty() && pose.back() >= '0' && pose.back() <= '9') pose.pop_back();
  if (pose == "Stand-MirteS" || pose == "Mirte-AngryS") return 1;
  if (pose == "Stand-MirteU" || pose == "Mirte-AngryU") return 2;
  return 0;
}

void HeldHammer(Canvas& c, int grade) {
  const double s = std::min(c.width, c.height) / 224.0, big = grade == 2 ? 1.3 : 1.0;
  Hammer(c, c.width * 0.7, c.height * 0.92, 0.26, -0.97, 150 * s, 120 * s * big, 70 * s * big);
}


// How far a frame of an animation bobs: the frames go round a small circle from the
// first, each lifted and swayed from the others.
std::pair<int, int> Bob(int frame, int w, int h) {
  const double turn = ((frame - 1) % 6 + 6) % 6 * M_PI / 3;
  return {static_cast<int>(std::lround(w / 40.0 * std::sin(turn))),
          static_cast<int>(std::lround(-h / 40.0 * (1 - std::cos(turn))))};
}

// Which way a character's picture looks as the game draws it unflipped.
enum class Facing { kRight, kLeft };

// The figure facing right, then turned round for the characters that face left.
void PaintCharacter(Canvas& c, Rgb body, const std::string& label, Facing facing, const std::string& name) {
  PaintFigure(c, CharacterColour(CharacterOf(label), body), label, name, facing == Facing::kLeft);
  if (facing == Facing::kLeft) c.MirrorRect(0, 0, c.width, c.height);
}

}  // namespace

// The name goes across the body's full width twice, once as a mirror shows it: the game
// flips the picture for the other facing, and one of the two then reads left to right
// whichever way it faces. The menu's stand pictures are never flipped and carry it once.
void PaintFigure(Canvas& c, Rgb body, const std::string& label, const std::string& shownName, bool turned) {
  const int w = c.width, h = c.height;
  const Pose pose = PoseOf(label);
  const int frame = FrameOf(label);
  Body b = UprightBody(w, h);
  // Lying, the eye is at the head's end.
  if (pose == Pose::kDown) b.eyeX = 0, b.eyeY = -b.ry * 0.72;
  Placement p = PlaceBody(pose, b, w, h);
  // The struggle rocks back and forth.
  if (pose == Pose::kFlail && frame % 2 == 0) p.angle = -p.angle;
  const Rgb key = c.At(0, 0);
  if (pose == Pose::kDamage) Flash(c);
  // Riding, the pose names the partner she rides ("Mirte-Moko3" rides Mokou).
  if (pose == Pose::kRide) {
    const std::string partner = CharacterOf(label.substr(label.find('-') + 1));
    RiddenPartner(c, frame, CharacterColour(partner, ShapeColour(partner)));
  }
  DrawBody(c, b, p, body, pose == Pose::kDamage || pose == Pose::kDown);
  if (pose != Pose::kRide) PoseMarks(c, pose, b, p, body, frame);
  // The hammer of her grade, held up behind the name.
  if (HammerGrade(label) > 0) HeldHammer(c, HammerGrade(label));
  const auto [bobX, bobY] = Bob(frame, w, h);
  Shift(c, bobX, bobY, key);

  const std::string name = shownName.empty() ? FigureName(label) : shownName;
  const Rgb ink = InkFor(body);
  // Drawn at a quarter, the name needs large letters: the box is the body's full width.
  const int margin = std::max(1, w / 16) + std::max(2, w / 40);
  // A name too wide for the body goes across the whole picture on plates of the body's
  // colour, each line as tall as the least readable letters need, below the eye.
  const int wideBand = std::max(h / 5, OneLine(c));
  const std::pair<int, int> eye = EyeSpan(c, b, p, bobY);
  if (label.rfind("Stand-", 0) == 0) {
    c.DrawLabel(margin, h / 2 - h / 8, w - margin, h - std::max(1, h / 16) - h / 10, name, ink);
  } else if (pose == Pose::kStand) {
    if (LayLabel(w - 2 * margin, h * 3 / 5 - h * 2 / 5, c.leastLabelDot, name, ink, false).Drawn()) {
      c.DrawLabel(margin, h * 2 / 5 + bobY, w - margin, h * 3 / 5 + bobY, name, ink);
      c.DrawLabel(margin, h * 3 / 5 + bobY, w - margin, h * 4 / 5 + bobY, name, ink, true);
    } else {
      NamesAcross(c, w / 2.0, h * 3 / 5 - wideBand + bobY, wideBand, eye, name, ink, body, turned);
    }
  } else {
    // Where the standing name would be on the placed body; a lying body holds both
    // names about its middle.
    const int band = h / 5;
    double centreX = p.cx, top = p.cy - band / 2.0 * p.along + bobY;
    if (pose == Pose::kDown) centreX -= 1.5 * b.eye, top = p.cy - band + bobY;
    const int half = w / 2 - margin;
    const int x0 = static_cast<int>(centreX) - half, x1 = static_cast<int>(centreX) + half;
    if (PlatedLabel(c, x0, static_cast<int>(top), x1, static_cast<int>(top) + band, name, ink, body, false)) {
      PlatedLabel(c, x0, static_cast<int>(top) + band, x1, static_cast<int>(top) + 2 * band, name, ink, body, true);
    } else {
      NamesAcross(c, p.cx + bobX, static_cast<int>(top), wideBand, eye, name, ink, body, turned);
    }
  }
  if (pose == Pose::kGuard) GuardBar(c);
  const Swing swing = SwingOf(label);
  if (swing != Swing::kNone) SwingHammer(c, swing, SuperHammer(label));
}

void PaintThrownHammer(Canvas& c) {
  const double s = std::min(c.width, c.height) / 160.0;
  Hammer(c, c.width * 0.2, c.height * 0.8, 0.7071, -0.7071, 90 * s, 90 * s, 52 * s);
}

const std::vector<KindPainter>& CharacterPainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      // The game draws the party unflipped when they face right, the enemies (in the
      // field, in battle and in the scenes) unflipped facing left, and the town's people
      // unflipped facing right (flipped when the heroine stands to their left).
      {Look::Party, [](Canvas& c, P p) { PaintCharacter(c, p.colour, p.label, Facing::kRight, p.file.figureName); }},
      {Look::Enemy, [](Canvas& c, P p) { PaintCharacter(c, p.colour, p.label, Facing::kLeft, p.file.figureName); }},
      {Look::TownFolk, [](Canvas& c, P p) { PaintCharacter(c, p.colour, p.label, Facing::kRight, p.file.figureName); }},
      {Look::ThrownHammer, [](Canvas& c, P) { PaintThrownHammer(c); }},
  };
  return painters;
}
