// Every picture of the manifest has a kind (its last column: what the game uses it for),
// and every kind a rule that each of its pictures keeps, checked over every picture line
// of manifest.txt: a picture added later gets a kind, and so a rule, and cannot escape.
//
// Adding a kind's rule: write `void SomeRule(const Pictures& pictures)` that checks the
// kind's pictures with EXPECT_* (measure them as drawn: content/drawn_picture.h), and
// put {"word", SomeRule} in KindRules() below, the word as manifest.txt writes the kind.
// A kind found in the manifest without a line there fails EveryKindOfTheManifestHasARule.
// `OnlyItsSize` is the rule of kinds that have none of their own yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/drawn_picture.h"
#include "content/game_folder.h"

namespace {

using namespace content_test;

using Pictures = std::vector<const ManifestLine*>;
using Rule = void (*)(const Pictures&);

// The file's name in Graphic ("Graphic/kedama1.png" is "kedama1.png").
std::string NameOf(const ManifestLine& line) { return line.path.substr(line.path.find('/') + 1); }

// The rule every picture keeps, whatever its kind: it is there, at the manifest's size
// (the one JPEG only there).
void ItsSize(const ManifestLine& line) {
  if (line.path.size() > 4 && line.path.substr(line.path.size() - 4) == ".jpg") {
    EXPECT_TRUE(FileExists(GamePath(line.path))) << line.path;
    return;
  }
  int width = 0, height = 0;
  EXPECT_TRUE(PictureSize(GamePath(line.path), width, height)) << line.path;
  EXPECT_EQ(width, line.width) << line.path;
  EXPECT_EQ(height, line.height) << line.path;
}

void OnlyItsSize(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) ItsSize(*line);
}

// ---- effects, things, the valve and the meaning icons -------------------------------------

// A picture's numbered series: "Bakuhatsu3" is "Bakuhatsu", "Effect-BS2" "Effect-BS".
std::string SeriesOf(const std::string& name) {
  std::string stem = name.substr(0, name.rfind('.'));
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  return stem;
}

// The pictures of each series among `pictures` differ from each other as the game draws
// them (at `scale`): an animation's frames, a closed thing and the same thing open.
void FramesDiffer(const Pictures& pictures, double scale) {
  std::map<std::string, std::vector<std::string>> series;
  for (const ManifestLine* line : pictures)
    series[SeriesOf(NameOf(*line))].push_back(NameOf(*line));
  for (const auto& [stem, names] : series)
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_GE(DifferingShare(AsDrawn(names[i], scale), AsDrawn(names[j], scale)), 0.1)
            << names[i] << " and " << names[j] << " look alike";
}

// Effects and things carry no creature's face: nothing in them is as dark as an eye (or
// the ink of a name); fire, light, smoke and things are painted in their own colours.
// Their frames differ.
void NoFace(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    int dark = 0;
    for (const Colour& c : shown.pixels) dark += Luminance(c) < 0.012;  // L* below 10
    EXPECT_EQ(dark, 0) << NameOf(*line) << " has " << dark << " pixels as dark as an eye";
  }
  FramesDiffer(pictures, 1.0);
}

// The valve is solid along its diagonal of five boxes only: cut into five by five, the
// boxes from the bottom left to the top right are filled and the others clear.
void FiveBoxesOnTheDiagonal(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 5; ++column) {
        long opaque = 0, all = 0;
        for (int y = shown.height * row / 5; y < shown.height * (row + 1) / 5; ++y)
          for (int x = shown.width * column / 5; x < shown.width * (column + 1) / 5; ++x, ++all)
            opaque += shown.At(x, y) != kBackdrop;
        const bool diagonal = row + column == 4;
        if (diagonal)
          EXPECT_GE(opaque, all * 95 / 100) << NameOf(*line) << ": box " << column << " of the diagonal is not solid";
        else
          EXPECT_EQ(opaque, 0) << NameOf(*line) << ": the part at column " << column << ", row " << row
                               << " off the diagonal is drawn";
      }
  }
}

// A lattice gate is bars crossing in a frame: a row across its middle and a column down
// it each cross several light bars, small gaps show the ground behind it (some, and no
// more than a fifth of it: the gate is solid where it stands), and its edges are whole.
void BarsCrossInAFrame(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    if (shown.pixels.empty()) continue;
    long clear = 0;
    for (const Colour& c : shown.pixels) clear += c == kBackdrop;
    EXPECT_GT(clear, 0) << NameOf(*line) << " shows nothing through its gaps";
    EXPECT_LE(clear, static_cast<long>(shown.pixels.size()) / 5) << NameOf(*line) << " is more gap than gate";
    const auto bars = [&](int count, auto at) {
      int crossed = 0;
      bool wasLight = false;
      for (int i = 0; i < count; ++i) {
        const Colour c = at(i);
        const bool light = c != kBackdrop && Luminance(c) > 0.3;
        crossed += light && !wasLight;
        wasLight = light;
      }
      return crossed;
    };
    EXPECT_GE(bars(shown.width, [&](int x) { return shown.At(x, shown.height / 2); }), 2)
        << NameOf(*line) << ": no bars across its middle";
    EXPECT_GE(bars(shown.height, [&](int y) { return shown.At(shown.width / 2, y); }), 6)
        << NameOf(*line) << ": no bars down its middle";
    for (int x = 0; x < shown.width; ++x) {
      EXPECT_NE(shown.At(x, 0), kBackdrop) << NameOf(*line) << ": its frame is broken at the top";
      EXPECT_NE(shown.At(x, shown.height - 1), kBackdrop) << NameOf(*line) << ": its frame is broken at the foot";
    }
  }
}

