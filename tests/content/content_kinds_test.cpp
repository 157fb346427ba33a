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
#include <string>
#include <vector>

#include "content/drawn_picture.h"
#include "content/game_folder.h"

namespace {

using namespace content_test;

using Pictures = std::vector<const ManifestLine*>;
using Rule = void (*)(const Pictures&);

// The file's name in Graphic ("Graphic/kedama1.png" is "kedama1.png").
std::string NameOf(const ManifestLine& line) { return line.path.substr(line.path.find('/') + 1); }

// The rule every picture keeps, whatever its kind: it is there, at the manifest's size.
void ItsSize(const ManifestLine& line) {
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

// Each kind's rule, by the kind's word in manifest.txt.
const std::map<std::string, Rule>& KindRules() {
  static const std::map<std::string, Rule> rules = {
      {"party", OnlyItsSize},
      {"enemy", OnlyItsSize},
      {"townfolk", OnlyItsSize},
      {"thrownhammer", OnlyItsSize},
      // Kinds without a rule of their own yet.
      {"figure", OnlyItsSize},
      {"panel", OnlyItsSize},
      {"window", OnlyItsSize},
      {"darkwindow", OnlyItsSize},
      {"meter", OnlyItsSize},
      {"damagesign", OnlyItsSize},
      {"portrait", OnlyItsSize},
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
      {"puzzleframe", OnlyItsSize},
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
