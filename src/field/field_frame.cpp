// The field frame: one exploration step per display frame, in a fixed order.
#include "field/field_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/field_backdrop.h"
#include "core/field_pad.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/loop_services.h"
#include "core/player_state.h"
#include "core/save_block.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/battle_handover.h"
#include "field/breakable_blocks.h"
#include "field/destination_menu.h"
#include "field/doors.h"
#include "field/field_bullets.h"
#include "field/field_defeat.h"
#include "field/field_drawing.h"
#include "field/field_enemies.h"
#include "field/field_input.h"
#include "field/levers_water.h"
#include "field/map_collision.h"
#include "field/map_objects.h"
#include "field/signboards_flat_water.h"
#include "field/stage_tables.h"
#include "field/super_block.h"
#include "field/switches.h"
#include "field/thrown_shot.h"
#include "field/walking_partner.h"
#include "inventory/field_pick_ups.h"
#include "kit/kit.h"

FieldFrameStatics fieldFrameStatics;

namespace {

constexpr int kGraceFrames = 180;
constexpr int kTurnFrames = 10;
constexpr int kHammerReach = 65;

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

// What a block bumped from below does, by its kind; empty for kinds that do nothing.
using BumpOperation = void (*)(int index);
const BumpOperation kBumpTable[kMapObjectKindCount] = {
    BumpItemBlock,   // 0 empty block
    BumpItemBlock,   // 1 item block
    UseHealBlock,    // 2
    UseSaveBlock,    // 3
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    BumpItemBlock,   // 12 badge block
    nullptr, nullptr, nullptr, nullptr,
    UseSuperBlock,   // 17
    nullptr, nullptr, nullptr,
    HitLeverSwitch,  // 21
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    BumpItemBlock,   // 28 hidden item block
    nullptr, nullptr,
};

int FirstPicture(const MapObject& object) { return object.pictures.empty() ? 0 : object.pictures[0]; }

int EnemyPicture(const FieldEnemy& enemy) {
  if (enemy.kind < 0 || enemy.kind >= kEnemyPictureKinds) return 0;
  const PictureList& frames = spriteBank.enemyA[enemy.kind][0];
  return frames.empty() ? 0 : frames[0];
}

// Half extents of a block drawn at half its picture's size.
void BlockHalfExtents(const MapObject& object, int& bw, int& bh) {
  int w = 0, h = 0;
  KitGetImageSize(FirstPicture(object), &w, &h);
  bw = (w / 2) / 2;
  bh = (h / 2) / 2;
}

int EnemyCount() {
  return std::min<int>(F().fieldEnemyCount, static_cast<int>(F().fieldEnemies.size()));
}

// Whether a target at (x, y) with half extent `half` lies in the swing: ahead of the
// heroine, its near edge within reach, level with her feet.
bool InSwing(double x, double y, int halfX, int halfY) {
  const PlayerState& p = P();
  if (F().facing == 0) {
    return std::fabs(x - halfX - p.heroX) < kHammerReach && p.heroX < x &&
           std::fabs(y + halfY - p.heroY - 40) < 15;
  }
  return std::fabs(x + halfX - p.heroX) < kHammerReach && x < p.heroX &&
         std::fabs(y + halfY - p.heroY - 40) < 15;
}

// Step 12 and 13: every moving body against the map.
void CollideBodies() {
  FieldState& f = F();
  PlayerState& p = P();
  const int layout = p.flatModeActive ? kLayoutFlatHeroine : kLayoutCharacter;
  int struck = CollideWithMap(p.heroX, p.heroY, p.heroVx, p.heroVy, -1, HeroineStandingPicture(),
                              f.airborne, layout, kModeHeroine);
  if (struck > 0 && struck != kCollisionWall) {
    const int index = struck - 1;
    if (static_cast<size_t>(index) < f.mapObjects.size()) {
      const int kind = f.mapObjects[index].kind;
      if (kind >= 0 && kind < kMapObjectKindCount && kBumpTable[kind]) kBumpTable[kind](index);
    }
    // What the frame read is no new press at the next read, also while she is hurt.
    FieldPad().Roll();
  }

  for (int i = 0; i < EnemyCount(); ++i) {
    FieldEnemy& enemy = f.fieldEnemies[i];
    CollideWithMap(enemy.x, enemy.y, enemy.vx, enemy.vy, static_cast<int8_t>(i), EnemyPicture(enemy),
                   enemy.airborne, kLayoutCharacter, kModeEnemy);
  }
  uint8_t scratch = 0;
  for (FieldItem& item : f.fieldItems) {
    if (item.kind >= 4) continue;  // peach coins stay where they are
    CollideWithMap(item.x, item.y, item.vx, item.vy, 0, item.picture, scratch, kLayoutPickUp,
                   kModeBouncing);
  }
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    MapObject& block = f.mapObjects[i];
    if (block.kind != kPushBlock) continue;
    CollideWithMap(block.x, block.y, block.vx, block.vy, static_cast<int8_t>(i), FirstPicture(block),
                   scratch, kLayoutFallingBlock, kModeBouncing);
  }
}

