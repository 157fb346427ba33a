// The raised water as the field draws it: over every area of the game folder that has a
// water overlay, loaded with the water up, the overlay drawn at camera places that cover
// the whole map paints no pixel over a solid cell of the area's collision grid (the
// area's mask). The water fills its basins; the ground beside and under it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class WaterOverlayGround : public mirte_test::HeadlessTest {};

// The camera's places along one side: every `step` pixels and the last one.
std::vector<int> Scrolls(int mapSize, int screen, int step) {
  std::vector<int> out;
  const int last = std::max(0, mapSize - screen);
  for (int s = 0; s < last; s += step) out.push_back(s);
  out.push_back(last);
  return out;
}

TEST_F(WaterOverlayGround, TheWaterIsPaintedOnlyWhereNoGroundStands) {
  int areasWithWater = 0;
  for (const auto& [stage, area] : content_test::GameFolderAreas()) {
    const std::string overlay = "Graphic/Stage" + std::to_string(stage) + "-" + std::to_string(area) + "W.png";
    if (!content_test::FileExists(content_test::GamePath(overlay))) continue;
    SCOPED_TRACE("area " + std::to_string(stage) + "-" + std::to_string(area));
    ++areasWithWater;
    ResetGameRecords();
    Start({.frameLimit = 100});
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.waterFlag = 1;
    LoadStageData(0);
    LoadStageMap();
    const unsigned backing = KitGetColor(255, 0, 255);
    const uint16_t backingWord = static_cast<uint16_t>(backing);
    int painted = 0, overGround = 0;
    std::string first;
    for (int sy : Scrolls(fieldState.mapHeight, kit::kScreenHeight, 240)) {
      for (int sx : Scrolls(fieldState.mapWidth, kit::kScreenWidth, 320)) {
        fieldState.scrollX = sx;
        fieldState.scrollY = sy;
        KitDrawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, backing, 1);
        DrawStageOverlay();
        const uint16_t* screen = kit::BackBuffer();
        for (int y = 0; y < kit::kScreenHeight; ++y)
          for (int x = 0; x < kit::kScreenWidth; ++x) {
            if (screen[y * kit::kScreenWidth + x] == backingWord) continue;
            ++painted;
            if (!IsMapCellSolid(static_cast<float>(x + sx), static_cast<float>(y + sy))) continue;
            if (overGround++ == 0) first = "map (" + std::to_string(x + sx) + ", " + std::to_string(y + sy) + ")";
          }
      }
    }
    EXPECT_GT(painted, 0) << "no water drawn";
    EXPECT_EQ(overGround, 0) << "water painted over the ground, first at " << first;
  }
  EXPECT_EQ(areasWithWater, 2);  // 4-5 and 4-9
}

}  // namespace
