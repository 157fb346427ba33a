// Switches, colour switches and the gates they open.
#include "field/switches.h"

#include <algorithm>
#include <cmath>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_events.h"
#include "field/map_collision.h"
#include "kit/kit.h"

std::vector<int32_t> switchOrder;
ColourSwitchStatics colourSwitchStatics;

namespace {

constexpr int kEventFrames = 60;
constexpr int kStillFrames = 30;
constexpr double kEnemyFallCap = 20;

FieldState& F() { return fieldState; }

void PlayGoro() { KitPlaySound(soundBank.handles[kSeGoro], 1, 1); }

void SetFlag(int32_t id) {
  if (id >= 0 && id < kObjectFlagCount) F().objectFlags[id] = 1;
}

void ReplaceFirstPicture(MapObject& object, const char* path) {
  const int picture = path ? KitLoadImage(path) : 0;
  if (object.pictures.empty()) {
    object.pictures.push_back(picture);
  } else {
    KitDeleteImage(object.pictures[0]);
    object.pictures[0] = picture;
  }
}

// Moves mapObjects[index] when it is still there (a battle started by the flying
// hammer may have reloaded the game meanwhile).
void MoveObject(int index, double dx, double dy) {
  if (MapObject* object = EventObject(index)) {
    object->x += dx;
    object->y += dy;
  }
}

// 60 shaking event frames in which `move` moves the objects a step each frame.
template <typename Move>
void ShakeAndMove(Move move, int flags = 0) {
  ScreenShake shake;
  for (int n = 0; n < kEventFrames; ++n) {
    if (KitProcessMessages() != 0) return;
    shake.Step();
    move();
    DrawEventFrame(flags);
  }
}

// Ids 4, 8: a lattice opens upward: its cells clear, it rises 120 pixels.
void RaiseLattice(int index) {
  MapObject* gate = EventObject(index);
  if (!gate) return;
  SetObjectBox(*gate, 0);
  SetFlag(gate->id);
  PlayGoro();
  ShakeAndMove([index] { MoveObject(index, 0, -2); });
}

void RunEvent4() { RaiseLattice(2); }
void RunEvent8() { RaiseLattice(1); }

// Id 5: the camera pans to the gate at the far right first.
void RunEvent5() {
  FieldState& f = F();
  MapObject* gate = EventObject(3);
  if (!gate) return;
  SetObjectBox(*gate, 0);
  SetFlag(gate->id);
  const double stepX = (f.mapWidth - f.scrollX - 640) / 60.0;
  const double stepY = (gate->y - (f.mapHeight - 240)) / 60.0;
  if (!PanCamera(stepX, stepY, kEventFrames)) return;
  PlayGoro();
  ShakeAndMove([] { MoveObject(3, 0, -2); });
}

// Id 11: the area's first pick-up comes into view below.
void RunEvent11() {
  FieldState& f = F();
  if (!f.fieldItems.empty()) f.fieldItems[0].y = 546;
  if (!PanCamera(PanStep(f.scrollX, 0, kEventFrames), PanStep(f.scrollY, 306, kEventFrames), kEventFrames)) return;
  HoldEventFrames(kStillFrames);
}

// Id 13: a sleeve bar appears to grapple on.
void RunEvent13() {
  FieldState& f = F();
  MapObject bar;
  bar.kind = kSleeveBar;
  bar.x = 295;
  bar.y = 60;
  bar.halfWidth = 18;
  bar.halfHeight = 18;
  bar.pictures.push_back(KitLoadImage(".\\Graphic\\Sode-Bar.png"));
  f.mapObjects.push_back(bar);
  SetObjectBox(f.mapObjects.back(), 1);
  FreeHeroineFromFilledCells();
  HoldEventFrames(kEventFrames);
}

// Id 14: the pipe rises out of the ground at once; the camera looks at it.
void RunEvent14() {
  FieldState& f = F();
  MapObject* pipe = EventObject(2);
  if (!pipe) return;
  pipe->y = 250;
  SetObjectCells(*pipe, -pipe->halfWidth, pipe->halfWidth, -pipe->halfHeight, 0, 1);
  FreeHeroineFromFilledCells();
  if (!PanCamera(PanStep(f.scrollX, pipe->x - 320, kEventFrames), 0, kEventFrames)) return;
  HoldEventFrames(kStillFrames);
}

// Ids 18, 20: a tall gate rises 180 pixels while the thrown hammer keeps flying.
void RaiseTallGate(int index) {
  MapObject* gate = EventObject(index);
  if (!gate) return;
  SetObjectCells(*gate, -gate->halfWidth, gate->halfWidth, gate->halfHeight - 180, gate->halfHeight, 0);
  PlayGoro();
  ShakeAndMove([index] { MoveObject(index, 0, -3); }, kKeepShotFlying);
}

void RunEvent18() { RaiseTallGate(2); }
void RunEvent20() { RaiseTallGate(1); }

// Id 37: the camera pans right, then the lattice rises.
void RunEvent37() {
  FieldState& f = F();
  MapObject* gate = EventObject(9);
  if (!gate) return;
  SetObjectBox(*gate, 0);
  SetFlag(gate->id);
  if (const MapObject* partner = EventObject(2)) SetFlag(partner->id);
  if (!PanCamera((f.mapWidth - f.scrollX - 640) / 30.0, 0, kStillFrames)) return;
  PlayGoro();
  ShakeAndMove([] { MoveObject(9, 0, -2); });
}

// The area's first field enemy drops out of the opened ball.
void ReleaseBallGuard(const MapObject& ball) {
  FieldState& f = F();
  if (f.fieldEnemies.empty()) return;
  FieldEnemy& guard = f.fieldEnemies[0];
  guard.state = 1;
  guard.x = ball.x;
  guard.y = ball.y + 20;
  int picture = 0;
  if (guard.kind >= 0 && guard.kind < kEnemyPictureKinds && !spriteBank.enemyA[guard.kind][0].empty()) {
    picture = spriteBank.enemyA[guard.kind][0][0];
  }
  for (int n = 0; n < kEventFrames; ++n) {
    if (KitProcessMessages() != 0) return;
    FieldEnemy& e = f.fieldEnemies[0];
    e.vy = std::min(e.vy + 1.5, kEnemyFallCap);
    CollideWithMap(e.x, e.y, e.vx, e.vy, 0, picture, e.airborne, kLayoutCharacter, kModeEnemy);
    DrawEventFrame(kPlainPartner);
  }
}

// Id 24: the party ball of stage 4 area 6 opens when the four colours came in order.
void RunColourOrderEvent() {
  FieldState& f = F();
  if (switchOrder.empty()) return;
  const int drumRoll = PlayEffectFile(".\\SE\\Drumroll.wav");
  MapObject* ball = EventObject(7);
  if (ball) {
    const double targetX = ball->x - 320, targetY = ball->y + 100 - 240;
    if (!PanCamera(PanStep(f.scrollX, targetX, kStillFrames), PanStep(f.scrollY, targetY, kStillFrames),
                   kStillFrames)) {
      return;
    }
  }
  if (!HoldEventFrames(150)) return;
  if (switchOrder.size() < 4) return;

  const bool right = IsPartyBallOrder(switchOrder);
  switchOrder.clear();
  if (!EventObject(7)) return;
  ReplaceFirstPicture(f.mapObjects[7], ".\\Graphic\\Kusudama2.png");
  if (right) {
    // The block drops out of the ball to the height of object 2, and stands there solid
    // (it leaves its cells where it waited).
    MapObject* prize = EventObject(8);
    const MapObject* floor = EventObject(2);
    if (!prize || !floor) return;
    SetObjectBox(*prize, 0);
    prize->y = 419;
    const double bottom = floor->y;
    for (int n = 0; n < kEventFrames; ++n) {
      if (KitProcessMessages() != 0) return;
      if (MapObject* dropped = EventObject(8)) dropped->y = std::min(dropped->y + 15, bottom);
      DrawEventFrame(kPlainPartner);
    }
    if (MapObject* landed = EventObject(8)) SetObjectBox(*landed, 1);
    FreeHeroineFromFilledCells();
  } else {
    ReleaseBallGuard(f.mapObjects[7]);
    if (EventObject(7)) ReplaceFirstPicture(f.mapObjects[7], ".\\Graphic\\Kusudama1.png");
    KitDeleteSound(drumRoll);
  }
}

using SwitchEvent = void (*)();
struct SwitchEventRow {
  int32_t id;
  SwitchEvent run;
};
constexpr SwitchEventRow kSwitchEvents[] = {
    {4, RunEvent4},   {5, RunEvent5},   {8, RunEvent8},   {11, RunEvent11},
    {13, RunEvent13}, {14, RunEvent14}, {18, RunEvent18}, {20, RunEvent20},
    {24, RunColourOrderEvent},          {37, RunEvent37},
};

void RunSwitchEvent(int32_t id) {
  for (const SwitchEventRow& row : kSwitchEvents) {
    if (row.id == id) {
      row.run();
      return;
    }
  }
}

// Whether this strike is the thrown hammer of the last strike striking again: on its
// way out the hammer stands still while it overlaps the switch and slows down every
// frame, so it strikes from the same place at a lower speed. A new throw strikes at
// full speed or from another place.
bool SameThrowStrikesAgain() {
  FieldState& f = F();
  ColourSwitchStatics& s = colourSwitchStatics;
  if (!f.shotAlive) return false;
  const double speed = std::fabs(f.shotVx);
  const bool again = f.shotX == s.shotXAtStrike && f.shotY == s.shotYAtStrike && speed < s.shotSpeedAtStrike;
  s.shotXAtStrike = f.shotX;
  s.shotYAtStrike = f.shotY;
  s.shotSpeedAtStrike = speed;
  return again;
}

}  // namespace