// An icon that carries a meaning shows it at the size the game draws it (its own): its
// middle holds a mark (an arrow, a letter, a sign, the star's points) standing out
// clearly from its ground, not a plain token; its frames differ.
void ShowsAMark(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    // The middle: the ellipse over 70 % of the picture's width and height.
    std::vector<Colour> middle;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const double u = (x + 0.5 - shown.width / 2.0) / (0.35 * shown.width);
        const double v = (y + 0.5 - shown.height / 2.0) / (0.35 * shown.height);
        if (u * u + v * v <= 1.0) middle.push_back(shown.At(x, y));
      }
    ASSERT_FALSE(middle.empty()) << NameOf(*line);
    std::map<Colour, int> counts;
    for (const Colour& c : middle) ++counts[c];
    const Colour ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first;
    long mark = 0;
    for (const Colour& c : middle) mark += DeltaE(c, ground) >= 30.0;
    EXPECT_GE(mark * 100, 12L * static_cast<long>(middle.size()))
        << NameOf(*line) << ": only " << mark << " of the " << middle.size() << " pixels of its middle show a mark";
  }
  FramesDiffer(pictures, 1.0);
}

// ---- map pieces, pick-ups and the look-here mark ----------------------------------------------

// The picture's pixels that are drawn (not the backdrop showing through the key colour).
bool IsDrawn(const Colour& c) { return DeltaE(c, kBackdrop) >= 10; }

// The colour most of a picture's drawn pixels have, as the game draws it.
Colour MainColour(const Shown& shown) {
  std::map<Colour, int> counts;
  for (const Colour& c : shown.pixels)
    if (IsDrawn(c)) ++counts[c];
  if (counts.empty()) return kBackdrop;
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

// A pick-up or a map piece is the thing, not a plain shape: either its outline is not a
// filled disc or square, or its inside carries a mark (an eighth of the inside, away from
// the rim, differs clearly from its main colour), seen at the size the game draws it.
void NotAPlainShape(const ManifestLine& line, double scale) {
  const std::string name = NameOf(line);
  const Shown shown = AsDrawn(name, scale);
  int x0 = shown.width, y0 = shown.height, x1 = -1, y1 = -1;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (IsDrawn(shown.At(x, y))) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  ASSERT_GE(x1, x0) << name << " draws nothing";
  const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
  long offSquare = 0, offDisc = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool drawn = IsDrawn(shown.At(x, y));
      const double u = (x + 0.5 - x0 - bw / 2.0) / (bw / 2.0), v = (y + 0.5 - y0 - bh / 2.0) / (bh / 2.0);
      offSquare += !drawn;
      offDisc += drawn != (u * u + v * v <= 1.0);
    }
  const bool plainOutline = std::min(offSquare, offDisc) * 100 < 8L * bw * bh;
  // The inside: drawn pixels with drawn pixels all round them, an eighth of the size away.
  const int d = std::max(1, std::min(bw, bh) / 8);
  auto drawnAt = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < shown.width && y < shown.height && IsDrawn(shown.At(x, y));
  };
  std::map<Colour, int> counts;
  std::vector<Colour> inside;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (drawnAt(x, y) && drawnAt(x - d, y) && drawnAt(x + d, y) && drawnAt(x, y - d) && drawnAt(x, y + d)) {
        inside.push_back(shown.At(x, y));
        ++counts[shown.At(x, y)];
      }
  long mark = 0;
  if (!inside.empty()) {
    const Colour main = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->first;
    for (const Colour& c : inside) mark += DeltaE(c, main) >= 30;
  }
  EXPECT_TRUE(!plainOutline || (mark * 8 >= static_cast<long>(inside.size()) && !inside.empty()))
      << name << " is a plain " << (offDisc < offSquare ? "disc" : "square") << " at " << scale << ": only " << mark
      << " of the " << inside.size() << " pixels of its inside show a mark";
}

// Map pieces are drawn at half size, pick-ups in the lists at 0.4.
void PieceRule(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    NotAPlainShape(*line, 0.5);
  }
}
void PickUpRule(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    NotAPlainShape(*line, 0.4);
  }
  FramesDiffer(pictures, 0.4);
}

// A pipe is one picture with its mouth up; the game turns it a quarter or half turn by
// the side its mouth opens to, so the picture shows which end is the mouth: a lip across
// its top end, wider than the tube below it, and the dark opening in that lip, darker
// than anything on the tube's lower half.
void PipeRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    const int w = shown.width, h = shown.height;
    ASSERT_GT(h, 12);
    auto rowWidth = [&](int y) {
      int first = w, last = -1;
      for (int x = 0; x < w; ++x)
        if (IsDrawn(shown.At(x, y))) first = std::min(first, x), last = std::max(last, x);
      return last - first + 1;
    };
    EXPECT_GE(rowWidth(h / 12) - rowWidth(h * 3 / 4), w / 10) << NameOf(*line) << ": no lip wider than the tube at its top";
    EXPECT_GE(rowWidth(h / 12) - rowWidth(h - 2), w / 10) << NameOf(*line) << ": a lip at its bottom end as well";
    double darkestBelow = 1;
    for (int y = h / 2; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (IsDrawn(shown.At(x, y))) darkestBelow = std::min(darkestBelow, Luminance(shown.At(x, y)));
    long mouth = 0;
    for (int y = 0; y < h / 6; ++y)
      for (int x = 0; x < w; ++x) mouth += IsDrawn(shown.At(x, y)) && Luminance(shown.At(x, y)) < darkestBelow * 0.5;
    EXPECT_GE(mouth, static_cast<long>(w) / 2) << NameOf(*line) << ": no dark opening at its top end";
  }
}

