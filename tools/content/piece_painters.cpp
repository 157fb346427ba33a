// The map pieces, in their own colours with darker rims and lighter tops.
#include "piece_painters.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "palette.h"

namespace {

constexpr Rgb kSteel{150, 156, 170}, kSteelEdge{74, 78, 92}, kSteelLight{200, 204, 214};
constexpr Rgb kSuperStar{255, 214, 50};

// A box with rounded corners of radius r.
void Rounded(Canvas& c, int x0, int y0, int x1, int y1, int r, Rgb colour) {
  c.FillRect(x0 + r, y0, x1 - r, y1, colour);
  c.FillRect(x0, y0 + r, x1, y1 - r, colour);
  for (int cx : {x0 + r, x1 - r})
    for (int cy : {y0 + r, y1 - r}) c.FillEllipse(cx - r, cy - r, cx + r, cy + r, colour);
}

}  // namespace

void PaintSwitch(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height, t = std::max(2, w / 25);
  // The steel base across the bottom third.
  c.FillRect(0, h * 70 / 100, w, h, kSteelEdge);
  c.FillRect(t, h * 70 / 100 + t, w - t, h - t, kSteel);
  c.FillRect(t, h * 70 / 100 + t, w - t, h * 70 / 100 + 2 * t, kSteelLight);
  // The button: a dome over the base, rimmed, with a shine on its top left.
  Rounded(c, 0, 0, w, h * 74 / 100, w / 4, Darker(colour));
  Rounded(c, t, t, w - t, h * 74 / 100 - t, w / 4 - t, colour);
  c.FillEllipse(w * 16 / 100, h * 10 / 100, w * 44 / 100, h * 26 / 100, Lighter(colour));
}

void PaintPressedSwitch(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height, t = std::max(1, h / 50);
  // A plate under a tenth of the box high, the button's flattened top a little higher.
  c.FillRect(0, h * 92 / 100, w, h, kSteelEdge);
  c.FillRect(t, h * 92 / 100 + t, w - t, h - t, kSteel);
  Rounded(c, w / 16, h * 84 / 100, w - w / 16, h * 94 / 100, h / 20, Darker(colour));
  Rounded(c, w / 16 + t, h * 84 / 100 + t, w - w / 16 - t, h * 94 / 100 - t, h / 20 - t, colour);
}

void PaintLever(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height;
  BlockBody(c, colour);
  // The handle leans out of a dark slot in the block's face, a knob on its end.
  const Rgb slot{40, 44, 60}, knob{236, 60, 50};
  c.FillRect(w * 44 / 100, h * 40 / 100, w * 56 / 100, h * 84 / 100, slot);
  Stroke(c, w * 0.5, h * 0.78, w * 0.8, h * 0.2, std::max(3.0, w / 10.0), kSteelEdge);
  Stroke(c, w * 0.5, h * 0.78, w * 0.8, h * 0.2, std::max(2.0, w / 16.0), kSteelLight);
  c.FillEllipse(w * 70 / 100, h * 8 / 100, w * 92 / 100, h * 30 / 100, Darker(knob));
  c.FillEllipse(w * 72 / 100, h * 10 / 100, w * 90 / 100, h * 28 / 100, knob);
}

void PaintItemBlock(Canvas& c, Rgb colour) {
  BlockBody(c, colour);
  // The sign, as large as the block holds it, white on a dark block and dark on a light
  // one, over a shadow of the other.
  const Rgb white{255, 255, 255}, dark{34, 36, 70};
  const bool light = ColourDifference(colour, white) < ColourDifference(colour, dark);
  const int dot = std::max(1, c.height * 72 / 100 / 7);
  const int x = (c.width - 5 * dot) / 2, y = (c.height - 7 * dot) / 2;
  for (int dx = 0; dx <= dot / 3; ++dx) c.DrawText(x + dot / 2 + dx, y + dot / 2, "?", dot, light ? white : dark);
  for (int dx = 0; dx <= dot / 3; ++dx) c.DrawText(x + dx, y, "?", dot, light ? dark : white);
}

