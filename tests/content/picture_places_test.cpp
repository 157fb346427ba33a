// The stand-in pictures are made for where and how large the game draws them: each
// holds what the game writes or draws inside it, stays on the screen and clear of what
// lies beside it, and the small ones are still large enough to make out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/game_folder.h"

namespace {

using namespace content_test;

struct Area {
  double x0, y0, x1, y1;
};

// A picture as the game draws it: its top-left (or centre) on the screen and its scale.
struct Place {
  const char* picture;
  double x, y;
  bool centred;
  double scale;
  std::optional<Area> holds;    // what must lie inside it
  std::optional<Area> clearOf;  // what it must not cover
  double leastSide = 0;         // the smallest drawn side a player makes out
  const char* what;
};

Area Drawn(const Place& p, int width, int height) {
  const double w = width * p.scale, h = height * p.scale;
  const double x0 = p.centred ? p.x - w / 2 : p.x, y0 = p.centred ? p.y - h / 2 : p.y;
  return {x0, y0, x0 + w, y0 + h};
}

TEST(PicturePlaces, EveryPictureFitsWhereAndHowLargeTheGameDrawsIt) {
  const Place places[] = {
      // The partners tab's move box: the four moves (y 240 to 350, 20 pixels tall), their
      // names from x 380 and costs to about x 610, the cursor from x 350; above the
      // description box at y 385, inside the menu's frame.
      {"MenuWindow2.png", 350, 220, false, 1, Area{350, 235, 612, 372}, Area{0, 385, 640, 480}, 0,
       "the partners tab's move box"},
      // The badge exchange's list: fourteen rows from y 20 with their counts at x 440,
      // drawn over the coin box (505, 340)-(625, 390) without covering it.
      {"ShopWindowL.png", 140, 10, false, 1, Area{145, 15, 470, 356}, Area{505, 340, 625, 390}, 0,
       "the badge exchange's list"},
      {"ShopWindow.png", 140, 40, false, 1, Area{145, 55, 470, 300}, Area{400, 350, 610, 380}, 0,
       "the shop's list, over the money box"},
      // The peach coin: a quarter in the field, an eighth in the coin box beside its count
      // (which starts at x 550) and on the status page.
      {"PeachCoin.png", 300, 300, true, 0.25, std::nullopt, std::nullopt, 32, "the field's coin"},
      {"PeachCoin.png", 535, 365, true, 0.125, std::nullopt, Area{550, 340, 625, 390}, 16, "the coin box's coin"},
      // The cross over a command's button circle (radius 12 about (61, 72)): the tab
      // starts at x 80.
      {"Batsu.png", 61, 72, true, 1, std::nullopt, Area{80, 60, 640, 88}, 20, "the unusable command's cross"},
      // The hand's small card slots at 60 %, and the guarded blow's star.
      {"WS0001.png", 100, 400, true, 0.6, std::nullopt, std::nullopt, 36, "a card in a small slot"},
      {"NoDamageStar.png", 300, 300, true, 0.6, std::nullopt, std::nullopt, 36, "the no-damage star"},
      {"Sode-Bar.png", 105, 70, true, 0.5, std::nullopt, std::nullopt, 36, "the log of Iku's tutorial"},
      {"Kanban.png", 300, 300, true, 0.5, std::nullopt, std::nullopt, 40, "a signboard"},
  };
  for (const Place& p : places) {
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(GamePath(std::string("Graphic/") + p.picture), w, h)) << p.picture;
    const Area a = Drawn(p, w, h);
    EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= 640 && a.y1 <= 480)
        << p.what << ": " << p.picture << " drawn from (" << a.x0 << ", " << a.y0 << ") to (" << a.x1 << ", "
        << a.y1 << ") leaves the screen";
    if (p.holds) {
      EXPECT_TRUE(a.x0 <= p.holds->x0 && a.y0 <= p.holds->y0 && a.x1 >= p.holds->x1 && a.y1 >= p.holds->y1)
          << p.what << ": " << p.picture << " drawn to (" << a.x1 << ", " << a.y1 << ") does not hold what it should";
    }
    if (p.clearOf) {
      const bool apart = a.x1 <= p.clearOf->x0 || a.x0 >= p.clearOf->x1 || a.y1 <= p.clearOf->y0 ||
                         a.y0 >= p.clearOf->y1;
      EXPECT_TRUE(apart) << p.what << ": " << p.picture << " covers what lies beside it";
    }
    EXPECT_GE(std::min(a.x1 - a.x0, a.y1 - a.y0), p.leastSide) << p.what << ": " << p.picture << " drawn too small";
  }
}