// Step 19: the hammer swing strikes from its sixth frame on.
void StrikeWithHammer() {
  FieldState& f = F();
  PlayerState& p = P();
  if (p.heroAction != kHammerSwing || f.actionTimer <= 5) return;
  for (int i = 0; i < EnemyCount(); ++i) {
    const FieldEnemy& enemy = f.fieldEnemies[i];
    int ew = 0, eh = 0;
    EnemyHalfExtents(enemy, ew, eh);
    if (InSwing(enemy.x, enemy.y, ew, eh) && enemy.state == 1 && f.graceTimer == 0) {
      if (StartFieldBattle(i, kHammerStrike) == kBattleLost) break;
    }
  }
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& object = f.mapObjects[i];
    if (object.kind == kSwitch && InSwing(object.x, object.y, object.halfWidth, object.halfWidth)) {
      PressFieldSwitch(static_cast<int>(i));
    }
  }
  // Every block in the swing breaks. A broken block leaves the list and the next one
  // moves into its place, so the index only moves on past a block left standing.
  for (size_t i = 0; i < f.mapObjects.size();) {
    const MapObject& object = f.mapObjects[i];
    const bool breakable =
        object.kind == kBigBlock || (object.kind == kHardBigBlock && p.hammerGrade > 0);
    int bw = 0, bh = 0;
    if (breakable) BlockHalfExtents(object, bw, bh);
    if (breakable && InSwing(object.x, object.y, bw, bh)) {
      const size_t before = f.mapObjects.size();
      ShatterBlock(static_cast<int>(i), 1, 1);
      f.fragmentsLive = 1;
      if (f.mapObjects.size() < before) continue;
    }
    ++i;
  }
}

// Step 20: touching an enemy, or dropping on it from above, starts a battle.
void TouchEnemies() {
  FieldState& f = F();
  PlayerState& p = P();
  for (int i = 0; i < EnemyCount(); ++i) {
    const FieldEnemy& enemy = f.fieldEnemies[i];
    int ew = 0, eh = 0;
    EnemyHalfExtents(enemy, ew, eh);
    const double dx = p.heroX - enemy.x, dy = p.heroY - enemy.y;
    const bool active = enemy.state > 0 && f.graceTimer == 0;
    int result = kBattleWon;
    if (std::fabs(dx) < ew + 20 && std::fabs(dy) < eh + 47 && p.heroY < enemy.y &&
        p.heroAction == kDropAttack && f.actionTimer > 10) {
      if (active) result = StartFieldBattle(i, kDropStrike);
    } else if (std::fabs(dx) < ew + 15 && std::fabs(dy) < eh + 35 && active) {
      result = StartFieldBattle(i, kPlainContact);
    }
    if (result == kBattleLost) break;
  }
}

// Step 22: the drop attack breaks the floor blocks under it.
void DropOnFloorBlocks() {
  FieldState& f = F();
  PlayerState& p = P();
  if (p.heroAction != kDropAttack || f.actionTimer <= 10) return;
  // As with the hammer, the index stays on a broken block's place for the one after it.
  for (size_t i = 0; i < f.mapObjects.size();) {
    const MapObject& object = f.mapObjects[i];
    int bw = 0, bh = 0;
    const bool floor = object.kind == kFloorBlock;
    if (floor) BlockHalfExtents(object, bw, bh);
    if (floor && std::fabs(object.x - p.heroX) < bw + 20 &&
        std::fabs(object.y - p.heroY) < bh + 50 && p.heroY < object.y) {
      const size_t before = f.mapObjects.size();
      ShatterFloorBlock(static_cast<int>(i), 1, 1);
      f.fragmentsLive = 1;
      if (f.mapObjects.size() < before) continue;
    }
    ++i;
  }
}