// A piece solid over its whole box fills it as drawn.
void FillsItsBox(const ManifestLine& line) {
  const Shown shown = AsDrawn(NameOf(line), 0.5);
  long drawn = 0;
  for (const Colour& c : shown.pixels) drawn += IsDrawn(c);
  EXPECT_GE(drawn * 100, 85L * static_cast<long>(shown.pixels.size())) << NameOf(line) << " does not fill its box";
}

// A switch is solid over its whole box: its picture fills it.
void SwitchRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) FillsItsBox(*line);
}

// A pressed switch stamps nothing: it lies flat, drawn only in the bottom fifth of its box,
// where a plate runs across most of its width.
void LiesFlat(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    long above = 0, plate = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        if (!IsDrawn(shown.At(x, y))) continue;
        if (y * 5 < shown.height * 4) ++above;
        if (y == shown.height - 2) ++plate;
      }
    EXPECT_EQ(above, 0) << NameOf(*line) << " stands " << above << " pixels above the bottom fifth of its box";
    EXPECT_GE(plate * 10, 7L * shown.width) << NameOf(*line) << ": no plate along its bottom";
  }
}

// A super block, live or used, is a block: solid over its whole box like the blocks
// it hangs among. The live one carries its gold star in every frame; the used one is
// the emptied block's colour and its star is gone.
double GoldShare(const Shown& shown) {
  const Colour gold{255, 214, 50};
  long near = 0;
  for (const Colour& c : shown.pixels) near += DeltaE(c, gold) < 25;
  return static_cast<double>(near) / static_cast<double>(std::max<size_t>(1, shown.pixels.size()));
}
void FillsItsBox(const ManifestLine& line, const Shown& shown) {
  long drawn = 0;
  for (const Colour& c : shown.pixels) drawn += IsDrawn(c);
  EXPECT_GE(drawn * 100, 98L * static_cast<long>(shown.pixels.size())) << NameOf(line) << " does not fill its box";
}
void SuperBlockRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    FillsItsBox(*line, shown);
    EXPECT_GE(GoldShare(shown), 0.1) << NameOf(*line) << " shows no star";
  }
}
void UsedSuperBlockRule(const Pictures& pictures) {
  PieceRule(pictures);
  const Colour emptied = MainColour(AsDrawn("EmptyBlock.png", 0.5));
  const Colour live = MainColour(AsDrawn("SuperBlock1.png", 0.5));
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    FillsItsBox(*line, shown);
    EXPECT_LE(GoldShare(shown), 0.01) << NameOf(*line) << " still shows its star";
    const double fromEmptied = DeltaE(MainColour(shown), emptied), fromLive = DeltaE(MainColour(shown), live);
    EXPECT_LE(fromEmptied, 25) << NameOf(*line) << " is not an emptied block's colour";
    EXPECT_LT(fromEmptied, fromLive) << NameOf(*line) << " is nearer the live super block than the emptied block";
  }
}

// The CIE chroma of a colour (how far from grey).
double Chroma(const Colour& c) {
  const Colour grey{(c[0] + c[1] + c[2]) / 3, (c[0] + c[1] + c[2]) / 3, (c[0] + c[1] + c[2]) / 3};
  return DeltaE(c, grey);
}

// A rock is a rock: a stone-coloured lump (its main colour near grey), its corners clear,
// cracks or light on its face.
void RockRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    EXPECT_LE(Chroma(MainColour(shown)), 20) << NameOf(*line) << " is not the colour of stone";
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {shown.width - 1, 0}})
      EXPECT_FALSE(IsDrawn(shown.At(x, y))) << NameOf(*line) << " has a square corner at " << x << "," << y;
  }
}

// The lines of mortar that cross a piece from side to side, as drawn at half size: runs
// of rows where most of its inner width differs clearly from its main colour.
int MortarLines(const Shown& shown) {
  const Colour main = MainColour(shown);
  const int x0 = shown.width / 8, x1 = shown.width - shown.width / 8;
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < shown.height; ++y) {
    int off = 0;
    for (int x = x0; x < x1; ++x) off += DeltaE(shown.At(x, y), main) >= 20;
    const bool line = off * 10 >= (x1 - x0) * 6;
    lines += line && !inLine;
    inLine = line;
  }
  return lines;
}

// A big block is built of bricks, not one plain slab: it fills the box it stamps, with
// courses of mortar across it.
void BigBlockRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    FillsItsBox(*line);
    EXPECT_GE(MortarLines(AsDrawn(NameOf(*line), 0.5)), 5) << NameOf(*line) << " shows no courses of bricks";
  }
}

// A long wall is a wall of stones laid along its length: it fills its box, stone after
// stone, with a joint every few of its widths.
void LongWallRule(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    FillsItsBox(*line);
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    EXPECT_GE(MortarLines(shown) * shown.width * 3, shown.height) << NameOf(*line) << " is not laid in courses";
    EXPECT_LE(Chroma(MainColour(shown)), 20) << NameOf(*line) << " is not the colour of stone";
  }
}

