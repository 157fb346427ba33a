// The area exits: the table of where each edge leads, the walk-out into black, the
// load, the walk-in, and the story triggers of the crossings.
#include "field/area_exits.h"

#include <cmath>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_music.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
#include "field/stage_map.h"
#include "field/travel_frames.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

namespace {

using Condition = bool (*)(const ExitPlace&);

// The conditions read the camera's scrollY, or the heroine's y, so that one edge can lead to
// different places by height. AtBottom needs the camera resting exactly at the bottom: a map 960
// high needs scrollY 480.
bool Always(const ExitPlace&) { return true; }
bool AtBottom(const ExitPlace& p) { return p.scrollY == p.mapHeight - 480; }
bool AtTop(const ExitPlace& p) { return p.scrollY <= 0; }
bool Within20(const ExitPlace& p) { return p.scrollY <= 20; }
bool Within50(const ExitPlace& p) { return p.scrollY <= 50; }
bool Within120(const ExitPlace& p) { return p.scrollY <= 120; }
bool Below50(const ExitPlace& p) { return p.scrollY > 50; }
bool From21To340(const ExitPlace& p) { return p.scrollY > 20 && p.scrollY <= 340; }
bool Below340(const ExitPlace& p) { return p.scrollY > 340; }
bool At1300(const ExitPlace& p) { return p.scrollY == 1300; }
bool Within50NotBottom(const ExitPlace& p) { return Within50(p) && !AtBottom(p); }
bool LowEnough(const ExitPlace& p) { return p.heroY >= 360; }

// One edge of one place with its condition. FindAreaExit takes the first row whose place, edge and
// condition all match.
struct ExitRow {
  int stage, area;
  bool rightEdge;
  Condition condition;
  AreaExit exit;
};

// Short names that keep each table row on one line.
constexpr bool R = true, L = false;
constexpr int B = kCameraBottom, K = kKeep;

// One row per edge and condition, in the order the conditions are tried.
// exit: code, to stage, to area, leaves right, entry y, camera at right, camera y, music.
const ExitRow kExitTable[] = {
    {0, 0, R, Always, {-1, 0, 1, R, 215, false, 0, false}},
    {0, 1, R, Always, {1, 0, 2, R, 370, false, 0, false}},
    {0, 1, L, Always, {0, 0, 0, L, 303, false, 0, false}},
    {0, 2, R, Always, {3, 0, 3, R, kEntryAboveBottom, false, B, false}},
    {0, 2, L, Always, {2, 0, 1, L, 296, true, B, false}},
    {0, 3, R, AtTop, {5, 0, 4, R, 465, false, B, false}},
    {0, 3, L, AtBottom, {4, 0, 2, L, 366, true, B, false}},
    {0, 4, R, Always, {7, 0, 5, R, 457, false, B, false}},
    {0, 4, L, Always, {6, 0, 3, L, 72, true, 0, false}},
    {0, 5, R, Always, {9, 0, 7, R, 774, false, B, false}},
    {0, 5, L, Always, {8, 0, 4, L, 470, true, B, false}},
    {0, 7, L, Always, {10, 0, 5, L, 415, true, B, false}},
    {1, 1, R, AtBottom, {201, 1, 2, R, 353, false, B, false}},
    {1, 2, L, Always, {202, 1, 1, L, 673, true, B, false}},
    {2, 1, R, Always, {11, 2, 2, R, 639, false, B, false}},
    {2, 1, L, Always, {12, 0, 8, L, 373, true, B, true}},
    {2, 2, R, Always, {13, 2, 3, R, 457, false, B, true}},
    {2, 2, L, Always, {14, 2, 1, L, 238, true, B, false}},
    {2, 3, R, AtBottom, {15, 2, 4, R, 2834, false, B, false}},
    {2, 3, L, AtBottom, {16, 2, 2, L, 505, true, B, true}},
    {2, 4, R, Within120, {17, 2, 5, R, 354, false, kCameraFromHeroY, false}},
    {2, 4, L, AtBottom, {18, 2, 3, L, 512, true, B, false}},
    {2, 5, R, Within120, {19, 2, 6, R, K, false, K, false}},
    {2, 5, R, At1300, {20, 2, 6, R, K, false, K, false}},
    {2, 5, R, AtBottom, {21, 2, 6, R, K, false, K, false}},
    {2, 5, L, Within120, {22, 2, 4, L, 354, true, 114, false}},
    {2, 6, R, Always, {23, 2, 7, R, 336, false, 0, false}},
    {2, 6, L, Within120, {24, 2, 5, L, K, true, K, false}},
    {2, 6, L, At1300, {25, 2, 5, L, K, true, K, false}},
    {2, 6, L, AtBottom, {26, 2, 5, L, K, true, K, false}},
    {2, 7, R, Always, {27, 2, 8, R, 336, false, 0, false}},
    {2, 7, L, Always, {28, 2, 6, L, 2833, true, B, false}},
    {2, 8, L, Always, {30, 2, 7, L, K, true, K, false}},
    {3, 1, R, Within50, {31, 3, 2, R, 239, false, 0, false}},
    {3, 1, R, Below50, {29, 3, 1, R, 149, false, 0, false}},
    {3, 1, L, AtTop, {12, 0, 8, L, 373, true, B, true}},
    {3, 2, R, Within20, {31, 3, 2, R, 239, false, 0, false}},
    {3, 2, R, From21To340, {33, 3, 4, R, 1893, false, B, false}},
    {3, 2, R, Below340, {29, 3, 1, R, 149, false, 0, false}},
    {3, 2, L, AtBottom, {35, 3, 3, L, 385, true, 0, false}},
    {3, 2, L, Within50NotBottom, {34, 3, 1, L, 239, true, K, false}},
    {3, 3, R, LowEnough, {36, 3, 2, R, 915, false, B, false}},
    {3, 4, R, AtBottom, {37, 3, 5, R, 385, false, B, false}},
    {3, 4, L, AtBottom, {38, 3, 2, L, 577, true, 337, false}},
    {3, 5, R, Always, {39, 3, 6, R, 302, false, B, true}},
    {3, 5, L, Within120, {40, 3, 4, L, 1893, true, B, false}},
    {3, 6, R, Always, {41, 3, 7, R, 352, false, B, false}},
    {3, 6, L, Always, {42, 3, 5, L, 298, true, B, true}},
    {3, 7, R, Always, {43, 3, 9, R, 355, false, B, false}},
    {3, 7, L, Always, {44, 3, 6, L, 351, true, B, false}},
    {3, 9, R, Always, {45, 3, 10, R, K, false, B, false}},
    {3, 9, L, Always, {46, 3, 7, L, 352, true, B, false}},
    {3, 10, R, Always, {47, 3, 11, R, 352, false, B, false}},
    {3, 10, L, Always, {48, 3, 9, L, K, true, B, false}},
    {3, 11, L, Always, {50, 3, 10, L, 295, true, B, false}},
    {3, 12, R, Always, {49, 3, 13, R, K, false, B, false}},
    {3, 13, R, Always, {51, 3, 14, R, K, false, B, false}},
    {3, 13, L, Always, {52, 3, 12, L, K, true, B, false}},
    {3, 14, R, Always, {53, 3, 15, R, K, false, B, false}},
    {3, 14, L, Always, {54, 3, 13, L, K, true, B, false}},
    {3, 15, L, Always, {56, 3, 14, L, K, true, B, false}},
    {4, 1, L, Always, {32, 0, 8, L, 373, true, B, true}},
    {4, 12, R, Always, {57, 4, 13, R, 351, false, 0, false}},
    {4, 13, L, Always, {58, 4, 12, L, 351, false, 0, false}},
};

// Step 3: 30 frames walking out into black, falling with the map under her.
void WalkOut(int step) {
  // Each of the 30 frames moves the heroine and the partner by step pixels. Her vertical speed
  // gains gravity up to 32, and CollideWithMap keeps her on the ground. The fade box goes from 0
  // to 261 (9 × 29).
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  for (int i = 0; i < 30; ++i) {
    // A closing window ends the loop early, but TakeAreaExit still moves to the new area.
    if (KitProcessMessages() != 0) break;  // the window is closing
    ++f.walkCounter;
    p.heroX += step;
    f.partnerX += step;
    p.heroVy += f.gravity;
    if (p.heroVy > 32) p.heroVy = 32;
    // A zero horizontal speed, because the step is already added to heroX directly.
    double noOwnSpeed = 0;
    CollideWithMap(p.heroX, p.heroY, noOwnSpeed, p.heroVy, -1, HeroineStandingPicture(), f.airborne,
                   kLayoutCharacter, kModeHeroine);
    DrawWalkingField(true);
    DrawFadeBox(9 * i);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
}

// Step 10: 30 frames walking in out of black, with no collision.
void WalkIn(int step) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  // a takes the values 270, 261, … 9: 30 frames, with the fade box thinning out as she walks in.
  for (int a = 270; a >= 9; a -= 9) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    ++f.walkCounter;
    p.heroX += step;
    f.partnerX += step;
    DrawWalkingField(false);
    DrawFadeBox(a);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
}

// Step 7: the entry position and camera of the code in the loaded area.
void ApplyEntry(const AreaExit& exit, double heroYBefore) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  // She enters at the edge opposite the one she left: x 0 when leaving right, the map width when
  // leaving left.
  p.heroX = exit.toRight ? 0 : f.mapWidth;
  // The special values are negative and far below any real coordinate. kEntryAboveBottom on a map
  // 960 high gives heroY 762.
  if (exit.entryY == kEntryAboveBottom) {
    p.heroY = f.mapHeight - 198;
  } else if (exit.entryY != kKeep) {
    p.heroY = exit.entryY;
  }
  // On a map 1280 wide, cameraAtRight gives scrollX 640.
  f.scrollX = exit.cameraAtRight ? f.mapWidth - 640 : 0;
  if (exit.cameraY == kCameraBottom) {
    f.scrollY = f.mapHeight - 480;
  } else if (exit.cameraY == kCameraFromHeroY) {
    // Uses her y from the old area: a heroY of 600 gives scrollY 360.
    f.scrollY = static_cast<int32_t>(heroYBefore - 240);
  } else if (exit.cameraY != kKeep) {
    f.scrollY = exit.cameraY;
  }
}