// Step 18: the music of the place comes back in steps of 3 after a battle (in the shop
// and the inn their own tune, after the practice battle of the pause menu).
void FadeInMusic() {
  FieldState& f = F();
  if (f.bgmFadeStep <= 0) return;
  const int n = f.bgmFadeStep;
  // Never louder than the music volume the player chose (a muted setting stays muted).
  KitSetSoundVolume(std::min(3 * n, gameConfig.bgmVolume), soundBank.handles[PlaceMusicSlot()]);
  f.bgmFadeStep = n + 1;
  if (3 * f.bgmFadeStep > gameConfig.bgmVolume) f.bgmFadeStep = 0;
}

void CountTimers() {
  FieldState& f = F();
  if (f.graceTimer > 0 && ++f.graceTimer > kGraceFrames) f.graceTimer = 0;
  if (f.turnCounter > 0 && ++f.turnCounter > kTurnFrames) f.turnCounter = 0;
}

// The red frame of partner 2's hiding: 60 outlines fading toward the middle.
void DrawHidingFrame() {
  const unsigned red = KitGetColor(255, 0, 0);
  for (int k = 0; k < 60; ++k) {
    KitSetBlendMode(1, 240 - 4 * k);
    KitDrawLine(k, k, 640 - k, k, red, 1);
    KitDrawLine(k, k, k, 480 - k, red, 1);
    KitDrawLine(k, 480 - k, 640 - k, 480 - k, red, 1);
    KitDrawLine(640 - k, k, 640 - k, 480 - k, red, 1);
  }
  KitSetBlendMode(1, 128);
  DrawFieldPartner(8, F().facing, 0, 0, 0, 0);
}

void DrawPartnerLayer() {
  FieldState& f = F();
  const int partner = P().partnerIndex;
  const int state = f.partnerAbilityState;
  if (state == 1 || state == 2) {
    if (partner == kPartnerShanghai) {
      if (state == 1) {
        StepDollFlight();
      } else {
        StepDollReturn();
      }
    } else if (partner == kPartnerUdonge && state == 1) {
      DrawHidingFrame();
    }
  } else if (state == 0 && !f.riding && f.grabbedBlock == 0) {
    DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
  }
}

// The heroine, or her action picture; the drop attack ends here once she has landed.
void DrawHeroineLayer() {
  FieldState& f = F();
  PlayerState& p = P();
  const int t = f.actionTimer;
  // A timer with no action running (a hard landing on a lift sets one, for a frame)
  // leaves her drawn as she stands.
  if (t <= 0 || p.heroAction == kNoAction) {
    if ((f.graceTimer / 2) % 2 == 0 && f.grabbedBlock == 0) {
      DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
    }
  } else if (p.heroAction == kHammerSwing) {
    DrawActionSprite(0, t / 6, f.facing);
  } else if (p.heroAction == kThrownHammer) {
    DrawActionSprite(12, t / 6, f.facing);
  } else if (p.heroAction == kDropAttack && f.airborne == 0) {
    DrawActionSprite(13, 2, f.facing);
    if (t > 30) {
      p.heroAction = kNoAction;
      f.actionTimer = 0;
    }
    if (t == 12) {
      p.heroVy = 0;
      KitPlaySound(soundBank.handles[kSeQuake], 1, 1);
    }
  } else if (p.heroAction == kDropAttack) {
    if (t <= 10) {
      DrawActionSprite(13, 0, f.facing);
    } else {
      f.actionTimer = 11;
      p.heroVy = kFieldFallCap;
      DrawActionSprite(13, 1, f.facing);
    }
  }

  if (t == 7 && p.heroAction == kHammerSwing) KitPlaySound(soundBank.handles[kSeHammer], 1, 1);
  if (t == 7 && p.heroAction == kThrownHammer) {
    f.shotAlive = 1;
    f.shotFacing = f.facing;
    f.shotX = f.facing == 0 ? p.heroX + 20 : p.heroX - 20;
    f.shotVx = f.facing == 0 ? 20 : -20;
    f.shotY = p.heroY;
    f.shotVy = 0;
    f.shotAngle = 0;
    KitPlaySound(soundBank.handles[kSeBoomelang], 1, 1);
  }
}

