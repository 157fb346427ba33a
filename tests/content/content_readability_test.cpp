// What a player tells apart on the stand-in pictures: the sets matched or chosen by
// colour differ clearly (ΔE*ab 20 or more) and their labels read (4.5:1); labels stand
// still as an animation plays, scenery has no face, the labels a player reads are as
// tall as the game's smallest text, and shots stand out from every backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/colour_measure.h"
#include "content/game_folder.h"
#include "content/ink_groups.h"

namespace {

using namespace content_test;

constexpr Colour kKey{0, 123, 140};

Rgb8Picture Load(const std::string& name) {
  Rgb8Picture picture;
  EXPECT_TRUE(ReadPictureRgb(GamePath("Graphic/" + name), picture)) << name;
  return picture;
}

Colour At(const Rgb8Picture& p, int x, int y) {
  const uint8_t* c = &p.rgb[(size_t(y) * p.width + x) * 3];
  return {c[0], c[1], c[2]};
}

// Pixel counts of the colours in a box of the picture.
std::map<Colour, int> Counts(const Rgb8Picture& p, int x0, int y0, int x1, int y1) {
  std::map<Colour, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) counts[At(p, x, y)] += 1;
  return counts;
}

Colour MostCommon(const std::map<Colour, int>& counts, const std::set<Colour>& except = {}) {
  Colour best{};
  int most = -1;
  for (const auto& [colour, count] : counts)
    if (!except.count(colour) && count > most) {
      best = colour;
      most = count;
    }
  return best;
}

// The colour a picture is told apart by (the most common one but the key), and its
// label's ink: the most common other colour in the middle, where the label stands.
struct Look {
  Colour body, ink;
};

Look LookOf(const std::string& name) {
  const Rgb8Picture p = Load(name);
  const Colour body = MostCommon(Counts(p, 0, 0, p.width, p.height), {kKey});
  const Colour ink = MostCommon(Counts(p, p.width / 5, p.height / 5, p.width * 4 / 5, p.height * 4 / 5), {kKey, body});
  return {body, ink};
}

std::string Text(const Colour& c) {
  // Appended to the bracket: GCC 12 takes a one-letter literal put in front of a new
  // string for an overlapping copy (-Wrestrict).
  std::string text = "(";
  text += std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
  return text;
}

void ExpectDistinctAndLabelled(const std::vector<std::string>& set, bool labelled) {
  std::vector<Look> looks;
  for (const std::string& name : set) looks.push_back(LookOf(name));
  for (size_t i = 0; i < set.size(); ++i) {
    if (labelled) {
      EXPECT_GE(Contrast(looks[i].ink, looks[i].body), 4.5)
          << set[i] << ": label " << Text(looks[i].ink) << " on " << Text(looks[i].body);
    }
    for (size_t j = i + 1; j < set.size(); ++j)
      EXPECT_GE(DeltaE(looks[i].body, looks[j].body), 20.0)
          << set[i] << " " << Text(looks[i].body) << " and " << set[j] << " " << Text(looks[j].body);
  }
}

TEST(ContentReadability, ThePuzzleBlocksAreTheColoursTheirNamesGive) {
  const std::vector<std::string> blocks = {"BlockR.png", "BlockG.png", "BlockB.png", "BlockY.png", "BlockP.png"};
  ExpectDistinctAndLabelled(blocks, true);
  // Red, green and blue lead with their own channel; yellow is red and green over blue;
  // purple is red and blue over green.
  const Colour r = LookOf("BlockR.png").body, g = LookOf("BlockG.png").body, b = LookOf("BlockB.png").body;
  const Colour y = LookOf("BlockY.png").body, p = LookOf("BlockP.png").body;
  EXPECT_TRUE(r[0] > 2 * r[1] && r[0] > 2 * r[2]) << Text(r);
  EXPECT_TRUE(g[1] > 2 * g[0] && g[1] > 2 * g[2]) << Text(g);
  EXPECT_TRUE(b[2] > 2 * b[0] && b[2] > 2 * b[1]) << Text(b);
  EXPECT_TRUE(y[0] > 2 * y[2] && y[1] > 2 * y[2]) << Text(y);
  EXPECT_TRUE(p[0] > 2 * p[1] && p[2] > 2 * p[1]) << Text(p);
}