void PaintSuperBlock(Canvas& c, Rgb colour, int frame, int frames) {
  const int w = c.width, h = c.height;
  BlockBody(c, colour);
  // A band of light runs across the block from its top left, a step a frame.
  const Rgb shine = Lighter(Lighter(colour));
  const double s = (w + h) * (frame + 0.5) / std::max(1, frames), half = (w + h) / 14.0;
  const int t = std::max(2, std::min(w, h) / 16);
  for (int y = t; y < h - t; ++y)
    for (int x = t; x < w - t; ++x)
      if (std::fabs(x + y - s) < half) c.Put(x, y, shine);
  StarShape(c, w * 0.5, h * 0.53, w * 0.4, h * 0.4, 5, 0.45, kSuperStar, Darker(kSuperStar), std::max(1, w / 25));
}

void PaintUsedSuperBlock(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height;
  BlockBody(c, colour);
  // The star's place pressed into the face: a dent in the block's own colour, its lit
  // edge below and to the right.
  const Rgb dent = Darker(Darker(colour));
  StarShape(c, w * 0.52, h * 0.55, w * 0.4, h * 0.4, 5, 0.45, Lighter(colour), Lighter(colour), 1);
  StarShape(c, w * 0.5, h * 0.53, w * 0.4, h * 0.4, 5, 0.45, dent, dent, 1);
}

void PaintBlastRock(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height;
  const std::vector<std::pair<double, double>> lump = {{0.12, 1.0}, {0.02, 0.62}, {0.1, 0.3},  {0.32, 0.08},
                                                       {0.62, 0.04}, {0.86, 0.2}, {0.98, 0.56}, {0.9, 1.0}};
  FillShape(c, lump, colour, Darker(colour), std::max(3, w / 40));
  c.FillEllipse(w * 22 / 100, h * 14 / 100, w * 50 / 100, h * 30 / 100, Lighter(colour));
  // Cracks across its face.
  const Rgb crack = Darker(Darker(colour));
  const double t = std::max(2.0, w / 60.0);
  Stroke(c, w * 0.5, h * 0.32, w * 0.42, h * 0.55, t, crack);
  Stroke(c, w * 0.42, h * 0.55, w * 0.56, h * 0.72, t, crack);
  Stroke(c, w * 0.56, h * 0.72, w * 0.5, h * 0.95, t, crack);
  Stroke(c, w * 0.42, h * 0.55, w * 0.22, h * 0.64, t, crack);
  Stroke(c, w * 0.56, h * 0.72, w * 0.8, h * 0.66, t, crack);
}

void PaintFragment(Canvas& c, Rgb colour) {
  // A broken corner of the block seen from above the side: its lit top, its face in the
  // block's colour and its shaded broken side, the broken edges jagged.
  const int rim = std::max(1, c.width / 30);
  FillShape(c, {{0.04, 0.3}, {0.62, 0.3}, {0.72, 0.5}, {0.66, 0.7}, {0.76, 0.96}, {0.04, 0.96}}, colour, Darker(colour),
            rim);
  FillShape(c, {{0.04, 0.3}, {0.26, 0.08}, {0.7, 0.1}, {0.82, 0.18}, {0.62, 0.3}}, Lighter(colour), Darker(colour), rim);
  FillShape(c, {{0.62, 0.3}, {0.82, 0.18}, {0.96, 0.4}, {0.9, 0.66}, {0.97, 0.84}, {0.76, 0.96}, {0.66, 0.7}, {0.72, 0.5}},
            Darker(colour), Darker(Darker(colour)), rim);
}

