// A map object shows what is solid about it: drawn as the field draws it (at half size,
// turned or flipped for its parameter), its picture covers the cells its box stamps
// into the collision grid, and not much more, in every frame of its animation. A valve
// is solid only along its diagonal of five boxes, so its picture is those boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/stage_pictures.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/stage_map.h"
#include "field/stage_tables.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kCentreX = 320, kCentreY = 240;

class MapObjectSolids : public mirte_test::HeadlessTest {
 protected:
  // The screen after the object is drawn over a ground of `ground`.
  std::vector<uint16_t> DrawnOver(unsigned ground, int animation) {
    KitDrawBox(0, 0, kW, kH, ground, 1);
    fieldState.mapObjects[0].animCounter = 3 * animation;
    DrawMapObjects();
    const uint16_t* b = kit::BackBuffer();
    return {b, b + kW * kH};
  }
};

struct Case {
  int kind, param;
  bool flagged;
};

// Whether cell (x, y) of an object lies in the half a pipe sinks into the ground (the
// side away from its mouth, solid as the ground already).
bool InSunkHalf(const MapObject& o, int x, int y) {
  if (o.kind != kPipe) return false;
  const int i = x - static_cast<int>(o.x), k = y - static_cast<int>(o.y);
  switch (o.param) {
    case 0: return k >= 0;
    case 1: return k < 0;
    case 2: return i >= 0;
    case 3: return i < 0;
    default: return false;
  }
}

TEST_F(MapObjectSolids, EachObjectsPictureCoversItsSolidCellsAndLittleMore) {
  std::vector<Case> cases;
  for (int kind = 0; kind < kMapObjectKindCount; ++kind)
    for (int param = 0; param < 4; ++param)
      for (bool flagged : {false, true}) cases.push_back({kind, param, flagged});
  fieldState.stage = 2;
  fieldState.area = 1;
  fieldState.scrollX = fieldState.scrollY = 0;
  fieldState.riding = 1;  // the hidden block shows
  int measured = 0;
  for (const Case& c : cases) {
    MapObject o;
    o.kind = c.kind;
    o.param = static_cast<int8_t>(c.param);
    o.x = kCentreX;
    o.y = kCentreY;
    o.id = 0;
    SetHalfExtents(o);
    fieldState.objectFlags[0] = c.flagged ? 1 : 0;
    fieldState.mapObjects = {o};
    LoadMapObjectPictures(fieldState.mapObjects[0], 0);
    const MapObject& placed = fieldState.mapObjects[0];
    if (placed.pictures.empty()) continue;
    AllocateCollisionGrid(kW, kH);
    StampMapObject(0);
    long solid = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) solid += IsMapCellSolid(x, y);
    if (solid == 0) continue;  // nothing of it is solid: a door, a sign, a lift's own rule
    const std::vector<std::string> names =
        MapObjectPictureNames(c.kind, c.param, 0, c.flagged, fieldState.stage, fieldState.area);
    for (size_t frame = 0; frame < placed.pictures.size(); ++frame) {
      const std::vector<uint16_t> onBlack = DrawnOver(KitGetColor(0, 0, 0), static_cast<int>(frame));
      const std::vector<uint16_t> onWhite = DrawnOver(KitGetColor(255, 255, 255), static_cast<int>(frame));
      long covered = 0, beyond = 0, shown = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool opaque = onBlack[y * kW + x] == onWhite[y * kW + x];
          const bool cell = IsMapCellSolid(x, y) != 0;
          shown += opaque;
          if (opaque && cell) ++covered;
          if (opaque && !cell && !InSunkHalf(placed, x, y)) ++beyond;
        }
      if (shown == 0) continue;  // not drawn with this parameter (a valve turning, say)
      const std::string what = "kind " + std::to_string(c.kind) + " param " + std::to_string(c.param) +
                               (c.flagged ? " (flag set)" : "") + ", " + (frame < names.size() ? names[frame] : "?");
      EXPECT_GE(covered, solid * 3 / 4) << what << ": its picture covers " << covered << " of " << solid
                                         << " solid cells";
      EXPECT_LE(beyond, solid / 4) << what << ": its picture covers " << beyond << " pixels beyond its " << solid
                                   << " solid cells";
      ++measured;
    }
    fieldState.mapObjects.clear();
  }
  EXPECT_GE(measured, 40);  // the blocks, switches, walls, pipes, valves and their frames
  FreeCollisionGrid();
}

}  // namespace
