// The marks the poses add to a character's figure: the flash of a hit, the guard's bar,
// the attack's swoosh, the shots' balls, the victory's star, the faces the scenes switch
// to, and the marks of the field's moves and the scenes' poses.
#include "figure_marks.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace {

// The marks' colours, each clear of the key colours and of the labels' two inks.
constexpr Rgb kFlash{255, 244, 170};
constexpr Rgb kSteel{160, 170, 195};
constexpr Rgb kSteelEdge{60, 64, 84};
constexpr Rgb kSwoosh{255, 150, 70};
constexpr Rgb kSwooshEdge{150, 70, 20};
constexpr Rgb kBall{120, 235, 255};
constexpr Rgb kBallEdge{30, 60, 120};
constexpr Rgb kStreak{225, 232, 240};
constexpr Rgb kShadow{50, 50, 60};
constexpr Rgb kStar{255, 236, 120};
constexpr Rgb kStarEdge{200, 110, 20};
constexpr Rgb kCardFace{236, 240, 250};
constexpr Rgb kCardEdge{40, 60, 140};
// The rise lines under a jump and the trail behind a run: not marks that point forward.
constexpr Rgb kRise{214, 222, 232};
constexpr Rgb kTrail{200, 210, 225};
// The faces' colours.
constexpr Rgb kAnger{230, 30, 40};
constexpr Rgb kMouth{120, 20, 30};
constexpr Rgb kEyeWhite{245, 245, 250};
constexpr Rgb kBlush{250, 130, 150};
constexpr Rgb kSweat{110, 190, 250};
constexpr Rgb kSteam{196, 196, 206};
constexpr Rgb kGloom{70, 40, 110};
// The marks of the field's moves and the scenes.
constexpr Rgb kStone{150, 146, 140};
constexpr Rgb kStoneEdge{88, 86, 84};
constexpr Rgb kSleeve{235, 225, 255};
constexpr Rgb kSleeveEdge{120, 100, 170};
constexpr Rgb kEyeRing{235, 40, 60};
constexpr Rgb kCrate{170, 110, 50};
constexpr Rgb kCrateEdge{90, 55, 25};
constexpr Rgb kGlint{255, 250, 200};
constexpr Rgb kGlintEdge{230, 180, 60};
constexpr Rgb kInside{34, 24, 44};
constexpr Rgb kHeal{80, 220, 100};
constexpr Rgb kHealEdge{20, 110, 40};
constexpr Rgb kMagic{190, 120, 255};
constexpr Rgb kMagicEdge{90, 40, 150};
constexpr Rgb kDollHair{240, 210, 90};
constexpr Rgb kDollDress{70, 110, 200};

// ---- the pose marks ----------------------------------------------------------------------------



// The jump: the shadow left on the ground and the lines of the rise.
void JumpMarks(Canvas& c, const Placement& p, const Body& b) {
  const int w = c.width, h = c.height;
  const double ground = h / 2.0 + b.ry;
  c.FillEllipse(w / 4, static_cast<int>(ground - h * 0.06), w * 3 / 4, static_cast<int>(ground), kShadow);
  const double top = p.cy + b.ry * p.along + h * 0.03, bottom = ground - h * 0.09;
  const double thick = std::max(2, w / 32);
  for (double x : {p.cx - w * 0.2, p.cx, p.cx + w * 0.2}) Stroke(c, x, top, x, bottom, thick, kRise);
}

// Lines passing in front, as a shot grazes by.
void GrazeLines(Canvas& c) {
  const int w = c.width, h = c.height;
  const double thick = std::max(2, h / 40);
  for (double y : {0.3, 0.42, 0.54}) Stroke(c, w * 0.7, h * y, w - 2, h * y - h * 0.02, thick, kStreak);
}

