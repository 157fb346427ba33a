#include "field/travel_frames.h"

#include <algorithm>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "kit/kit.h"

void DrawTravellingHeroine() {
  const FieldState& f = fieldState;
  if (f.actionTimer > 0) {
    DrawActionSprite(0, f.actionTimer / 6, f.facing);
  } else {
    DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
  }
}

void DrawWalkingField(bool hud) {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kPartner});
  DrawTravellingHeroine();
  DrawFieldBackdrop({FieldLayer::kEnemies, FieldLayer::kPlaceObjects});
  if (hud) SlideFieldHud();
  KitSetScaleFilter(0);
}

void DrawFadeBox(int alpha) {
  KitSetBlendMode(1, std::clamp(alpha, 0, 255));
  KitDrawBox(0, 0, 640, 640, KitGetColor(0, 0, 0), 1);
  KitSetBlendMode(0, 0);
}

void MoveToArea(int stage, int area) {
  FieldState& f = fieldState;
  const int oldStage = f.stage;
  // The old map goes before the new one is decoded (the loading screen's flip frees
  // its pixels), so that the two are never held at once.
  KitDeleteImage(spriteBank.stagePicture);
  spriteBank.stagePicture = 0;
  FreeCollisionGrid();
  f.mapObjects.clear();
  f.fieldItems.clear();
  f.stage = static_cast<int16_t>(stage);
  f.area = static_cast<int16_t>(area);
  LoadStageData(0);
  // A new stage brings its own enemies, so every picture is loaded again.
  if (stage == oldStage) {
    LoadStageMap();
  } else {
    LoadAllGraphics();
  }
  DropAreaAhead();  // what was loaded ahead and not taken
}
