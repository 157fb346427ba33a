// What a picture shows as its face, over every picture line of manifest.txt: no thing,
// panel or map piece wears its file's name (read in the generator's label font), the
// characters keep their name plates and wear them where they are shown small, a
// chapter's title card names its chapter, a picture of the heroine riding a partner shows
// the partner under her, a block that holds something says so and stands apart from the
// spent ones, and every room has a floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/drawn_picture.h"
#include "content/enemy_names.h"
#include "content/game_folder.h"
#include "content/label_reader.h"

namespace {

using namespace content_test;

std::string NameOf(const ManifestLine& line) { return line.path.substr(line.path.find('/') + 1); }
std::string StemOf(const std::string& name) { return name.substr(0, name.rfind('.')); }

bool IsCharacter(const ManifestLine& line) {
  return line.look == "party" || line.look == "enemy" || line.look == "townfolk";
}

// The maps of the areas are places, not things: their pictures are left to the stage tests.
bool IsMap(const ManifestLine& line) {
  return line.look == "stagepicture" || line.look == "stagemask" || line.look == "stageback" ||
         line.look == "wateroverlay";
}

std::vector<std::string> LabelsOf(const ManifestLine& line) {
  Rgb8Picture p;
  if (!ReadPictureRgb(GamePath(line.path), p)) {
    ADD_FAILURE() << line.path << " cannot be read";
    return {};
  }
  return ReadLabels(p);
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : " / ") + t;
  return out;
}

// The pictures whose file names are the very words a player reads on them: the timing
// ratings "Nice", "Good" and "Great".
const std::set<std::string>& NamedForTheirWords() {
  static const std::set<std::string> names = {"Nice.png", "Good.png", "Great.png"};
  return names;
}

// A thing, a panel or a map piece shows what it is, not the name of its file: the letters
// written on it are not its name's ("DOKAN" on the pipe, "HANNI" on the card's fan,
// "ROGO PROLOGUE" on the prologue's title card), nor its series' name without the number.
TEST(ContentFaces, NoThingShowsItsFileName) {
  int read = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || IsCharacter(line) || IsMap(line) || NamedForTheirWords().count(NameOf(line)))
      continue;
    if (line.path.size() > 4 && line.path.substr(line.path.size() - 4) == ".jpg") continue;  // the menu's backdrop, no words
    const std::vector<std::string> texts = LabelsOf(line);
    read += !texts.empty();
    std::string face;
    for (const std::string& t : texts) face += Letters(t);
    std::string name = Letters(StemOf(NameOf(line))), series = name;
    while (!series.empty() && std::isdigit(static_cast<unsigned char>(series.back()))) series.pop_back();
    const bool named = (name.size() >= 3 && face.find(name) != std::string::npos) ||
                       (series.size() >= 3 && face.find(series) != std::string::npos);
    EXPECT_FALSE(named) << NameOf(line) << " reads \"" << Joined(texts) << "\": its file's name";
  }
  // Panels that carry words the game gives them still read them (the cards' numbers, the
  // title's name, the rating words).
  EXPECT_GT(read, 20);
}

// The name a character's picture carries: its character's, without the pose and frame
// ("Mirte-Walk3" and "Stand-MirteS" carry "MIRTE", "kedamaKing2" "KEDAMA KING", "YugiE1"
// "YUGI", "BSuika1" "SUIKA").
std::string CharacterName(const std::string& stem) {
  std::string name = stem.rfind("Stand-", 0) == 0 ? stem.substr(6) : stem;
  name = name.substr(0, name.find('-'));
  // The stand pictures' hammer grade: "MirteS" is the heroine with the first hammer.
  if (stem.rfind("Stand-", 0) == 0 && name.size() > 1 && std::isupper(static_cast<unsigned char>(name.back())) &&
      std::islower(static_cast<unsigned char>(name[name.size() - 2])))
    name.pop_back();
  while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
  // One person under two names: Yugi fought in the underground is the Yugi who joins,
  // the giant Suika is Suika grown.
  return name == "YugiE" ? "Yugi" : name == "BSuika" ? "Suika" : name;
}

// The characters keep their name plates: what a character's picture reads is its
// character's name, and those with room for it carry it.
TEST(ContentFaces, CharactersKeepTheirNamePlates) {
  int named = 0, characters = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || !IsCharacter(line)) continue;
    ++characters;
    const std::string name = Letters(CharacterName(StemOf(NameOf(line))));
    const std::vector<std::string> texts = LabelsOf(line);
    std::string read, repeated;
    for (const std::string& t : texts) read += Letters(t);
    while (repeated.size() < read.size()) repeated += name;
    EXPECT_EQ(read, repeated) << NameOf(line) << " reads \"" << Joined(texts) << "\", not its name \"" << name << "\"";
    named += !texts.empty();
  }
  EXPECT_GT(named, 150) << "only " << named << " of " << characters << " character pictures carry a name";
}

// The least width a picture needs for a name of one word of `letters` letters to stand
// across it in letters 10 screen pixels tall (the game's smallest text) when the game
// shows it at `scale`: the label font's letters are 5 dots and a space wide, 7 tall.
int WidthForName(size_t letters, double scale) {
  const int dot = static_cast<int>(std::ceil(10.0 / (7.0 * scale) - 1e-9));
  return static_cast<int>(6 * letters) * dot + 1;
}