void PaintPipe(Canvas& c, Rgb colour) {
  const int w = c.width, h = c.height, rim = std::max(2, w / 40), lip = h / 6;
  const int side = w / 10;
  // The tube, shaded round: a lit stripe down its left, a shadow down its right.
  c.FillRect(side, lip, w - side, h, Darker(colour));
  c.FillRect(side + rim, lip, w - side - rim, h, colour);
  c.FillRect(side + rim + w / 10, lip, side + rim + w / 5, h, Lighter(colour));
  c.FillRect(w - side - rim - w / 8, lip, w - side - rim, h, Darker(colour));
  // The lip across the top, wider than the tube, and the dark mouth in it.
  c.FillRect(0, 0, w, lip, Darker(colour));
  c.FillRect(rim, rim, w - rim, lip - rim, colour);
  c.FillRect(rim + w / 10, rim, rim + w / 5, lip - rim, Lighter(colour));
  c.FillRect(w / 6, rim, w - w / 6, rim + std::max(2, lip / 5), {24, 40, 28});
}

void PaintPaperScreen(Canvas& c) {
  const int w = c.width, h = c.height;
  const Rgb wood{150, 98, 52}, woodDark{96, 60, 30}, paper{248, 244, 228}, shade{232, 226, 206};
  const int frame = std::max(4, w / 14), bar = std::max(2, w / 40);
  c.FillRect(0, 0, w, h, woodDark);
  c.FillRect(frame / 3, frame / 3, w - frame / 3, h - frame / 3, wood);
  c.FillRect(frame, frame, w - frame, h - frame, paper);
  // The lattice: two columns of panes, five rows, each pane shaded at its foot.
  const int columns = 2, rows = 5, innerW = w - 2 * frame, innerH = h - 2 * frame;
  for (int r = 0; r < rows; ++r) {
    const int y1 = frame + innerH * (r + 1) / rows;
    c.FillRect(frame, y1 - innerH / rows / 6, w - frame, y1, shade);
  }
  for (int k = 1; k < columns; ++k) c.FillRect(frame + innerW * k / columns - bar, frame, frame + innerW * k / columns + bar, h - frame, wood);
  for (int k = 1; k < rows; ++k) c.FillRect(frame, frame + innerH * k / rows - bar, w - frame, frame + innerH * k / rows + bar, wood);
  // A flame at its foot has scorched the lowest panes: the paper burns.
  const Rgb scorch{120, 72, 40}, flame{240, 96, 30}, core{255, 210, 80};
  FillShape(c, {{0.07, 0.96}, {0.07, 0.84}, {0.2, 0.8}, {0.34, 0.86}, {0.5, 0.78}, {0.68, 0.85}, {0.82, 0.79},
                {0.93, 0.84}, {0.93, 0.96}},
            scorch, scorch, 0);
  FillShape(c, {{0.2, 0.97}, {0.24, 0.86}, {0.3, 0.9}, {0.38, 0.74}, {0.46, 0.88}, {0.54, 0.8}, {0.6, 0.97}}, flame,
            flame, 0);
  FillShape(c, {{0.3, 0.97}, {0.37, 0.86}, {0.42, 0.92}, {0.48, 0.88}, {0.52, 0.97}}, core, core, 0);
}

void PaintRockShard(Canvas& c, Rgb colour) {
  // A jagged shard of the rock's stone, lit on its upper face, a crack across it; its
  // corners are clear, as no piece of a rock comes off square.
  const int w = c.width, h = c.height, rim = std::max(1, w / 30);
  FillShape(c, {{0.08, 0.72}, {0.22, 0.3}, {0.5, 0.08}, {0.78, 0.22}, {0.94, 0.6}, {0.7, 0.94}, {0.3, 0.9}}, colour,
            Darker(colour), rim);
  FillShape(c, {{0.22, 0.3}, {0.5, 0.08}, {0.78, 0.22}, {0.5, 0.34}}, Lighter(colour), Darker(colour), rim);
  Stroke(c, w * 0.5, h * 0.34, w * 0.44, h * 0.62, std::max(1.0, w / 24.0), Darker(Darker(colour)));
  Stroke(c, w * 0.44, h * 0.62, w * 0.62, h * 0.82, std::max(1.0, w / 24.0), Darker(Darker(colour)));
}

