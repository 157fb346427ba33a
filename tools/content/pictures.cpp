// Flat shapes with a short label. Every shape colour is kept well away from the key colours,
// so nothing inside a shape turns transparent or counts as key when silhouettes are made.
#include "pictures.h"

#include "character_colours.h"
#include "palette.h"
#include "shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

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

// The shop's shelves, a band of them: a plank along the foot and the wares standing on
// it (a crate, a bottle, a cucumber, a gear), the same every 112 pixels, so that the
// band slides on without a seam every 672. Above the wares the wall shows through.
void Shelves(Canvas& c) {
  const int h = c.height, plank = std::max(4, h / 6), top = h - plank;
  const Rgb wood{150, 96, 48}, woodEdge{96, 58, 26}, crate{196, 150, 84}, glass{70, 130, 210}, cucumber{60, 150, 60},
      steel{150, 150, 160};
  c.FillRect(0, top, c.width, h, wood);
  c.FillRect(0, h - 2, c.width, h, woodEdge);
  for (int x = 0; x < c.width; x += 112) {
    c.FillRect(x + 6, top - 24, x + 36, top, woodEdge);
    c.FillRect(x + 8, top - 22, x + 34, top - 2, crate);
    c.FillRect(x + 46, top - 20, x + 60, top, glass);
    c.FillRect(x + 50, top - 28, x + 56, top - 20, glass);
    c.FillEllipse(x + 64, top - 12, x + 84, top, cucumber);
    c.FillEllipse(x + 86, top - 26, x + 108, top - 4, steel);
    c.FillEllipse(x + 93, top - 19, x + 101, top - 11, woodEdge);
  }
}

// A block; the frames of an animated one (`frame` of `frames`) carry a band of light that
// sweeps across it, from the top left to the bottom right over the series.
void Block(Canvas& c, Rgb fill, const std::string& label, int scaleLimit, int frame, int frames) {
  int w = c.width, h = c.height;
  c.FillRect(0, 0, w, h, fill);
  if (frames > 1) {
    const Rgb shine{static_cast<uint8_t>(fill.r + (255 - fill.r) / 2), static_cast<uint8_t>(fill.g + (255 - fill.g) / 2),
                    static_cast<uint8_t>(fill.b + (255 - fill.b) / 2)};
    // The band's middle runs along x + y = s, s from before the top left to past the bottom right.
    const double s = (w + h) * (frame + 0.5) / frames, half = (w + h) / 14.0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::fabs(x + y - s) < half) c.Put(x, y, shine);
  }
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

// A stone of the scenery: a grey, flat-bottomed lump with a lighter top, nothing on it;
// each of the series (`index`) its own width and height.
void Rock(Canvas& c, int index) {
  const int w = c.width, h = c.height;
  const int side = w / 10 + (index % 2) * w / 10, top = h / 4 - (index / 2) * h / 10 + (index % 2) * h / 12;
  c.FillEllipse(side, top, w - side, h + h / 3, {92, 88, 84});
  c.FillEllipse(side + 3, top + 3, w - side - 3, h + h / 3 - 3, {146, 140, 132});
  c.FillEllipse(side + w / 8, top + h / 10, side + w * 3 / 8, top + h / 4, {178, 172, 164});
}

