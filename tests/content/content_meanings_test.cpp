// What a picture's name or the game's words give it, each kind of meaning checked over
// every picture line of manifest.txt: a colour named is the colour drawn, apart from the
// others of its set and from the blocks beside it; a pressed, opened or used state differs
// from its default; a fragment has its block's colour; an animation's frames differ; a
// mark drawn over things where different buttons act names no button.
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

std::string NameOf(const ManifestLine& line) { return line.path.substr(line.path.find('/') + 1); }
std::string StemOf(const std::string& name) { return name.substr(0, name.rfind('.')); }

bool IsDrawn(const Colour& c) { return DeltaE(c, kBackdrop) >= 10; }

// The colour most of a picture's drawn pixels have, drawn whole.
Colour MainColour(const std::string& name) {
  static std::map<std::string, Colour> known;
  if (auto found = known.find(name); found != known.end()) return found->second;
  const Shown shown = AsDrawn(name, 1.0);
  std::map<Colour, int> counts;
  for (const Colour& c : shown.pixels)
    if (IsDrawn(c)) ++counts[c];
  Colour main = kBackdrop;
  int most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) main = c, most = n;
  return known[name] = main;
}

std::string Text(const Colour& c) {
  // Appended to the bracket: GCC 12 takes a one-letter literal put in front of a new
  // string for an overlapping copy (-Wrestrict).
  std::string text = "(";
  text += std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
  return text;
}

// Characters and scenes are painted by their own rules (their names
// are the characters', "SuikaR" is a red Suika and "BlackBox" the box as an enemy).
bool IsCharacter(const ManifestLine& line) {
  return line.look == "party" || line.look == "enemy" || line.look == "townfolk";
}

// A picture of a character's thing ("BlackBox-BBullet" is the black box's bullet): a colour
// word in the character's name names the character, not the thing.
bool IsCharactersThing(const std::string& stem) {
  static const std::set<std::string> characters = [] {
    std::set<std::string> names;
    for (const ManifestLine& line : ManifestLines()) {
      if (!IsCharacter(line)) continue;
      const std::string name = NameOf(line);
      names.insert(name.substr(0, name.find_first_of("-.0123456789")));
    }
    return names;
  }();
  const size_t dash = stem.find('-');
  return dash != std::string::npos && characters.count(stem.substr(0, dash)) > 0;
}

// The words of a name: split at dashes, digits and where a capital starts a word
// ("Switch-Blue-Push" is Switch, Blue, Push; "BlackBox" Black, Box; "GrimoreDraw" Grimore, Draw).
std::vector<std::string> Words(const std::string& stem) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < stem.size(); ++i) {
    const char ch = stem[i];
    const bool cut = ch == '-' || ch == '_' || std::isdigit(static_cast<unsigned char>(ch));
    const bool capital = std::isupper(static_cast<unsigned char>(ch)) && i > 0 &&
                         std::islower(static_cast<unsigned char>(stem[i - 1]));
    if ((cut || capital) && !word.empty()) words.push_back(word), word.clear();
    if (!cut) word += ch;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The colours a player names, as a player sees them.
const std::map<std::string, Colour>& ColourWords() {
  static const std::map<std::string, Colour> words = {
      {"Red", {220, 30, 30}},     {"Green", {30, 160, 50}},   {"Blue", {40, 80, 230}},   {"Purple", {140, 50, 190}},
      {"Yellow", {240, 210, 40}}, {"Black", {20, 20, 20}},    {"White", {245, 245, 245}}, {"Pink", {245, 150, 180}},
      {"Orange", {245, 140, 30}}, {"Brown", {130, 80, 40}},   {"Grey", {128, 128, 128}}, {"Gold", {230, 190, 50}},
  };
  return words;
}

// Every picture whose name holds a colour word is drawn in that colour: its main colour
// is nearer that colour than any other the words name, and not far from it.
TEST(ContentMeanings, AColourNamedIsTheColourDrawn) {
  int named = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || IsCharacter(line) || IsCharactersThing(StemOf(NameOf(line)))) continue;
    for (const std::string& word : Words(StemOf(NameOf(line)))) {
      const auto own = ColourWords().find(word);
      if (own == ColourWords().end()) continue;
      ++named;
      const Colour main = MainColour(NameOf(line));
      std::string nearest;
      double best = 1e9;
      for (const auto& [other, colour] : ColourWords())
        if (DeltaE(main, colour) < best) best = DeltaE(main, colour), nearest = other;
      EXPECT_EQ(nearest, word) << NameOf(line) << " is drawn " << Text(main) << ", a " << nearest;
      EXPECT_LE(DeltaE(main, own->second), 45) << NameOf(line) << " is drawn " << Text(main) << ", far from " << word;
    }
  }
  EXPECT_GE(named, 10);  // the switches up and pressed, the lever, the black box
}

