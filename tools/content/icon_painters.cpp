// The meaning icons, drawn as shapes: arrows, key caps, balloons and signs.
#include "icon_painters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "shapes.h"

namespace {

// Dark ink shared by the key cap's letter, the left arrow and every balloon sign except '!'.
constexpr Rgb kInk{34, 40, 92};
constexpr Rgb kLightToken{236, 238, 246};

// A round token with a darker rim.
void Token(Canvas& c, Rgb fill, Rgb rim) {
  c.FillEllipse(0, 0, c.width, c.height, rim);
  // The rim is width/14 pixels, at least 1: on a 28-pixel canvas the fill is inset 2 pixels on
  // every side, and the rim colour shows in that band.
  const int t = std::max(1, c.width / 14);
  c.FillEllipse(t, t, c.width - t, c.height - t, fill);
}

// An arrow along y = `y` from x0 to x1 (fractions; the head at x1), `shaft` thick.
void Arrow(Canvas& c, double x0, double x1, double y, double shaft, double head, Rgb ink) {
  // `dir` makes the head point toward x1 whichever way the arrow runs, and `neck` is where the
  // shaft ends and the head begins, `head` back from the tip: running from 0.2 to 0.84 with head
  // 0.24, the neck is at 0.6.
  const double dir = x1 > x0 ? 1 : -1, neck = x1 - dir * head;
  // The points go round the outline: the shaft's upper edge, the upper barb 0.8 × head from the
  // axis, the tip, the lower barb and back along the lower edge, with fill and edge in the one
  // ink.
  FillShape(c, {{x0, y - shaft / 2}, {neck, y - shaft / 2}, {neck, y - head * 0.8}, {x1, y}, {neck, y + head * 0.8},
                {neck, y + shaft / 2}, {x0, y + shaft / 2}},
            ink, ink, 0);
}

}  // namespace

void PaintSwapArrows(Canvas& c) {
  Token(c, kLightToken, {120, 126, 160});
  // The two arrows mirror each other about the centre (0.2→0.84 at 0.34 height, 0.8→0.16 at 0.66),
  // so the upper one points right and the lower one left.
  Arrow(c, 0.2, 0.84, 0.34, 0.13, 0.24, {200, 40, 60});
  Arrow(c, 0.8, 0.16, 0.66, 0.13, 0.24, {40, 80, 200});
}

void PaintButtonKey(Canvas& c, char letter) {
  // The corner radius is a sixth of the width, at least 2.
  const int w = c.width, h = c.height, r = std::max(2, w / 6);
  // A rounded rectangle from `inset` down to `bottom`: one rect narrowed by r at the sides, one
  // shortened by r at top and bottom, and a disc of radius r in each corner to round them.
  auto rounded = [&](int inset, int bottom, Rgb colour) {
    c.FillRect(inset + r, inset, w - inset - r, bottom - inset, colour);
    c.FillRect(inset, inset + r, w - inset, bottom - inset - r, colour);
    for (int cx : {inset + r, w - inset - r})
      for (int cy : {inset + r, bottom - inset - r}) c.FillEllipse(cx - r, cy - r, cx + r, cy + r, colour);
  };
  rounded(0, h, {92, 98, 130});                    // the cap's side
  // The face stops at 7/8 of the height, so the lower eighth of the darker side shows under it as
  // the cap's depth.
  rounded(std::max(1, w / 16), h * 7 / 8, {244, 244, 250});  // its face, pressed a little up
  const int dot = std::max(1, h / 12);
  // The letter is centred as a glyph 5 dots wide and 7 tall inside the face, not the whole cap: at
  // 48×48, dot 4 puts it at (14, 7).
  c.DrawText((w - 5 * dot) / 2, (h * 7 / 8 - 7 * dot) / 2, std::string(1, letter), dot, kInk);
}

void PaintLeftArrow(Canvas& c) {
  Token(c, kLightToken, {120, 126, 160});
  // Running from 0.82 to 0.14 puts the head on the left.
  Arrow(c, 0.82, 0.14, 0.5, 0.22, 0.34, kInk);
}

