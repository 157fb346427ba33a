// The ground of every area of the generated game folder, as its mask gives it, walked
// column by column: wherever the heroine stands, the ground beside her is level, lower,
// or rises by a step she can see and jump. A wall counts in every row of her body, the
// foot row included, so a rise of a pixel or two stops her where the ground looks flat.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"

namespace {

constexpr int kHeroHeight = 90;  // her box: a quarter of her 360-pixel picture
// The least rise the field shows as a step: a ninth of her height. The map is drawn at
// its own size, so a rise of a few pixels looks like flat ground in the picture.
constexpr int kLeastVisibleRise = 10;

struct Rise {
  int x, floorTop, height;  // standing at column x on ground whose top row is floorTop
  int towardX;              // the column beside her that rises
};

// The rises she meets on the mask's ground that are neither level nor a step she can
// see: lower than the least visible step. A higher rise shows as a step or a wall (the
// road tests lead her over or round those).
std::vector<Rise> BadRises(const content_test::Rgb8Picture& mask) {
  auto solid = [&mask](int x, int y) { return y >= 0 && y < mask.height && mask.Solid(x, y); };
  std::vector<Rise> bad;
  for (int x = 0; x < mask.width; ++x) {
    for (int top = 1; top < mask.height; ++top) {
      if (!solid(x, top) || solid(x, top - 1)) continue;
      bool roomy = true;  // she fits standing there
      for (int row = top - kHeroHeight; row < top && roomy; ++row) roomy = !solid(x, row);
      if (!roomy) continue;
      for (int next : {x - 1, x + 1}) {
        if (next < 0 || next >= mask.width || !solid(next, top - 1)) continue;
        int rowTop = top - 1;
        while (solid(next, rowTop - 1)) --rowTop;
        const int rise = top - rowTop;
        if (rise < kLeastVisibleRise) bad.push_back({x, top, rise, next});
      }
    }
  }
  return bad;
}

TEST(FloorRises, EveryRiseInAFloorSheWalksIsLevelOrAVisibleStep) {
  const std::vector<std::pair<int, int>> areas = content_test::GameFolderAreas();
  ASSERT_GT(areas.size(), 40u);
  for (const auto& [stage, area] : areas) {
    const std::string name = "Graphic/Stage" + std::to_string(stage) + "-" + std::to_string(area) + "M.png";
    content_test::Rgb8Picture mask;
    ASSERT_TRUE(content_test::ReadPngRgb(content_test::GamePath(name), mask)) << name;
    const std::vector<Rise> bad = BadRises(mask);
    if (bad.empty()) continue;
    std::ostringstream where;
    for (size_t i = 0; i < bad.size() && i < 4; ++i)
      where << "\n  at x " << bad[i].x << " the ground at row " << bad[i].floorTop << " rises " << bad[i].height
            << " px toward x " << bad[i].towardX;
    ADD_FAILURE() << "stage " << stage << " area " << area << ": " << bad.size()
                  << " rises lower than a visible step (" << kLeastVisibleRise << " px) stop her where the ground looks flat"
                  << where.str();
  }
}

}  // namespace