// The card held up: a small card in front, above the head.
void RaisedCard(Canvas& c) {
  const int w = c.width, h = c.height;
  const int cw = std::max(6, std::min(w * 3 / 10, h / 4)), ch = cw * 11 / 8, edge = std::max(2, cw / 8);
  const int x0 = w * 94 / 100 - cw, y0 = std::max(1, h / 40);
  c.FillRect(x0, y0, x0 + cw, y0 + ch, kCardEdge);
  c.FillRect(x0 + edge, y0 + edge, x0 + cw - edge, y0 + ch - edge, kCardFace);
  c.FillRect(x0 + cw / 2 - edge, y0 + ch / 4, x0 + cw / 2 + edge, y0 + ch * 3 / 4, kCardEdge);
}

// The attack: a swoosh curving down in front of the body.
void Swoosh(Canvas& c) {
  const int w = c.width, h = c.height;
  const double cx = w * 0.4, cy = h * 0.48, ox = w * 0.58, oy = h * 0.4, ix = w * 0.44, iy = h * 0.3;
  for (int y = 0; y < h; ++y)
    for (int x = static_cast<int>(w * 0.62); x < w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double outer = (dx / ox) * (dx / ox) + (dy / oy) * (dy / oy);
      const double inner = (dx / ix) * (dx / ix) + (dy / iy) * (dy / iy);
      if (outer > 1.0 || inner < 1.0 || dy < -oy * 0.85) continue;
      const bool edge = outer > 0.9 || inner < 1.1;
      c.Put(x, y, edge ? kSwooshEdge : kSwoosh);
    }
}

// A ball in flight about (cx, cy), with the lines of its flight behind it.
void Ball(Canvas& c, double cx, double cy, double r) {
  const double thick = std::max(2, c.height / 60);
  for (double dy : {-0.5, 0.5}) Stroke(c, cx - 3 * r, cy + dy * r, cx, cy + dy * r, thick, kStreak);
  c.FillEllipse(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r), static_cast<int>(cy + r),
                kBallEdge);
  const double e = std::max(2.0, r / 5);
  c.FillEllipse(static_cast<int>(cx - r + e), static_cast<int>(cy - r + e), static_cast<int>(cx + r - e),
                static_cast<int>(cy + r - e), kBall);
}

// The shot: one ball leaving in front.
void ShotBall(Canvas& c) {
  const double r = std::min(c.width, c.height) * 0.14;
  Ball(c, c.width - r - 2, c.height * 0.32, r);
}

// The C shot: three smaller balls at once, lower and one above the other.
void Volley(Canvas& c) {
  const double r = std::min(c.width, c.height) * 0.1;
  for (double y : {0.44, 0.62, 0.8}) Ball(c, c.width - r - 2, c.height * y, r);
}

// The victory: a star raised over the head.
void VictoryStar(Canvas& c, const Placement& p, const Body& b) {
  const double top = p.cy - b.ry * p.along;
  const double r = std::min({top / 2 - 1, c.width * 0.3, c.height * 0.2});
  StarShape(c, p.cx + c.width * 0.08, top / 2 + 1, r, r, 5, 0.45, kStar, kStarEdge, std::max(1, c.width / 60));
}

// ---- the faces -------------------------------------------------------------------------------

// Where the eye is on the placed body, and its radius there.
struct Face {
  double x, y, eye;
};

Face FaceOf(const Body& b, const Placement& p) {
  const auto [x, y] = ToCanvas(p, b.eyeX, b.eyeY);
  return {x, y, b.eye * std::min(p.along, p.across)};
}

void Disc(Canvas& c, double cx, double cy, double r, Rgb colour) {
  c.FillEllipse(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r), static_cast<int>(cy + r),
                colour);
}

// A brow over the eye: down toward the front when angry, up toward the front when worried.
void Brow(Canvas& c, const Face& f, bool angry) {
  const double e = f.eye, lift = angry ? 0.9 : -0.7;
  Stroke(c, f.x - 1.5 * e, f.y - 2.2 * e - lift * e, f.x + 1.5 * e, f.y - 2.2 * e + lift * e, std::max(2.0, e * 0.7), kEye);
}