// A peach is pink: its main colour is nearer a peach's pink than a red, an orange or a
// white, and something green (its leaf) grows on it.
void PeachRule(const Pictures& pictures) {
  PickUpRule(pictures);
  const Colour pink{245, 150, 170}, red{220, 30, 30}, orange{245, 140, 30}, white{245, 245, 245}, purple{150, 60, 200};
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    const Colour main = MainColour(shown);
    for (const Colour& other : {red, orange, white, purple})
      EXPECT_LT(DeltaE(main, pink), DeltaE(main, other)) << NameOf(*line) << " is not pink";
    long green = 0;
    for (const Colour& c : shown.pixels) green += c[1] > c[0] + 40 && c[1] > c[2] + 40;
    EXPECT_GT(green, 0) << NameOf(*line) << " has no leaf";
  }
}

// The button mash's curtain rises over each enemy, the game showing more of it from its
// top: light with no face (NoFace), brightest at its crest (its top tenth clearly lighter
// than its lower half), not a flat band with a word on it.
void RisingCurtain(const Pictures& pictures) {
  NoFace(pictures);
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    auto meanLight = [&](int y0, int y1) {
      double sum = 0;
      long n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < shown.width; ++x)
          if (IsDrawn(shown.At(x, y))) sum += Luminance(shown.At(x, y)), ++n;
      return n ? sum / n : 0.0;
    };
    const double crest = meanLight(0, shown.height / 10), lower = meanLight(shown.height / 2, shown.height);
    EXPECT_GE(crest - lower, 0.1) << NameOf(*line) << ": its crest (" << crest << ") is no lighter than its lower half ("
                                  << lower << ")";
  }
}

// A paper wall is paper that fire burns: most of it light, unsaturated paper (in a wooden
// lattice, which makes it no plain square), with a flame at it.
void PaperThatBurns(const Pictures& pictures) {
  PieceRule(pictures);
  for (const ManifestLine* line : pictures) {
    const Shown shown = AsDrawn(NameOf(*line), 0.5);
    long paper = 0, flame = 0;
    for (const Colour& c : shown.pixels) {
      paper += Luminance(c) > 0.75 && Chroma(c) < 15;
      flame += c[0] > 200 && c[1] < 170 && c[2] < 90 && c[0] - c[2] > 150;
    }
    EXPECT_GE(paper * 2, static_cast<long>(shown.pixels.size())) << NameOf(*line) << ": only " << paper << " of "
                                                                 << shown.pixels.size() << " pixels are paper";
    EXPECT_GE(flame * 100, static_cast<long>(shown.pixels.size())) << NameOf(*line) << ": no flame at it";
  }
}

// The drawn rows of a column of a picture as drawn whole, as a share of its height.
double DrawnShareOfColumn(const Shown& shown, int x) {
  long drawn = 0;
  for (int y = 0; y < shown.height; ++y) drawn += IsDrawn(shown.At(x, y));
  return static_cast<double>(drawn) / shown.height;
}

// A fan spreads from a narrow source at its left to its whole right edge: a column near
// the left holds little of it, one near the right nearly all, and it widens on the way.
void SpreadsAsAFan(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    const double left = DrawnShareOfColumn(shown, shown.width / 20), middle = DrawnShareOfColumn(shown, shown.width / 2),
                 right = DrawnShareOfColumn(shown, shown.width * 19 / 20);
    EXPECT_LE(left, 0.15) << NameOf(*line) << ": its source is " << left << " of its height";
    EXPECT_GE(right, 0.85) << NameOf(*line) << ": its far end is " << right << " of its height";
    EXPECT_TRUE(left < middle && middle < right) << NameOf(*line) << " does not widen";
  }
}

// A banner is a ribbon across the picture with a notched end: along its top edge the
// ribbon runs the whole width, through its middle the notch leaves the right end clear.
void RibbonWithANotch(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    auto drawnShare = [&](int y, int x0, int x1) {
      long drawn = 0;
      for (int x = x0; x < x1; ++x) drawn += IsDrawn(shown.At(x, y));
      return static_cast<double>(drawn) / (x1 - x0);
    };
    // The ribbon's rows: those drawn at its left end.
    int top = shown.height, bottom = -1;
    for (int y = 0; y < shown.height; ++y)
      if (IsDrawn(shown.At(0, y))) top = std::min(top, y), bottom = y;
    ASSERT_GT(bottom - top, 4) << NameOf(*line) << ": no ribbon";
    const int nearTop = top + 1, middle = (top + bottom) / 2, end = shown.width * 97 / 100;
    EXPECT_GE(drawnShare(nearTop, 0, shown.width), 0.95) << NameOf(*line) << " does not run across";
    EXPECT_GE(drawnShare(nearTop, end, shown.width), 0.9) << NameOf(*line) << ": no ribbon end";
    EXPECT_EQ(drawnShare(middle, end, shown.width), 0.0) << NameOf(*line) << ": no notch in its end";
  }
}

// A room's front layer is its floor alone: nothing drawn above the skirting (the room's
// wall and its back strips show there), the floor across the bottom.
void FloorAlone(const Pictures& pictures) {
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown shown = AsDrawn(NameOf(*line), 1.0);
    long above = 0, below = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        if (y < shown.height * 85 / 100) above += IsDrawn(shown.At(x, y));
        if (y >= shown.height * 90 / 100) below += !IsDrawn(shown.At(x, y));
      }
    EXPECT_EQ(above, 0) << NameOf(*line) << " covers the room's wall";
    EXPECT_EQ(below, 0) << NameOf(*line) << " has no floor across its bottom";
  }
}