void PaintCardTurn(Canvas& c) {
  // The R button on the left, and on the right a card under an arrow turning round it.
  const int side = std::min(c.height, c.width / 2);
  // The key is painted on its own square canvas whose ground is c's corner colour, so the key can
  // be told apart from its ground when it is copied.
  Canvas key(side, side, c.At(0, 0));
  PaintButtonKey(key, 'R');
  // Only pixels with a non-zero alpha byte that differ from that ground are copied, so the key's
  // bare corners leave c untouched.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (key.pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] != 0 && !(key.At(x, y) == c.At(0, 0)))
        c.Put(x, y, key.At(x, y));
  const Rgb face{236, 240, 250}, edge{30, 40, 100}, arrow{230, 120, 30};
  // The card is side·2/5 wide and centred on x = 1.5·side, the same centre as the arc. It runs
  // from a quarter of the height down to the bottom.
  const int x0 = side + side / 2 - side / 5, y0 = c.height / 4;
  c.FillRect(x0, y0, x0 + side * 2 / 5, c.height - 1, edge);
  // The face is inset one pixel inside the edge rect, which leaves a one-pixel outline.
  c.FillRect(x0 + 1, y0 + 1, x0 + side * 2 / 5 - 1, c.height - 2, face);
  const double cx = side * 1.5, cy = c.height * 0.55, r = side * 0.42, thick = std::max(1.0, side / 14.0);
  // With y pointing down, negative angles lie above the centre. The arc runs from the left over
  // the top to just below the right side, drawn as overlapping discs 0.02 radians apart.
  for (double a = -M_PI * 0.95; a <= M_PI * 0.15; a += 0.02) {
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    c.FillEllipse(static_cast<int>(x - thick), static_cast<int>(y - thick), static_cast<int>(x + thick + 1),
                  static_cast<int>(y + thick + 1), arrow);
  }
  // The head sits at 0.2π, just past the arc's end at 0.15π.
  const double hx = cx + r * std::cos(M_PI * 0.2), hy = cy + r * std::sin(M_PI * 0.2);
  const double h = side * 0.22;
  // FillShape takes fractions, so the pixel points are divided by the canvas size. The tip lies
  // below the base, so the head points down the way the arc turns.
  FillShape(c, {{(hx - h) / c.width, (hy - h * 0.6) / c.height}, {(hx + h) / c.width, (hy - h * 0.6) / c.height},
                {hx / c.width, (hy + h * 0.8) / c.height}},
            arrow, arrow, 0);
}

void PaintYenCoin(Canvas& c) {
  Token(c, {244, 200, 70}, {160, 110, 20});
  const Rgb ink{110, 60, 10};
  const double t = 0.09;
  // The Y: two arms meeting at the middle, the stem down, two bars across the stem.
  FillShape(c, {{0.24, 0.18}, {0.24 + 1.6 * t, 0.18}, {0.5 + t / 2, 0.5}, {0.5 - t / 2, 0.5}}, ink, ink, 0);
  FillShape(c, {{0.76, 0.18}, {0.76 - 1.6 * t, 0.18}, {0.5 - t / 2, 0.5}, {0.5 + t / 2, 0.5}}, ink, ink, 0);
  // The stem starts at 0.45, above the arms' joint, so no gap opens between them.
  FillShape(c, {{0.5 - t / 2, 0.45}, {0.5 + t / 2, 0.45}, {0.5 + t / 2, 0.84}, {0.5 - t / 2, 0.84}}, ink, ink, 0);
  for (double y : {0.55, 0.68}) FillShape(c, {{0.3, y}, {0.7, y}, {0.7, y + t * 0.8}, {0.3, y + t * 0.8}}, ink, ink, 0);
}

