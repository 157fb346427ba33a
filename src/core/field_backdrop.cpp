/*
 * Draws the field behind other loops one named layer at a time, each layer a call into
 * fieldServices with the pose values held in fieldState. The kSmooth and kSharp layers draw
 * nothing and only switch the kit's scale filter, so they change every layer that follows them in
 * the list.
 */
#include "core/field_backdrop.h"

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

namespace {

void DrawHeroineOrAction() {
  const FieldState& f = fieldState;
  // While an action runs, the frame shown is actionTimer / 6 (a timer of 14 gives frame 2), and
  // the hammer sound plays only on the frame where the timer reads 5.
  if (f.actionTimer > 0) {
    fieldServices.DrawActionSprite(0, f.actionTimer / 6, f.facing);
    if (f.actionTimer == 5) KitPlaySound(soundBank.handles[kSeHammer], 1, 1);
  } else if ((f.graceTimer / 2) % 2 == 0) {
    fieldServices.DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
  }
}

void DrawLayer(FieldLayer layer) {
  const FieldState& f = fieldState;
  const FieldServices& s = fieldServices;
  switch (layer) {
    case FieldLayer::kSmooth: KitSetScaleFilter(1); break;
    case FieldLayer::kSharp: KitSetScaleFilter(0); break;
    case FieldLayer::kBack: s.DrawFieldBackground(); break;
    case FieldLayer::kObjects: s.DrawMapObjects(); break;
    case FieldLayer::kPlaceObjects:
      // A room above 0 means she is inside a building, and DrawRoomObjects(0) then draws every
      // object but the doors.
      if (f.room > 0)
        s.DrawRoomObjects(0);
      else
        s.DrawMapObjects();
      break;
    case FieldLayer::kNpcs: s.DrawFieldNpcs(); break;
    case FieldLayer::kEnemies: s.DrawFieldEnemies(); break;
    case FieldLayer::kPartner:
      s.DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
      break;
    case FieldLayer::kHeroine: s.DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter); break;
    // Standing poses pass 0 for running, airborne and walkCounter, keeping only facing and
    // turnCounter.
    case FieldLayer::kStandingPartner: s.DrawFieldPartner(0, f.facing, 0, 0, 0, f.turnCounter); break;
    case FieldLayer::kStandingHeroine: s.DrawFieldHeroine(f.facing, 0, 0, 0, f.turnCounter); break;
    case FieldLayer::kHeroineOrAction: DrawHeroineOrAction(); break;
    case FieldLayer::kOverlay: s.DrawStageOverlay(); break;
    case FieldLayer::kDarkness:
      if (f.darkMode && !f.riding) s.DrawDarkness();
      break;
  }
}

}  // namespace

void DrawFieldBackdrop(std::span<const FieldLayer> layers) {
  for (FieldLayer layer : layers) DrawLayer(layer);
}
