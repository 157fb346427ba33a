// Pictures turned by whole half turns: the sine left over by the turn is about 1e-16,
// and the rows above and below the picture must still be skipped cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "kit/image_test_files.h"

namespace {

TEST(RenderHalfTurns, ATurnByWholeHalfTurnsDrawsLikeNoTurn) {
  imagetest::FreshKit();
  std::string dir = imagetest::MakeTempDir("render_half_turns");
  std::vector<imagetest::Rgba> red(80 * 80, imagetest::Rgba{255, 0, 0});
  int picture = imagetest::LoadPicture(dir, "red.png", 80, 80, red);
  for (int filter : {0, 1}) {
    KitSetScaleFilter(filter);
    for (int halfTurns = 0; halfTurns <= 8; ++halfTurns) {
      // The angle a spinning picture reaches by adding a twelfth of a turn at a time.
      double angle = 0;
      for (int k = 0; k < 6 * halfTurns; ++k) angle += M_PI / 6;
      KitClearScreen();
      KitDrawImageRotated(300, 200, 0.25, angle, picture, 1);
      EXPECT_EQ(imagetest::At(300, 200), KitGetColor(255, 0, 0)) << halfTurns;
      EXPECT_EQ(imagetest::At(300, 230), 0) << halfTurns;
      EXPECT_EQ(imagetest::At(330, 200), 0) << halfTurns;
    }
  }
  KitSetScaleFilter(0);
  kit::RenderReset();
  std::filesystem::remove_all(dir);
}

}  // namespace