// The scale the game shows a character's picture at, at its smallest: a quarter in the
// field, in battle and in the scenes (the shopkeeper behind her counter, the people in the
// streets, the bosses and their dolls); Goliath a half; the giant Suika and the menu's
// stand pictures whole.
double ShownScale(const std::string& file) {
  if (file.rfind("Stand-", 0) == 0 || file.rfind("BSuika", 0) == 0) return 1.0;
  if (file.rfind("Goriate", 0) == 0) return 0.5;
  return 0.25;
}

// The characters are shown small, and a player tells them apart by the name each wears:
// every picture of the town's people, the party and the bosses carries it, readable at the
// size the game shows it (what it reads is checked above, its size on the screen by the
// readability tests). A picture too narrow for the name at that size loses it: the
// shopkeeper needs 240 pixels for NITORI, a name of two words may take two lines. The
// enemies the areas field wear the enemy list's name where it fits and are otherwise told
// by their colour (the enemy label tests).
TEST(ContentFaces, EveryCharacterShownSmallWearsTheirName) {
  int people = 0, characters = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || !IsCharacter(line) || !FieldedEnemyFigureName(NameOf(line)).empty()) continue;
    ++characters;
    people += line.look == "townfolk";
    if (!LabelsOf(line).empty()) continue;
    const std::string name = Letters(CharacterName(StemOf(NameOf(line))));
    const double scale = ShownScale(NameOf(line));
    ADD_FAILURE() << NameOf(line) << " (" << line.purpose << ", " << line.width << " pixels wide) wears no name: "
                  << name << " needs " << WidthForName(name.size(), scale) << " pixels on one line at " << scale;
  }
  EXPECT_GT(people, 10);
  // The party, the bosses and their dolls among them.
  EXPECT_GT(characters, 200);
}

// A chapter's title card ("Rogo-" and the chapter) names its chapter in plain words: the
// prologue's reads "PROLOGUE", the first stage's "STAGE 1".
TEST(ContentFaces, ATitleCardNamesItsChapter) {
  int cards = 0;
  for (const ManifestLine& line : ManifestLines()) {
    const std::string stem = StemOf(NameOf(line));
    if (line.kind != "picture" || stem.rfind("Rogo-", 0) != 0) continue;
    ++cards;
    std::string chapter;
    for (char c : stem.substr(5)) {
      if (std::isdigit(static_cast<unsigned char>(c)) && !chapter.empty() &&
          !std::isdigit(static_cast<unsigned char>(chapter.back())))
        chapter += ' ';
      chapter += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::vector<std::string> texts = LabelsOf(line);
    EXPECT_EQ(Joined(texts), chapter) << NameOf(line);
  }
  EXPECT_EQ(cards, 4);
}

// The colour most of a picture's drawn pixels have, as the game draws it.
Colour MainColour(const Shown& shown) {
  std::map<Colour, int> counts;
  for (const Colour& c : shown.pixels)
    if (DeltaE(c, kBackdrop) >= 10) ++counts[c];
  Colour main = kBackdrop;
  int most = 0;
  for (const auto& [c, n] : counts)
    if (n > most) main = c, most = n;
  return main;
}

// The heroine riding a partner ("Mirte-Moko3": she rides Mokou) sits on the partner, as
// the field draws her (at a quarter): the lower third of the picture is the partner's
// body, in the colour of the partner's own standing picture, with the partner's eye.
TEST(ContentFaces, TheHeroineRidesHerPartner) {
  std::set<std::string> partners;
  std::set<std::string> names;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture") continue;
    names.insert(NameOf(line));
    if (line.look == "party" && NameOf(line).find('-') != std::string::npos)
      partners.insert(NameOf(line).substr(0, NameOf(line).find('-')));
  }
  partners.erase("Mirte");
  partners.erase("Stand");
  int rides = 0;
  for (const std::string& name : names) {
    if (name.rfind("Mirte-", 0) != 0) continue;
    std::string partner = StemOf(name).substr(6);
    while (!partner.empty() && std::isdigit(static_cast<unsigned char>(partner.back()))) partner.pop_back();
    if (!partners.count(partner)) continue;
    ++rides;
    const Colour body = MainColour(AsDrawn(partner + "-Default1.png", 0.25));
    const Shown shown = AsDrawn(name, 0.25);
    long lower = 0, partnerPixels = 0, eye = 0;
    for (int y = shown.height * 2 / 3; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const Colour& c = shown.At(x, y);
        if (DeltaE(c, kBackdrop) < 10) continue;
        ++lower;
        partnerPixels += DeltaE(c, body) < 10;
        eye += DeltaE(c, {6, 6, 10}) < 10;
      }
    EXPECT_GE(partnerPixels * 2, lower) << name << ": only " << partnerPixels << " of the " << lower
                                        << " drawn pixels of its lower third are " << partner << "'s body";
    EXPECT_GT(eye, 0) << name << ": the partner under her has no eye";
  }
  EXPECT_EQ(rides, 5);
}