// ---- the block puzzle's frame and backdrop --------------------------------------------------

// The puzzle's frame is one border round the board's well, not a column of cells: its
// seven 24 x 24 tiles (the left wall, the right wall, the floor, the caps of the right
// and the left wall, the floor's left and right corners, as the game cuts them) are
// solid where walls and floor stand, every row of a wall is the same (so its sixteen
// tiles run on with no seam between them) and every column of the floor, the two walls
// and the floor are one moulding read from the outer edge in, with its dark lip on the
// side next to the board, the caps and the corners join the walls and the floor they
// end, and nothing of it is in a block's colour.
void OneBorderRoundTheBoard(const Pictures& pictures) {
  constexpr int kTile = 24, kLast = kTile - 1;
  enum { kLeft, kRight, kFloor, kRightCap, kLeftCap, kBottomLeft, kBottomRight };
  std::vector<Colour> blocks;  // each block's own colour: the most common in its picture
  for (const char* letter : {"R", "G", "B", "Y", "P"}) {
    std::map<Colour, int> count;
    for (const Colour& c : AsDrawn(std::string("Block") + letter + ".png", 1.0).pixels)
      if (c != kBackdrop) ++count[c];
    if (!count.empty())
      blocks.push_back(std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
  }
  // The puzzle's pictures have a transparent colour of their own.
  const Colour puzzleKey{255, 194, 14};
  const auto seeThrough = [&](const Colour& c) { return c == kBackdrop || c == puzzleKey; };
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown s = AsDrawn(NameOf(*line), 1.0);
    if (s.width != kTile || s.height != 7 * kTile) continue;
    const auto at = [&](int tile, int x, int y) { return s.At(x, tile * kTile + y); };
    for (int tile : {kLeft, kRight, kFloor, kBottomLeft, kBottomRight}) {
      int through = 0;
      for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) through += seeThrough(at(tile, x, y));
      EXPECT_EQ(through, 0) << NameOf(*line) << ": tile " << tile << " shows what lies behind at " << through
                            << " pixels: the border is broken";
    }
    int seams = 0, otherMaterial = 0, unjoined = 0;
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        seams += at(kLeft, x, y) != at(kLeft, x, 0) || at(kRight, x, y) != at(kRight, x, 0) ||
                 at(kFloor, x, y) != at(kFloor, 0, y);
      }
    for (int t = 0; t < kTile; ++t) {
      // t from the outer edge in: the left wall's from its left, the right wall's from
      // its right, the floor's from its foot.
      otherMaterial += at(kRight, kLast - t, 0) != at(kLeft, t, 0) || at(kFloor, 0, kLast - t) != at(kLeft, t, 0);
      unjoined += at(kLeftCap, t, kLast) != at(kLeft, t, 0) || at(kRightCap, t, kLast) != at(kRight, t, 0) ||
                  at(kBottomLeft, t, 0) != at(kLeft, t, kLast) || at(kBottomLeft, kLast, t) != at(kFloor, 0, t) ||
                  at(kBottomRight, t, 0) != at(kRight, t, kLast) || at(kBottomRight, 0, t) != at(kFloor, kLast, t);
    }
    // The moulding faces the board as the game lays the tiles: the left wall at the
    // board's left, the right wall at its right, the floor under it. Its lip, the darkest
    // line of it, is the side next to the board: the left wall's right column, the right
    // wall's left one, the floor's top row; the outer edges are lighter.
    const auto luminanceAt = [&](int tile, int x, int y) { return Luminance(at(tile, x, y)); };
    double darkestLeft = 1, darkestRight = 1, darkestFloor = 1;
    for (int t = 0; t < kLast; ++t) {
      darkestLeft = std::min(darkestLeft, luminanceAt(kLeft, t, 0));
      darkestRight = std::min(darkestRight, luminanceAt(kRight, kLast - t, 0));
      darkestFloor = std::min(darkestFloor, luminanceAt(kFloor, 0, kLast - t));
    }
    EXPECT_LT(luminanceAt(kLeft, kLast, 0), darkestLeft) << NameOf(*line) << ": the left wall's lip is not by the board";
    EXPECT_LT(luminanceAt(kRight, 0, 0), darkestRight) << NameOf(*line) << ": the right wall's lip is not by the board";
    EXPECT_LT(luminanceAt(kFloor, 0, 0), darkestFloor) << NameOf(*line) << ": the floor's lip is not by the board";
    EXPECT_EQ(seams, 0) << NameOf(*line) << ": a wall's or the floor's tile changes along it, so its tiles read as cells";
    EXPECT_EQ(otherMaterial, 0) << NameOf(*line) << ": the walls and the floor are not one moulding";
    EXPECT_EQ(unjoined, 0) << NameOf(*line) << ": a cap or a corner does not join its wall or the floor";
    std::set<Colour> colours(s.pixels.begin(), s.pixels.end());
    for (const Colour& c : colours) {
      if (seeThrough(c)) continue;
      for (const Colour& block : blocks)
        EXPECT_GE(DeltaE(c, block), 20) << NameOf(*line) << ": (" << c[0] << "," << c[1] << "," << c[2]
                                        << ") is a block's colour";
    }
  }
}

