// Effects painted from shapes of light, fire and smoke: nothing in them is darker than
// a deep red or a mid grey, so none can show an eye.
#include "effect_painters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgb kWhiteHot{255, 250, 215};
constexpr Rgb kYellow{255, 222, 90};
constexpr Rgb kOrange{250, 150, 40};
constexpr Rgb kRed{214, 62, 30};
constexpr Rgb kSmoke{178, 172, 166};
constexpr Rgb kSmokeLight{236, 234, 230};

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The fire's colour at depth `d` into a flame (0 its edge, 1 its heart).
Rgb FireColour(double d) {
  if (d > 0.72) return kWhiteHot;
  if (d > 0.48) return kYellow;
  if (d > 0.22) return kOrange;
  return kRed;
}

}  // namespace

void PaintBurst(Canvas& c, int frame, int frames) {
  const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
  const double cx = c.width / 2.0, cy = c.height / 2.0, most = std::min(cx, cy) - 1;
  const double r = most * (0.4 + 0.6 * std::sqrt(t));
  // From the middle frames on, the heart burns out: a hole that widens to a ring.
  const double hole = t > 0.45 ? r * (t - 0.45) * 1.15 : 0.0;
  const int spikes = 11;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
      const double a = std::atan2(dy, dx);
      // Ragged spikes that turn a little each frame.
      const double edge = r * (0.78 + 0.22 * std::fabs(std::sin(spikes * a / 2 + frame * 0.7)));
      if (d > edge || d < hole) continue;
      const double depth = 1.0 - (d - hole) / std::max(1.0, edge - hole);
      Rgb colour = FireColour(depth * (1.0 - 0.6 * t));
      // Cooling: the late frames turn to smoke from the outside in.
      colour = Mix(colour, depth > 0.5 ? kSmokeLight : kSmoke, std::max(0.0, t - 0.35) * 1.4);
      c.Put(x, y, colour);
    }
}

void PaintFlames(Canvas& c, int frame, int frames, int tongues, bool rising) {
  const double w = c.width, h = c.height;
  const double grown = rising && frames > 2 ? std::min(1.0, 0.45 + 0.55 * frame / (frames - 2.0)) : 1.0;
  const double slot = w / tongues;
  for (int pass = 0; pass < 2; ++pass)  // the back tongues, then the front ones between them
    for (int i = 0; i < tongues - pass; ++i) {
      const double base = slot * (i + 0.5 + 0.5 * pass);
      const double phase = frame * 1.9 + i * 2.3 + pass;
      const double height = h * grown * (pass ? 0.62 : 0.9) * (0.78 + 0.22 * std::sin(phase));
      const double half = slot * (pass ? 0.46 : 0.6);
      const double sway = slot * 0.45 * std::sin(phase * 0.7 + 1.0);
      for (int y = 0; y < c.height; ++y) {
        const double v = (h - (y + 0.5)) / height;  // 0 at the foot, 1 at the tip
        if (v < 0 || v > 1) continue;
        // A teardrop: widest a quarter up, to a point at the tip, bending with the sway.
        const double width = half * std::sqrt(std::max(0.0, 1 - v)) * std::min(1.0, 0.55 + 1.8 * v);
        const double mid = base + sway * v * v;
        for (int x = static_cast<int>(mid - width); x <= static_cast<int>(mid + width); ++x) {
          const double across = width > 0 ? 1.0 - std::fabs(x + 0.5 - mid) / width : 0;
          if (across < 0) continue;
          c.Put(x, y, FireColour(std::min(across, 1.0 - v) * 1.25));
        }
      }
    }
}

void PaintPuff(Canvas& c, int frame, int frames) {
  const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
  const double cx = c.width / 2.0, cy = c.height / 2.0, s = std::min(cx, cy) * 0.85;
  // Billows about the middle: (x, y, radius) as parts of the puff's size.
  const double billows[][3] = {{0, 0.1, 0.5},    {-0.42, 0.2, 0.36}, {0.42, 0.22, 0.38},
                               {-0.22, -0.32, 0.4}, {0.26, -0.3, 0.36}, {0, -0.55, 0.3}};
  for (const auto& b : billows) {
    const double spread = 1.0 + 0.5 * t;  // the billows drift apart as the puff thins
    // ... and roll round as they rise.
    const double turn = 1.3 * frame, ox = b[0] * std::cos(turn) - b[1] * std::sin(turn), oy = b[0] * std::sin(turn) + b[1] * std::cos(turn);
    const double bx = cx + ox * s * spread, by = cy + oy * s * spread, br = b[2] * s * (1.0 - 0.4 * t);
    c.FillEllipse(static_cast<int>(bx - br), static_cast<int>(by - br), static_cast<int>(bx + br),
                  static_cast<int>(by + br), kSmoke);
    const double lr = br * 0.72;
    c.FillEllipse(static_cast<int>(bx - lr - br * 0.15), static_cast<int>(by - lr - br * 0.15),
                  static_cast<int>(bx + lr - br * 0.15), static_cast<int>(by + lr - br * 0.15),
                  Mix(kSmokeLight, kSmoke, t * 0.5));
  }
}

