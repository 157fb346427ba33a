// How the stand-in pictures read on screen: a character keeps its colour from frame to
// frame, the windows the game writes on are bare, and the skies are painted.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"

namespace {

using namespace content_test;
using Colour = std::array<uint8_t, 3>;

constexpr Colour kKey{0, 123, 140};

Rgb8Picture Picture(const std::string& name) {
  Rgb8Picture picture;
  EXPECT_TRUE(ReadPngRgb(GamePath("Graphic/" + name), picture)) << name;
  return picture;
}

std::map<Colour, int> ColourCounts(const Rgb8Picture& picture) {
  std::map<Colour, int> counts;
  for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    counts[{picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]}] += 1;
  }
  return counts;
}

// The colour that covers most of a character's picture apart from the key: its body.
Colour BodyColour(const std::string& name) {
  Colour body{};
  int most = 0;
  for (const auto& [colour, count] : ColourCounts(Picture(name))) {
    if (colour != kKey && count > most) {
      body = colour;
      most = count;
    }
  }
  return body;
}

// The frames that the field and the battles show one after another.
TEST(ContentLooks, ACharacterOrBlockKeepsItsColourInEveryFrame) {
  const std::vector<std::vector<std::string>> sets = {
      {"Mirte-Default1.png", "Mirte-Default2.png", "Mirte-Default3.png", "Mirte-Default4.png",
       "Mirte-Walk1.png", "Mirte-Walk3.png", "Mirte-Walk5.png", "Mirte-Dash2.png", "Mirte-Jump1.png",
       "Mirte-Jump2.png", "Mirte-Damage.png", "Mirte-NAttack1.png", "Mirte-NAttack2S.png",
       "Stand-Mirte.png"},
      {"Iku-Default1.png", "Iku-Default5.png", "Iku-Attack3.png", "Iku-Victory2.png"},
      {"Shanhai-Default1.png", "Shanhai-Walk2.png", "Shanhai-CShot.png"},
      {"kedama1.png", "kedama2.png", "kedama-Damage.png", "kedama-A1.png", "kedama-BShot2.png"},
      {"Kaguya1.png", "Kaguya4.png", "Kaguya-CShot1.png", "Kaguya-laugh.png", "Kaguya-Down.png"},
      {"Rumia-Default1.png", "Rumia-Default2.png", "Rumia-Default3.png", "Rumia-Default4.png"},
      // The animated blocks, likewise.
      {"SaveBlock1.png", "SaveBlock4.png", "SaveBlock10.png"},
      {"SuperBlock1.png", "SuperBlock6.png"},
  };
  std::set<Colour> bodies;
  for (const auto& set : sets) {
    const Colour first = BodyColour(set.front());
    for (const std::string& name : set) EXPECT_EQ(BodyColour(name), first) << name << " against " << set.front();
    bodies.insert(first);
  }
  // The heroine, her partners and the enemies still tell apart.
  EXPECT_EQ(bodies.size(), sets.size());
}

// A label under the game's own text makes both unreadable: these pictures are a frame
// and a fill, nothing else.
TEST(ContentLooks, TheWindowsTheGameWritesOnCarryNoLabel) {
  const char* windows[] = {
      "SaveFile.png",     "SaveFileS.png",      "MessageWindow.png", "AlartWindow.png",
      "MenuWindow.png",   "MenuWindow2.png",    "GetItemWindow.png", "CommandTab1.png",
      "CommandTab4.png",  "MonoshiriWindow.png", "EnemyTab.png",     "BattleWindow.png",
      "MenuTab1.png",     "MenuTab6.png",       "MenuFrame.png",     "BadgeTab1.png",
      "BadgeTab2.png",    "ShopWindow.png",     "ShopWindowL.png",
  };
  for (const char* name : windows) EXPECT_EQ(ColourCounts(Picture(name)).size(), 2u) << name;
  // Nor do the backdrops behind the battle's texts.
  for (const char* name : {"Back-sky.png", "Back01.png", "Back02.png", "Back06.png"}) {
    const Rgb8Picture picture = Picture(name);
    const std::map<Colour, int> counts = ColourCounts(picture);
    EXPECT_EQ(counts.count({255, 255, 255}), 0u) << name << " has white letters";
  }
}

// The game flips a character's picture when it faces the other way: its name is there
// twice, once as a mirror shows it, so that one of the two reads left to right either way.
TEST(ContentLooks, ACharacterCarriesItsNameBothWaysRound) {
  for (const char* name : {"Mirte-Default1.png", "Iku-Default1.png", "Mirte-Walk3.png"}) {
    const Rgb8Picture picture = Picture(name);
    // The name's ink: white, or the near-black (20, 20, 30) on a light body.
    auto white = [&picture](int x, int y) {
      const uint8_t* p = &picture.rgb[(size_t(y) * picture.width + x) * 3];
      return (p[0] == 255 && p[1] == 255 && p[2] == 255) || (p[0] == 20 && p[1] == 20 && p[2] == 30);
    };
    // The runs of rows that hold the name's white letters.
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < picture.height; ++y) {
      bool lettered = false;
      for (int x = 0; x < picture.width && !lettered; ++x) lettered = white(x, y);
      if (!lettered) continue;
      if (!runs.empty() && runs.back().second == y) {
        runs.back().second = y + 1;
      } else {
        runs.push_back({y, y + 1});
      }
    }
    ASSERT_EQ(runs.size(), 2u) << name;
    ASSERT_EQ(runs[0].second - runs[0].first, runs[1].second - runs[1].first) << name;
    for (int k = 0; k < runs[0].second - runs[0].first; ++k)
      for (int x = 0; x < picture.width; ++x)
        ASSERT_EQ(white(x, runs[0].first + k), white(picture.width - 1 - x, runs[1].first + k))
            << name << " row " << k << " of the name, x " << x;
  }
}

// The back picture is the field's farthest layer: a key-coloured sky there shows black.
TEST(ContentLooks, SkiesAreNeverTheKeyColour) {
  std::vector<std::string> skies = {"Back-sky.png"};
  for (const ManifestLine& line : ManifestLines()) {
    if (line.purpose.rfind("back layer", 0) == 0) skies.push_back(line.path.substr(line.path.find('/') + 1));
  }
  ASSERT_GT(skies.size(), 10u);
  for (const std::string& name : skies) {
    const Rgb8Picture picture = Picture(name);
    EXPECT_EQ(ColourCounts(picture).count(kKey), 0u) << name;
  }
}

}  // namespace
