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

// The screen keeps its font and pictures from one change to the next; once every
// picture and font went (a load of the whole sprite bank), it makes them again.
TEST_F(LoadingScreen, DrawsItsPictureAndTextAgainAfterEveryPictureAndFontWent) {
  for (int i = 0; i < 8; ++i) {
    ShowLoadingScreen();
    KitDeleteAllImages();
    KitResetFonts();
    ShowLoadingScreen();
    const bool atRight = Lit(440, 420, 640, 480) > 200 * 60 / 2;
    const bool atLeft = Lit(0, 420, 200, 480) > 200 * 60 / 2;
    EXPECT_NE(atRight, atLeft) << i;
    // The text begins beside the picture: at x 360 on the right, at x 160 on the left.
    EXPECT_GT(atRight ? Lit(360, 430, 440, 470) : Lit(200, 430, 300, 470), 0) << i;
  }
}

}  // namespace