// The cross over an unusable command: the game draws the button's circle (radius 12) in
// the row's colour (green, red, blue, pink, or grey while the enemies' turn is skipped)
// with its letter, then this, centred on it, at full size. A red X from rim to rim in a
// broad dark band, so that a good part of the circle changes under it whatever its
// colour, the red one too.
void Cross(Canvas& c) {
  const double centre = c.width / 2.0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      if (std::sqrt(dx * dx + dy * dy) > 11.5) continue;
      // The distance from the nearer diagonal.
      const double off = std::fabs(std::fabs(dx) - std::fabs(dy)) / std::sqrt(2.0);
      if (off < 1.2) {
        c.Put(x, y, {235, 30, 30});
      } else if (off < 3.4) {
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

// A log seen end on, as square as the bar it stands for: bark round the cut end, its
// rings about the heart.
void Log(Canvas& c) {
  const int w = c.width, h = c.height, r = std::max(2, std::min(w, h) / 6), bark = std::max(2, w / 12);
  auto rounded = [&](int inset, Rgb colour) {
    c.FillRect(inset + r, inset, w - inset - r, h - inset, colour);
    c.FillRect(inset, inset + r, w - inset, h - inset - r, colour);
    for (int cx : {inset + r, w - inset - r})
      for (int cy : {inset + r, h - inset - r}) c.FillEllipse(cx - r, cy - r, cx + r, cy + r, colour);
  };
  rounded(0, {120, 72, 32});
  rounded(bark, {210, 170, 110});
  for (int ring = 1; ring <= 3; ++ring) {
    const int d = (w / 2 - bark) * ring / 4;
    c.FillEllipse(w / 2 - d - 1, h / 2 - d - 1, w / 2 + d + 1, h / 2 + d + 1, {170, 125, 70});
    c.FillEllipse(w / 2 - d + 1, h / 2 - d + 1, w / 2 + d - 1, h / 2 + d - 1, {210, 170, 110});
  }
  c.FillEllipse(w / 2 - 2, h / 2 - 2, w / 2 + 2, h / 2 + 2, {120, 72, 32});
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

// Rooms are drawn at the screen's corner over the town, whose ground is row 419: the
// heroine, the keepers and the signboard stand on it, so the floor starts there.
constexpr int kRoomFloor = 419;

// A plank floor from the room's floor line to its foot, a skirting board along its top.
void Floor(Canvas& c) {
  const Rgb plank{196, 146, 92}, seam{140, 96, 56}, skirting{92, 56, 30};
  c.FillRect(0, kRoomFloor, c.width, c.height, plank);
  for (int y = kRoomFloor + 14; y < c.height; y += 16) c.FillRect(0, y, c.width, y + 2, seam);
  for (int row = 0, y = kRoomFloor; y < c.height; ++row, y += 16)
    for (int x = (row % 2) * 60; x < c.width; x += 120) c.FillRect(x, y, x + 2, std::min(c.height, y + 16), seam);
  c.FillRect(0, kRoomFloor - 8, c.width, kRoomFloor, skirting);
}

// A room's inside: a wall papered in the room's colour with upright stripes, down to the
// floor everyone stands on.
void Room(Canvas& c, Rgb wall) {
  const Rgb light{static_cast<uint8_t>(wall.r / 2 + 110), static_cast<uint8_t>(wall.g / 2 + 110),
                  static_cast<uint8_t>(wall.b / 2 + 110)};
  const Rgb stripe{static_cast<uint8_t>(wall.r / 2 + 90), static_cast<uint8_t>(wall.g / 2 + 90),
                   static_cast<uint8_t>(wall.b / 2 + 90)};
  c.FillRect(0, 0, c.width, kRoomFloor, light);
  for (int x = 20; x < c.width; x += 64) c.FillRect(x, 0, x + 12, kRoomFloor, stripe);
  Floor(c);
}

// A cut-in banner: a ribbon across the picture, notched at its right end, edged in gold,
// with the heroine's face at its left and stars along it. The second banner of a pair
// (`index` 1) is a deep red one.
void Banner(Canvas& c, int index, Rgb heroine) {
  const int w = c.width, h = c.height;
  const Rgb cloth = index == 0 ? Rgb{36, 30, 96} : Rgb{104, 20, 44}, gold{240, 196, 60};
  const int top = h * 16 / 100, bottom = h * 84 / 100, notch = w / 10, edge = std::max(2, h / 24);
  for (int y = top; y < bottom; ++y) {
    // The notch: a triangle cut into the right end, deepest at the ribbon's middle.
    const double fromMiddle = std::fabs(y + 0.5 - (top + bottom) / 2.0) / ((bottom - top) / 2.0);
    const int end = w - static_cast<int>(notch * (1.0 - fromMiddle));
    const bool rim = y < top + edge || y >= bottom - edge;
    c.FillRect(0, y, end, y + 1, rim ? gold : cloth);
  }
  // Her face: a disc in her colour with a dark rim and her eye looking along the ribbon.
  const int r = (bottom - top) * 40 / 100, cx = w / 8 + r / 2, cy = (top + bottom) / 2;
  c.FillEllipse(cx - r, cy - r, cx + r, cy + r, Darker(heroine));
  c.FillEllipse(cx - r + 3, cy - r + 3, cx + r - 3, cy + r - 3, heroine);
  const int e = std::max(2, r / 5);
  c.FillEllipse(cx + r / 3 - e, cy - r / 4 - e, cx + r / 3 + e, cy - r / 4 + e, {20, 20, 30});
  for (int k = 0; k < 4; ++k)
    StarShape(c, w * (0.42 + 0.13 * k), cy + (k % 2 ? -1 : 1) * (bottom - top) * 0.14, h * 0.09, h * 0.09, 5, 0.45,
              gold, gold, 0);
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

// The puzzle's frame: one dark walnut moulding round the board's well, its seven tiles
// stacked (the left wall, the right wall, the floor, then the caps of the right and the
// left wall and the floor's left and right corners). The moulding's profile runs across
// a wall from its outer edge to the lip next to the board, the same in every row of a
// wall, so the tiles run on with no seam between them and read as one border, not as
// cells; the corners are mitred, the caps chamfered. It stays dark, so that white and
// red texts drawn over it read.
void PuzzleFrame(Canvas& c, Rgb key) {
  constexpr int kTile = 24;
  // The moulding across a wall, from its outer edge (0) to the lip by the board (23).
  const Rgb outline{22, 13, 8}, light{78, 47, 27}, wood{64, 40, 24}, grain{52, 32, 19}, shade{40, 25, 15},
      bead{74, 45, 26}, lip{14, 9, 5};
  const auto profile = [&](int t) -> Rgb {
    if (t <= 0) return outline;
    if (t <= 2) return light;
    if (t == 7 || t == 12 || t == 16) return grain;
    if (t <= 18) return wood;
    if (t <= 19) return shade;
    if (t == 20) return bead;
    if (t <= 22) return shade;
    return lip;
  };
  constexpr int kLast = kTile - 1;
  const auto tile = [&](int index, auto across) {
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) c.Put(x, index * kTile + y, profile(across(x, y)));
  };
  tile(0, [](int x, int) { return x; });                                            // left wall
  tile(1, [](int x, int) { return kLast - x; });                                    // right wall
  tile(2, [](int, int y) { return kLast - y; });                                    // floor
  tile(3, [](int x, int) { return kLast - x; });                                    // right wall's cap
  tile(4, [](int x, int) { return x; });                                            // left wall's cap
  tile(5, [](int x, int y) { return std::min(x, kLast - y); });                     // bottom left
  tile(6, [](int x, int y) { return std::min(kLast - x, kLast - y); });             // bottom right
  // The caps: the top of each wall chamfered at both corners, lit along its top edge
  // and set off from the wall below by a groove.
  for (int index : {3, 4}) {
    const int top = index * kTile;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < kTile; ++x) {
        const int cut = 4 - y;  // the chamfer: 4 pixels off each corner at the top
        if (x < cut || x > kLast - cut) c.Put(x, top + y, key);
        else if (x == cut || x == kLast - cut || y == 0) c.Put(x, top + y, outline);
        else if (y <= 2) c.Put(x, top + y, light);
      }
    c.FillRect(1, top + 8, kLast, top + 9, shade);
    c.FillRect(1, top + 9, kLast, top + 10, outline);
    c.FillRect(1, top + 10, kLast, top + 11, bead);
  }
}

// The puzzle's backdrop: a calm night over the hills, seen dimmed behind the board.
// The sky is black down the middle and over the counters at the left, where the game
// writes ("Pause" in pure blue needs black under it), and lightens to a deep blue at
// the horizon; a few stars and a crescent moon keep to the right; far and near hills,
// and the lit windows of a few houses, lie along the foot, under the menus' rows.
void PuzzleBackdrop(Canvas& c, Rgb key) {
  const int w = c.width, h = c.height;
  const int horizon = h * 70 / 100;
  c.FillRect(0, 0, w, h, {0, 0, 0});
  c.FillGradient(0, h * 52 / 100, w, horizon, {0, 0, 0}, {30, 34, 86});
  c.FillRect(0, horizon, w, h, {30, 34, 86});
  // Stars: scattered by a fixed sequence, kept away from the board's column, the
  // counters and the moon.
  uint32_t seed = 20240611u;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < 90; ++i) {
    const int x = next(w), y = next(h * 58 / 100);
    const bool board = x >= w * 27 / 100 && x < w * 75 / 100;
    const bool counters = x < w * 40 / 100 && y >= h * 8 / 100 && y < h * 48 / 100;
    const bool moon = x >= w * 78 / 100 && x < w * 97 / 100 && y >= h * 6 / 100 && y < h * 30 / 100;
    if (board || counters || moon) continue;
    const Rgb star = i % 3 == 0 ? Rgb{255, 236, 190} : Rgb{220, 228, 255};
    c.Put(x, y, star);
    if (i % 4 == 0) {
      c.Put(x + 1, y, star);
      c.Put(x, y + 1, star);
      c.Put(x + 1, y + 1, star);
    }
  }
  // The crescent moon: a pale disc with the night's black cut from it.
  const int mx = w * 88 / 100, my = h * 18 / 100, mr = h * 8 / 100;
  c.FillEllipse(mx - mr, my - mr, mx + mr, my + mr, {250, 242, 206});
  c.FillEllipse(mx - mr + mr / 2, my - mr - mr / 5, mx + mr + mr / 2, my + mr - mr / 5, {0, 0, 0});
  // The hills: far ones in blue-grey, near ones darker, rolling gently.
  for (int x = 0; x < w; ++x) {
    const double far = horizon - h * 0.05 + std::sin(x / 83.0) * h * 0.035 + std::sin(x / 31.0 + 1.0) * h * 0.01;
    c.FillRect(x, static_cast<int>(far), x + 1, h, {24, 36, 58});
    const double near = h * 0.80 + std::sin(x / 120.0 + 2.0) * h * 0.04 + std::sin(x / 47.0) * h * 0.012;
    c.FillRect(x, static_cast<int>(near), x + 1, h, {14, 26, 30});
  }
  // A few houses on the near hill at the left, their windows lit.
  const Rgb house{10, 16, 20}, window{250, 206, 120};
  for (int i = 0; i < 4; ++i) {
    const int hx = w * (3 + 7 * i) / 100, hw = w * 5 / 100, hy = h * 86 / 100 - (i % 2) * h * 2 / 100;
    const int hh = h * 6 / 100;
    c.FillRect(hx, hy, hx + hw, hy + hh, house);
    for (int r = 0; r < hw / 2 + 2; ++r) c.FillRect(hx - 2 + r, hy - r, hx + hw + 2 - r, hy - r + 1, house);
    c.FillRect(hx + hw / 4, hy + hh / 3, hx + hw / 4 + 4, hy + hh / 3 + 5, window);
    if (i % 2 == 0) c.FillRect(hx + hw * 5 / 8, hy + hh / 3, hx + hw * 5 / 8 + 4, hy + hh / 3 + 5, window);
  }
  (void)key;  // drawn whole, without a transparent colour
}

void ExplosionSheet(Canvas& c) {
  for (int f = 0; f < 16; ++f) {
    int x0 = (f % 8) * 96, y0 = (f / 8) * 96;
    int r = 6 + f * 42 / 15;
    c.FillEllipse(x0 + 48 - r, y0 + 48 - r, x0 + 48 + r, y0 + 48 + r, {250, static_cast<uint8_t>(220 - f * 10), 40});
  }
}

}  // namespace