void PaintBalloon(Canvas& c, char mark) {
  const int w = c.width, h = c.height;
  const Rgb edge{70, 76, 110}, ground{252, 252, 255};
  // The tail is drawn first, and the body's ellipse covers its root.
  FillShape(c, {{0.3, 0.7}, {0.22, 0.98}, {0.52, 0.72}}, edge, edge, 0);  // the tail
  c.FillEllipse(0, 0, w, h * 82 / 100, edge);
  const int t = std::max(1, w / 16);
  c.FillEllipse(t, t, w - t, h * 82 / 100 - t, ground);
  // A slightly smaller ground triangle inside the tail keeps an edge-coloured border round it and
  // joins its inside to the body's.
  FillShape(c, {{0.31, 0.7}, {0.26, 0.9}, {0.47, 0.72}}, ground, ground, 0);
  const Rgb ink = mark == '!' ? Rgb{220, 40, 40} : kInk;
  if (mark == '.') {
    const int r = std::max(2, w / 12);
    // Three dots of radius w/12 (at least 2), 3r apart from centre to centre, sit at 41% of the
    // height, the middle of the body's 82%.
    for (int k = -1; k <= 1; ++k)
      c.FillEllipse(w / 2 + k * 3 * r - r, h * 41 / 100 - r, w / 2 + k * 3 * r + r, h * 41 / 100 + r, ink);
    return;
  }
  // The sign as large as the balloon holds it.
  const int dot = std::max(1, (h * 82 / 100 - 2 * t - 2) / 7);
  c.DrawText((w - 5 * dot) / 2, (h * 82 / 100 - 7 * dot) / 2, std::string(1, mark), dot, ink);
}

void PaintTwinkle(Canvas& c) {
  const double cx = c.width / 2.0, cy = c.height / 2.0;
  // The outer star reaches to one pixel inside the edges and has an outline width/32 thick; the
  // smaller star over it, at 45% of the size, is drawn in a single pale colour as the bright
  // centre.
  StarShape(c, cx, cy, cx - 1, cy - 1, 4, 0.22, {255, 240, 150}, {255, 200, 60}, std::max(1, c.width / 32));
  StarShape(c, cx, cy, cx * 0.45, cy * 0.45, 4, 0.35, {255, 255, 235}, {255, 255, 235}, 0);
}

void PaintSpark(Canvas& c, int frame) {
  // r stops one pixel inside the shorter half side, so the rays stay on the canvas.
  const double cx = c.width / 2.0, cy = c.height / 2.0, r = std::min(cx, cy) - 1;
  const Rgb bolt{140, 220, 255}, core{245, 252, 255};
  const double thick = std::max(1.5, r / 10);
  // Odd frames have 6 rays and even frames 5. Each frame also turns the pattern by π/5, so frame 1
  // has 6 rays 60° apart, starting at 36°.
  const int rays = 5 + frame % 2;  // the frames crackle differently
  for (int ray = 0; ray < rays; ++ray) {
    const double a = ray * 2 * M_PI / rays + frame * M_PI / 5;
    // A jagged ray: out, a kink aside, out again to the tip.
    const double pts[3][2] = {{0.25, 0}, {0.6, 0.35}, {1.0, -0.1}};
    double px = cx, py = cy;
    for (const auto& p : pts) {
      const double d = p[0] * r, side = p[1] * r * 0.4;
      // The (distance, sideways) pair is rotated by the ray's angle a.
      const double x = cx + d * std::cos(a) - side * std::sin(a), y = cy + d * std::sin(a) + side * std::cos(a);
      // Each segment is a run of discs placed every twentieth of its length, starting at the
      // previous point, which is the centre for the first segment.
      for (double s = 0; s <= 1.0; s += 0.05) {
        const double sx = px + (x - px) * s, sy = py + (y - py) * s;
        c.FillEllipse(static_cast<int>(sx - thick), static_cast<int>(sy - thick), static_cast<int>(sx + thick),
                      static_cast<int>(sy + thick), bolt);
      }
      px = x, py = y;
    }
  }
  // The core disc (0.3·r) covers the point where all the rays start.
  c.FillEllipse(static_cast<int>(cx - r * 0.3), static_cast<int>(cy - r * 0.3), static_cast<int>(cx + r * 0.3),
                static_cast<int>(cy + r * 0.3), core);
}

