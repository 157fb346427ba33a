// Pipes: the twirl in and out, links inside an area and the table of pipes that lead
// to other areas.
#include "field/pipes.h"

#include <algorithm>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "field/area_music.h"
#include "field/doors.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/stage_map.h"
#include "field/travel_frames.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Stands in a row's pipe field for every pipe of that area; FindPipeDestination takes such a row
// whatever position was entered.
constexpr int kAnyPipe = -1;
// The twirl's length: at 2 pixels a frame she moves 90 pixels, and at a half turn every 10 frames
// she turns through 4.4π.
constexpr int kPipeFrames = 45;

// A row is picked by stage and area, and then by the pipe's list position unless `pipe` is
// kAnyPipe.
struct PipeRow {
  int stage, area;
  int pipe;   // list position entered, or kAnyPipe
  PipeDestination to;
};

using C = PipeCamera;
using M = PipeMusic;

// FindPipeDestination takes the first row that matches, so a specific row listed after a kAnyPipe
// row of the same area would never be reached. Traced: stage 4, area 3, pipe 1 leads to stage 4,
// area 5, out of pipe 0, with camera and music unchanged. Pipes of area 8 other than 0, 6 and 7
// have no row.
const PipeRow kPipeTable[] = {
    {0, 5, kAnyPipe, {0, 6, 0, C::kOrigin, M::kAreaMusic}},
    {0, 6, kAnyPipe, {0, 5, 5, C::kCaveMouth, M::kAreaMusic}},
    {0, 7, kAnyPipe, {0, 8, 0, C::kOrigin, M::kAreaMusic}},
    {0, 8, 0, {0, 7, 0, C::kBottomRight, M::kAreaMusic}},
    {0, 8, 6, {1, 1, 1, C::kOrigin, M::kCaveMusic}},
    {0, 8, 7, {0, 9, 7, C::kUnchanged, M::kUnchanged}},
    {1, 1, kAnyPipe, {0, 8, 6, C::kThirdBuilding, M::kAreaMusic, true}},
    {3, 7, kAnyPipe, {3, 8, 0, C::kAboveObject0, M::kUnchanged}},
    {3, 8, kAnyPipe, {3, 7, 2, C::kBesideObject2, M::kUnchanged}},
    {4, 1, kAnyPipe, {4, 2, 0, C::kOrigin, M::kAreaMusic}},
    {4, 2, 0, {4, 1, 0, C::kTopRight, M::kAreaMusic}},
    {4, 2, 6, {4, 3, 0, C::kOrigin, M::kUnchanged}},
    {4, 3, 0, {4, 2, 6, C::kOrigin, M::kUnchanged}},
    {4, 3, 1, {4, 5, 0, C::kUnchanged, M::kUnchanged}},
    {4, 3, 2, {4, 4, 0, C::kUnchanged, M::kUnchanged}},
    {4, 4, kAnyPipe, {4, 3, 2, C::kOrigin, M::kUnchanged}},
    {4, 5, 0, {4, 3, 1, C::kOrigin, M::kUnchanged}},
    {4, 5, 1, {4, 6, 0, C::kUnchanged, M::kUnchanged}},
    {4, 6, 0, {4, 5, 1, C::kUnchanged, M::kUnchanged}},
    {4, 6, 1, {4, 7, 1, C::kUnchanged, M::kUnchanged}},
    {4, 7, 1, {4, 6, 1, C::kUnchanged, M::kUnchanged}},
    {4, 7, 5, {4, 9, 1, C::kUnchanged, M::kUnchanged}},
    {4, 7, 6, {4, 8, 0, C::kUnchanged, M::kUnchanged}},
    {4, 7, 8, {4, 9, 0, C::kUnchanged, M::kUnchanged}},
    {4, 8, 0, {4, 7, 6, C::kUnchanged, M::kUnchanged}},
    {4, 8, 1, {4, 7, 6, C::kUnchanged, M::kUnchanged}},
    {4, 9, 0, {4, 7, 8, C::kUnchanged, M::kUnchanged}},
    {4, 9, 1, {4, 7, 5, C::kUnchanged, M::kUnchanged}},
    {4, 9, 2, {4, 10, 0, C::kUnchanged, M::kUnchanged}},
    {4, 10, 0, {4, 9, 2, C::kUnchanged, M::kUnchanged}},
    {4, 10, 3, {4, 9, 2, C::kUnchanged, M::kUnchanged}},
    {4, 10, 4, {4, 9, 2, C::kUnchanged, M::kUnchanged}},
    {4, 10, 2, {4, 12, 2, C::kUnchanged, M::kUnchanged}},
    {4, 10, 1, {4, 11, 0, C::kUnchanged, M::kUnchanged}},
    {4, 11, kAnyPipe, {4, 10, 1, C::kUnchanged, M::kUnchanged}},
    {4, 12, kAnyPipe, {4, 9, 2, C::kUnchanged, M::kUnchanged}},
};

