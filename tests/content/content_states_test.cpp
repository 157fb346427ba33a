// The game shows some states only by which picture it draws: how full each spirit icon
// is, how a character stands (hit, fallen, guarding, jumping, attacking, shooting,
// winning), and the C shot's keystone. The stand-in pictures of different states look
// different at the size the game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/colour_measure.h"
#include "content/drawn_picture.h"
#include "content/game_folder.h"

namespace {

using namespace content_test;

// Pictures of one thing in different states, and the scale the game draws them at
// (at its smallest).
struct States {
  std::string what;
  double scale;
  std::vector<std::string> pictures;
};

std::vector<States> StateSets() {
  std::vector<States> sets = {
      // The field's strip, the battle's and the status tab draw them at their own size.
      {"spirit icons", 1.0, {"RP0.png", "RP1.png", "RP2.png", "RP3.png", "RP4.png"}},
      {"heroine", 0.25,
       {"Mirte-Default1.png", "Mirte-Damage.png", "Mirte-Down.png", "Mirte-Guard.png", "Mirte-Jump1.png",
        "Mirte-Graze.png", "Mirte-Card.png", "Mirte-NAttack1.png", "Mirte-BShot-1.png", "Mirte-Victory.png"}},
      {"Iku", 0.25, {"Iku-Default1.png", "Iku-Attack1.png", "Iku-Victory1.png"}},
      {"Shanghai", 0.25, {"Shanhai-Default1.png", "Shanhai-Damage.png", "Shanhai-CShot.png", "Shanhai-Victory1.png"}},
      {"Udonge", 0.25, {"Udon-Default1.png", "Udon-Jump1.png", "Udon-A1.png", "Udon-Victory1.png"}},
      {"Mokou", 0.25, {"Moko-Default0.png", "Moko-A1.png", "Moko-Victory1.png"}},
      {"Yugi", 0.25,
       {"Yugi-Default1.png", "Yugi-Damage.png", "Yugi-Jump1.png", "Yugi-A1.png", "Yugi-Throw.png",
        "Yugi-Victory1.png"}},
      {"Kaguya, fallen", 0.25, {"Kaguya1.png", "Kaguya-Down.png"}},
      {"Alice, fallen", 0.25, {"Alice1.png", "Alice-Down2.png"}},
      {"Rumia, fallen", 0.25, {"Rumia-Default1.png", "Rumia-Down.png"}},
  };
  // Every enemy: standing, hit, striking, its B shot and its C shot.
  const std::map<std::string, double> drawnLarger = {{"Goriate", 0.5}, {"BSuika", 1.0}};
  for (const ManifestLine& line : ManifestLines()) {
    const std::string prefix = "enemy ", suffix = " standing";
    const std::string& p = line.purpose;
    if (p.rfind(prefix, 0) != 0 || p.size() <= suffix.size() || p.substr(p.size() - suffix.size()) != suffix) continue;
    const std::string stem = p.substr(prefix.size(), p.size() - prefix.size() - suffix.size());
    if (line.path != "Graphic/" + stem + "1.png") continue;
    States set{"enemy " + stem, drawnLarger.count(stem) ? drawnLarger.at(stem) : 0.25, {stem + "1.png"}};
    for (const std::string pose : {"-Damage.png", "-A1.png", "-BShot1.png", "-CShot1.png"})
      if (FileExists(GamePath("Graphic/" + stem + pose))) set.pictures.push_back(stem + pose);
    sets.push_back(set);
  }
  return sets;
}

// A tenth of the screen pixels: a quarter of a spirit icon's disc, a flash round a hit
// body, a body lying down or raised off the ground, a bar, a swoosh or a ball beside it.
constexpr double kLeastShare = 0.1;

TEST(ContentStates, PicturesOfDifferentStatesDifferAsTheGameDrawsThem) {
  const std::vector<States> sets = StateSets();
  ASSERT_GT(sets.size(), 40u);  // the enemies were found in the manifest
  for (const States& set : sets) {
    std::vector<Shown> shown;
    for (const std::string& name : set.pictures) shown.push_back(AsDrawn(name, set.scale));
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_GE(DifferingShare(shown[i], shown[j]), kLeastShare)
            << set.what << ": " << set.pictures[i] << " and " << set.pictures[j] << " look alike at " << set.scale;
  }
}

// The C shot draws the keystone in front of the heroine, at her scale: a grey stone,
// nothing like any picture of her.
TEST(ContentStates, TheKeystoneIsAStoneNotTheHeroine) {
  const Shown keystone = AsDrawn("mirte-kaname.png", 0.25);
  int heroinePictures = 0;
  for (const ManifestLine& line : ManifestLines()) {
    if (line.purpose != "heroine pose") continue;
    ++heroinePictures;
    const std::string name = line.path.substr(line.path.find('/') + 1);
    EXPECT_GE(DifferingShare(keystone, AsDrawn(name, 0.25)), 0.3) << "the keystone looks like " << name;
  }
  EXPECT_GT(heroinePictures, 50);
  // Its most common colour but the backdrop is a grey.
  std::map<Colour, int> counts;
  for (const Colour& c : AsDrawn("mirte-kaname.png", 1.0).pixels)
    if (c != kBackdrop) counts[c] += 1;
  ASSERT_FALSE(counts.empty());
  const Colour stone = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  EXPECT_LE(*std::max_element(stone.begin(), stone.end()) - *std::min_element(stone.begin(), stone.end()), 24)
      << stone[0] << "," << stone[1] << "," << stone[2];
}

}  // namespace