void PaintBadgePoint(Canvas& c, bool used) {
  // Free, a bright gem with its glint; taken, only the gem's outline, hollow.
  if (used) {
    // The fill is the colour already at the canvas centre, so the inside stays as the ground and
    // only the thick outline (width/6, at least 2) is seen.
    FillShape(c, {{0.5, 0.02}, {0.98, 0.5}, {0.5, 0.98}, {0.02, 0.5}}, c.At(c.width / 2, c.height / 2), {236, 170, 210},
              std::max(2, c.width / 6));
    return;
  }
  FillShape(c, {{0.5, 0.02}, {0.98, 0.5}, {0.5, 0.98}, {0.02, 0.5}}, {250, 90, 170}, {150, 30, 90}, 1);
  // The glint is a small quad in the gem's upper half.
  FillShape(c, {{0.5, 0.22}, {0.66, 0.4}, {0.5, 0.46}, {0.34, 0.4}}, {255, 220, 240}, {255, 220, 240}, 0);
}

void PaintMagnifier(Canvas& c) {
  // A lens on a handle, leaning: it asks the player to look, and names no button.
  const int w = c.width, h = c.height;
  const Rgb rim{60, 50, 40}, frame{230, 180, 60}, glass{190, 228, 250}, glint{246, 252, 255}, handle{130, 70, 30};
  // The handle goes down first, so the lens covers its inner end. The wider, longer rim stroke
  // under it leaves a dark border round the handle.
  Stroke(c, w * 0.6, h * 0.6, w * 0.92, h * 0.92, std::max(4.0, w / 5.0), rim);
  Stroke(c, w * 0.6, h * 0.6, w * 0.9, h * 0.9, std::max(2.0, w / 8.0), handle);
  // Nested discs, each inside the last: rim, gold frame, glass, and a glint at the glass's upper
  // left.
  c.FillEllipse(w * 4 / 100, h * 4 / 100, w * 72 / 100, h * 72 / 100, rim);
  c.FillEllipse(w * 8 / 100, h * 8 / 100, w * 68 / 100, h * 68 / 100, frame);
  c.FillEllipse(w * 16 / 100, h * 16 / 100, w * 60 / 100, h * 60 / 100, glass);
  c.FillEllipse(w * 22 / 100, h * 22 / 100, w * 36 / 100, h * 36 / 100, glint);
}

const std::vector<KindPainter>& IconPainters() {
  using P = const PictureToPaint&;
  // The list is built on the first call and the same one is returned afterwards. A label of one
  // character gives the key's letter, with 'A' otherwise.
  static const std::vector<KindPainter> painters = {
      {Look::SwapHint, [](Canvas& c, P) { PaintSwapArrows(c); }},
      {Look::ButtonKey, [](Canvas& c, P p) { PaintButtonKey(c, p.label.size() == 1 ? p.label[0] : 'A'); }},
      {Look::LeftHint, [](Canvas& c, P) { PaintLeftArrow(c); }},
      {Look::CardTurn, [](Canvas& c, P) { PaintCardTurn(c); }},
      {Look::YenCoin, [](Canvas& c, P) { PaintYenCoin(c); }},
      // A one-sign label is the mark ("!", "?"); a talk balloon holds three dots.
      {Look::Balloon, [](Canvas& c, P p) { PaintBalloon(c, p.label.size() == 1 ? p.label[0] : '.'); }},
      {Look::Twinkle, [](Canvas& c, P) { PaintTwinkle(c); }},
      {Look::Spark, [](Canvas& c, P p) { PaintSpark(c, SeriesIndex(p.label)); }},
      {Look::BadgePoint, [](Canvas& c, P p) { PaintBadgePoint(c, SeriesIndex(p.label) > 0); }},
      {Look::LookHere, [](Canvas& c, P) { PaintMagnifier(c); }},
  };
  return painters;
}