// Step 8: the walking partner a step behind her.
void PlacePartner(int step) {
  FieldState& f = fieldState;
  const PlayerState& p = playerState;
  // Facing right (0) puts the partner 80 pixels left of her, and facing left puts it 80 pixels
  // right, always 40 pixels higher.
  f.facing = step <= 0 ? 1 : 0;
  f.partnerX = f.facing == 0 ? p.heroX - 80 : p.heroX + 80;
  f.partnerY = p.heroY - 40;
  if (p.partnerIndex == kPartnerUdonge) {
    const PictureList& frames = spriteBank.partnerLists[kPartnerUdonge][0];
    int w = 0, h = 0;
    if (!frames.empty()) KitGetImageSize(frames[0], &w, &h);
    // Udonge is placed by the height of her first frame: h 320 gives heroY + 6. With no frames
    // loaded, h stays 0 and she stands at heroY + 46.
    f.partnerY = p.heroY + 46 - h / 8;
  }
}

}  // namespace

// Within 100 pixels of either side counts. The right side is tested first, so on a map 200 wide, x
// 100 returns 1.
int EdgeAt(double heroX, int mapWidth) {
  if (heroX >= mapWidth - 100) return 1;
  if (heroX <= 100) return -1;
  return 0;
}

// Copies each row without its condition, in table order.
std::vector<AreaExitRoute> AllAreaExits() {
  std::vector<AreaExitRoute> routes;
  for (const ExitRow& row : kExitTable) routes.push_back({row.stage, row.area, row.rightEdge, row.exit});
  return routes;
}

