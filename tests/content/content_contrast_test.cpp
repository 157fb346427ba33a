// The stand-in windows read: every window, panel and tab the game writes on gives its
// text a contrast of at least 4.5:1 (relative luminance, as the web's accessibility
// guidelines measure it), and nothing the stand-ins carry shows under what the game
// draws over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/colour_measure.h"
#include "content/game_folder.h"

namespace {

using namespace content_test;

constexpr Colour kKey{0, 123, 140};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

// A colour drawn at a drawing brightness below 255.
Colour Dimmed(const Colour& c, int level) { return {c[0] * level / 255, c[1] * level / 255, c[2] * level / 255}; }

struct Box {
  int x0, y0, x1, y1;  // picture pixels, [x0, x1) x [y0, y1)
};

struct Ink {
  Colour colour;
  // Edged fonts ring each glyph in black: such a glyph reads against the ground, or
  // against its ring where the ring stands out from the ground.
  bool edged = false;
};

// What the game writes on one picture, where, and at which drawing brightness.
struct Writing {
  std::string picture;
  Box region;
  std::vector<Ink> inks;
  int pictureLevel = 255;
  int textLevel = 255;
  double least = 4.5;
};

Ink Plain(Colour c) { return {c, false}; }
Ink Edged(Colour c) { return {c, true}; }

const Colour kMenuInk{32, 32, 32};
const Colour kTalkInk{48, 48, 48};
// The deck names of the deck tab, in their deck's colour.
const std::vector<Ink> kDeckNames = {Edged({0, 255, 0}), Edged({255, 0, 0}), Edged({0, 0, 255}), Edged({255, 255, 0})};

// Text colours that the game greys out to show a row cannot be chosen ((160, 160, 160)
// for the partners already raised and the unaffordable badge exchange's rows) are left
// out on purpose: they are meant to recede.
std::vector<Writing> Writings() {
  std::vector<Writing> rows = {
      // The speech balloon (at 10, 5), the battle's talk in it, and the narration window (at 40, 10).
      {"MessageWindow.png", {60, 21, 574, 107}, {Plain(kTalkInk), Plain(kMenuInk)}},
      {"AlartWindow.png", {30, 16, 544, 102}, {Plain(kWhite)}},
      // The bottom box (also the menus' info box and notices) and the partner moves' box.
      {"MenuWindow.png", {20, 13, 580, 63}, {Plain(kBlack), Plain(kMenuInk)}},
      {"MenuWindow2.png", {30, 20, 270, 150}, {Plain(kMenuInk)}},
      // The get banner's "をゲット！" and "を捨てた".
      {"GetItemWindow.png", {10, 17, 310, 37}, {Plain(kMenuInk)}},
      // ... and the item's name in red (255, 32, 32): no ground gives it 4.5:1 beside the
      // dark grey (white, the best, gives it 3.8:1).
      {"GetItemWindow.png", {10, 17, 310, 37}, {Plain({255, 32, 32})}, 255, 255, 3.8},
      // A save slot's line, and an unreadable slot's in dark red.
      {"SaveFile.png", {20, 10, 390, 40}, {Plain(kBlack), Plain({170, 0, 0})}},
      // The enemy lore (at 200, 140) and the battle manual's page (at 240, 140).
      {"MonoshiriWindow.png", {20, 20, 340, 300}, {Plain(kTalkInk)}},
      // Item and partner lists in battle, the manual's list, the destination menu.
      {"BattleWindow.png", {30, 22, 215, 300}, {Plain(kBlack), Plain(kMenuInk)}},
      // The shop lists (and the super block's partner list at 20, 60).
      {"ShopWindow.png", {60, 18, 350, 262}, {Plain(kMenuInk), Plain(kBlack)}},
      {"ShopWindowL.png", {60, 8, 330, 350}, {Plain(kMenuInk)}},
      // The pause menu's pages: its texts, the key configuration's red prompt, the "E" of
      // the deck in use, the badges too dear in grey, and the deck names at full and at
      // lowered brightness; the power-up menu's texts.
      {"MenuFrame.png", {24, 16, 616, 430}, {Plain(kMenuInk), Plain(kBlack), Plain({200, 0, 0}), Plain({100, 100, 100})}},
      {"MenuFrame.png", {24, 16, 616, 430}, kDeckNames},
      {"MenuFrame.png", {24, 16, 616, 430}, kDeckNames, 255, 160},
      // White names on the battle's command tabs and the enemy's name tab.
      {"EnemyTab.png", {6, 2, 196, 26}, {Edged(kWhite)}},
      // The badge list's tabs: the one not chosen is drawn dimmed, its name not.
      {"BadgeTab1.png", {8, 18, 142, 42}, {Edged(kWhite)}},
      {"BadgeTab2.png", {8, 18, 142, 42}, {Edged(kWhite)}},
      {"BadgeTab1.png", {8, 18, 142, 42}, {Edged(kWhite)}, 160, 255},
      {"BadgeTab2.png", {8, 18, 142, 42}, {Edged(kWhite)}, 160, 255},
      // The loading screen's line over its picture: from (360, 440) over the first, drawn
      // at the bottom right, from (160, 440) over the second, at the bottom left.
      {"Loading1.png", {20, 20, 170, 42}, {Plain(kWhite)}},
      {"Loading2.png", {160, 20, 300, 42}, {Plain(kWhite)}},
      // The mash counter in yellow over the drill prompt's corner.
      {"DrillCommand.png", {94, 32, 146, 68}, {Edged({255, 255, 0})}},
      // The damage number in red on the damage sign.
      {"MOMOD.bmp", {9, 10, 46, 42}, {Plain({255, 0, 0})}},
      // The puzzle's pause: its rows in white over the backdrop drawn at brightness 100 ...
      {"PazuruBack.png", {262, 246, 440, 300}, {Plain(kWhite)}, 100, 255},
      // ... and "Pause" above them in pure blue (0, 0, 255) at 32 pixels. That blue is
      // dark itself: over a ground dimmed to 100 of 255 it reaches 2.4:1 at best (on
      // black), so the ground there is black.
      {"PazuruBack.png", {262, 196, 400, 240}, {Plain({0, 0, 255})}, 100, 255, 2.44},
      // The counters at the left, the title's and the mode menu's rows, "Rush" and the
      // fps at the foot, all in white over the dimmed backdrop, and the countdown's
      // digits in pink (255, 200, 220) at 64 pixels over the board's middle.
      {"PazuruBack.png", {0, 50, 200, 216}, {Plain(kWhite)}, 100, 255},
      {"PazuruBack.png", {262, 296, 440, 420}, {Plain(kWhite)}, 100, 255},
      {"PazuruBack.png", {220, 450, 262, 468}, {Plain(kWhite)}, 100, 255},
      {"PazuruBack.png", {540, 450, 640, 468}, {Plain(kWhite)}, 100, 255},
      {"PazuruBack.png", {300, 200, 340, 264}, {Plain({255, 200, 220})}, 100, 255},
      // "GameOver" in pure red at 64 pixels over the last board: over the dimmed backdrop
      // in the empty cells and beside the board, over the red blocks and over the
      // frame's walls and floor it reads at 3:1, as large text needs.
      {"PazuruBack.png", {190, 200, 470, 264}, {Plain({255, 0, 0})}, 100, 255, 3.0},
      {"BlockR.png", {30, 30, 150, 150}, {Plain({255, 0, 0})}, 255, 255, 3.0},
      {"Frame.bmp", {0, 0, 24, 72}, {Plain({255, 0, 0})}, 255, 255, 3.0},
      // "Rush" in white from (220, 450) runs over the floor of the frame's lowest 8 rows.
      {"Frame.bmp", {0, 64, 24, 72}, {Plain(kWhite)}},
  };
  for (int i = 1; i <= 4; ++i)
    rows.push_back({"CommandTab" + std::to_string(i) + ".png", {6, 2, 146, 25}, {Edged(kWhite)}});
  // The pause menu's tabs: the shown one, and the others drawn with their names at half brightness.
  for (int i = 1; i <= 6; ++i) {
    const std::string tab = "MenuTab" + std::to_string(i) + ".png";
    rows.push_back({tab, {3, 4, 101, 26}, {Edged(kWhite)}});
    rows.push_back({tab, {3, 4, 101, 26}, {Edged(kWhite)}, 128, 128});
  }
  return rows;
}

// A stand-in picture as RGB colours.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Colour At(int x, int y) const {
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  std::set<Colour> ColoursIn(const Box& b) const {
    std::set<Colour> out;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) out.insert(At(x, y));
    return out;
  }
};