bool IsPartyBallOrder(const std::vector<int32_t>& order) {
  static const std::vector<int32_t> kRight = {kSwitchGreen, kSwitchPurple, kSwitchRed, kSwitchBlue};
  return order == kRight;
}

const char* SwitchPicture(int colour, bool pressed) {
  static const char* const kUp[4] = {".\\Graphic\\Switch-Blue.png", ".\\Graphic\\Switch-Red.png",
                                     ".\\Graphic\\Switch-Green.png", ".\\Graphic\\Switch-Purple.png"};
  static const char* const kDown[4] = {".\\Graphic\\Switch-Blue-Push.png", ".\\Graphic\\Switch-Red-Push.png",
                                       ".\\Graphic\\Switch-Green-Push.png", ".\\Graphic\\Switch-Purple-Push.png"};
  if (colour < 0 || colour > 3) return nullptr;
  return pressed ? kDown[colour] : kUp[colour];
}

void ResetSwitchStatics() {
  switchOrder.clear();
  colourSwitchStatics = ColourSwitchStatics{};
}

void PressFieldSwitch(int index) {
  FieldState& f = F();
  MapObject* button = EventObject(index);
  if (!button || button->kind != kSwitch) return;
  KitPlaySound(soundBank.handles[kSeSwitch], 1, 1);
  if (f.stage == 4 && f.area == 6) {
    switchOrder.push_back(button->param);
  } else {
    SetFlag(button->id);
  }
  button->kind = kPressedSwitch;
  ReplaceFirstPicture(*button, SwitchPicture(button->param, true));
  RunSwitchEvent(button->id);
  // The event may have added objects: find the switch again by its place.
  if (MapObject* pressed = EventObject(index)) SetObjectBox(*pressed, 0);
}