// Where the game writes over the puzzle's backdrop: the counters at the left, the menus'
// rows with their cursor, "Rush" and the fps at the foot (the pause's "Pause" and the
// countdown over the board's middle are measured for contrast).
struct ScreenBox {
  int x0, y0, x1, y1;
};
constexpr ScreenBox kPuzzleWriting[] = {{0, 50, 200, 216}, {230, 240, 440, 420}, {220, 450, 262, 468}, {540, 450, 640, 468}};

// The puzzle's backdrop is a place, shown dimmed (brightness 100 of 255) behind every
// screen of the puzzle: not a blank sheet (a good share of it lit, in many colours) but
// a night over hills (a black sky that lightens towards the horizon, stars and a moon in
// it, the hills lit along the foot), and
// calm where the game writes on it: no star, moon or window stands out under a text
// (the lightest and the darkest there within 1.5:1 as shown).
void APlaceCalmUnderItsTexts(const Pictures& pictures) {
  const auto dimmed = [](const Colour& c) { return Colour{c[0] * 100 / 255, c[1] * 100 / 255, c[2] * 100 / 255}; };
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    const Shown s = AsDrawn(NameOf(*line), 1.0);
    if (s.pixels.empty()) continue;
    std::set<Colour> colours(s.pixels.begin(), s.pixels.end());
    long lit = 0;
    for (const Colour& c : s.pixels) lit += Luminance(c) > 0.002;
    EXPECT_GE(colours.size(), 12u) << NameOf(*line) << " is a blank sheet";
    EXPECT_GE(lit, static_cast<long>(s.pixels.size()) / 4) << NameOf(*line) << " is mostly black: no place";
    // A night over hills: the sky black at the top, lightening towards the horizon, with
    // stars and a moon in it; the hills lit all along the foot.
    const auto rowsLit = [&](int y0, int y1, double above) {
      long n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.width; ++x) n += Luminance(s.At(x, y)) > above;
      return static_cast<double>(n) / ((y1 - y0) * s.width);
    };
    const int h = s.height;
    EXPECT_LE(rowsLit(0, h * 4 / 10, 0.002), 0.1) << NameOf(*line) << ": the sky at the top is no night";
    EXPECT_GE(rowsLit(h * 6 / 10, h * 7 / 10, 0.002), 0.9) << NameOf(*line) << ": the sky does not lighten towards the horizon";
    long bright = 0;
    for (int y = 0; y < h * 6 / 10; ++y)
      for (int x = 0; x < s.width; ++x) bright += Luminance(s.At(x, y)) > 0.4;
    EXPECT_GE(bright, 200) << NameOf(*line) << ": no stars or moon in the sky";
    EXPECT_GE(rowsLit(h * 85 / 100, h, 0.002), 0.95) << NameOf(*line) << ": no hills along the foot";
    for (const ScreenBox& box : kPuzzleWriting) {
      ASSERT_LE(box.x1, s.width);
      ASSERT_LE(box.y1, s.height);
      double lightest = 0, darkest = 1;
      for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
          const double l = Luminance(dimmed(s.At(x, y)));
          lightest = std::max(lightest, l);
          darkest = std::min(darkest, l);
        }
      EXPECT_LE((lightest + 0.05) / (darkest + 0.05), 1.5)
          << NameOf(*line) << ": something stands out under the texts at (" << box.x0 << ", " << box.y0 << ")-("
          << box.x1 << ", " << box.y1 << ")";
    }
  }
}

// ---- the characters --------------------------------------------------------------------------

// The scale the game draws a character's picture at, at its smallest: a quarter, Goliath
// in his scenes a half, the small Suika whole, the menu's stand pictures whole.
double CharacterScale(const std::string& name) {
  if (name.rfind("Stand-", 0) == 0 || name.rfind("BSuika", 0) == 0) return 1.0;
  if (name.rfind("Goriate", 0) == 0) return 0.5;
  return 0.25;
}

// The colours the figure painter gives the eye, and the marks that point the way the
// character faces: the attack's swoosh, the shots' balls and the lines of their flight,
// the guard's bar, the graze's lines, the card, the victory's star, the anger mark, the
// thrown sleeve, the summoning circle and the glint.
constexpr Colour kEye{6, 6, 10};
const std::vector<Colour>& ForwardMarks() {
  static const std::vector<Colour> marks = {
      {255, 150, 70}, {150, 70, 20},  {120, 235, 255}, {30, 60, 120},  {160, 170, 195}, {60, 64, 84},
      {225, 232, 240}, {236, 240, 250}, {40, 60, 140}, {255, 236, 120}, {230, 30, 40},   {235, 225, 255},
      {190, 120, 255}, {255, 250, 200},
  };
  return marks;
}

// The mean x of the screen pixels that hold one of `colours`, and how many there are.
std::pair<double, int> MeanX(const Shown& s, const std::vector<Colour>& colours) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      for (const Colour& c : colours)
        if (s.At(x, y) == c) {
          sum += x + 0.5;
          ++count;
          break;
        }
  return {count ? sum / count : 0, count};
}

// The mean x of the body: every pixel but the backdrop.
double BodyX(const Shown& s) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (DeltaE(s.At(x, y), kBackdrop) >= 20) sum += x + 0.5, ++count;
  return count ? sum / count : s.width / 2.0;
}

// A character's picture as drawn, read once for all the rules.
const Shown& Drawn(const std::string& name) {
  static std::map<std::string, Shown> drawn;
  auto found = drawn.find(name);
  if (found == drawn.end()) found = drawn.emplace(name, AsDrawn(name, CharacterScale(name))).first;
  return found->second;
}

