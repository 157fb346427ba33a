// The return gate: the party spins away from the area and spins in again in the town.
#include <algorithm>

#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "inventory/items_tab.h"
#include "kit/kit.h"

namespace {

constexpr int kGateX = 400;
constexpr int kGateY = 50;

// The turn of the spin: t moves by s each frame and s turns back at 10 and at 0.
struct Spin {
  int turn = 0;
  int step = 1;
  void Advance() {
    turn += step;
    if (turn >= 10 || turn <= 0) step = -step;
  }
};

// The field with the party standing, facing `facing` at `turn`, or without the party.
void DrawGateField(bool party, int facing, int turn) {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kPlaceObjects});
  if (party) {
    fieldServices.DrawFieldPartner(0, facing, 0, 0, 0, turn);
    fieldServices.DrawFieldHeroine(facing, 0, 0, 0, turn);
  }
  DrawFieldBackdrop({FieldLayer::kEnemies, FieldLayer::kSharp});
}

void DrawBlackBox(int opacity) {
  KitSetBlendMode(1, std::clamp(opacity, 0, 255));
  KitDrawBox(0, 0, 640, 640, KitGetColor(0, 0, 0), 1);
  KitSetBlendMode(0, 0);
}

// `frames` frames of `draw(frame)`; false when the window closed on the way.
template <typename Draw>
bool RunFrames(int frames, Draw&& draw) {
  for (int frame = 0; frame < frames; ++frame) {
    if (KitProcessMessages() != 0) return false;
    draw(frame);
    KitFlip();
  }
  return KitProcessMessages() == 0;
}

bool SpinParty(Spin& spin) {
  PlaySlot(kSePaper);
  return RunFrames(15, [&](int) {
    DrawGateField(true, fieldState.facing, spin.turn);
    spin.Advance();
  });
}

void PlaceInTown() {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  LoadFieldArea(kTownStage, kTownArea, true);
  p.heroX = f.partnerX = kGateX;
  p.heroY = f.partnerY = kGateY;
  fieldServices.PlayAreaMusic();
  f.scrollX = static_cast<int32_t>(p.heroX) - 320;
  f.scrollY = 0;
}

}  // namespace

void ReturnToTown() {
  Spin spin;
  // The town is loaded even when the window closes on the way, so that the party
  // never stays in an area the gate has already left.
  const bool open = RunFrames(30, [](int) { DrawGateField(true, 0, 0); }) && SpinParty(spin) &&
                    RunFrames(30, [](int) { DrawGateField(false, 0, 0); }) &&
                    RunFrames(30, [](int frame) {
                      DrawGateField(false, 0, 0);
                      DrawBlackBox(9 * frame);
                    });
  PlaceInTown();
  if (!open) return;
  if (!RunFrames(30, [](int frame) {
        DrawGateField(false, 0, 0);
        DrawBlackBox(270 - 9 * frame);
      }))
    return;
  SpinParty(spin);
}
