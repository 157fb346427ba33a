// A map object shows what is solid about it: drawn as the field draws it (at half size,
// turned or flipped for its parameter), its picture covers the cells its box stamps
// into the collision grid, and not much more, in every frame of its animation. A valve
// is solid only along its diagonal of five boxes, so its picture is those boxes.
#include <gtest/gtest.h>

#include <algorithm>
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
  // Places one object of `kind` alone at the screen's middle, loads its pictures and
  // stamps it into an empty collision grid; the number of its solid cells.
  long PlaceAlone(int kind, int param, bool flagged) {
    MapObject o;
    o.kind = kind;
    o.param = static_cast<int8_t>(param);
    o.x = kCentreX;
    o.y = kCentreY;
    o.id = 0;
    SetHalfExtents(o);
    fieldState.objectFlags[0] = flagged ? 1 : 0;
    fieldState.mapObjects = {o};
    LoadMapObjectPictures(fieldState.mapObjects[0], 0);
    AllocateCollisionGrid(kW, kH);
    StampMapObject(0);
    long solid = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) solid += IsMapCellSolid(x, y);
    return solid;
  }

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
    const long solid = PlaceAlone(c.kind, c.param, c.flagged);
    const MapObject& placed = fieldState.mapObjects[0];
    if (placed.pictures.empty()) continue;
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

// The things the heroine stands in front of by design, drawn whole though they stamp
// nothing: a door she goes into, a sign she reads, a chest and the black box she opens
// (the check mark shows over each), the paper screen over a doorway (burnt, it shows the
// door), the party ball hanging overhead, the lift she rides (its own rule holds her) and
// the sleeve bar she hangs from.
bool StoodInFrontOf(int kind) {
  switch (kind) {
    case kDoor:
    case kSignboard:
    case kTreasureBox:
    case kBlackBox:
    case kPaperWall:
    case kPartyBall:
    case kLift:
    case kSleeveBar: return true;
    default: return false;
  }
}

// An object that stamps nothing must not look solid: whatever the field draws for it
// (a pressed switch, say) lies in a thin strip, at most a fifth of its picture's height,
// so that she is not seen walking through a block.
TEST_F(MapObjectSolids, AnObjectThatStampsNothingDoesNotLookSolid) {
  fieldState.stage = 2;
  fieldState.area = 1;
  fieldState.scrollX = fieldState.scrollY = 0;
  fieldState.riding = 1;
  int measured = 0;
  for (int kind = 0; kind < kMapObjectKindCount; ++kind)
    for (int param = 0; param < 4; ++param)
      for (bool flagged : {false, true}) {
        if (StoodInFrontOf(kind)) continue;
        const long solid = PlaceAlone(kind, param, flagged);
        const MapObject& placed = fieldState.mapObjects[0];
        if (placed.pictures.empty() || solid > 0) continue;  // solid ones: the other test's
        const std::vector<std::string> names = MapObjectPictureNames(kind, param, 0, flagged, fieldState.stage, fieldState.area);
        for (size_t frame = 0; frame < placed.pictures.size(); ++frame) {
          const std::vector<uint16_t> onBlack = DrawnOver(KitGetColor(0, 0, 0), static_cast<int>(frame));
          const std::vector<uint16_t> onWhite = DrawnOver(KitGetColor(255, 255, 255), static_cast<int>(frame));
          int top = kH, bottom = -1;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              if (onBlack[y * kW + x] == onWhite[y * kW + x]) top = std::min(top, y), bottom = std::max(bottom, y);
          if (bottom < 0) continue;  // nothing drawn
          int pictureHeight = 0, pictureWidth = 0;
          KitGetImageSize(placed.pictures[frame], &pictureWidth, &pictureHeight);
          const int drawnHeight = pictureHeight / 2;  // map objects are drawn at half size
          const std::string what = "kind " + std::to_string(kind) + " param " + std::to_string(param) +
                                   (flagged ? " (flag set)" : "") + ", " + (frame < names.size() ? names[frame] : "?");
          EXPECT_LE((bottom - top + 1) * 5, drawnHeight) << what << " stamps nothing, yet stands " << bottom - top + 1
                                                         << " pixels tall of its " << drawnHeight;
          ++measured;
        }
        fieldState.mapObjects.clear();
      }
  EXPECT_GE(measured, 4);  // the four pressed switches at least
  FreeCollisionGrid();
}

}  // namespace
