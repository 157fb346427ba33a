// The headless fixture that the game's tests stand on.
#include "support/headless_fixture.h"

#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

using mirte_test::HeadlessTest;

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
  EXPECT_EQ(mirte_test::RunFrames(10, [&] { pressed += KitGetPadInput(4097) == 16; }), 2);
  EXPECT_EQ(pressed, 2);
  Start({.seed = 3});
  EXPECT_EQ(KitRandom(1000), firstRandom);
}

}  // namespace
