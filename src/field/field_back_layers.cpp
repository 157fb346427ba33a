// The layers behind the characters (the backdrop, the map picture, rocks, pick-ups,
// the rooms and the stage objects) and the two that lie over everything (the water
// overlay and the darkness of the dark areas).
#include <algorithm>
#include <cmath>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/field_layer_common.h"
#include "kit/kit.h"

using namespace field_layers;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHangingEnemyKind = 25;
constexpr int kPeachCoinKind = 4;

void DrawRoom(int counter) {
  const SpriteBank& bank = spriteBank;
  KitDrawImage(0, 0, bank.roomPicture, 1);
  if (fieldState.room != 2) return;
  // The shop's shelves slide two pixels a frame, alternate rows the other way.
  int m = (2 * counter) % 672;
  const int strips[6][2] = {{m - 672, -6},  {30 - m, 45},  {m - 612, 97},
                            {-m, 148},      {m - 732, 205}, {-30 - m, 257}};
  for (const auto& strip : strips) KitDrawImage(strip[0], strip[1], bank.roomBackPicture, 1);
  KitDrawImage(0, 0, bank.roomFrontPicture, 1);
}

void DrawPickUp(const FieldItem& item, int counter) {
  int sx = ScreenX(item.x), sy = ScreenY(item.y);
  if (item.kind != kPeachCoinKind) {
    KitDrawImageRotated(sx, sy, 1.0, 0.0, item.picture, 1);
    return;
  }
  // The coin turns once every 120 frames, its mirror side showing half the time.
  int w = 0, h = 0;
  PictureSize(item.picture, w, h);
  w /= 4;
  h /= 4;
  int s = static_cast<int>(std::sin(counter * kPi / 60) * w / 2);
  int left = sx - s, right = sx + s;
  KitDrawImageQuad(left, sy - h / 2, right, sy - h / 2, right, sy + h / 2, left, sy + h / 2,
                   item.picture, 1);
}

void DrawOutdoors(int counter) {
  const FieldState& f = fieldState;
  const SpriteBank& bank = spriteBank;

  // The back picture scrolls at half speed sideways and a tenth upward; its bottom
  // meets the screen's when the window is at the bottom of the map.
  int backW = 0, backH = 0;
  PictureSize(bank.stageBackPicture, backW, backH);
  int srcY = f.scrollY / 10 - (f.mapHeight - 480) / 10 + backH - 480;
  KitDrawImagePart(0, 0, f.scrollX / 2, srcY, 640, 480, bank.stageBackPicture, 1);

  // The threads of hanging enemies, behind the map.
  size_t enemies = std::min<size_t>(f.fieldEnemyCount, f.fieldEnemies.size());
  unsigned white = KitGetColor(255, 255, 255);
  for (size_t i = 0; i < enemies; ++i) {
    const FieldEnemy& e = f.fieldEnemies[i];
    if (e.state == 0 || e.kind != kHangingEnemyKind) continue;
    int sx = ScreenX(e.x), sy = ScreenY(e.y);
    KitDrawBox(sx - 1, sy - 250, sx + 1, sy + 250, white, 1);
  }

  KitDrawImagePart(0, 0, f.scrollX, f.scrollY, 640, 480, bank.stagePicture, 1);
  for (const MapRock& rock : bank.mapRocks)
    KitDrawImageRotated(ScreenX(rock.x), ScreenY(rock.y), 1.0, 0.0, rock.picture, 1);
  for (const FieldItem& item : f.fieldItems) DrawPickUp(item, counter);
}

// How an object is turned, or false when its parameter leaves it undrawn.
struct ObjectPose {
  bool drawn = true;
  double angle = 0;
  int mirror = 0;
};

ObjectPose PoseOf(const MapObject& object) {
  ObjectPose pose;
  switch (object.kind) {
    case kPipe:
      switch (object.param) {
        case 0: pose.angle = 0; break;
        case 1: pose.angle = kPi; break;
        case 2: pose.angle = -kPi / 2; break;
        case 3: pose.angle = kPi / 2; break;
        default: pose.drawn = false;
      }
      break;
    case kValve:
      if (object.param == 1) {
        pose.angle = kPi;
        pose.mirror = 1;  // upside down
      } else if (object.param != 0) {
        pose.drawn = false;
      }
      break;
    case kWall:
    case kLongWall:
      if (object.param == 1) pose.angle = kPi / 2;
      else if (object.param != 0) pose.drawn = false;
      break;
    case kHiddenItemBlock:
      pose.drawn = fieldState.riding != 0;
      break;
    default:
      break;
  }
  return pose;
}

// Each picture of an object shows for three calls.
int ObjectPicture(const MapObject& object) { return PictureAt(object.pictures, object.animCounter / 3); }

void AdvanceObjectAnimation(MapObject& object) {
  int next = object.animCounter + 1;
  object.animCounter = next >= 3 * static_cast<int>(object.pictures.size()) ? 0 : next;
}

void DrawObject(const MapObject& object, const ObjectPose& pose) {
  if (!pose.drawn) return;
  double scale = object.kind == kDoor ? 1.0 : 0.5;
  int picture = object.kind == kHiddenItemBlock ? PictureAt(object.pictures, 0) : ObjectPicture(object);
  KitDrawImageRotated(ScreenX(object.x), ScreenY(object.y), scale, pose.angle, picture, 1, pose.mirror);
}

}  // namespace

void DrawFieldBackground() {
  int32_t& c = fieldLayerCounters.background;
  if (++c > 100000) c = 0;
  if (fieldState.room > 0) DrawRoom(c);
  else DrawOutdoors(c);
}

void DrawMapObjects() {
  for (MapObject& object : fieldState.mapObjects) {
    DrawObject(object, PoseOf(object));
    AdvanceObjectAnimation(object);
  }
}

void DrawRoomObjects(int doorsOnly) {
  for (MapObject& object : fieldState.mapObjects) {
    bool door = object.kind == kDoor;
    if (door == (doorsOnly != 0)) {
      ObjectPose pose;  // inside, only pipes are turned
      if (object.kind == kPipe) pose = PoseOf(object);
      DrawObject(object, pose);
    }
    AdvanceObjectAnimation(object);
  }
}

void DrawDarkness() {
  const PlayerState& p = playerState;
  int sx = ScreenX(p.heroX), sy = ScreenY(p.heroY);
  KitDrawImageRotated(sx, sy, 1.0, 0.0, spriteBank.blindPicture, 1);
  unsigned black = KitGetColor(0, 0, 0);
  KitDrawBox(0, 0, 640, sy - 60, black, 1);
  KitDrawBox(0, sy + 60, 640, 480, black, 1);
  KitDrawBox(0, 0, sx - 60, 480, black, 1);
  KitDrawBox(sx + 60, 0, 640, 480, black, 1);
}

void DrawStageOverlay() {
  const FieldState& f = fieldState;
  if (f.stage != 4 || (f.area != 5 && f.area != 9) || !f.waterFlag) return;
  KitDrawImagePart(0, 0, f.scrollX, f.scrollY, 640, 480, spriteBank.waterOverlay, 1);
}
