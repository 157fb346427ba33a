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