void PaintAura(Canvas& c, Rgb glow) {
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) - 1;
  const Rgb pale = Mix(glow, {255, 255, 255}, 0.6);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy) / r;
      const double a = std::atan2(dy, dx);
      const bool ring = d > 0.62 && d < 0.78;
      const bool ray = d >= 0.78 && d < 0.78 + 0.22 * std::fabs(std::cos(8 * a)) && std::fabs(std::cos(8 * a)) > 0.55;
      if (ring) c.Put(x, y, d > 0.67 && d < 0.73 ? pale : glow);
      else if (ray) c.Put(x, y, glow);
    }
}

void PaintQuake(Canvas& c) {
  const double w = c.width, h = c.height, cx = w / 2.0, ground = h * 0.82;
  const Rgb earth{168, 120, 70}, dust{222, 196, 150};
  // Three arcs of the wave spreading from the middle of the ground.
  for (int k = 0; k < 3; ++k) {
    const double rx = w * (0.2 + 0.14 * k), ry = h * (0.1 + 0.07 * k), thick = 0.16 - 0.03 * k;
    for (int y = 0; y < static_cast<int>(ground); ++y)
      for (int x = 0; x < c.width; ++x) {
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - ground) / ry, d = u * u + v * v;
        if (d <= 1.0 && d >= 1.0 - 2 * thick) c.Put(x, y, k % 2 ? dust : earth);
      }
  }
  // The ground's crack and the stones thrown up.
  c.FillRect(static_cast<int>(w * 0.08), static_cast<int>(ground), static_cast<int>(w * 0.92),
             static_cast<int>(ground + h * 0.05), earth);
  for (int s = 0; s < 5; ++s) {
    const double sx = w * (0.18 + 0.16 * s), sy = h * (0.22 + 0.09 * ((s * 3) % 4)), sr = w * 0.035;
    c.FillEllipse(static_cast<int>(sx - sr), static_cast<int>(sy - sr), static_cast<int>(sx + sr),
                  static_cast<int>(sy + sr), s % 2 ? earth : dust);
  }
}

void PaintSpinWheel(Canvas& c) {
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) - 1;
  const Rgb light{170, 230, 255}, core{240, 250, 255};
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy) / r;
      if (d > 1.0) continue;
      // Four blades curving the way the wheel turns, about a bright hub.
      const double a = std::atan2(dy, dx) - 1.6 * d;
      const double blade = std::cos(4 * a);
      if (d < 0.18) c.Put(x, y, core);
      else if (blade > 0.55 - 0.35 * d) c.Put(x, y, blade > 0.85 ? core : light);
    }
}

void PaintPhoenix(Canvas& c) {
  const double w = c.width, h = c.height;
  auto ellipse = [&](double x0, double y0, double x1, double y1, Rgb colour) {
    c.FillEllipse(static_cast<int>(w * x0), static_cast<int>(h * y0), static_cast<int>(w * x1),
                  static_cast<int>(h * y1), colour);
  };
  // Wings: fans of long feathers either side, swept up, each from the shoulder out.
  for (int side : {-1, 1})
    for (int f = 0; f < 5; ++f) {
      const double angle = -0.35 - f * 0.22, len = 0.34 - f * 0.03;
      for (double t = 0.04; t <= 1.0; t += 0.01) {
        const double x = 0.5 + side * t * len * std::cos(angle) * 1.0, y = 0.44 + t * len * std::sin(angle) * 1.4;
        const double r = 0.045 * (1.0 - 0.6 * t);
        ellipse(x - r, y - r * 1.5, x + r, y + r * 1.5, FireColour(1.0 - t));
      }
    }
  // The tail: three long plumes trailing down.
  for (int f = -1; f <= 1; ++f)
    for (double t = 0.0; t <= 1.0; t += 0.01) {
      const double x = 0.5 + f * 0.12 * t + 0.05 * std::sin(t * 6 + f), y = 0.52 + t * 0.42, r = 0.035 * (1.2 - t);
      ellipse(x - r, y - r, x + r, y + r, FireColour(0.9 - 0.8 * t));
    }
  // The body and the head, bright at the heart, with a crest of flame.
  ellipse(0.43, 0.34, 0.57, 0.62, kOrange);
  ellipse(0.46, 0.38, 0.54, 0.58, kYellow);
  ellipse(0.455, 0.18, 0.545, 0.36, kOrange);
  ellipse(0.47, 0.2, 0.53, 0.33, kWhiteHot);
  ellipse(0.48, 0.08, 0.52, 0.2, kRed);
}

