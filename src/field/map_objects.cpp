// Stage object motion and the blocks the heroine bumps from below.
#include "field/map_objects.h"

#include <cmath>
#include <cstdint>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/field_events.h"
#include "field/map_collision.h"
#include "kit/kit.h"

namespace {

constexpr int kBumpFrames = 10;  // up for five frames, down for five
constexpr int kBumpStep = 4;
constexpr int kHealPoseFrames = 61;

int HeroinePicture() {
  const PictureList& standing = spriteBank.heroinePoses[0];
  return standing.empty() ? 0 : standing[0];
}

}  // namespace

void DrawBlockBumpFrame() {
  DrawFieldBackdrop(kFieldAsPlayed);
  DrawFieldBackdrop(kWaterAndDarkness);
}

namespace {

// The heal block's landing frame.
void DrawHealLandingFrame() {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kPartner,
                     FieldLayer::kHeroine});
}

// One frame of the heroine healing in her pose.
void DrawHealingFrame(int pose) {
  FieldState& f = fieldState;
  const PlayerState& p = playerState;
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kPlaceObjects});
  if (IsTown()) DrawFieldNpcs();
  DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
  KitDrawImageRotated(static_cast<int>(p.heroX - f.scrollX), static_cast<int>(p.heroY - f.scrollY), 0.25, 0.0,
                      pose, 1, f.facing);
  DrawFieldEnemies();
  if (f.room > 0) {
    KitSetBlendMode(1, 128);
    DrawRoomObjects(1);
    KitSetBlendMode(0, 0);
  }
  KitSetScaleFilter(0);
  DrawFieldHud(0);
}

// Swaps an object's first picture for a newly loaded one, freeing the old.
void ReplaceFirstPicture(MapObject& object, const char* path) {
  const int picture = KitLoadImage(path);
  if (object.pictures.empty()) {
    object.pictures.push_back(picture);
  } else {
    KitDeleteImage(object.pictures[0]);
    object.pictures[0] = picture;
  }
}

}  // namespace

const char* PoppedItemPicture(int itemType) {
  switch (itemType) {
    case 1: return ".\\Graphic\\Item-Momo.png";
    case 2:
    case 3: return ".\\Graphic\\Item-MomoS.png";
    case 4: return ".\\Graphic\\Item-Kaminari.png";
    case 5: return ".\\Graphic\\Item-Potion.png";
    case 6: return ".\\Graphic\\Item-ModoruGate.png";
    default: return nullptr;
  }
}

const char* PoppedKeyItemPicture(int param) {
  switch (param) {
    case 2: return ".\\Graphic\\BadgeParts1.png";
    case 3: return ".\\Graphic\\BadgeParts2.png";
    case 4: return ".\\Graphic\\BadgeParts3.png";
    default: return nullptr;
  }
}

void MoveMapObjects() {
  for (MapObject& o : fieldState.mapObjects) {
    if (o.kind == kPushBlock) continue;  // push blocks fall under the frame's gravity
    o.x += o.vx;
    o.y += o.vy;
    if (std::fabs(o.x - o.originX) >= o.rangeX) o.vx = -o.vx;
    if (std::fabs(o.y - o.originY) >= o.rangeY) o.vy = -o.vy;
    if (std::fabs(o.x - o.originX) < 0.01) o.vx = -o.vx;
    if (std::fabs(o.y - o.originY) < 0.01) o.vy = -o.vy;
    if (o.bumpCounter > 0) {
      o.y += o.bumpCounter <= kBumpFrames / 2 ? -kBumpStep : kBumpStep;
      o.bumpCounter += 1;
      if (o.bumpCounter > kBumpFrames) o.bumpCounter = 0;
    }
  }
}

void BumpItemBlock(int index) {
  MapObject* block = EventObject(index);
  if (!block) return;
  block->bumpCounter += 1;
  if (block->kind == kEmptyBlock) return;

  FieldItem item;
  item.x = block->x;
  item.y = block->y - 50;
  item.vx = 4.0;
  item.vy = -15.0;
  item.id = block->param;
  item.flag = block->id;
  const char* path = nullptr;
  switch (block->kind) {
    case kItemBlock:
      item.kind = kFieldItemItem;
      path = PoppedItemPicture(block->param);
      break;
    case kHiddenItemBlock:
      item.kind = kFieldItemKey;
      path = PoppedKeyItemPicture(block->param);
      break;
    case kBadgeBlock:
      item.kind = kFieldItemBadge;
      LoadFieldBadgeIcon(item);
      break;
    default:
      return;  // not a block that holds anything
  }
  if (path) item.picture = KitLoadImage(path);
  fieldState.fieldItems.push_back(item);

  block->kind = kEmptyBlock;
  ReplaceFirstPicture(*block, ".\\Graphic\\EmptyBlock.png");
}

bool LandAfterBump(int index, void (*draw)()) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  MapObject* block = EventObject(index);
  if (!block) return true;
  const double restY = block->y;
  for (int n = 1;; ++n) {
    if (KitProcessMessages() != 0) return false;
    p.heroVy += f.gravity;
    if (p.heroVy > kBumpFallCap) {
      p.heroVy = kBumpFallCap;
      f.falling = 1;
    } else if (p.heroVy == 0) {
      f.falling = 0;
    } else if (p.heroVy > 0) {
      f.falling = 1;
    }
    if (p.heroVx == 0) f.running = 0;
    // The list does not change while she falls, so the block stays where it is.
    block = &f.mapObjects[index];
    if (n <= kBumpFrames / 2) {
      block->y -= kBumpStep;
    } else if (n <= kBumpFrames) {
      block->y += kBumpStep;
    }
    CollideWithMap(p.heroX, p.heroY, p.heroVx, p.heroVy, -1, HeroinePicture(), f.airborne, kLayoutCharacter,
                   kModeHeroine);
    // Landed, or fallen out of the map where nothing would ever stop her.
    if (!f.airborne || p.heroY >= f.mapHeight + 300) {
      block->y = static_cast<int32_t>(restY);
      return true;
    }
    draw();
    KitFlip();
  }
}

void RunBlockBump(int index) { LandAfterBump(index, DrawBlockBumpFrame); }

void UseHealBlock(int index) {
  PlayerState& p = playerState;
  if (!EventObject(index)) return;
  const int pose = KitLoadImage(".\\Graphic\\Mirte-Sekichu.png");
  p.spirit = p.maxSpirit;
  KitPlaySound(soundBank.handles[kSeHealBlock], 1, 1);

  if (LandAfterBump(index, DrawHealLandingFrame)) {
    // One point a frame; the pose shows at least 61 frames. Hit points above the
    // maximum end the healing as full ones do.
    for (int n = 1; KitProcessMessages() == 0; ++n) {
      if (p.hp < p.maxHp) p.hp += 1;
      DrawHealingFrame(pose);
      KitFlip();
      if (n >= kHealPoseFrames && p.hp >= p.maxHp) break;
    }
  }
  KitDeleteImage(pose);
}