// The range check comes before the index, so a negative position is rejected without touching the
// list. A link id of 0 minus 1 is one such position.
bool IsPipe(int index) {
  const auto& objects = fieldState.mapObjects;
  return index >= 0 && static_cast<size_t>(index) < objects.size() && objects[index].kind == kPipe;
}

// The pipe to come out of: the one asked for, else the area's first pipe; -1 when
// the area has none.
int ArrivalPipe(int wanted) {
  // A wanted position past the list's end, or one that holds another kind of object, falls through
  // to the scan in list order.
  if (IsPipe(wanted)) return wanted;
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
    if (IsPipe(static_cast<int>(i))) return static_cast<int>(i);
  return -1;
}

// An axis that is not set keeps her current place. Entering a top mouth (side 0) snaps only x to
// the pipe and leaves her y.
void ApplyMotionStart(const PipeMotion& m) {
  if (m.setX) playerState.heroX = m.x;
  if (m.setY) playerState.heroY = m.y;
}

void PlayPipeSound() { KitPlaySound(soundBank.handles[kSeDokan], 1, 0); }

// One frame of the twirl: the heroine turning, the pipe drawn over her.
void DrawTwirlFrame(int side, int i) {
  // The heroine is drawn after the background but before the object layers, so the pipe covers her
  // as she passes into it.
  DrawFieldBackground();
  KitSetScaleFilter(1);
  const double angle = i * kPi / 10;
  if (side == 0 || side == 1) {
    DrawHeroineSpin(25, angle);
  } else {
    DrawHeroineFlip(20, angle);
  }
  DrawFieldBackdrop({FieldLayer::kPlaceObjects, FieldLayer::kNpcs, FieldLayer::kEnemies, FieldLayer::kSharp,
                     FieldLayer::kOverlay, FieldLayer::kDarkness});
  KitFlip();
}

// Moves her by the motion's step before each frame is drawn. If the window closes, the loop stops
// early and leaves her partway along.
void RunTwirl(int side, const PipeMotion& m) {
  for (int i = 0; i < kPipeFrames; ++i) {
    if (KitProcessMessages() != 0) break;
    playerState.heroX += m.dx;
    playerState.heroY += m.dy;
    DrawTwirlFrame(side, i);
  }
}

