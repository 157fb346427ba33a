// The headless fixture that the game's tests stand on.
#include "support/headless_fixture.h"

#include <cstdio>

#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using mirte_test::HeadlessTest;

// Builds a small game folder, copies it, and writes through the copy both with Write and with a
// raw fopen on a Join path; the final checks show the original kept every file unchanged and
// gained none.
TEST(TempFolder, ACopyNeverWritesIntoTheGameFolder) {
  mirte_test::TempFolder game;
  game.Write("Config.ini", "game");
  game.Write("Data/List.txt", "game");
  game.Write("Graphic/Big.png", "game");
  {
    auto copy = mirte_test::TempFolder::CopyOf(game.Path());
    EXPECT_EQ(copy.Read("Data/List.txt"), "game");
    copy.Write("Config.ini", "copy");
    copy.Write("Data/List.txt", "copy");
    copy.Write("Data/New.txt", "copy");
    std::FILE* file = std::fopen(copy.Join("Graphic/Big.png").c_str(), "wb");  // as a test might
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(copy.Read("Data/List.txt"), "copy");
    // The "wb" fopen truncated the private copy that Join made, so the copy reads empty while the
    // original keeps its contents.
    EXPECT_EQ(copy.Read("Graphic/Big.png"), "");
  }
  EXPECT_EQ(game.Read("Config.ini"), "game");
  EXPECT_EQ(game.Read("Data/List.txt"), "game");
  EXPECT_EQ(game.Read("Graphic/Big.png"), "game");
  EXPECT_FALSE(game.Exists("Data/New.txt"));
}

TEST_F(HeadlessTest, RunsFramesOverACopyOfTheGameFolder) {
  EXPECT_EQ(kit::DataDir(), folder_.Path());
  EXPECT_TRUE(folder_.Exists("Data"));
  folder_.Write("Config.ini", "1");  // tests write freely in the copy
  EXPECT_EQ(folder_.Read("Config.ini"), "1");
  EXPECT_EQ(mirte_test::RunFrames(3), 3);
  EXPECT_EQ(kit::FrameCount(), 3);
}

TEST_F(HeadlessTest, RestartsWithAScriptAndASeed) {
  Start({.padScript = "2 A\n", .seed = 3});
  int firstRandom = KitRandom(1000);
  int pressed = 0;
  // The script holds A for two frames and then closes the window, so only 2 of the 10 requested
  // frames run, and both see the press.
  EXPECT_EQ(mirte_test::RunFrames(10, [&] { pressed += KitGetPadInput(4097) == 16; }), 2);
  EXPECT_EQ(pressed, 2);
  // Restarting with the same seed yields the same first random value.
  Start({.seed = 3});
  EXPECT_EQ(KitRandom(1000), firstRandom);
}

}  // namespace
