// The story's first line as a player sees it: the real game from its start, a new game
// chosen from the pad, and the prologue's balloon photographed as its first line is out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/game_folder.h"
#include "flow/game_main.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using content_test::ReadPngRgb;
using content_test::Rgb8Picture;

class PrologueScreen : public mirte_test::HeadlessTest {};

// The balloon's text is (48, 48, 48), smoothed into its ground: on a white balloon every
// pixel of the line is a grey between the two (the screen's 16-bit colour leaves a grey's
// green a few steps off its red and blue). The line is read at frame 300, when the first
// of the prologue's lines has been revealed in full.
TEST_F(PrologueScreen, TheFirstLineIsDarkTextOnWhite) {
  const std::string shot = folder_.Join("prologue.png");
  kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .seeded = true, .seed = 1};
  std::string error;
  // The title, START, the first (empty) slot chosen, then no more presses.
  ASSERT_TRUE(kit::ParsePadScript("70 -\n1 START\n45 -\n1 A\n200 -\n", host.script, error)) << error;
  host.hasScript = true;
  host.screenshots[300] = shot;
  kit::Configure(host);
  ASSERT_EQ(RunGameMain(), 0);

  Rgb8Picture screen;
  ASSERT_TRUE(ReadPngRgb(shot, screen));
  int ink = 0, ground = 0, other = 0;
  for (int y = 26; y < 52; ++y)
    for (int x = 70; x < 584; ++x) {
      const uint8_t* p = &screen.rgb[(size_t(y) * screen.width + x) * 3];
      const bool grey = std::abs(p[0] - p[1]) <= 8 && std::abs(p[1] - p[2]) <= 8 && p[0] >= 40;
      if (!grey)
        ++other;
      else if (p[0] == 255)
        ++ground;
      else if (p[0] < 100)
        ++ink;
    }
  EXPECT_EQ(other, 0) << "pixels of the first line that are neither its ink, white nor a blend of the two";
  EXPECT_GT(ink, 300) << "the first line is not out";
  EXPECT_GT(ground, ink);
}

}  // namespace
