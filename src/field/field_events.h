// The common steps of the stage events (switches, gates, valves, water): the cells of
// an object's box, the screen shake, the camera pan and the event frame.
#pragma once

#include <cstdint>

#include "core/field_state.h"

// mapObjects[index] when index lies inside the list, else nullptr: an event whose
// object is missing from the area does nothing with it.
MapObject* EventObject(int index);

// Writes `value` into every cell (x + i, y + j) of the object's centre (truncated to
// whole pixels) for i0 <= i < i1 and j0 <= j < j1; cells outside the map are skipped.
void SetObjectCells(const MapObject& object, int i0, int i1, int j0, int j1, uint8_t value);
// The object's whole box: i from -halfWidth to halfWidth - 1, j likewise.
void SetObjectBox(const MapObject& object, uint8_t value);

// After an event has filled cells over the heroine's box (a valve's new diagonal, a gate
// slid onto her, a pipe risen under her), she is moved to the nearest place where her
// box is free (MoveOutOfSolid), and the field goes on from there.
void FreeHeroineFromFilledCells();

// The screen shake: scrollX moves by 2 and the step changes its sign every frame, so
// an even number of frames leaves the scroll where it was.
struct ScreenShake {
  int32_t step = 2;
  void Step();
};

// How an event frame draws: the thrown hammer keeps flying; the partner is drawn
// plainly even while partner 1 is coming back from its flight.
enum EventFrameFlags : int {
  kKeepShotFlying = 1,
  kPlainPartner = 2,
};

// One frame of an event: the field with the partner (partner 1 coming back from its
// flight goes on coming back), the heroine and the objects. Ends with KitFlip.
// `afterObjects`, when given, draws over the objects (a turning valve).
void DrawEventFrame(int flags = 0, void (*afterObjects)() = nullptr);

// The per-frame step of a camera pan of `frames` frames from current to target.
double PanStep(double current, double target, int frames);
// Pans the camera by (stepX, stepY) a frame for `frames` event frames: each frame the
// scroll becomes the truncated sum of the scroll and the step. False when the window
// closed.
bool PanCamera(double stepX, double stepY, int frames, int flags = 0);
// `frames` event frames with nothing moving. False when the window closed.
bool HoldEventFrames(int frames, int flags = 0);

// One frame of partner 1 coming back from its flight, drawn with its splash: it rises
// until it is 400 pixels above the window, turns over the heroine and drops back onto
// her.
void StepReturningDoll();