void ToggleColourSwitch(int index) {
  ColourSwitchStatics& s = colourSwitchStatics;
  MapObject* button = EventObject(index);
  if (!button || button->kind != kColourSwitch || s.eventRunning) return;
  if (SameThrowStrikesAgain()) return;
  KitPlaySound(soundBank.handles[kSeSwitch], 1, 1);
  if (button->param != 0) {
    button->param = 0;
    ReplaceFirstPicture(*button, ".\\Graphic\\Switch-Red.png");
  } else {
    button->param = 1;
    ReplaceFirstPicture(*button, ".\\Graphic\\Switch-Blue.png");
  }
  if (button->id != 0) return;
  MapObject* drop = EventObject(3);
  MapObject* slide = EventObject(4);
  if (!drop || !slide) return;

  const int dw = drop->halfWidth, dh = drop->halfHeight;
  const int sw = slide->halfWidth, sh = slide->halfHeight;
  const bool blue = button->param == 1;
  if (blue) {  // the upper gate comes down 120, the other slides 180 to the left
    SetObjectCells(*drop, -dw, dw, dh, dh + 120, 1);
    SetObjectCells(*slide, sw - 180, sw, -sh, sh, 0);
    SetObjectCells(*slide, -sw - 180, -sw, -sh, sh, 1);
  } else {  // and back
    SetObjectCells(*drop, -dw, dw, dh - 120, dh, 0);
    SetObjectCells(*slide, -sw, 180 - sw, -sh, sh, 0);
    SetObjectCells(*slide, sw, sw + 180, -sh, sh, 1);
  }
  PlayGoro();
  s.eventRunning = 1;
  ShakeAndMove(
      [blue] {
        MoveObject(3, 0, blue ? 2 : -2);
        MoveObject(4, blue ? -3 : 3, 0);
      },
      kKeepShotFlying);
  // The gates have come to their new cells: a heroine standing there is put out of them.
  FreeHeroineFromFilledCells();
  s.eventRunning = 0;
}