void PaintBigBlock(Canvas& c, Rgb colour) {
  // Mortar behind eight courses of bricks, each course half a brick along from the one
  // under it, every brick lit on its top; a crack runs down through them.
  const int w = c.width, h = c.height, t = std::max(2, w / 60), courses = 8, across = 4;
  const Rgb mortar = Darker(Darker(colour));
  c.FillRect(0, 0, w, h, mortar);
  for (int row = 0; row < courses; ++row) {
    const int y0 = h * row / courses + t, y1 = h * (row + 1) / courses - t;
    const int shift = row % 2 ? w / across / 2 : 0;
    for (int k = -1; k <= across; ++k) {
      const int x0 = std::max(t, k * w / across + shift + t), x1 = std::min(w - t, (k + 1) * w / across + shift - t);
      if (x1 <= x0) continue;
      c.FillRect(x0, y0, x1, y1, colour);
      c.FillRect(x0, y0, x1, y0 + t, Lighter(colour));
    }
  }
  const Rgb crack = Darker(mortar);
  const double ct = std::max(2.0, w / 40.0);
  const std::vector<std::pair<double, double>> path = {{0.62, 0.0}, {0.54, 0.2}, {0.66, 0.38},
                                                       {0.5, 0.58}, {0.58, 0.78}, {0.46, 1.0}};
  for (size_t i = 0; i + 1 < path.size(); ++i)
    Stroke(c, w * path[i].first, h * path[i].second, w * path[i + 1].first, h * path[i + 1].second, ct, crack);
}

void PaintLongWall(Canvas& c, Rgb colour) {
  // Stones laid across the wall's width in courses along its length, a whole stone and
  // two halves in turn, each lit on its top and its left.
  const int w = c.width, h = c.height, t = std::max(2, w / 10), course = w * 3 / 4;
  c.FillRect(0, 0, w, h, Darker(Darker(colour)));
  for (int y = 0, row = 0; y < h; y += course, ++row) {
    const int y0 = y + t / 2, y1 = std::min(h, y + course) - t / 2;
    std::vector<std::pair<int, int>> stones = {{t, w - t}};
    if (row % 2) stones = {{t, w / 2 - t / 2}, {w / 2 + t / 2, w - t}};
    for (const auto& [x0, x1] : stones) {
      c.FillRect(x0, y0, x1, y1, colour);
      c.FillRect(x0, y0, x1, y0 + t, Lighter(colour));
      c.FillRect(x0, y0, x0 + t, y1, Lighter(colour));
    }
  }
}

const std::vector<KindPainter>& PiecePainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::Switch, [](Canvas& c, P p) { PaintSwitch(c, p.colour); }},
      {Look::PressedSwitch, [](Canvas& c, P p) { PaintPressedSwitch(c, p.colour); }},
      {Look::Lever, [](Canvas& c, P p) { PaintLever(c, p.colour); }},
      {Look::ItemBlock, [](Canvas& c, P p) { PaintItemBlock(c, p.colour); }},
      {Look::SuperBlock, [](Canvas& c, P p) { PaintSuperBlock(c, p.colour, SeriesIndex(p.label), SeriesLength(p)); }},
      {Look::UsedSuperBlock, [](Canvas& c, P p) { PaintUsedSuperBlock(c, p.colour); }},
      {Look::BlastRock, [](Canvas& c, P p) { PaintBlastRock(c, p.colour); }},
      {Look::Fragment, [](Canvas& c, P p) { PaintFragment(c, p.colour); }},
      {Look::Pipe, [](Canvas& c, P p) { PaintPipe(c, p.colour); }},
      {Look::PaperScreen, [](Canvas& c, P) { PaintPaperScreen(c); }},
      {Look::RockShard, [](Canvas& c, P p) { PaintRockShard(c, p.colour); }},
      {Look::BigBlock, [](Canvas& c, P p) { PaintBigBlock(c, p.colour); }},
      {Look::LongWall, [](Canvas& c, P p) { PaintLongWall(c, p.colour); }},
  };
  return painters;
}