// A mouth below and in front of the eye: a bar, or open.
void Mouth(Canvas& c, const Face& f, bool open) {
  const double e = f.eye, mx = f.x + 0.4 * e, my = f.y + 3.0 * e;
  if (open) {
    c.FillEllipse(static_cast<int>(mx - 1.3 * e), static_cast<int>(my - 1.1 * e), static_cast<int>(mx + 1.3 * e),
                  static_cast<int>(my + 1.3 * e), kEye);
    c.FillEllipse(static_cast<int>(mx - 0.8 * e), static_cast<int>(my), static_cast<int>(mx + 0.8 * e),
                  static_cast<int>(my + 0.9 * e), kMouth);
  } else {
    Stroke(c, mx - 1.2 * e, my, mx + 1.2 * e, my + 0.3 * e, std::max(2.0, e * 0.5), kEye);
  }
}

// The eye shut: covered in the body's colour, a line across (curved up when laughing).
void ClosedEye(Canvas& c, const Face& f, Rgb body, bool happy) {
  const double e = f.eye;
  Disc(c, f.x, f.y, e + 1, body);
  const double bend = happy ? -0.6 * e : 0.4 * e;
  Stroke(c, f.x - 1.2 * e, f.y, f.x, f.y + bend, std::max(2.0, e * 0.5), kEye);
  Stroke(c, f.x, f.y + bend, f.x + 1.2 * e, f.y, std::max(2.0, e * 0.5), kEye);
}

// The eye wide open: its white round the dark.
void WideEye(Canvas& c, const Face& f) {
  Disc(c, f.x, f.y, f.eye * 1.8, kEyeWhite);
  Disc(c, f.x + f.eye * 0.3, f.y, f.eye, kEye);
}

// The anger mark: four red hooks round a point, over the head in front.
void AngerMark(Canvas& c, double x, double y, double r) {
  const double t = std::max(2.0, r / 3);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      Stroke(c, x + sx * r * 0.3, y + sy * r, x + sx * r * 0.3, y + sy * r * 0.3, t, kAnger);
      Stroke(c, x + sx * r * 0.3, y + sy * r * 0.3, x + sx * r, y + sy * r * 0.3, t, kAnger);
    }
}

// Drops of sweat flying off the back of the head.
void SweatDrops(Canvas& c, const Face& f, double r) {
  for (int i = 0; i < 3; ++i) {
    const double x = f.x - f.eye * (4 + 1.6 * i), y = f.y - f.eye * (2.5 - 1.5 * i);
    Disc(c, x, y, r, kSweat);
  }
}

// ---- the marks of the field's moves and the scenes ----------------------------------------------

// Two feet under the body, their stride by the frame.
void Feet(Canvas& c, const Placement& p, const Body& b, Rgb body, int frame, double stride) {
  const int w = c.width;
  const double ground = c.height / 2.0 + b.ry, fw = w * 0.14, fh = c.height * 0.045;
  const double swing = std::sin(frame * 2 * M_PI / 5) * stride * w;
  for (double x : {p.cx + swing, p.cx - swing}) {
    c.FillEllipse(static_cast<int>(x - fw), static_cast<int>(ground - 2 * fh), static_cast<int>(x + fw),
                  static_cast<int>(ground), Darker(body));
  }
}

// Lines of the run trailing behind the body.
void RunTrail(Canvas& c, const Placement& p) {
  const double thick = std::max(2, c.height / 50);
  for (double y : {0.35, 0.5, 0.65}) Stroke(c, 1, c.height * y, p.cx - c.width * 0.3, c.height * y, thick, kTrail);
}