// The check mark over the first door, sign, black box or chest in reach.
void DrawObjectCheckMark() {
  FieldState& f = F();
  const PlayerState& p = P();
  for (const MapObject& object : f.mapObjects) {
    const bool checkable = object.kind == kDoor || object.kind == kSignboard ||
                           object.kind == kBlackBox || object.kind == kTreasureBox;
    if (checkable && std::fabs(p.heroX - object.x) < 25 && std::fabs(p.heroY - object.y) < 70) {
      KitDrawImage(static_cast<int>(p.heroX - f.scrollX - 16), static_cast<int>(p.heroY - f.scrollY - 87),
                   spriteBank.objectCheckPicture, 1);
      return;
    }
  }
}

// The talk mark over every character in reach, who turns toward the heroine.
void DrawTalkMarks() {
  FieldState& f = F();
  const PlayerState& p = P();
  for (size_t j = 0; j < f.fieldNpcs.size(); ++j) {
    FieldNpc& npc = f.fieldNpcs[j];
    int w = 0, h = 0;
    if (j < spriteBank.npcPictures.size() && !spriteBank.npcPictures[j].empty()) {
      KitGetImageSize(spriteBank.npcPictures[j][0], &w, &h);
    }
    if (std::fabs(p.heroX - npc.x) < w / 8 + 14) {
      KitDrawImageRotated(static_cast<int>(npc.x - f.scrollX), static_cast<int>(npc.y - f.scrollY - h / 8 - 15),
                          1.0, 0.0, spriteBank.fukidashiPicture, 1, 0);
      npc.facing = npc.x > p.heroX ? 1 : 0;
    }
  }
}

// Step 28: the whole field picture in layer order.
void DrawField() {
  FieldState& f = F();
  PlayerState& p = P();
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kPlaceObjects});
  if (IsTown() || (f.stage == 3 && f.area == 15)) DrawFieldNpcs();
  DrawPartnerLayer();
  DrawHeroineLayer();
  if (f.grabbedBlock != 0) DrawPartnerFrame(8, f.partnerFacing, (f.walkCounter / 8) % 4);
  KitSetBlendMode(0, 128);
  DrawFieldEnemies();
  DrawBlockFragments(f.fragmentsLive);
  for (size_t j = 0; j < f.fragmentBursts.size(); ++j) {
    DrawFragmentBurst(static_cast<int>(j), f.fragmentBursts[j].live);
  }
  if (f.riding) {
    const int x = static_cast<int>(f.facing == 0 ? p.heroX + 35 - f.scrollX : p.heroX - 35 - f.scrollX);
    KitDrawImageRotated(x, static_cast<int>(p.heroY - 20 - f.scrollY), 1.0, 0.0,
                        spriteBank.ridingFirePicture, 1, f.facing);
  }
  CheckPaperWallBurn();
  if (f.shotAlive) UpdateThrownShot();
  if (f.room > 0) {
    KitSetBlendMode(1, 128);
    DrawRoomObjects(1);
    KitSetBlendMode(0, 0);
  }
  DrawFieldBackdrop({FieldLayer::kOverlay, FieldLayer::kDarkness, FieldLayer::kSharp});
  SlideFieldHud();
  if (p.partnerIndex == kPartnerIku) FindNearestSleeveBar();
  DrawObjectCheckMark();
  DrawTalkMarks();
}

}  // namespace

int HeroineStandingPicture() {
  const PictureList& standing = spriteBank.heroinePoses[0];
  return standing.empty() ? 0 : standing[0];
}

void EnemyHalfExtents(const FieldEnemy& enemy, int& ew, int& eh) {
  int w = 0, h = 0;
  KitGetImageSize(EnemyPicture(enemy), &w, &h);
  ew = (w / 4) / 2;
  eh = (h / 4) / 2;
}

void ResetFieldFrameStatics() {
  fieldFrameStatics = FieldFrameStatics{};
  fieldInputStatics = FieldInputStatics{};
}