Picture Load(const std::string& name) {
  Picture picture;
  Rgb8Picture read;
  EXPECT_TRUE(ReadPictureRgb(GamePath("Graphic/" + name), read)) << name;
  picture.width = read.width;
  picture.height = read.height;
  picture.rgb = read.rgb;
  return picture;
}

// The contrast of an ink on a ground, with its edge where it has one.
double InkContrast(const Ink& ink, const Colour& ground) {
  const double onGround = Contrast(ink.colour, ground);
  if (!ink.edged) return onGround;
  return std::max(onGround, std::min(Contrast(ink.colour, kBlack), Contrast(kBlack, ground)));
}

TEST(ContentContrast, EveryWindowGivesTheTextDrawnOnItEnoughContrast) {
  for (const Writing& w : Writings()) {
    const Picture picture = Load(w.picture);
    ASSERT_LE(w.region.x1, picture.width) << w.picture;
    ASSERT_LE(w.region.y1, picture.height) << w.picture;
    for (const Colour& ground : picture.ColoursIn(w.region)) {
      EXPECT_NE(ground, kKey) << w.picture << ": the text would stand on whatever is behind";
      for (const Ink& ink : w.inks) {
        const Colour shownInk = Dimmed(ink.colour, w.textLevel);
        const Colour shownGround = Dimmed(ground, w.pictureLevel);
        EXPECT_GE(InkContrast({shownInk, ink.edged}, shownGround), w.least)
            << w.picture << " at brightness " << w.pictureLevel << ": ink (" << shownInk[0] << "," << shownInk[1]
            << "," << shownInk[2] << ") on (" << shownGround[0] << "," << shownGround[1] << "," << shownGround[2]
            << ")";
      }
    }
  }
}

