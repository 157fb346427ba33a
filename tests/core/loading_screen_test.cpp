#include "core/loading_screen.h"

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class LoadingScreen : public mirte_test::HeadlessTest {
 protected:
  // Pixels of a box that are not black.
  int Lit(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) lit += kit::BackBuffer()[y * 640 + x] != 0;
    return lit;
  }
};

TEST_F(LoadingScreen, ShowsEitherPictureInItsCornerAndPresentsOneFrame) {
  // The stand-in loading pictures are 200 x 60.
  int right = 0, left = 0;
  for (int i = 0; i < 24; ++i) {
    int frames = kit::FrameCount();
    ShowLoadingScreen();
    EXPECT_EQ(kit::FrameCount(), frames + 1);
    bool atRight = Lit(440, 420, 640, 480) > 200 * 60 / 2;
    bool atLeft = Lit(0, 420, 200, 480) > 200 * 60 / 2;
    EXPECT_NE(atRight, atLeft) << i;
    EXPECT_EQ(Lit(0, 0, 640, 400), 0) << i;  // the rest of the screen is cleared
    right += atRight;
    left += atLeft;
  }
  EXPECT_GT(right, 0);
  EXPECT_GT(left, 0);
}

}  // namespace