TEST(ContentReadability, TheCommandTabsAndTheCardsDifferByColour) {
  // The tabs carry no label: the game writes the command's name on them (its contrast is
  // measured with the windows').
  ExpectDistinctAndLabelled({"CommandTab1.png", "CommandTab2.png", "CommandTab3.png", "CommandTab4.png"}, false);
  std::vector<std::string> cards;
  for (int i = 0; i <= 25; ++i) cards.push_back("WS000" + std::to_string(i) + ".png");
  ExpectDistinctAndLabelled(cards, true);
}

// The frames of an animated block carry one label: it does not run through the frame
// numbers as it plays (its ink lies on the same pixels in every frame, whatever else
// moves).
TEST(ContentReadability, AnAnimationsFramesShareOneLabel) {
  const std::vector<std::vector<std::string>> series = {
      {"SaveBlock1.png", "SaveBlock2.png", "SaveBlock5.png", "SaveBlock10.png"},
      {"SuperBlock1.png", "SuperBlock6.png"},
  };
  // The label's ink: white or the near-black of the labels.
  auto ink = [](const Rgb8Picture& p) {
    std::vector<bool> at;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
      const int r = p.rgb[i], g = p.rgb[i + 1], b = p.rgb[i + 2];
      at.push_back((r == 255 && g == 255 && b == 255) || (r == 20 && g == 20 && b == 30));
    }
    return at;
  };
  for (const auto& frames : series) {
    const std::vector<bool> first = ink(Load(frames.front()));
    for (const std::string& name : frames) EXPECT_EQ(ink(Load(name)), first) << name << " against " << frames.front();
  }
}

// Rocks are scenery: grey, with nothing dark or white on them that reads as an eye or a name.
TEST(ContentReadability, RocksHaveNoFace) {
  for (const char* name : {"Rock1.png", "Rock2.png", "Rock3.png", "Rock4.png"}) {
    const Rgb8Picture p = Load(name);
    for (const auto& [colour, count] : Counts(p, 0, 0, p.width, p.height)) {
      if (colour == kKey) continue;
      EXPECT_LE(std::max({colour[0], colour[1], colour[2]}) - std::min({colour[0], colour[1], colour[2]}), 24)
          << name << " " << Text(colour);
      EXPECT_GT(Luminance(colour), 0.05) << name << " " << Text(colour);
      EXPECT_LT(Luminance(colour), 0.6) << name << " " << Text(colour);
    }
  }
}

