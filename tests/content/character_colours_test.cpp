// Characters apart at a glance: every two characters that meet in one battle or one scene
// differ clearly in body colour as the game draws them, a character whose name names a
// colour is drawn in it, and every character's picture carries its name wherever a name
// can stand as tall as the game's smallest text.
//
// Who meets whom, over every character picture of manifest.txt:
// - the party: the heroine and her partners with each other (she leads one of them and
//   the others join in the scenes);
// - every party member against every enemy and boss of the story and every person of
//   the town (any partner may be at her side in any battle or talk);
// - the enemies of one battle: each row of the areas' battle parties (Data/*_EnemyParty.txt),
//   and the scripted battles' casts below;
// - the scenes' casts: Alice and her Goliath in the magic forest, Alice and Nitori in the
//   shop, the Suikas of the underground's end, the Kedama King and the kedama he was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/colour_measure.h"
#include "content/drawn_picture.h"
#include "content/enemy_names.h"
#include "content/game_folder.h"
#include "content/ink_groups.h"
#include "core/enemy_kinds.h"
#include "core/enemy_pictures.h"

namespace {

using namespace content_test;

// Two characters that meet differ by this much (ΔE*ab) in the mean colour of their
// figures as drawn: a glance tells them apart, not a study of the two side by side.
constexpr double kApart = 25.0;

// The game's smallest text stands 10 screen pixels tall.
constexpr double kLeastLetter = 10.0;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string StripNumber(std::string s) {
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// The character a picture shows, as its name spells it: "Mirte-Walk3" and "Stand-MirteS"
// are "Mirte", "kedama2" "kedama", "Maru9" "Maru".
std::string NameOfCharacter(const std::string& file) {
  std::string label = file.substr(0, file.rfind('.'));
  if (label.rfind("Stand-", 0) == 0) return "Mirte";
  return StripNumber(label.substr(0, label.find('-')));
}

// One person under two names: Yugi fought in the underground is the Yugi who joins.
std::string Person(const std::string& name) {
  const std::string n = Lower(name);
  return n == "yugie" ? "yugi" : n;
}

// The scale the game draws a character at, at its smallest: a quarter; Goliath in battle
// and in the forest a half; the giant Suika and the menu's stand pictures whole.
double DrawnScale(const std::string& file) {
  if (file.rfind("Stand-", 0) == 0 || file.rfind("BSuika", 0) == 0) return 1.0;
  if (file.rfind("Goriate", 0) == 0) return 0.5;
  return 0.25;
}

struct Character {
  std::string name;                // "Alice"
  std::string look;                // "party", "enemy", "townfolk"
  std::vector<std::string> files;  // its pictures
  std::string standing;            // the picture it is told by: its first standing frame
};

// The standing picture: "Alice1.png", "Mirte-Default1.png", "Moko-Default0.png".
int StandingRank(const std::string& file, const std::string& name) {
  const std::string label = file.substr(0, file.rfind('.'));
  for (int n = 0; n <= 1; ++n) {
    if (label == name + std::to_string(n)) return n;
    if (label == name + "-Default" + std::to_string(n)) return 2 + n;
  }
  if (label == name) return 4;
  return 100;
}

const std::map<std::string, Character>& Characters() {
  static const std::map<std::string, Character> characters = [] {
    std::map<std::string, Character> out;
    for (const ManifestLine& line : ManifestLines()) {
      if (line.kind != "picture" || (line.look != "party" && line.look != "enemy" && line.look != "townfolk")) continue;
      const std::string file = line.path.substr(line.path.find('/') + 1);
      const std::string name = NameOfCharacter(file);
      Character& c = out[Lower(name)];
      c.name = name;
      c.look = line.look;
      c.files.push_back(file);
    }
    for (auto& [key, c] : out) {
      int best = 100;
      for (const std::string& file : c.files) {
        const int rank = StandingRank(file, c.name);
        if (rank < best) best = rank, c.standing = file;
      }
      if (c.standing.empty()) c.standing = c.files.front();
    }
    return out;
  }();
  return characters;
}

// The scripted battles' casts, by picture name: the Kedama King and his kedamas, the
// dolls, the black box and its books, Kaguya and the rabbits she calls, the spirits,
// Suika, her small copies and her giant self, Yugi, and Alice with Goliath, her dolls
// and the big dolls of her spell.
std::vector<std::vector<std::string>> ScriptedBattles() {
  auto stem = [](int kind) { return std::string(EnemyStem(kind)); };
  return {
      {stem(kEnemyKedamaKing), stem(0)},
      {stem(kEnemyDoll)},
      {stem(kEnemyGrimoire), stem(kEnemyBlackBox)},
      {stem(kEnemyKaguya), stem(kEnemyRabbit)},
      {stem(kEnemySpirit)},
      {stem(kEnemySuika), stem(kEnemyGiantSuika)},
      {stem(kEnemyYugi)},
      {stem(kEnemyGoliath), stem(kEnemyAlice), stem(kEnemyDoll), "BigShanhai"},
  };
}

// The scenes' casts beyond the party.
std::vector<std::vector<std::string>> SceneCasts() {
  return {{"Alice", "Goriate"}, {"Alice", "Nitori"}, {"Suika", "BSuika"}, {"kedamaKing", "kedama"}};
}

// The areas' battle parties: each row of every party file, by picture stem.
std::vector<std::vector<std::string>> FieldBattles() {
  std::vector<std::vector<std::string>> parties;
  for (const ManifestLine& line : ManifestLines()) {
    const std::string suffix = "_EnemyParty.txt";
    if (line.path.size() < suffix.size() || line.path.substr(line.path.size() - suffix.size()) != suffix) continue;
    std::string text;
    EXPECT_TRUE(ReadWhole(GamePath(line.path), text)) << line.path;
    for (const std::string& row : Lines(text)) {
      std::istringstream in(row);
      std::vector<std::string> party;
      int kind = 0;
      while (in >> kind)
        if (kind >= 0 && EnemyStem(kind) != nullptr) party.push_back(EnemyStem(kind));
      if (!party.empty()) parties.push_back(party);
    }
  }
  return parties;
}

// Every pair of characters that meet, by their lower-case names, each pair once, with
// where they meet.
std::map<std::pair<std::string, std::string>, std::string> Meetings() {
  std::map<std::pair<std::string, std::string>, std::string> pairs;
  auto meet = [&pairs](const std::string& a, const std::string& b, const std::string& where) {
    const std::string x = Lower(StripNumber(a)), y = Lower(StripNumber(b));
    if (Person(x) == Person(y)) return;
    const auto key = x < y ? std::make_pair(x, y) : std::make_pair(y, x);
    if (!pairs.count(key)) pairs[key] = where;
  };
  const auto& characters = Characters();
  for (const auto& [a, ca] : characters) {
    if (ca.look != "party") continue;
    for (const auto& [b, cb] : characters) meet(a, b, cb.look == "party" ? "the party" : "a battle or talk of the party");
  }
  auto cast = [&](const std::vector<std::vector<std::string>>& groups, const std::string& where) {
    for (const auto& group : groups)
      for (const std::string& a : group)
        for (const std::string& b : group) meet(a, b, where);
  };
  cast(FieldBattles(), "a field battle");
  cast(ScriptedBattles(), "a scripted battle");
  cast(SceneCasts(), "a scene");
  return pairs;
}

// The mean colour of a figure as the game draws it: every screen pixel of it, the
// backdrop left out.
Colour MeanColour(const std::string& file) {
  const Shown shown = AsDrawn(file, DrawnScale(file));
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (const Colour& c : shown.pixels) {
    if (DeltaE(c, kBackdrop) < 20) continue;
    for (int k = 0; k < 3; ++k) sum[k] += c[k];
    ++count;
  }
  if (count == 0) return kBackdrop;
  return {static_cast<int>(std::lround(sum[0] / count)), static_cast<int>(std::lround(sum[1] / count)),
          static_cast<int>(std::lround(sum[2] / count))};
}

std::string Text(const Colour& c) {
  // Appended to the bracket: GCC 12 takes a one-letter literal put in front of a new
  // string for an overlapping copy (-Wrestrict).
  std::string text = "(";
  text += std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
  return text;
}

TEST(CharacterColours, TheTableOfMeetingsCoversEveryCharacter) {
  const auto& characters = Characters();
  ASSERT_GT(characters.size(), 35u);
  for (const char* name : {"mirte", "iku", "shanhai", "udon", "moko", "yugi"})
    EXPECT_EQ(characters.count(name) ? characters.at(name).look : "", "party") << name;
  std::set<std::string> met;
  const auto meetings = Meetings();
  for (const auto& [pair, where] : meetings) met.insert(pair.first), met.insert(pair.second);
  for (const auto& [name, c] : characters) EXPECT_TRUE(met.count(name)) << c.name << " meets nobody";
  // The battles were read: Alice's battle and the field's parties.
  EXPECT_EQ(meetings.count({"alice", "goriate"}), 1u);
  EXPECT_GT(FieldBattles().size(), 20u);
  for (const auto& group : FieldBattles())
    for (const std::string& stem : group)
      EXPECT_TRUE(characters.count(Lower(StripNumber(stem)))) << stem << " has no pictures";
}

TEST(CharacterColours, CharactersThatMeetDifferClearlyInColour) {
  const auto& characters = Characters();
  std::map<std::string, Colour> colours;
  for (const auto& [name, c] : characters) colours[name] = MeanColour(c.standing);
  int pairs = 0;
  for (const auto& [pair, where] : Meetings()) {
    if (!characters.count(pair.first) || !characters.count(pair.second)) continue;  // reported above
    ++pairs;
    const Character& a = characters.at(pair.first);
    const Character& b = characters.at(pair.second);
    const double apart = DeltaE(colours[pair.first], colours[pair.second]);
    EXPECT_GE(apart, kApart) << a.name << " " << Text(colours[pair.first]) << " and " << b.name << " "
                             << Text(colours[pair.second]) << " meet in " << where << " but differ by " << apart;
  }
  EXPECT_GT(pairs, 250);
}

// ---- colours the names give ----------------------------------------------------------------

// Hue (degrees), saturation and value (0..1) of a colour.
struct Hsv {
  double hue, saturation, value;
};

Hsv HsvOf(const Colour& c) {
  const int most = std::max({c[0], c[1], c[2]}), least = std::min({c[0], c[1], c[2]});
  const double chroma = most - least;
  double hue = 0;
  if (chroma > 0) {
    if (most == c[0]) hue = 60.0 * std::fmod((c[1] - c[2]) / chroma + 6.0, 6.0);
    else if (most == c[1]) hue = 60.0 * ((c[2] - c[0]) / chroma + 2.0);
    else hue = 60.0 * ((c[0] - c[1]) / chroma + 4.0);
  }
  return {hue, most > 0 ? chroma / most : 0.0, most / 255.0};
}

// A colour a name gives, as a player reads it on a figure: a hue band with colour in it,
// or no hue at all.
struct NamedColour {
  const char* word;
  double fromHue, toHue;  // a band going round through 0 when fromHue > toHue
  bool hueless;           // monochrome and black: grey, no hue
  double mostValue;       // black: dark as well
  bool Holds(const Colour& c) const {
    const Hsv hsv = HsvOf(c);
    if (hueless) return hsv.saturation <= 0.12 && hsv.value <= mostValue;
    const bool inBand = fromHue <= toHue ? hsv.hue >= fromHue && hsv.hue <= toHue
                                         : hsv.hue >= fromHue || hsv.hue <= toHue;
    return inBand && hsv.saturation >= 0.5;
  }
};

constexpr NamedColour kRed{"red", 345, 20, false, 1};
constexpr NamedColour kGreen{"green", 90, 160, false, 1};
constexpr NamedColour kBlue{"blue", 200, 250, false, 1};
constexpr NamedColour kMonochrome{"monochrome", 0, 0, true, 1};
constexpr NamedColour kBlack{"black", 0, 0, true, 0.3};

// The characters whose names name a colour, by the game's names: the Suikas あかすいか,
// みどりすいか, あおすいか and モノクロすいか (SuikaR, SuikaG, SuikaB, SuikaM), くろまく the black
// curtain (Kuromaku) and the black box (BlackBox). ヤミけだま and ヤミすずめ are of the dark,
// not of a colour.
const std::map<std::string, NamedColour>& NamedColours() {
  static const std::map<std::string, NamedColour> table = {
      {"suikar", kRed}, {"suikag", kGreen}, {"suikab", kBlue}, {"suikam", kMonochrome},
      {"kuromaku", kBlack}, {"blackbox", kBlack},
  };
  return table;
}

// The colour that covers most of a figure as drawn, the backdrop left out: its body.
Colour BodyAsDrawn(const std::string& file) {
  std::map<Colour, int> counts;
  for (const Colour& c : AsDrawn(file, DrawnScale(file)).pixels)
    if (DeltaE(c, kBackdrop) >= 20) counts[c] += 1;
  Colour body = kBackdrop;
  int most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) body = c, most = n;
  return body;
}

std::string HsvText(const Colour& c) {
  const Hsv hsv = HsvOf(c);
  std::ostringstream out;
  out << Text(c) << " hue " << std::lround(hsv.hue) << " saturation " << std::lround(hsv.saturation * 100) / 100.0
      << " value " << std::lround(hsv.value * 100) / 100.0;
  return out.str();
}

// A character named for a colour is drawn in it: its body in every picture (the hit's
// flash aside), and the whole figure as the game draws it, eye, rim and name included.
TEST(CharacterColours, CharactersNamedForAColourAreDrawnInIt) {
  const auto& characters = Characters();
  for (const auto& [name, colour] : NamedColours()) {
    ASSERT_TRUE(characters.count(name)) << name << " has no pictures";
    const Character& c = characters.at(name);
    const Colour mean = MeanColour(c.standing);
    EXPECT_TRUE(colour.Holds(mean)) << c.name << " is named " << colour.word << " but its figure " << c.standing
                                    << " reads as " << HsvText(mean);
    std::vector<std::string> astray;
    int pictures = 0;
    for (const std::string& file : c.files) {
      if (file.find("-Damage") != std::string::npos) continue;
      ++pictures;
      if (!colour.Holds(BodyAsDrawn(file))) astray.push_back(file);
    }
    EXPECT_GT(pictures, 0) << c.name;
    EXPECT_TRUE(astray.empty()) << c.name << " is named " << colour.word << " but the body of " << astray.size()
                                << " of its " << pictures << " pictures is not, " << astray.front() << "'s "
                                << HsvText(BodyAsDrawn(astray.front()));
  }
}

// ---- names --------------------------------------------------------------------------------

// The words a name is written in: "kedamaKing" is "KEDAMA KING", "BSuika" "B SUIKA".
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(name[i])) != 0;
    const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
    const bool afterUpper = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1])) != 0;
    const bool beforeLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])) != 0;
    if (upper && (afterLower || (afterUpper && beforeLower)) && !words.back().empty()) words.emplace_back();
    words.back() += name[i];
  }
  return words;
}