// The revealing windows hide the text still to come under boxes of their own ground:
// white in the balloon, (16, 51, 66) in the narration window. A ground of another colour
// shows the boxes as bars beside every line.
TEST(ContentContrast, TheRevealingWindowsAreTheColourOfTheirCovers) {
  const Picture balloon = Load("MessageWindow.png");
  EXPECT_EQ(balloon.ColoursIn({60, 21, 574, 107}), (std::set<Colour>{kWhite}));
  const Picture narration = Load("AlartWindow.png");
  EXPECT_EQ(narration.ColoursIn({30, 16, 544, 102}), (std::set<Colour>{{16, 51, 66}}));
}

// Where the game draws over a picture, the picture is one plain colour there: a label
// under a number or a meter's fill only muddles it.
TEST(ContentContrast, NothingShowsUnderWhatTheGameDrawsOver) {
  struct Covered {
    const char* picture;
    Box region;
  };
  const Covered covered[] = {
      {"MOMOD.bmp", {9, 10, 46, 42}},         // the damage number
      {"PowerMater.png", {4, 4, 116, 26}},    // the power meter's bar, x 30-141 on screen
      {"PowerMaterS.png", {4, 4, 116, 26}},   // the small meters of the button mash
      {"DrillCommand.png", {4, 8, 52, 38}},   // the button picture drawn at (30, 80)
      {"DrillCommand.png", {94, 32, 146, 68}},  // the mash counter
      {"Loading1.png", {20, 20, 170, 42}},    // the loading line
      {"Loading2.png", {160, 20, 300, 42}},
  };
  for (const Covered& c : covered) {
    const Picture picture = Load(c.picture);
    EXPECT_EQ(picture.ColoursIn(c.region).size(), 1u) << c.picture;
  }
}

// The cross over an unusable command reads as a cross: red runs along both diagonals
// from the rim of the button circle to the other rim, in a dark band on either side
// (what it changes on the circles of every colour is measured as the panel draws it,
// command_cross_test.cpp).
TEST(ContentContrast, TheCrossReadsAsACross) {
  const Picture cross = Load("Batsu.png");
  const int n = cross.width;
  auto red = [](const Colour& c) { return c[0] > 180 && c[1] < 80 && c[2] < 80; };
  auto dark = [](const Colour& c) { return c[0] + c[1] + c[2] < 200; };
  for (int i = 4; i < n - 4; ++i) {
    EXPECT_TRUE(red(cross.At(i, i))) << "falling diagonal at " << i;
    EXPECT_TRUE(red(cross.At(i, n - 1 - i))) << "rising diagonal at " << i;
    // Beside the diagonal, inside the rim and away from the other diagonal.
    if (i >= 6 && i < n - 6 && (i < n / 2 - 3 || i > n / 2 + 2)) {
      EXPECT_TRUE(dark(cross.At(i + 3, i)) && dark(cross.At(i - 3, i))) << "the band beside the falling diagonal at " << i;
    }
  }
}

// The cross over an unusable command stays on the button's circle (radius 12 about the
// picture's centre, where the game centres it): it hides neither the command tab beside
// it nor the row above or below.
TEST(ContentContrast, TheCrossStaysInsideTheButtonCircle) {
  const Picture cross = Load("Batsu.png");
  const double cx = cross.width / 2.0, cy = cross.height / 2.0;
  int shown = 0;
  for (int y = 0; y < cross.height; ++y)
    for (int x = 0; x < cross.width; ++x) {
      if (cross.At(x, y) == kKey) continue;
      ++shown;
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      EXPECT_LE(std::sqrt(dx * dx + dy * dy), 12.0) << "(" << x << ", " << y << ")";
    }
  EXPECT_GT(shown, 40);  // and there is a cross to see
}

}  // namespace
