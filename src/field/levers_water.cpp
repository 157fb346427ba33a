// Levers, valves and the water of the underground stage.
#include "field/levers_water.h"


#include "core/coming_pictures.h"
#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/sound_bank.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/field_events.h"
#include "field/map_objects.h"
#include "kit/kit.h"

namespace {

constexpr int kEventFrames = 60;
constexpr double kPi = 3.14159265358979323846;
constexpr double kGateSpeed = 3.5;

// Valve params: at rest along a diagonal, or turning from one.
enum ValveState : int8_t {
  kValveRising = 0,       // rising to the right
  kValveFalling = 1,      // falling to the right
  kValveTurnsFromRising = 2,
  kValveTurnsFromFalling = 3,
};

struct LeverValves {
  int first, second;
};
constexpr LeverValves kLeverValves[] = {{8, 10}, {8, 9}, {7, 10}, {11, 12}, {7, 12}};

FieldState& F() { return fieldState; }

void PlayGoro() { KitPlaySound(soundBank.handles[kSeGoro], 1, 1); }

// What the turning valves share with the drawing of the event frames.
struct ValveTurn {
  int picture = 0;
  double angle = 0;
  int valves[2] = {-1, -1};
};
ValveTurn valveTurn;

void DrawTurningValves() {
  const FieldState& f = F();
  for (int index : valveTurn.valves) {
    const MapObject* valve = EventObject(index);
    if (!valve) continue;
    const double angle = valve->param == kValveTurnsFromFalling ? kPi / 2 + valveTurn.angle : valveTurn.angle;
    KitDrawImageRotated(static_cast<int>(valve->x - f.scrollX), static_cast<int>(valve->y - f.scrollY), 0.5, angle,
                        valveTurn.picture, 1, 0);
  }
}

// A turned valve's square cleared: the cells of both its diagonals.
void ClearValveSquare(const MapObject& valve) {
  const int hw = valve.halfWidth, hh = valve.halfHeight;
  SetObjectCells(valve, -5 * hw, 5 * hw, -5 * hh, 5 * hh, 0);
}

// A valve solid along its diagonal again: five boxes 50 pixels apart.
void StampValveDiagonal(const MapObject& valve) {
  const int hw = valve.halfWidth, hh = valve.halfHeight;
  const int x = static_cast<int>(valve.x), y = static_cast<int>(valve.y);
  for (int k = -100; k <= 100; k += 50) FillMapBox(x + k, valve.param == kValveFalling ? y + k : y - k, hw, hh, 1);
}

MapObject* GateObject(int index) { return EventObject(index); }

// The three gates of stage 4 area 8 slide 210 pixels, one way or the other.
void SlideGates() {
  MapObject* gate5 = GateObject(5);
  MapObject* gate11 = GateObject(11);
  MapObject* holder = GateObject(9);
  if (!gate5 || !gate11 || !holder) return;
  MapObject* gate3 = GateObject(3);
  SetObjectBox(*gate5, 0);
  SetObjectBox(*gate11, 0);
  if (gate3 && gate3->x > kGateThreeLimit) SetObjectBox(*gate3, 0);

  holder->param = holder->param == 0 ? 1 : 0;
  const double step = holder->param == 1 ? kGateSpeed : -kGateSpeed;
  PlayGoro();
  ScreenShake shake;
  for (int n = 0; n < kEventFrames; ++n) {
    if (KitProcessMessages() != 0) break;
    shake.Step();
    F().mapObjects[5].x += step;
    F().mapObjects[11].x += step;
    if (MapObject* third = GateObject(3); third && third->x > kGateThreeLimit) third->x += step;
    DrawEventFrame(kPlainPartner);
  }
  SetObjectBox(F().mapObjects[5], 1);
  SetObjectBox(F().mapObjects[11], 1);
  if (MapObject* third = GateObject(3); third && third->x > kGateThreeLimit) SetObjectBox(*third, 1);
  FreeHeroineFromFilledCells();
}

// The water's 60 frames of rumbling.
void DrawRumbleFrame() {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kEnemies,
                     FieldLayer::kHeroine, FieldLayer::kObjects, FieldLayer::kDarkness, FieldLayer::kSharp});
}