// The letter dot of a name 10 screen pixels tall: its letters are 7 dots.
int LeastDot(double scale) { return static_cast<int>(std::ceil(kLeastLetter / (7.0 * scale) - 1e-9)); }

// Whether the picture has room for its name at the smallest readable size: the name on
// one line across the picture with two dots to spare on each side (5 dots a letter and
// one between, its words a letter's width apart), and the name twice (once on the
// menu's stand pictures), 9 dots a line, in the lower half, below the eye. A name too
// long for one line ("KEDAMA KING") or a picture too low for two lines under the eye
// (the small enemies) is not asked for: the character is told by its colour.
bool NameFits(const ManifestLine& line, const std::string& file, const std::string& name) {
  const int dot = LeastDot(DrawnScale(file));
  const std::vector<std::string> words = Words(name);
  int letters = static_cast<int>(words.size()) - 1;
  for (const std::string& w : words) letters += static_cast<int>(w.size());
  const int copies = file.rfind("Stand-", 0) == 0 ? 1 : 2;
  const int width = (letters * 6 - 1) * dot + 4 * dot;
  const int height = copies * 9 * dot;
  return width <= line.width && height * 2 <= line.height;
}

// Wherever the name has room, the picture carries it: as many letters 10 screen pixels
// tall as the name has, twice over where the game flips the picture for the other way.
TEST(CharacterColours, EveryCharacterCarriesItsNameWhereItHasRoom) {
  int checked = 0;
  std::set<std::string> named;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || (line.look != "party" && line.look != "enemy" && line.look != "townfolk")) continue;
    const std::string file = line.path.substr(line.path.find('/') + 1);
    std::string label = file.substr(0, file.rfind('.'));
    if (label.rfind("Stand-", 0) == 0) label = label.substr(6);
    // A fielded enemy's battle pictures wear its name in the enemy list.
    const std::string listName = content_test::FieldedEnemyFigureName(file);
    const std::string name = listName.empty() ? StripNumber(label.substr(0, label.find('-'))) : listName;
    if (!NameFits(line, file, name)) continue;
    ++checked;
    named.insert(Lower(NameOfCharacter(file)));
    Rgb8Picture p;
    ASSERT_TRUE(ReadPictureRgb(GamePath(line.path), p)) << file;
    const double scale = DrawnScale(file);
    int letters = 0;
    for (const Colour ink : {Colour{255, 255, 255}, Colour{20, 20, 30}})
      for (int h : InkGroupHeights(p, ink)) letters += h * scale >= kLeastLetter && h < p.height * 9 / 10;
    int nameLetters = 0;
    for (char c : name) nameLetters += std::isalnum(static_cast<unsigned char>(c)) != 0;
    const int copies = file.rfind("Stand-", 0) == 0 ? 1 : 2;
    EXPECT_GE(letters, copies * nameLetters) << file << ": " << letters << " letters " << kLeastLetter
                                             << " screen pixels tall at " << scale << ", its name \"" << name
                                             << "\" " << copies << " times has " << copies * nameLetters;
  }
  EXPECT_GT(checked, 150);
  // Among them the two of Alice's battle.
  EXPECT_TRUE(named.count("alice"));
  EXPECT_TRUE(named.count("goriate"));
}

}  // namespace