// The eye, and the marks when there are any, lie on the side the character faces
// (+1 right, -1 left) of the body's middle, as the game draws the picture unflipped.
void ExpectFacing(const ManifestLine& line, int facing) {
  const std::string name = NameOf(line);
  const Shown& s = Drawn(name);
  const double body = BodyX(s);
  const auto [eyeX, eyes] = MeanX(s, {kEye});
  EXPECT_GT(eyes, 0) << name << ": no eye";
  if (eyes > 0) {
    EXPECT_GT((eyeX - body) * facing, 0.5) << name << ": its eye looks the wrong way";
  }
  const auto [marksX, marks] = MeanX(s, ForwardMarks());
  if (marks >= 4) {
    EXPECT_GT((marksX - body) * facing, 0.5) << name << ": its marks point the wrong way";
  }
}

// A picture's character and pose: "Mirte-Walk3" is "Mirte" walking, "kedama2" the
// kedama standing, "Stand-MirteS" the menu's "Stand-Mirte" with the first hammer.
struct CharacterPicture {
  std::string who, pose;
};

CharacterPicture Split(const std::string& name) {
  const std::string label = name.substr(0, name.rfind('.'));
  const size_t dash = label.find('-');
  if (label.rfind("Stand-", 0) == 0) return {"Stand-Mirte", label == "Stand-Mirte" ? "" : label.substr(11)};
  if (dash == std::string::npos) {
    std::string who = label;
    while (!who.empty() && std::isdigit(static_cast<unsigned char>(who.back()))) who.pop_back();
    return {who, ""};
  }
  std::string pose;
  for (char ch : label.substr(dash + 1))
    if (ch != '-' && !std::isdigit(static_cast<unsigned char>(ch))) pose += ch;
  return {label.substr(0, dash), pose};
}

// The number a picture's name ends in, 1 without one.
int FrameNumber(const std::string& name) {
  const std::string label = name.substr(0, name.rfind('.'));
  size_t end = label.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(label[end - 1]))) --end;
  return end == label.size() || label.size() - end > 3 ? 1 : std::stoi(label.substr(end));
}

// The picture a character's state is told from: its standing frame of the same number (a
// frame bobs the same as the state's), else its first.
std::string DefaultOf(const std::string& who, int frame, const std::set<std::string>& names) {
  if (who == "Stand-Mirte") return "Stand-Mirte.png";
  for (const std::string& stem : {who + "-Default", who})
    for (int n : {frame, 1, 0})
      if (names.count(stem + std::to_string(n) + ".png")) return stem + std::to_string(n) + ".png";
  return "";
}

// A state differs from the default as clearly as the states test asks: ΔE*ab 20 or more in a
// tenth of the screen pixels.
constexpr double kStateShare = 0.1;
// The frames of one animation differ by a bob and what the pose moves (a foot, a flame,
// a load lifted higher): ΔE*ab 20 or more in 3 % of the screen pixels, a few pixels' move
// of the whole figure at its drawn size.
constexpr double kFrameShare = 0.03;

