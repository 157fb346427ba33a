// The common steps of the stage events.
#include "field/field_events.h"

#include "core/field_backdrop.h"
#include "core/player_state.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
#include "field/thrown_shot.h"
#include "kit/kit.h"

namespace {

constexpr int kDollSet = 8;
constexpr int kDollBurstFrame = 4;

}  // namespace

// The doll moves by partnerVy each call. Once it is more than 400 above the view's top, its speed
// flips and it is put at the heroine's x. Once it falls to more than 13 below her, the ability
// ends with partnerAbilityState and abilityFrame set to 0.
void StepReturningDoll() {
  FieldState& f = fieldState;
  const PlayerState& p = playerState;
  f.partnerY += f.partnerVy;
  if (f.partnerY < f.scrollY - 400) {
    f.partnerVy = -f.partnerVy;
    f.partnerX = p.heroX;
  }
  if (f.partnerY > p.heroY + 13 && f.partnerVy > 0) {
    f.partnerVy = 0;
    f.partnerAbilityState = 0;
    f.abilityFrame = 0;
  }
  DrawPartnerFrame(kDollSet, f.partnerFacing, kDollBurstFrame);
  // The splash frame is abilityFrame, which counts up by one after each draw.
  SplashEffect(f.splashX, f.splashY, f.abilityFrame);
  f.abilityFrame += 1;
}

void FreeHeroineFromFilledCells() {
  PlayerState& p = playerState;
  // The flat heroine uses her own collision layout, and the normal one otherwise.
  const int layout = p.flatModeActive ? kLayoutFlatHeroine : kLayoutCharacter;
  MoveOutOfSolid(p.heroX, p.heroY, HeroineStandingPicture(), layout);
}

// Gives nullptr for a negative index or one past the end.
MapObject* EventObject(int index) {
  std::vector<MapObject>& objects = fieldState.mapObjects;
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
  return &objects[index];
}

// Half-open ranges around the object's truncated position. For example, halfWidth 2 and halfHeight
// 1 give i from -2 to 1 and j from -1 to 0, which is 8 cells.
void SetObjectCells(const MapObject& object, int i0, int i1, int j0, int j1, uint8_t value) {
  const int x = static_cast<int>(object.x), y = static_cast<int>(object.y);
  for (int i = i0; i < i1; ++i)
    for (int j = j0; j < j1; ++j) SetMapCell(x + i, y + j, value);
}

void SetObjectBox(const MapObject& object, uint8_t value) {
  SetObjectCells(object, -object.halfWidth, object.halfWidth, -object.halfHeight, object.halfHeight, value);
}

// The step's sign flips after each move, so every two calls bring scrollX back to where it was.
void ScreenShake::Step() {
  fieldState.scrollX += step;
  step = -step;
}

// Each call draws and shows one frame. The returning-doll step runs only for Shanghai in ability
// state 2 without kPlainPartner; the thrown shot moves only with kKeepShotFlying while it is
// alive.
void DrawEventFrame(int flags, void (*afterObjects)()) {
  FieldState& f = fieldState;
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kEnemies});
  if (f.partnerAbilityState == 2 && playerState.partnerIndex == kPartnerShanghai && !(flags & kPlainPartner)) {
    StepReturningDoll();
  } else {
    DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
  }
  DrawFieldBackdrop({FieldLayer::kHeroine, FieldLayer::kObjects});
  if (afterObjects) afterObjects();
  if ((flags & kKeepShotFlying) && f.shotAlive) UpdateThrownShot();
  KitSetScaleFilter(0);
  KitFlip();
}

// For example, moving from 100 to 400 in 30 frames gives 10 per frame.
double PanStep(double current, double target, int frames) { return (target - current) / frames; }

bool PanCamera(double stepX, double stepY, int frames, int flags) {
  FieldState& f = fieldState;
  for (int n = 0; n < frames; ++n) {
    // A closing window gives false before the remaining frames are shown.
    if (KitProcessMessages() != 0) return false;
    // The scroll is truncated every frame, so a step of 0.5 from 100 stays at 100, while a step of
    // -0.5 gives 99.
    f.scrollX = static_cast<int32_t>(f.scrollX + stepX);
    f.scrollY = static_cast<int32_t>(f.scrollY + stepY);
    DrawEventFrame(flags);
  }
  return true;
}

bool HoldEventFrames(int frames, int flags) {
  for (int n = 0; n < frames; ++n) {
    if (KitProcessMessages() != 0) return false;
    DrawEventFrame(flags);
  }
  return true;
}