// The stone pillar she calls up in front of her.
void StonePillar(Canvas& c) {
  const int w = c.width, h = c.height, edge = std::max(2, w / 40);
  const int x0 = w * 66 / 100, x1 = w * 94 / 100, y0 = h * 22 / 100, y1 = h * 94 / 100;
  c.FillRect(x0, y0, x1, y1, kStoneEdge);
  c.FillRect(x0 + edge, y0 + edge, x1 - edge, y1 - edge, kStone);
  for (int y = y0 + (y1 - y0) / 4; y < y1; y += (y1 - y0) / 4) c.FillRect(x0 + edge, y, x1 - edge, y + edge, kStoneEdge);
}

// The sleeve thrown out in front: a broad band waving to the picture's edge (raised for
// the arm alone).
void Sleeve(Canvas& c, bool raised) {
  const double y0 = raised ? 0.3 : 0.46, rise = raised ? -0.2 : 0.0;
  FillShape(c,
            {{0.5, y0}, {0.7, y0 - 0.04 + rise * 0.5}, {0.98, y0 + rise}, {0.98, y0 + 0.16 + rise},
             {0.72, y0 + 0.12 + rise * 0.5}, {0.5, y0 + 0.16}},
            kSleeve, kSleeveEdge, std::max(2, c.width / 50));
}

// Rings spreading from the eye.
void EyeRings(Canvas& c, const Face& f) {
  const double t = std::max(2.0, f.eye * 0.5);
  for (double r : {2.2, 3.6, 5.0}) {
    const double outer = f.eye * r, inner = outer - t;
    for (int y = static_cast<int>(f.y - outer); y <= static_cast<int>(f.y + outer); ++y)
      for (int x = static_cast<int>(f.x - outer); x <= static_cast<int>(f.x + outer); ++x) {
        const double d = std::hypot(x + 0.5 - f.x, y + 0.5 - f.y);
        if (d <= outer && d >= inner) c.Put(x, y, kEyeRing);
      }
  }
}

// A load held up over the head, higher frame by frame: a crate, or the doll.
void LiftedLoad(Canvas& c, const Placement& p, const Body& b, bool doll, int frame) {
  const int w = c.width, h = c.height;
  const double top = p.cy - b.ry * p.along;
  const double size = std::min(top - 2, w * 0.34), y1 = top - (frame - 1) * size * 0.12;
  const double x0 = p.cx - size * 0.7, x1 = p.cx + size * 0.7, y0 = std::max(1.0, y1 - size);
  const double arm = std::max(2, w / 30);
  Stroke(c, p.cx - w * 0.18, top + h * 0.08, x0 + size * 0.2, y1, arm, Darker(kCrate));
  Stroke(c, p.cx + w * 0.18, top + h * 0.08, x1 - size * 0.2, y1, arm, Darker(kCrate));
  if (doll) {
    c.FillEllipse(static_cast<int>(x0 + size * 0.25), static_cast<int>(y0 + size * 0.35), static_cast<int>(x1 - size * 0.25),
                  static_cast<int>(y1), kDollDress);
    Disc(c, (x0 + x1) / 2, y0 + size * 0.3, size * 0.3, kDollHair);
  } else {
    c.FillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), kCrateEdge);
    const int e = std::max(2, w / 40);
    c.FillRect(static_cast<int>(x0) + e, static_cast<int>(y0) + e, static_cast<int>(x1) - e, static_cast<int>(y1) - e, kCrate);
  }
}

// A glint in front of the eye.
void Glint(Canvas& c, const Face& f) {
  const double r = c.width * 0.3;
  StarShape(c, f.x + f.eye * 2.5, f.y - f.eye * 0.5, r, r, 4, 0.22, kGlint, kGlintEdge, std::max(1, c.width / 80));
}

// The box opened: its lid raised and tilted over it, the dark inside showing at the top.
void OpenLid(Canvas& c, const Placement& p, const Body& b) {
  const int w = c.width;
  const double top = p.cy - b.ry * p.along;
  c.FillEllipse(static_cast<int>(p.cx - b.rx * 0.7), static_cast<int>(top + 2), static_cast<int>(p.cx + b.rx * 0.7),
                static_cast<int>(top + b.ry * p.along * 0.7), kInside);
  FillShape(c, {{0.08, 0.12}, {0.86, 0.0}, {0.9, 0.1}, {0.12, 0.22}}, Darker(kInside), kEye, std::max(1, w / 60));
}