// An animation's name: the picture's without its frame number ("Mirte-Walk3" and
// "Mirte-BShot-1" are "Mirte-Walk" and "Mirte-BShot"); "" for a picture without a number,
// a picture of its own ("Udon-Jump" is the scene's leap, not a frame of "Udon-Jump1").
std::string AnimationOf(const std::string& name) {
  std::string stem = name.substr(0, name.rfind('.'));
  const size_t numbered = stem.size();
  while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
  if (stem.size() == numbered) return "";
  if (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem;
}

// Every rule of a character's kind: it faces its way, each state differs clearly from the
// character's default, and each animation's frames from each other.
void CharacterRule(const Pictures& pictures, int facing) {
  std::set<std::string> names;
  for (const ManifestLine* line : pictures) names.insert(NameOf(*line));
  std::map<std::string, std::vector<std::string>> animations;
  for (const ManifestLine* line : pictures) {
    ItsSize(*line);
    ExpectFacing(*line, facing);
    const std::string name = NameOf(*line);
    if (!AnimationOf(name).empty()) animations[AnimationOf(name)].push_back(name);
    const CharacterPicture split = Split(name);
    if (split.pose.empty() || split.pose == "Default") continue;
    const std::string standing = DefaultOf(split.who, FrameNumber(name), names);
    if (standing.empty()) continue;  // a character seen in one state only
    EXPECT_GE(DifferingShare(Drawn(name), Drawn(standing)), kStateShare)
        << name << " looks like " << standing << " at " << CharacterScale(name);
  }
  for (const auto& [animation, frames] : animations)
    for (size_t i = 0; i < frames.size(); ++i)
      for (size_t j = i + 1; j < frames.size(); ++j)
        EXPECT_GE(DifferingShare(Drawn(frames[i]), Drawn(frames[j])), kFrameShare)
            << animation << ": " << frames[i] << " and " << frames[j] << " are one frame at " << CharacterScale(frames[i]);
}

// The game draws the party unflipped facing right, the enemies (in the field, in battle
// and in the scenes) unflipped facing left, and the town's people unflipped facing right:
// it flips each when it turns the other way.
void PartyRule(const Pictures& pictures) { CharacterRule(pictures, +1); }
void EnemyRule(const Pictures& pictures) { CharacterRule(pictures, -1); }
void TownFolkRule(const Pictures& pictures) { CharacterRule(pictures, +1); }

// Each kind's rule, by the kind's word in manifest.txt.
const std::map<std::string, Rule>& KindRules() {
  static const std::map<std::string, Rule> rules = {
      {"party", PartyRule},
      {"enemy", EnemyRule},
      {"townfolk", TownFolkRule},
      {"thrownhammer", NoFace},
      // Kinds without a rule of their own yet.
      {"panel", OnlyItsSize},
      {"window", OnlyItsSize},
      {"darkwindow", OnlyItsSize},
      {"meter", OnlyItsSize},
      {"damagesign", OnlyItsSize},
      {"shelves", OnlyItsSize},
      {"scene", OnlyItsSize},
      {"black", OnlyItsSize},
      {"sky", OnlyItsSize},
      {"block", OnlyItsSize},
      {"icon", OnlyItsSize},
      {"door", OnlyItsSize},
      {"peephole", OnlyItsSize},
      {"spotlight", OnlyItsSize},
      {"cloud", OnlyItsSize},
      {"farhills", OnlyItsSize},
      {"stagepicture", OnlyItsSize},
      {"stagemask", OnlyItsSize},
      {"stageback", OnlyItsSize},
      {"wateroverlay", OnlyItsSize},
      {"rock", OnlyItsSize},
      {"keystone", OnlyItsSize},
      {"cross", OnlyItsSize},
      {"coin", OnlyItsSize},
      {"star", OnlyItsSize},
      {"log", OnlyItsSize},
      {"signboard", OnlyItsSize},
      {"bolt", OnlyItsSize},
      {"bottle", OnlyItsSize},
      {"gate", OnlyItsSize},
      {"gaugecard", OnlyItsSize},
      {"spiriticon", OnlyItsSize},
      {"shot", OnlyItsSize},
      {"strip", OnlyItsSize},
      {"explosion", OnlyItsSize},
      // Effects and things: no creature's face, frames that differ.
      {"burst", NoFace},
      {"flames", NoFace},
      {"smoke", NoFace},
      {"aura", NoFace},
      {"quake", NoFace},
      {"spinwheel", NoFace},
      {"phoenix", NoFace},
      {"swirl", NoFace},
      {"sleeve", NoFace},
      {"itemhammer", NoFace},
      {"itemboots", NoFace},
      {"partyball", NoFace},
      {"valve", FiveBoxesOnTheDiagonal},
      {"lattice", BarsCrossInAFrame},
      // The icons that carry a meaning.
      {"swaphint", ShowsAMark},
      {"buttonkey", ShowsAMark},
      {"lefthint", ShowsAMark},
      {"cardturn", ShowsAMark},
      {"yencoin", ShowsAMark},
      {"balloon", ShowsAMark},
      {"twinkle", ShowsAMark},
      {"spark", ShowsAMark},
      {"badgepoint", ShowsAMark},
      {"lookhere", ShowsAMark},
      // Map pieces and pick-ups: the things they are, not plain shapes.
      {"switch", SwitchRule},
      {"pressedswitch", LiesFlat},
      {"lever", PieceRule},
      {"itemblock", PieceRule},
      {"superblock", SuperBlockRule},
      {"usedsuperblock", UsedSuperBlockRule},
      {"blastrock", RockRule},
      {"fragment", PieceRule},
      {"rockshard", RockRule},
      {"bigblock", BigBlockRule},
      {"longwall", LongWallRule},
      {"peach", PeachRule},
      {"keyitem", PickUpRule},
      {"badgepiece", PickUpRule},
      {"badge", PickUpRule},
      {"badgeblock", PieceRule},
      {"pipe", PipeRule},
      {"paperscreen", PaperThatBurns},
      {"fan", SpreadsAsAFan},
      {"banner", RibbonWithANotch},
      // The block puzzle's frame and backdrop.
      {"puzzleframe", OneBorderRoundTheBoard},
      {"puzzlebackdrop", APlaceCalmUnderItsTexts},
      // Rooms: their floors are checked with the front layers laid over them (content_faces_test).
      {"room", OnlyItsSize},
      {"roomfront", FloorAlone},
      {"curtain", RisingCurtain},
  };
  return rules;
}

// The picture lines of the manifest by their kind.
std::map<std::string, Pictures> PicturesByKind() {
  std::map<std::string, Pictures> kinds;
  for (const ManifestLine& line : ManifestLines())
    if (line.kind == "picture") kinds[line.look].push_back(&line);
  return kinds;
}

TEST(ContentKinds, EveryPictureOfTheManifestHasAKind) {
  int pictures = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture") {
      EXPECT_EQ(line.look, "-") << line.path;
      continue;
    }
    ++pictures;
    EXPECT_FALSE(line.look.empty() || line.look == "-" || line.look == "?") << line.path << " has no kind";
  }
  EXPECT_GT(pictures, 500);
}

TEST(ContentKinds, EveryKindOfTheManifestHasARule) {
  for (const auto& [kind, pictures] : PicturesByKind())
    EXPECT_TRUE(KindRules().count(kind)) << "no rule for the kind \"" << kind << "\" of " << pictures.front()->path;
}

TEST(ContentKinds, EveryPictureKeepsItsKindsRule) {
  for (const auto& [kind, pictures] : PicturesByKind()) {
    const auto rule = KindRules().find(kind);
    if (rule == KindRules().end()) continue;  // reported above
    SCOPED_TRACE("kind " + kind);
    rule->second(pictures);
  }
}

}  // namespace