const std::vector<KindPainter>& FlatPainters() {
  using P = const PictureToPaint&;
  static const std::vector<KindPainter> painters = {
      {Look::Panel, [](Canvas& c, P p) { Panel(c, p.colour, p.file.fill.has_value(), p.file.label, p.file.labelBox); }},
      {Look::Window, [](Canvas& c, P p) { Window(c, p.colour, p.file.ground.value_or(kLightGround)); }},
      {Look::DarkWindow,
       [](Canvas& c, P p) { Window(c, p.file.fill ? p.colour : Deep(p.colour), p.file.ground.value_or(kDarkGround)); }},
      {Look::Meter, [](Canvas& c, P p) { Meter(c, p.colour); }},
      {Look::DamageSign, [](Canvas& c, P) { DamageSign(c, ShapeColour(CharacterOf("Mirte"))); }},
      {Look::Shelves, [](Canvas& c, P) { Shelves(c); }},
      {Look::Scene, [](Canvas& c, P p) { Scene(c, p.colour, p.file.label); }},
      {Look::Room, [](Canvas& c, P p) { Room(c, p.colour); }},
      {Look::RoomFront, [](Canvas& c, P) { Floor(c); }},
      {Look::Banner,
       [](Canvas& c, P p) { Banner(c, SeriesIndex(p.label), CharacterColour("mirte", ShapeColour("mirte"))); }},
      {Look::Black, [](Canvas& c, P) { c.FillRect(0, 0, c.width, c.height, {0, 0, 0}); }},
      {Look::PuzzleBackdrop, [](Canvas& c, P p) { PuzzleBackdrop(c, p.file.key); }},
      {Look::Sky, [](Canvas& c, P) { c.FillGradient(0, 0, c.width, c.height, kSkyTop, kSkyBottom); }},
      {Look::Block,
       [](Canvas& c, P p) {
         const std::string file = p.file.path.substr(p.file.path.rfind('/') + 1);
         Block(c, p.colour, p.file.label, p.file.labelScaleLimit, SeriesIndex(file.substr(0, file.rfind('.'))),
               p.file.frames);
       }},
      {Look::Icon, [](Canvas& c, P p) { Icon(c, p.colour, p.file.label, p.file.labelScaleLimit); }},
      {Look::Rock, [](Canvas& c, P p) { Rock(c, SeriesIndex(p.label)); }},
      {Look::Keystone, [](Canvas& c, P p) { Keystone(c, p.file.key); }},
      {Look::Cross, [](Canvas& c, P) { Cross(c); }},
      {Look::Coin, [](Canvas& c, P) { Coin(c); }},
      {Look::Star, [](Canvas& c, P) { Star(c); }},
      {Look::Log, [](Canvas& c, P) { Log(c); }},
      {Look::Signboard, [](Canvas& c, P) { Signboard(c); }},
      {Look::Bolt, [](Canvas& c, P) { Bolt(c); }},
      {Look::Bottle, [](Canvas& c, P) { Bottle(c); }},
      {Look::Gate, [](Canvas& c, P) { Gate(c); }},
      {Look::GaugeCard, [](Canvas& c, P p) { GaugeCard(c, p.label.empty() ? 0 : p.label.back() - '0'); }},
      {Look::SpiritIcon, [](Canvas& c, P p) { SpiritIcon(c, p.label.empty() ? 0 : p.label.back() - '0'); }},
      {Look::Shot, [](Canvas& c, P p) { Shot(c, p.colour); }},
      {Look::Door, [](Canvas& c, P p) { Door(c, p.file.label); }},
      {Look::Peephole, [](Canvas& c, P p) { Peephole(c, p.file.key); }},
      {Look::Spotlight, [](Canvas& c, P p) { Spotlight(c, p.file.key); }},
      {Look::Cloud, [](Canvas& c, P) { Clouds(c); }},
      {Look::FarHills, [](Canvas& c, P p) { FarHills(c, p.colour); }},
      {Look::Strip,
       [](Canvas& c, P p) {
         c.FillRect(0, 0, c.width, c.height, p.colour);
         c.DrawLabel(0, 0, c.width, c.height, p.file.label, InkFor(p.colour));
       }},
      {Look::PuzzleFrame, [](Canvas& c, P p) { PuzzleFrame(c, p.file.key); }},
      {Look::Explosion, [](Canvas& c, P) { ExplosionSheet(c); }},
  };
  return painters;
}