void FollowCamera() {
  FieldState& f = F();
  const PlayerState& p = P();
  if (f.scrollX < p.heroX - 320 && f.scrollX + 640 < f.mapWidth) f.scrollX = static_cast<int32_t>(p.heroX - 320);
  if (f.scrollX > p.heroX - 320 && f.scrollX > 0) f.scrollX = static_cast<int32_t>(p.heroX - 320);
  if ((f.scrollY < p.heroY - 240 && f.scrollY + 480 < f.mapHeight) ||
      (f.scrollY > p.heroY - 240 && f.scrollY > 0)) {
    f.scrollY = static_cast<int32_t>(p.heroY - 240);
  }
  if (f.scrollY < 0) f.scrollY = 0;
  if (f.scrollX < 0) f.scrollX = 0;
  if (f.scrollY > f.mapHeight - 480) f.scrollY = f.mapHeight - 480;
  if (f.scrollX > f.mapWidth - 640) f.scrollX = f.mapWidth - 640;
}

void ApplyHeroineGravity() {
  FieldState& f = F();
  PlayerState& p = P();
  if (p.heroAction != kDropAttack) p.heroVy += f.gravity;
  if (p.heroVy > kFieldFallCap) {
    p.heroVy = kFieldFallCap;
    f.falling = 1;
  } else if (p.heroVy == 0) {
    f.falling = 0;
  } else if (p.heroVy > 0) {
    f.falling = 1;
  }
}

void RunFieldFrame() {
  FieldState& f = F();
  PlayerState& p = P();

  KitClearScreen();
  // Fallen out of the map: back to the last ground she stood on.
  if (p.heroY >= f.mapHeight + 300) {
    p.heroX = f.respawnX;
    p.heroY = f.respawnY;
    p.heroVx = 0;
    p.heroVy = 0;
  }
  if (f.room == 0) {
    FollowCamera();
  } else {
    // Inside a building the camera stays; the heroine stays in its window.
    if (p.heroX - 14 < f.scrollX) p.heroX = f.scrollX + 14;
    if (f.scrollX + 640 < p.heroX + 14) p.heroX = f.scrollX + 626;
  }
  f.prevFacing = f.facing;
  ReadFieldInput();

  if ((f.walkCounter / 2) % 8 == 1 && !f.airborne) KitPlaySound(soundBank.handles[kFootstepSe], 1, 1);
  if (spriteBank.hurtTimer > 0) p.heroVx = 0;
  ApplyHeroineGravity();
  if (p.heroVx == 0) f.running = 0;

  // Gravity on the pick-ups and the push blocks.
  for (FieldItem& item : f.fieldItems) {
    item.vy += f.gravity;
    if (item.vy > kFieldFallCap) item.vy = kFieldFallCap;
  }
  for (MapObject& object : f.mapObjects) {
    if (object.kind == kPushBlock) object.vy += f.gravity;
    if (object.vy > kFieldFallCap) object.vy = kFieldFallCap;
  }

  UpdateFieldEnemies();
  CollideBodies();
  UpdateFieldPartner();
  // The town's right edge opens the destination menu; every other edge is an exit.
  if (IsTown() && p.heroX > f.mapWidth - 20) {
    ChooseDestination();
  } else {
    TakeAreaExit();
  }
  UpdateFieldBullets();
  if (p.hp < 1) {
    RunFieldDefeat();
    gameFlow.RunGameOver();
  }
  FadeInMusic();

  StrikeWithHammer();
  TouchEnemies();
  PickUpFieldItems();
  DropOnFloorBlocks();
  MoveMapObjects();
  ShatterBlock(0, f.fragmentsLive, 0);
  for (size_t j = 0; j < f.fragmentBursts.size(); ++j) {
    ShatterFloorBlock(static_cast<int>(j), f.fragmentBursts[j].live, 0);
  }

  if (p.heroX - f.leftMargin - f.scrollX < 0) {
    p.heroX = f.scrollX + f.leftMargin;
    p.heroVx = 0;
  }
  CountTimers();
  if (p.heroAction == kDropAttack && !f.airborne) {
    f.scrollY += fieldFrameStatics.landingShake;
    fieldFrameStatics.landingShake = static_cast<int8_t>(-fieldFrameStatics.landingShake);
  }

  DrawField();
  SinkInWater();
  DrawFps();
  EndFieldPadFrame();
}