// Crosses of healing round the body, placed by the frame.
void HealCrosses(Canvas& c, int frame) {
  const int w = c.width, h = c.height;
  const double r = w * 0.1, t = r * 0.4;
  for (int i = 0; i < 3; ++i) {
    const double x = w * (0.18 + 0.32 * i), y = h * (0.2 + 0.12 * ((i + frame) % 3));
    c.FillRect(static_cast<int>(x - r), static_cast<int>(y - t), static_cast<int>(x + r), static_cast<int>(y + t), kHealEdge);
    c.FillRect(static_cast<int>(x - t), static_cast<int>(y - r), static_cast<int>(x + t), static_cast<int>(y + r), kHealEdge);
    c.FillRect(static_cast<int>(x - r + 2), static_cast<int>(y - t + 2), static_cast<int>(x + r - 2), static_cast<int>(y + t - 2), kHeal);
    c.FillRect(static_cast<int>(x - t + 2), static_cast<int>(y - r + 2), static_cast<int>(x + t - 2), static_cast<int>(y + r - 2), kHeal);
  }
}

// A summoning circle held up in front, above the eye: a ring round a star.
void SummoningCircle(Canvas& c) {
  const int w = c.width, h = c.height;
  const double cx = w * 0.76, cy = h * 0.2, r = w * 0.22;
  Disc(c, cx, cy, r, kMagicEdge);
  Disc(c, cx, cy, r * 0.86, kMagic);
  StarShape(c, cx, cy, r * 0.7, r * 0.7, 5, 0.4, kMagicEdge, kMagicEdge, 0);
}

}  // namespace

// The partner she rides, carrying her: the partner's body lying along the picture's foot
// in `partner`'s colour, its eye at the front end; its hair streams out behind and sways
// from frame to frame.
void RiddenPartner(Canvas& c, int frame, Rgb partner) {
  const int w = c.width, h = c.height;
  const double sway = 0.03 * std::sin(frame * 2.1);
  FillShape(c, {{0.02, 0.7 + sway}, {0.16, 0.74}, {0.16, 0.9}, {0.02, 0.86 - sway}}, Lighter(partner), Darker(partner),
            std::max(1, w / 60));
  const int x0 = w * 6 / 100, x1 = w * 96 / 100, y0 = h * 64 / 100, y1 = h * 99 / 100, rim = std::max(2, w / 40);
  c.FillEllipse(x0, y0, x1, y1, Darker(partner));
  c.FillEllipse(x0 + rim, y0 + rim, x1 - rim, y1 - rim, partner);
  const int e = std::max(2, w / 22), ex = w * 84 / 100, ey = h * 82 / 100;
  c.FillEllipse(ex - e, ey - e, ex + e, ey + e, {6, 6, 10});
}

// The guard: a steel bar held upright in front of the body.
void GuardBar(Canvas& c) {
  const int w = c.width, h = c.height, edge = std::max(2, w / 40);
  const int x0 = w * 80 / 100, x1 = w * 95 / 100, y0 = h * 14 / 100, y1 = h * 90 / 100;
  c.FillRect(x0, y0, x1, y1, kSteelEdge);
  c.FillRect(x0 + edge, y0 + edge, x1 - edge, y1 - edge, kSteel);
}

// The flash of a hit: a pale burst filling the picture behind the body.
void Flash(Canvas& c) {
  StarShape(c, c.width / 2.0, c.height / 2.0, c.width / 2.0 - 1, c.height / 2.0 - 1, 12, 0.8, kFlash, kFlash, 0);
}