void PaintSwirl(Canvas& c) {
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) - 2;
  const Rgb mist{200, 150, 230}, bright{240, 215, 255};
  // Three arms of beads, each coiling a turn and a half in to the middle, smaller inward.
  for (int arm = 0; arm < 3; ++arm)
    for (double t = 0.0; t <= 1.0; t += 0.012) {
      const double a = arm * 2 * M_PI / 3 + t * 3 * M_PI, d = r * (1.0 - 0.85 * t), br = std::max(1.5, r * 0.1 * (1.0 - 0.7 * t));
      const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
      c.FillEllipse(static_cast<int>(x - br), static_cast<int>(y - br), static_cast<int>(x + br),
                    static_cast<int>(y + br), t > 0.7 ? bright : mist);
    }
}

void PaintCurtain(Canvas& c) {
  const int w = c.width, h = c.height;
  const Rgb crest{255, 250, 210}, glow{150, 225, 255}, deep{90, 170, 240};
  // Streaks of light rising side by side, their tops ragged, brightest at the crest;
  // arrowheads of light climbing inside them.
  for (int x = w / 10; x < w - w / 10; ++x) {
    const double u = (x - w / 10) / (w * 0.8);
    const int top = static_cast<int>(h * (0.04 + 0.05 * (0.5 + 0.5 * std::sin(u * 6 * M_PI))));
    for (int y = top; y < h; ++y) {
      const double f = static_cast<double>(y - top) / (h - top);
      const double streak = 0.5 + 0.5 * std::cos(u * 10 * M_PI);
      const Rgb a = f < 0.15 ? crest : glow, b = streak > 0.6 ? glow : deep;
      const double m = f < 0.15 ? f / 0.15 : 1.0;
      c.Put(x, y, Mix(a, b, m));
    }
  }
  for (int k = 0; k < 3; ++k) {
    const double y = 0.3 + 0.22 * k;
    Stroke(c, w * 0.3, h * (y + 0.1), w * 0.5, h * y, std::max(2.0, w / 40.0), crest);
    Stroke(c, w * 0.5, h * y, w * 0.7, h * (y + 0.1), std::max(2.0, w / 40.0), crest);
  }
}

void PaintFan(Canvas& c) {
  const double w = c.width, h = c.height, cy = h / 2;
  const Rgb edge{255, 252, 226}, light{255, 236, 140}, warm{255, 198, 84};
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5, dy = y + 0.5 - cy;
      // Where across the fan the pixel lies, -1 at its top edge to 1 at its bottom.
      const double across = dy / (dx * cy / w);
      if (std::fabs(across) > 1.0) continue;
      const bool rim = std::fabs(across) > 1.0 - std::max(0.04, 3.0 / (dx * cy / w + 1));
      // Rays from the source, alternating in shade.
      const bool ray = static_cast<int>(std::floor((across + 1.0) * 4)) % 2 == 0;
      c.Put(x, y, rim ? edge : ray ? light : warm);
    }
}

const std::vector<KindPainter>& EffectPainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::Burst, [](Canvas& c, P p) { PaintBurst(c, SeriesIndex(p.label), SeriesLength(p)); }},
      // A tongue for every 40 pixels of width: the tall wall's and the wide fire's alike.
      {Look::Flames,
       [](Canvas& c, P p) { PaintFlames(c, SeriesIndex(p.label), SeriesLength(p), std::max(2, c.width / 40), SeriesLength(p) > 1); }},
      {Look::Smoke, [](Canvas& c, P p) { PaintPuff(c, SeriesIndex(p.label), SeriesLength(p)); }},
      {Look::Aura, [](Canvas& c, P p) { PaintAura(c, p.colour); }},
      {Look::Quake, [](Canvas& c, P) { PaintQuake(c); }},
      {Look::SpinWheel, [](Canvas& c, P) { PaintSpinWheel(c); }},
      {Look::Phoenix, [](Canvas& c, P) { PaintPhoenix(c); }},
      {Look::Swirl, [](Canvas& c, P) { PaintSwirl(c); }},
      {Look::Curtain, [](Canvas& c, P) { PaintCurtain(c); }},
      {Look::Fan, [](Canvas& c, P) { PaintFan(c); }},
  };
  return painters;
}