void FadeIntoPipe() {
  // Runs 30 frames with alpha 0, 9, … 261. Each frame draws the objects, then the fade box over
  // them, then the water and darkness over the box.
  for (int alpha = 0; alpha <= 261; alpha += 9) {
    if (KitProcessMessages() != 0) break;
    DrawFieldBackdrop({FieldLayer::kPlaceObjects, FieldLayer::kEnemies, FieldLayer::kNpcs});
    DrawFadeBox(alpha);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
}

void PlayCaveMusic() {
  ReloadSlot(kAreaBgm, ".\\BGM\\Cave.mp3");
  KitPlaySound(soundBank.handles[kAreaBgm], 3, 1);
  fieldState.bgmFadeStep = 0;  // the new tune at the music volume, as PlayAreaMusic starts one
}

// Called after MoveToArea, so the map size and the objects are those of the new area. kBottomRight
// on a 2000 × 960 map gives (1360, 480). The two object-based cases leave an axis as it was when
// that object does not exist.
void SetArrivalCamera(PipeCamera camera) {
  FieldState& f = fieldState;
  const auto& objects = f.mapObjects;
  switch (camera) {
    case C::kOrigin: f.scrollX = 0; f.scrollY = 0; break;
    case C::kCaveMouth: f.scrollX = 1130; f.scrollY = f.mapHeight - 480; break;
    case C::kBottomRight: f.scrollX = f.mapWidth - 640; f.scrollY = f.mapHeight - 480; break;
    case C::kTopRight: f.scrollX = f.mapWidth - 640; f.scrollY = 0; break;
    case C::kThirdBuilding: f.scrollX = 1772; f.scrollY = 0; break;
    case C::kAboveObject0:
      f.scrollX = 0;
      if (!objects.empty()) f.scrollY = static_cast<int32_t>(objects[0].y - 240);
      break;
    case C::kBesideObject2:
      if (objects.size() > 2) f.scrollX = static_cast<int32_t>(objects[2].x - 320);
      f.scrollY = 0;
      break;
    case C::kUnchanged: break;
  }
}

}  // namespace

// Copies the table in order, keeping -1 for rows that match any pipe.
std::vector<PipeRoute> AllPipeRoutes() {
  std::vector<PipeRoute> routes;
  for (const PipeRow& row : kPipeTable) routes.push_back({row.stage, row.area, row.pipe, row.to});
  return routes;
}

// FindPipeDestination(0, 8, 6) gives stage 1, area 1, pipe 1, camera at the origin and the cave
// tune. A pipe with no row, such as (0, 8, 3), returns its own stage, area and position with
// camera and music unchanged, so she comes back out where she went in.
PipeDestination FindPipeDestination(int stage, int area, int pipe) {
  for (const PipeRow& row : kPipeTable) {
    if (row.stage == stage && row.area == area && (row.pipe == kAnyPipe || row.pipe == pipe)) return row.to;
  }
  PipeDestination same;
  same.stage = stage;
  same.area = area;
  same.arrivalPipe = pipe;
  return same;
}

// Side 2 starts her 115 pixels left of the pipe at its height and moves her right 90 pixels, so
// she ends 25 pixels short of its x. Side 3 mirrors this. Sides 0 and 1 keep her y.
PipeMotion PipeEntryMotion(int side, double pipeX, double pipeY) {
  PipeMotion m;
  switch (side) {
    case 0: m.setX = true; m.x = pipeX; m.dy = 2; break;
    case 1: m.setX = true; m.x = pipeX; m.dy = -2; break;
    case 2: m.setX = m.setY = true; m.x = pipeX - 115; m.y = pipeY; m.dx = 2; break;
    case 3: m.setX = m.setY = true; m.x = pipeX + 115; m.y = pipeY; m.dx = -2; break;
    default: break;
  }
  return m;
}

// Side 0 starts her 56 pixels above the pipe and, after 90 pixels of travel, leaves her 146 above
// it. Side 2 starts 36 pixels left and ends 126 pixels left.
PipeMotion PipeExitMotion(int side, double pipeX, double pipeY) {
  PipeMotion m;
  switch (side) {
    case 0: m.setX = m.setY = true; m.x = pipeX; m.y = pipeY - 56; m.dy = -2; break;
    case 1: m.setX = m.setY = true; m.x = pipeX; m.y = pipeY + 56; m.dy = 2; break;
    case 2: m.setX = m.setY = true; m.x = pipeX - 36; m.y = pipeY; m.dx = -2; break;
    case 3: m.setX = m.setY = true; m.x = pipeX + 36; m.y = pipeY; m.dx = 2; break;
    default: break;
  }
  return m;
}

// Centres a 640 × 480 view on the point unless that runs past the right or bottom edge. With
// mapWidth 2000, x = 1800 gives tx = 1360 (since 1680 < 1800), and x = 200 gives 0 rather than
// -120.
void LinkedPipeCamera(double x, double y, int mapWidth, int mapHeight, int& tx, int& ty) {
  tx = mapWidth - 320 < x ? mapWidth - 640 : std::max(0, static_cast<int>(x - 320));
  ty = mapHeight - 240 < y ? mapHeight - 480 : std::max(0, static_cast<int>(y - 240));
}