// The marks a pose adds on and around the placed body.
void PoseMarks(Canvas& c, Pose pose, const Body& b, const Placement& p, Rgb body, int frame) {
  const Face face = FaceOf(b, p);
  const double e = face.eye;
  switch (pose) {
    case Pose::kJump: JumpMarks(c, p, b); break;
    case Pose::kGraze: GrazeLines(c); break;
    case Pose::kCard: RaisedCard(c); break;
    case Pose::kAttack: Swoosh(c); break;
    case Pose::kShot: ShotBall(c); break;
    case Pose::kVolley: Volley(c); break;
    case Pose::kVictory: VictoryStar(c, p, b); break;
    case Pose::kWalk: Feet(c, p, b, body, frame, 0.12); break;
    case Pose::kDash:
      RunTrail(c, p);
      Feet(c, p, b, body, frame, 0.2);
      break;
    case Pose::kFly:
      RunTrail(c, p);
      c.FillEllipse(c.width / 4, static_cast<int>(c.height / 2.0 + b.ry - c.height * 0.05), c.width * 3 / 4,
                    static_cast<int>(c.height / 2.0 + b.ry), kShadow);
      break;
    case Pose::kPinch:
      Brow(c, face, false);
      SweatDrops(c, face, e * 0.8);
      break;
    case Pose::kPillar: StonePillar(c); break;
    case Pose::kAngry:
      Brow(c, face, true);
      Mouth(c, face, frame >= 2);
      AngerMark(c, face.x + 3 * e, std::max(3 * e, face.y - 4 * e), 2.2 * e);
      // Angrier: steam puffing up from behind the head.
      if (frame >= 2)
        for (int i = 0; i < 3; ++i) Disc(c, face.x - (5 + 1.2 * i) * e, std::max(1.5 * e, face.y - (2.5 + 1.6 * i) * e), (0.7 + 0.25 * i) * e, kSteam);
      break;
    case Pose::kClosedEyes:
      ClosedEye(c, face, body, false);
      c.FillEllipse(static_cast<int>(face.x - 1.6 * e), static_cast<int>(face.y + 1.4 * e),
                    static_cast<int>(face.x + 1.6 * e), static_cast<int>(face.y + 2.4 * e), kBlush);
      break;
    case Pose::kSurprise:
      WideEye(c, face);
      Mouth(c, face, true);
      for (double a : {-0.5, 0.0, 0.5})
        Stroke(c, face.x + std::sin(a) * 4 * e, face.y - 3.5 * e - std::cos(a) * 0.5 * e, face.x + std::sin(a) * 6 * e,
               face.y - 3.5 * e - std::cos(a) * 3 * e, std::max(2.0, e * 0.5), kEye);
      break;
    case Pose::kHate:
      Brow(c, face, true);
      Mouth(c, face, false);
      for (int i = -2; i <= 2; ++i) {
        const double x = p.cx + i * c.width * 0.09, top = p.cy - b.ry * p.along;
        Stroke(c, x, top + c.height * 0.02, x, top + c.height * 0.16, std::max(2, c.width / 40), kGloom);
      }
      break;
    case Pose::kLaugh:
      ClosedEye(c, face, body, true);
      Mouth(c, face, true);
      for (int i = 0; i < 3; ++i)
        Stroke(c, face.x + (3 + i) * e, face.y + (1.5 - 1.8 * i) * e, face.x + (5 + i) * e, face.y + (1.0 - 2.2 * i) * e,
               std::max(2.0, e * 0.5), kEye);
      break;
    case Pose::kSleeve: Sleeve(c, false); break;
    case Pose::kEyeRings: EyeRings(c, face); break;
    case Pose::kLift: LiftedLoad(c, p, b, false, frame); break;
    case Pose::kLiftDoll: LiftedLoad(c, p, b, true, frame); break;
    case Pose::kGlint: Glint(c, face); break;
    case Pose::kOpen: OpenLid(c, p, b); break;
    case Pose::kHeal: HealCrosses(c, frame); break;
    case Pose::kSummon: SummoningCircle(c); break;
    case Pose::kFlail: SweatDrops(c, face, e * 0.9); break;
    default: break;
  }
}