// The height, in picture pixels, of the tallest group of touching ink pixels (corners
// count): a letter, or a line of letters.
int TallestInk(const Rgb8Picture& p, const Colour& ink) {
  const std::vector<int> heights = InkGroupHeights(p, ink);
  return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

// The scale a player sees a picture at, at its smallest: by its name, else by what the
// manifest says it is. Characters are stored at four times their drawn size, map
// objects at twice.
double ShownScale(const std::string& name, const std::string& purpose) {
  const struct {
    const char* prefix;
    double scale;
  } byName[] = {
      {"WS000", 0.6},          // the hand's small slots
      {"CardGauge", 0.6},      // in the same slots
      {"Block", 0.13},         // the puzzle's cells (BlockR ... BlockP; map blocks below)
      {"NoDamageStar", 0.6},   // over a guarded blow
      {"PeachCoin", 0.125},    // the status page and the coin box
      {"Item-", 0.4},          // the item lists
      {"Badge-", 0.4},         // the badge exchange's list
      {"BadgeParts", 0.4},
      {"Reinomomo", 0.5},
      {"Sode-Bar", 0.5},       // also Iku's tutorial
      {"Stand-", 1.0},
      {"Goriate", 0.5},        // Goliath, in battle and in the forest
      {"BSuika", 1.0},         // the giant Suika
  };
  const bool puzzleBlock = name.size() == 10 && name.rfind("Block", 0) == 0;
  for (const auto& n : byName)
    if (name.rfind(n.prefix, 0) == 0 && (std::string(n.prefix) != "Block" || puzzleBlock)) return n.scale;
  const struct {
    const char* prefix;
    double scale;
  } byPurpose[] = {
      {"heroine", 0.25}, {"partner", 0.25}, {"enemy", 0.25}, {"town character", 0.25}, {"Erin", 0.25},
      {"innkeeper", 0.25}, {"shopkeeper", 0.25}, {"Rumia", 0.25}, {"Alice", 0.25}, {"Kaguya", 0.25},
      {"Goliath", 0.25}, {"Suika", 0.25}, {"big doll", 0.25}, {"return effect", 0.25},
      {"map object", 0.5}, {"save block", 0.5}, {"super block", 0.5}, {"lift", 0.5}, {"block fragment", 0.5},
      {"signboard", 0.5}, {"treasure box", 0.5}, {"open treasure box", 0.5}, {"party ball", 0.5},
  };
  for (const auto& p : byPurpose)
    if (purpose.rfind(p.prefix, 0) == 0) return p.scale;
  return 1.0;
}

// The game's smallest text is its 14-pixel font (the meters' and the status labels'):
// its capitals stand 10 pixels tall. Every picture that carries a label carries one at
// least that tall on screen, at the smallest size the game shows it; one too small for a
// word carries a shape instead (a coin, a star, a signboard, a bolt) and no letters.
TEST(ContentReadability, EveryLabelIsAsTallAsTheSmallestTextWhereItIsShown) {
  int measured = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || line.path.rfind("Graphic/", 0) != 0) continue;
    if (line.path.size() > 4 && line.path.substr(line.path.size() - 4) == ".jpg") continue;  // the menu's backdrop
    const std::string name = line.path.substr(8);
    if (line.width * line.height > 700 * 500) continue;  // the areas and their masks: no labels
    const Rgb8Picture p = Load(name);
    if (p.width == 0) continue;
    // A label's ink is white or the near-black dark ink; the tallest letter of either.
    int tallest = 0;
    for (const Colour ink : {Colour{255, 255, 255}, Colour{20, 20, 30}}) {
      const int t = TallestInk(p, ink);
      // A group as tall as the picture is a ring or a frame, not a letter.
      if (t < p.height * 9 / 10) tallest = std::max(tallest, t);
    }
    if (tallest == 0) continue;
    ++measured;
    EXPECT_GE(tallest * ShownScale(name, line.purpose), 10.0)
        << name << " (" << line.purpose << "): letters " << tallest << " pixels, shown at " << ShownScale(name, line.purpose);
  }
  EXPECT_GT(measured, 100);
}

// A shot in flight shows, at its rim, a colour that stands out at 4.5:1 from every
// colour of every backdrop it can fly over: the battles' backdrops and skies, the
// areas' pictures and their back layers.
TEST(ContentReadability, ShotsStandOutFromEveryBackdrop) {
  std::set<Colour> grounds;
  auto addGrounds = [&grounds](const std::string& name, const Colour& key) {
    const Rgb8Picture p = Load(name);
    for (int y = 0; y < p.height; y += 3)
      for (int x = 0; x < p.width; x += 3)
        if (At(p, x, y) != key) grounds.insert(At(p, x, y));
  };
  addGrounds("Back-sky.png", kKey);
  addGrounds("Back01.png", {0, 91, 103});
  for (int i = 2; i <= 6; ++i) addGrounds("Back0" + std::to_string(i) + ".png", kKey);
  std::vector<std::string> shots;
  for (const ManifestLine& line : ManifestLines()) {
    const std::string name = line.path.substr(line.path.find('/') + 1);
    if (line.purpose.rfind("area picture", 0) == 0 || line.purpose.rfind("back layer", 0) == 0) addGrounds(name, kKey);
    if (line.purpose.find("bullet") != std::string::npos || line.purpose.find("heroine B shot") == 0 ||
        line.purpose.find("heroine C shot") == 0)
      shots.push_back(name);
  }
  ASSERT_GT(grounds.size(), 5u);
  ASSERT_GT(shots.size(), 60u);
  for (const std::string& name : shots) {
    const Rgb8Picture p = Load(name);
    // The rim: the colours met going in from the left edge along the middle row, up to a
    // quarter of the way across.
    std::set<Colour> rim;
    for (int x = 0; x < p.width / 4; ++x)
      if (At(p, x, p.height / 2) != kKey) rim.insert(At(p, x, p.height / 2));
    ASSERT_FALSE(rim.empty()) << name;
    for (const Colour& ground : grounds) {
      double best = 0;
      for (const Colour& c : rim) best = std::max(best, Contrast(c, ground));
      EXPECT_GE(best, 4.5) << name << " over " << Text(ground);
    }
  }
}

}  // namespace