// The first matching row wins, so row order matters. At stage 2 area 5's right edge, scrollY 100
// matches Within120 before At1300 or AtBottom are tried. The pointer is into the static table, so
// it stays valid.
const AreaExit* FindAreaExit(const ExitPlace& place) {
  for (const ExitRow& row : kExitTable) {
    if (row.stage == place.stage && row.area == place.area && row.rightEdge == place.rightEdge &&
        row.condition(place)) {
      return &row.exit;
    }
  }
  return nullptr;
}

// Row conditions are ignored here. It is true when any row for that edge has a refusal trigger at
// the given story point. The StoryState carries only story progress, stage and area.
bool TurnsBackAtEdge(int stage, int area, bool rightEdge, int storyProgress) {
  const StoryState state{.storyProgress = storyProgress, .stage = stage, .area = area};
  for (const ExitRow& row : kExitTable) {
    if (row.stage == stage && row.area == area && row.rightEdge == rightEdge &&
        FindStoryTrigger(TriggerPlace::kExitRefused, row.exit.code, state)) {
      return true;
    }
  }
  return false;
}

// The order is: edge, row, refusal, preload, walk out, move, entry, music, partner, then the two
// later triggers.
void TakeAreaExit() {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  const int edge = EdgeAt(p.heroX, f.mapWidth);
  if (edge == 0) return;
  ExitPlace place{f.stage, f.area, edge > 0, f.scrollY, f.mapHeight, p.heroY};
  const AreaExit* found = FindAreaExit(place);
  if (!found) return;
  // A refused exit returns before anything has moved or loaded.
  if (RunStoryTrigger(TriggerPlace::kExitRefused, found->code)) {
    return;
  }
  const AreaExit exit = *found;
  LoadAreaAhead(exit.stage, exit.area);  // while she walks out

  const int step = edge > 0 ? 4 : -4;
  f.facing = edge > 0 ? 0 : 1;
  WalkOut(step);

  // Kept before MoveToArea and ApplyEntry, because ApplyEntry may overwrite heroY and
  // kCameraFromHeroY needs the old-area y.
  const double heroYBefore = p.heroY;
  MoveToArea(exit.stage, exit.area);
  ApplyEntry(exit, heroYBefore);
  if (exit.music) PlayAreaMusic();
  // Runs after ApplyEntry because it reads her new x and y.
  PlacePartner(step);

  // A scene of the new area plays in place of the walk-in: it moves the party on itself.
  if (RunStoryTrigger(TriggerPlace::kExitLoaded, exit.code)) return;
  WalkIn(step);
  // Runs only when no scene took the place of the walk-in.
  RunStoryTrigger(TriggerPlace::kExitWalkedIn, exit.code);
}