// An index that is not a pipe plays nothing and leaves her where she is.
void PlayPipeEntry(int pipe, int side) {
  if (!IsPipe(pipe)) return;
  const MapObject& object = fieldState.mapObjects[pipe];
  PipeMotion m = PipeEntryMotion(side, object.x, object.y);
  ApplyMotionStart(m);
  PlayPipeSound();
  RunTwirl(side, m);
}

// She is turned to face away from a side mouth. The camera follow is skipped whenever the stage is
// 0 or the area is 8. After the twirl her partner is set on her, 15 pixels higher for Udonge, and
// her horizontal speed is cleared.
void PlayPipeExit(int pipe, int side) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  if (!IsPipe(pipe)) return;
  const MapObject& object = f.mapObjects[pipe];
  PipeMotion m = PipeExitMotion(side, object.x, object.y);
  ApplyMotionStart(m);
  if (side == 2) f.facing = 1;
  if (side == 3) f.facing = 0;
  if (f.stage != 0 && f.area != 8) FollowCamera();
  PlayPipeSound();
  RunTwirl(side, m);
  f.partnerX = p.heroX;
  f.partnerY = p.partnerIndex == kPartnerUdonge ? p.heroY - 15 : p.heroY;
  p.heroVx = 0;
}

// The pipe's id holds its partner's list position plus one, so an id of 0 gives -1 and she comes
// out of the same pipe.
void TakeLinkedPipe(int pipe) {
  FieldState& f = fieldState;
  if (!IsPipe(pipe)) return;
  PlayPipeEntry(pipe, f.mapObjects[pipe].param);
  // A link to anything but a pipe of this area brings her back out of the same pipe.
  const int link = f.mapObjects[pipe].id - 1;
  const int target = IsPipe(link) ? link : pipe;
  const MapObject& d = f.mapObjects[target];
  int tx = 0, ty = 0;
  LinkedPipeCamera(d.x, d.y, f.mapWidth, f.mapHeight, tx, ty);
  // The pan takes 30 frames of equal steps, and the scroll is cut to whole pixels after each step.
  const double stepX = (tx - f.scrollX) / 30.0, stepY = (ty - f.scrollY) / 30.0;
  for (int i = 0; i < 30; ++i) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    f.scrollX = static_cast<int32_t>(f.scrollX + stepX);
    f.scrollY = static_cast<int32_t>(f.scrollY + stepY);
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kPlaceObjects, FieldLayer::kNpcs,
                       FieldLayer::kEnemies, FieldLayer::kSharp});
    KitFlip();
  }
  // She leaves through the mouth side stored in the target pipe's own param.
  PlayPipeExit(target, d.param);
}

// The destination is looked up while stage and area are still the old ones, and the entry uses the
// old area's objects. The arrival pipe is chosen only after MoveToArea and any third-building
// objects have been added, so it indexes the new list. With no pipe there, the camera just follows
// her wherever MoveToArea placed her.
void TakePipeToArea(int pipe) {
  FieldState& f = fieldState;
  if (!IsPipe(pipe)) return;
  const PipeDestination to = FindPipeDestination(f.stage, f.area, pipe);
  LoadAreaAhead(to.stage, to.area);  // while she goes down the pipe
  PlayPipeEntry(pipe, f.mapObjects[pipe].param);
  FadeIntoPipe();

  MoveToArea(to.stage, to.area);
  SetArrivalCamera(to.camera);
  if (to.music == M::kAreaMusic) PlayAreaMusic();
  if (to.music == M::kCaveMusic) PlayCaveMusic();
  if (to.thirdBuilding) {
    f.room = 3;
    LoadRoomPictures(3);
    AddThirdBuildingObjects();
  }

  const int arrival = ArrivalPipe(to.arrivalPipe);
  if (arrival >= 0) {
    PlayPipeExit(arrival, f.mapObjects[arrival].param);
  } else {
    FollowCamera();
  }

  RunStoryTrigger(TriggerPlace::kPipeArrival);
}