// The blocks that pop something when struck from below (the item block, the badge block
// and the hidden item block, and every picture of their kinds) stand apart from what a
// player might take them for, as the field draws them (at half size): their main colour
// ΔE*ab 20 or more from every spent block (emptied, used, opened) and from the pipe; and
// each carries a mark on its face: an eighth of its inside, away from the rim, differs
// clearly (ΔE*ab 30) from its main colour.
TEST(ContentFaces, AFullBlockShowsItHoldsSomething) {
  std::vector<std::string> full, spent;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture") continue;
    const std::string name = NameOf(line), stem = StemOf(name);
    if (line.look == "itemblock" || line.look == "badgeblock" || name == "ItemBlock.png" || name == "BadgeBlock.png" ||
        name == "ItemBlockHide.png")
      full.push_back(name);
    const bool used = stem.size() > 4 && stem.substr(stem.size() - 4) == "Used";
    const bool open = stem.size() > 5 && stem.substr(stem.size() - 5) == "-open";
    if (used || open || stem.rfind("Empty", 0) == 0 || line.look == "pipe" || stem == "Dokan") spent.push_back(name);
  }
  std::sort(full.begin(), full.end());
  full.erase(std::unique(full.begin(), full.end()), full.end());
  ASSERT_GE(full.size(), 3u);
  ASSERT_GE(spent.size(), 4u);  // the emptied block, the used super block, the open chest, the pipe
  for (const std::string& block : full) {
    const Shown shown = AsDrawn(block, 0.5);
    const Colour main = MainColour(shown);
    for (const std::string& other : spent) {
      const Colour otherMain = MainColour(AsDrawn(other, 0.5));
      EXPECT_GE(DeltaE(main, otherMain), 20) << block << " is ΔE*ab " << DeltaE(main, otherMain) << " from " << other;
    }
    const int inset = std::max(1, std::min(shown.width, shown.height) / 8);
    long inside = 0, mark = 0;
    for (int y = inset; y < shown.height - inset; ++y)
      for (int x = inset; x < shown.width - inset; ++x, ++inside) mark += DeltaE(shown.At(x, y), main) >= 30;
    EXPECT_GE(mark * 8, inside) << block << ": only " << mark << " of the " << inside
                                << " pixels of its face show what it holds";
  }
}

// The line everyone in a room stands on: the rooms are drawn at the screen's corner over
// the town, whose ground is row 419 (the third building's signboard stands at y 369 with
// half its 100-pixel height below, and its pipe's cells from row 419 down stay solid).
constexpr int kRoomGround = 419;

// The mean colour of rows [y0, y1) of a shown picture.
Colour MeanOfRows(const Shown& s, int y0, int y1) {
  long sum[3] = {0, 0, 0}, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < s.width; ++x, ++n)
      for (int k = 0; k < 3; ++k) sum[k] += s.At(x, y)[k];
  return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

// Every room (a picture the manifest names a room, with its front layer laid over it where
// it has one, as the field draws them) has a floor where everyone stands: from the ground
// line down it is clearly not the wall above it (ΔE*ab 20 between the floor's rows and the
// wall's just above), and the change lies at the line, not above or below it.
TEST(ContentFaces, EveryRoomHasAFloorWhereEveryoneStands) {
  std::set<std::string> names;
  for (const ManifestLine& line : ManifestLines())
    if (line.kind == "picture") names.insert(NameOf(line));
  int rooms = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.kind != "picture" || line.purpose.find(" room") == std::string::npos ||
        line.purpose.find("front layer") != std::string::npos)
      continue;
    ++rooms;
    const std::string name = NameOf(line);
    Shown room = AsDrawn(name, 1.0);
    ASSERT_EQ(room.height, 480) << name;
    const std::string front = StemOf(name) + "Front" + name.substr(StemOf(name).size());
    if (names.count(front)) {
      const Shown over = AsDrawn(front, 1.0);
      ASSERT_EQ(over.pixels.size(), room.pixels.size()) << front;
      for (size_t i = 0; i < room.pixels.size(); ++i)
        if (over.pixels[i] != kBackdrop) room.pixels[i] = over.pixels[i];
    }
    const Colour wall = MeanOfRows(room, kRoomGround - 60, kRoomGround - 10);
    const Colour floor = MeanOfRows(room, kRoomGround + 2, room.height);
    EXPECT_GE(DeltaE(wall, floor), 20) << name << ": its floor is ΔE*ab " << DeltaE(wall, floor) << " from its wall";
    // Row by row the floor's colour holds from the line down, and not above it.
    const Colour above = MeanOfRows(room, kRoomGround - 20, kRoomGround - 10);
    const Colour at = MeanOfRows(room, kRoomGround, kRoomGround + 10);
    EXPECT_LT(DeltaE(at, floor), DeltaE(above, floor)) << name << ": the floor does not start at row " << kRoomGround;
    EXPECT_LT(DeltaE(at, floor), 12) << name << ": row " << kRoomGround << " is not yet the floor";
  }
  EXPECT_EQ(rooms, 3);
}

}  // namespace
