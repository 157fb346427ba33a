// A fielded enemy's pictures wear no name but its own: the battle's target window shows
// the enemy list's name, and a picture that spelled another ("HINA" over "どろぼう", kind
// 18) drew the thief as someone else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "content/enemy_names.h"
#include "content/game_folder.h"
#include "content/label_reader.h"
#include "core/enemy_pictures.h"

namespace {

using content_test::Letters;

TEST(EnemyLabels, ReadingsOfTheListsKana) {
  EXPECT_EQ(content_test::LatinReading("どろぼう"), "DOROBOU");
  EXPECT_EQ(content_test::LatinReading("ピクシー"), "PIKUSHI");
  EXPECT_EQ(content_test::LatinReading("しゃんはい"), "SHANHAI");
  EXPECT_EQ(content_test::LatinReading("おんみょうだまE"), "ONMYOUDAMAE");
  EXPECT_EQ(content_test::LatinReading("ウィルオウィスプ"), "WIRUOWISUPU");
  EXPECT_EQ(content_test::LatinReading("ビッグすいか"), "BIGGUSUIKA");
  EXPECT_EQ(content_test::LatinReading("⑨"), "MARU9");
}

// Every label read on a battle picture (standing, hit, shot, action, C-shot pose) of a
// kind that a party fields spells its list name in Latin letters; a name too long for
// the picture is left off, and the enemy is told by its colour.
TEST(EnemyLabels, EveryFieldedKindsPicturesSpellItsNameInTheEnemyList) {
  std::ostringstream faults;
  int pictures = 0, labelled = 0;
  const std::set<int> fielded = content_test::FieldedEnemyKinds();
  EXPECT_GT(fielded.size(), 20u);
  for (const content_test::ManifestLine& line : content_test::ManifestLines()) {
    if (line.kind != "picture" || line.look != "enemy") continue;
    const std::string file = line.path.substr(line.path.find('/') + 1);
    const std::string name = content_test::FieldedEnemyFigureName(file);
    if (name.empty()) continue;
    ++pictures;
    EXPECT_EQ(name.find('?'), std::string::npos) << file << ": its list name has a character with no reading";
    content_test::Rgb8Picture picture;
    ASSERT_TRUE(content_test::ReadPictureRgb(content_test::GamePath(line.path), picture)) << file;
    for (const std::string& label : content_test::ReadLabels(picture)) {
      const std::string letters = Letters(label);
      if (letters.empty()) continue;
      ++labelled;
      if (letters != name) faults << file << " wears \"" << label << "\", its list name reads " << name << "\n";
    }
  }
  EXPECT_GT(pictures, 150);
  RecordProperty("labelled", labelled);
  EXPECT_EQ(faults.str(), "");
}

}  // namespace
