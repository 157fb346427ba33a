// What the layers below the field use of it: its drawing layers, the camera, the
// area loading and music, the collision, the battle transition, the town's
// buildings and the doll chase. The field fills the table when the game starts (and the test fixture
// does the same); until then every entry does nothing.
//
//   fieldServices.DrawMapObjects();
//   fieldServices.PlayAreaMusic();
//
// The field's own code calls its functions directly; the descriptions of what each
// entry does are on those functions in src/field.
#pragma once

#include <cstddef>
#include <cstdint>

struct FieldServices {
  // ---- drawing, at the current scroll, for one frame (no flip) ----
  // The back layers: backdrop, stage picture, rocks and pick-ups, or the room.
  void (*DrawFieldBackground)() = [] {};
  void (*DrawMapObjects)() = [] {};
  // Inside a building: only the doors (doorsOnly 1) or every other object (0).
  void (*DrawRoomObjects)(int doorsOnly) = [](int) {};
  void (*DrawFieldNpcs)() = [] {};
  void (*DrawFieldEnemies)() = [] {};
  void (*DrawFieldHeroine)(int facing, int running, int airborne, int32_t walkCounter,
                           int turnCounter) = [](int, int, int, int32_t, int) {};
  void (*DrawFieldPartner)(int set, int facing, int running, int airborne,
                           int32_t walkCounter, int turnCounter) = [](int, int, int, int, int32_t, int) {};
  void (*DrawPartnerScaled)(double scale) = [](double) {};
  void (*DrawActionSprite)(int set, int frame, int mirror) = [](int, int, int) {};
  void (*DrawObjectSquashed)(int32_t steps, int index) = [](int32_t, int) {};
  void (*DrawStageOverlay)() = [] {};
  void (*DrawDarkness)() = [] {};

  // ---- the camera, the area and its music ----
  void (*FollowCamera)() = [] {};
  void (*FreeCollisionGrid)() = [] {};
  void (*LoadStageData)(int atSaveBlock) = [](int) {};
  // The area's pictures and collision grid after LoadStageData.
  void (*LoadStageMap)() = [] {};
  // The map part of LoadStageMap, which the loading of every picture also runs.
  void (*BuildAreaMap)() = [] {};
  // A block of the area moved to (x, y) with its solid cells.
  void (*MoveMapObject)(size_t index, double x, double y) = [](size_t, double, double) {};
  void (*PlayAreaMusic)() = [] {};

  // ---- moving a body; returns what CollideWithMap returns (0 without a field) ----
  int (*CollideWithMap)(double& x, double& y, double& vx, double& vy, int8_t index,
                        int picture, uint8_t& airborne, int layout,
                        int mode) = [](double&, double&, double&, double&, int8_t, int, uint8_t&,
                                       int, int) { return 0; };

  // ---- into a battle and through the town's doors ----
  void (*PlayBattleTransition)(int8_t firstStrike, uint8_t playMusic) = [](int8_t, uint8_t) {};
  // Off her mount for a battle; true when she was riding.
  bool (*DismountForBattle)() = [] { return false; };
  // Back from a battle that was not lost: the place's music fading in, the heroine where
  // the battle found her (on her mount again when she rode into it), the enemy `index`
  // (if any) out of play or her grace time.
  void (*ReturnFromBattle)(uint8_t result, int32_t index, double heroX, double heroY,
                           bool rode) = [](uint8_t, int32_t, double, double, bool) {};
  void (*EnterBuilding)(int door) = [](int) {};
  void (*LeaveBuilding)(int door) = [](int) {};
  // A building's pictures and characters without the walk through its door (Alice at
  // the shop when aliceAtShop is not 0).
  void (*FurnishRoom)(int room, int aliceAtShop) = [](int, int) {};

  // ---- the field's own set piece of the story ----
  void (*RunChase)() = [] {};
};

extern FieldServices fieldServices;

// Another area in place of the current one: `stage` and `area` set, the collision grid
// freed, the area's lists emptied and its data loaded with its pictures (every
// picture of the stage when `allPictures`, else only the area's map).
void LoadFieldArea(int stage, int area, bool allPictures);