// The pictures of one set that differ only by the colour in their names (the switches,
// the pressed switches) are clearly apart, and a map piece named by a colour is apart from
// the blocks it stands among: the emptied block, the floor block and the item block.
TEST(ContentMeanings, ColoursOfASetAreApartAndApartFromTheBlocks) {
  std::map<std::string, std::vector<std::string>> sets;  // the name with "*" for its colour word
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || IsCharacter(line) || IsCharactersThing(StemOf(NameOf(line)))) continue;
    const std::string stem = StemOf(NameOf(line));
    for (const auto& [word, colour] : ColourWords()) {
      const size_t at = stem.find(word);
      if (at == std::string::npos) continue;
      const std::vector<std::string> words = Words(stem);
      if (std::find(words.begin(), words.end(), word) == words.end()) continue;
      sets[stem.substr(0, at) + "*" + stem.substr(at + word.size())].push_back(NameOf(line));
      if (line.purpose.rfind("map object", 0) != 0) continue;
      for (const char* block : {"EmptyBlock.png", "Block.png", "ItemBlock.png"})
        EXPECT_GE(DeltaE(MainColour(NameOf(line)), MainColour(block)), 25)
            << NameOf(line) << " " << Text(MainColour(NameOf(line))) << " looks like " << block << " "
            << Text(MainColour(block));
    }
  }
  for (const auto& [set, names] : sets)
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_GE(DeltaE(MainColour(names[i]), MainColour(names[j])), 30)
            << set << ": " << names[i] << " " << Text(MainColour(names[i])) << " and " << names[j] << " "
            << Text(MainColour(names[j])) << " look alike";
}

// The game's own words name the colour of a mark: the "!" over the chosen log is red
// ("選択されている丸太の上には赤い！が表示される").
TEST(ContentMeanings, TheNoticeMarkIsRed) {
  const Shown shown = AsDrawn("\xEF\xBC\x81.png", 1.0);
  long red = 0;
  for (const Colour& c : shown.pixels) {
    std::string nearest;
    double best = 1e9;
    for (const auto& [word, colour] : ColourWords())
      if (DeltaE(c, colour) < best) best = DeltaE(c, colour), nearest = word;
    red += nearest == "Red";
  }
  EXPECT_GE(red * 100, 2L * static_cast<long>(shown.pixels.size())) << "the notice mark's sign is not red";
}

// A state the game shows by drawing another picture differs clearly from its default at
// the size the game draws it: a pressed switch from the switch, an opened chest or box
// from the closed one, a used block from its first frame, and a block whose pick-up was
// taken (it becomes the emptied block) from the full one.
TEST(ContentMeanings, AStateDiffersFromItsDefault) {
  std::set<std::string> names;
  for (const ManifestLine& line : ManifestLines())
    if (line.kind == "picture") names.insert(NameOf(line));
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& name : names) {
    const std::string stem = StemOf(name), ext = name.substr(stem.size());
    for (const std::string state : {"-Push", "-open", "-Open", "Used"}) {
      const size_t at = stem.rfind(state);
      if (at == std::string::npos || at + state.size() != stem.size()) continue;
      const std::string base = stem.substr(0, at);
      for (const std::string& candidate : {base + ext, base + "1" + ext})
        if (names.count(candidate)) {
          pairs.push_back({name, candidate});
          break;
        }
    }
  }
  for (const char* full : {"ItemBlock.png", "BadgeBlock.png", "ItemBlockHide.png"}) pairs.push_back({"EmptyBlock.png", full});
  EXPECT_GE(pairs.size(), 9u);  // four pressed switches, the chest, the black box, the used super block, three blocks
  for (const auto& [state, base] : pairs)
    EXPECT_GE(DifferingShare(AsDrawn(state, 0.5), AsDrawn(base, 0.5)), 0.1) << state << " looks like " << base;
}