void DrawMessageField() {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kObjects, FieldLayer::kSmooth, FieldLayer::kEnemies,
                     FieldLayer::kPartner, FieldLayer::kHeroine, FieldLayer::kDarkness});
}

}  // namespace

void ResetValveTurn() { valveTurn = ValveTurn{}; }

bool LeverValvePair(int32_t leverId, int& first, int& second) {
  if (leverId < 0 || leverId >= static_cast<int32_t>(sizeof kLeverValves / sizeof kLeverValves[0])) return false;
  first = kLeverValves[leverId].first;
  second = kLeverValves[leverId].second;
  return true;
}

void TurnValves(int first, int second) {
  FieldState& f = F();
  const int pair[2] = {first, second};
  valveTurn = ValveTurn{};
  for (int k = 0; k < 2; ++k) {
    const MapObject* valve = EventObject(pair[k]);
    if (valve && valve->kind == kValve && (k == 0 || pair[1] != pair[0])) valveTurn.valves[k] = pair[k];
  }
  if (valveTurn.valves[0] < 0 && valveTurn.valves[1] < 0) return;

  valveTurn.picture = KitLoadImage(".\\Graphic\\Rotate.png");
  for (int index : valveTurn.valves) {
    if (index < 0) continue;
    MapObject& valve = f.mapObjects[index];
    valve.param = valve.param != 0 ? kValveTurnsFromFalling : kValveTurnsFromRising;
  }
  PlayGoro();
  ScreenShake shake;
  for (int n = 0; n < kEventFrames; ++n) {
    if (KitProcessMessages() != 0) break;
    shake.Step();
    valveTurn.angle += kPi / 120;
    DrawEventFrame(0, DrawTurningValves);
  }
  // Both squares are cleared before either valve is stamped, so that valves laid over
  // each other keep every box of their new diagonals.
  for (int index : valveTurn.valves) {
    if (index < 0) continue;
    MapObject& valve = f.mapObjects[index];
    valve.param = valve.param == kValveTurnsFromRising ? kValveFalling : kValveRising;
    ClearValveSquare(valve);
  }
  for (int index : valveTurn.valves)
    if (index >= 0) StampValveDiagonal(f.mapObjects[index]);
  // A heroine standing where a new diagonal now lies is put out of it.
  FreeHeroineFromFilledCells();
  KitDeleteImage(valveTurn.picture);
  valveTurn = ValveTurn{};
}

void RunWaterFlow() {
  FieldState& f = F();
  PadEdges pad = PadEdges::Settled();
  f.waterFlag = f.waterFlag ? 0 : 1;
  PrepareFieldPictures();  // the water, drawn once the narration is over
  PlayGoro();
  ScreenShake shake;
  for (int n = 0; n < kEventFrames; ++n) {
    if (KitProcessMessages() != 0) return;
    shake.Step();
    DrawRumbleFrame();
    KitFlip();
  }
  NarrationWindow(" ", "　", "　", 1, 0);
  while (KitProcessMessages() == 0) {
    pad.Read();
    DrawMessageField();
    NarrationWindow("どこかで水が流れる音がした　　　　　", "　", "　", 0, 0);
    if (pad.Pressed(gameConfig.padA)) break;
    pad.Roll();
    KitFlip();
  }
  KitPlaySound(soundBank.handles[kSeSelect], 1, 1);
}

void HitLeverSwitch(int index) {
  const FieldState& f = F();
  const MapObject* lever = EventObject(index);
  if (!lever) return;
  const int32_t id = lever->id;
  KitPlaySound(soundBank.handles[kSeSwitch], 1, 1);
  RunBlockBump(index);
  if (KitProcessMessages() != 0) return;
  if (f.stage == 3) {
    int first = 0, second = 0;
    if (LeverValvePair(id, first, second)) TurnValves(first, second);
  } else if (f.stage == 4 && f.area == 8) {
    SlideGates();
  } else if (f.stage == 4) {
    RunWaterFlow();
  }
}