// The command tabs at (80, 60 + 28i) stay clear of the costs' spirit icon at x 260 and of
// the next row.
TEST(PicturePlaces, TheCommandTabsStayClearOfTheCostsAndTheNextRow) {
  for (int i = 1; i <= 4; ++i) {
    int w = 0, h = 0;
    const std::string name = "Graphic/CommandTab" + std::to_string(i) + ".png";
    ASSERT_TRUE(PictureSize(GamePath(name), w, h)) << name;
    EXPECT_LE(80 + w, 260) << name;
    EXPECT_LE(h, 28) << name;
  }
}

// Pictures the game draws side by side at fixed places, each group on one screen: no
// two of a group cover each other. Each is placed as the game places it (by its top-left
// or its centre, at its scale), with its size read from the game folder.
TEST(PicturePlaces, PicturesSideBySideDoNotCoverEachOther) {
  struct Group {
    const char* what;
    std::vector<Place> pictures;
  };
  std::vector<Group> groups(3);
  // The level-up's three choices, centred on (200 + 120i, 189), where the panel rests.
  groups[0].what = "the level-up's choices";
  const char* choices[] = {"LevelUp-HP.png", "LevelUp-Badge.png", "LevelUp-Card.png"};
  for (int i = 0; i < 3; ++i)
    groups[0].pictures.push_back({choices[i], 200.0 + 120 * i, 189, true, 1, std::nullopt, std::nullopt, 0, "a choice"});
  // The battle's command rows, one every 28 pixels from y 60: each row's cross centred on
  // its button circle (61, 72 + 28i), its tab from (80, 60 + 28i), its cost's spirit icon
  // from (260, 60 + 28i); the card-gauge icon centred on (300, 72 + 28i) at 0.4 beside
  // row D's cost; and the left page's hint at (30, 170) under the rows.
  groups[1].what = "the battle's command rows";
  static const std::string tabs[] = {"CommandTab1.png", "CommandTab2.png", "CommandTab3.png", "CommandTab4.png"};
  for (int i = 0; i < 4; ++i) {
    const double top = 60 + 28 * i;
    groups[1].pictures.push_back({"Batsu.png", 61, top + 12, true, 1, std::nullopt, std::nullopt, 0, "a cross"});
    groups[1].pictures.push_back({tabs[i].c_str(), 80, top, false, 1, std::nullopt, std::nullopt, 0, "a tab"});
    groups[1].pictures.push_back({"RP4.png", 260, top, false, 1, std::nullopt, std::nullopt, 0, "a cost's icon"});
  }
  groups[1].pictures.push_back({"CardGauge0.png", 300, 156, true, 0.4, std::nullopt, std::nullopt, 0, "row D's gauge icon"});
  groups[1].pictures.push_back({"Left.png", 30, 170, false, 1, std::nullopt, std::nullopt, 0, "the left page's hint"});
  // The pause menu's six tabs along the top, at (106i + 2, 0).
  groups[2].what = "the pause menu's tabs";
  static const std::string menuTabs[] = {"MenuTab1.png", "MenuTab2.png", "MenuTab3.png",
                                         "MenuTab4.png", "MenuTab5.png", "MenuTab6.png"};
  for (int i = 0; i < 6; ++i)
    groups[2].pictures.push_back({menuTabs[i].c_str(), 106.0 * i + 2, 0, false, 1, std::nullopt, std::nullopt, 0, "a tab"});

  for (const Group& g : groups) {
    std::vector<Area> drawn;
    for (const Place& p : g.pictures) {
      int w = 0, h = 0;
      ASSERT_TRUE(PictureSize(GamePath(std::string("Graphic/") + p.picture), w, h)) << p.picture;
      drawn.push_back(Drawn(p, w, h));
    }
    for (size_t a = 0; a < drawn.size(); ++a)
      for (size_t b = a + 1; b < drawn.size(); ++b) {
        const Area& x = drawn[a];
        const Area& y = drawn[b];
        EXPECT_FALSE(x.x0 < y.x1 && y.x0 < x.x1 && x.y0 < y.y1 && y.y0 < x.y1)
            << g.what << ": " << g.pictures[a].picture << " drawn at (" << x.x0 << ", " << x.y0 << ")-(" << x.x1
            << ", " << x.y1 << ") covers " << g.pictures[b].picture << " at (" << y.x0 << ", " << y.y0 << ")-("
            << y.x1 << ", " << y.y1 << ")";
      }
  }
}

}  // namespace
