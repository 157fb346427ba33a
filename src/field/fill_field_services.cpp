/*
 * Wires the field's drawing, camera, stage-loading, collision, battle-handover, town-building and
 * chase functions into the fieldServices table. Code that only sees that table reaches the field's
 * implementations through it.
 */
#include "field/fill_field_services.h"

#include "core/field_services.h"
#include "field/area_music.h"
#include "field/battle_handover.h"
#include "field/chase_set_piece.h"
#include "field/collision_grid.h"
#include "field/doors.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
#include "field/stage_data.h"
#include "field/stage_map.h"

// Each call overwrites the same entries with the same functions, so repeating it, as before each
// test, gives the same table. Entries not assigned here keep whatever they held.
void FillFieldServices() {
  FieldServices& s = fieldServices;
  s.DrawFieldBackground = DrawFieldBackground;
  s.DrawMapObjects = DrawMapObjects;
  s.DrawRoomObjects = DrawRoomObjects;
  s.DrawFieldNpcs = DrawFieldNpcs;
  s.DrawFieldEnemies = DrawFieldEnemies;
  s.DrawFieldHeroine = DrawFieldHeroine;
  s.DrawFieldPartner = DrawFieldPartner;
  // These three are the single-sprite draws of the field's sequences, set beside the layer draws.
  s.DrawPartnerScaled = DrawPartnerScaled;
  s.DrawActionSprite = DrawActionSprite;
  s.DrawObjectSquashed = DrawObjectSquashed;
  s.DrawStageOverlay = DrawStageOverlay;
  s.DrawDarkness = DrawDarkness;

  s.FollowCamera = FollowCamera;
  s.FreeCollisionGrid = FreeCollisionGrid;
  s.LoadStageData = LoadStageData;
  s.LoadStageMap = LoadStageMap;
  s.BuildAreaMap = BuildAreaMap;
  s.MoveMapObject = MoveMapObject;
  s.PlayAreaMusic = PlayAreaMusic;

  s.CollideWithMap = CollideWithMap;

  s.PlayBattleTransition = PlayBattleTransition;
  s.DismountForBattle = DismountForBattle;
  s.ReturnFromBattle = ReturnFromBattle;
  s.EnterBuilding = EnterTownBuilding;
  s.LeaveBuilding = LeaveTownBuilding;
  s.FurnishRoom = FurnishTownRoom;

  s.RunChase = RunChase;
}