// A fragment is its block's colour: the block is the fragment's name without its "P"
// (or "NP": "BlockNP" is a piece of "Block").
TEST(ContentMeanings, AFragmentHasItsBlocksColour) {
  std::set<std::string> names;
  for (const ManifestLine& line : ManifestLines())
    if (line.kind == "picture") names.insert(NameOf(line));
  int fragments = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || line.purpose.find("block fragment") == std::string::npos) continue;
    ++fragments;
    const std::string name = NameOf(line), stem = StemOf(name), ext = name.substr(stem.size());
    std::string block;
    for (const std::string& cut : {std::string("P"), std::string("NP")})
      if (stem.size() > cut.size() && stem.substr(stem.size() - cut.size()) == cut &&
          names.count(stem.substr(0, stem.size() - cut.size()) + ext)) {
        block = stem.substr(0, stem.size() - cut.size()) + ext;
        break;
      }
    ASSERT_FALSE(block.empty()) << name << ": no block it breaks off";
    EXPECT_LE(DeltaE(MainColour(name), MainColour(block)), 12)
        << name << " " << Text(MainColour(name)) << " is not the colour of " << block << " " << Text(MainColour(block));
  }
  EXPECT_EQ(fragments, 4);
}

// The frames of an animation (a numbered series the manifest counts as one, `frames`
// above 1) differ from each other at the size the game draws them; the characters'
// frames have their own rule (content_kinds_test).
TEST(ContentMeanings, AnAnimationsFramesDiffer) {
  std::map<std::string, std::vector<const ManifestLine*>> series;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || line.frames < 2 || IsCharacter(line)) continue;
    std::string stem = StemOf(NameOf(line));
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    series[stem].push_back(&line);
  }
  EXPECT_GE(series.size(), 3u);
  for (const auto& [stem, frames] : series) {
    const double scale = frames.front()->purpose.find("frames") != std::string::npos &&
                                 (stem.find("Block") != std::string::npos)
                             ? 0.5
                             : 1.0;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
      const std::string a = NameOf(*frames[i]), b = NameOf(*frames[i + 1]);
      EXPECT_GE(DifferingShare(AsDrawn(a, scale), AsDrawn(b, scale)), 0.03) << a << " and " << b << " are one frame";
    }
  }
}

// A key cap: a light face filling its own box (a rounded square, not a balloon's oval)
// over a good part of the picture, a dark letter on it.
bool LooksLikeAKeyCap(const Shown& s) {
  int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
  long face = 0;
  auto light = [](const Colour& c) {
    return Luminance(c) > 0.66 && std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 30;
  };
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (light(s.At(x, y))) ++face, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (face == 0) return false;
  const long box = static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1);
  long dark = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) dark += Luminance(s.At(x, y)) < 0.12;
  return (face + dark) * 10 >= 9 * box && face * 100 >= 45L * static_cast<long>(s.pixels.size()) && dark * 100 >= 3 * box;
}

// A mark the game draws over things where the action differs from thing to thing (the
// check mark: a door is entered with up, a sign read with A) names no button: it is not a
// key cap, in kind or in looks. The key caps themselves read as key caps.
TEST(ContentMeanings, AMarkOverThingsNamesNoKey) {
  int marks = 0, caps = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture") continue;
    if (line.look == "buttonkey") {
      ++caps;
      EXPECT_TRUE(LooksLikeAKeyCap(AsDrawn(NameOf(line), 1.0))) << NameOf(line) << ": the key-cap detector misses it";
    }
    if (line.purpose.find("mark over") == std::string::npos) continue;
    ++marks;
    EXPECT_NE(line.look, "buttonkey") << NameOf(line) << " (" << line.purpose << ") is a key cap";
    EXPECT_FALSE(LooksLikeAKeyCap(AsDrawn(NameOf(line), 1.0)))
        << NameOf(line) << " (" << line.purpose << ") looks like a key cap";
  }
  EXPECT_GE(marks, 2);  // the check mark and the talk mark
  EXPECT_GE(caps, 1);
}

}  // namespace
