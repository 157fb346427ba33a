/*
 * Answers questions about places from fieldState: whether a place is the town, which music slot
 * plays there, where an enemy row's defeat flag sits, whether a stage and area exist, and whether
 * a chest is open.
 */
#include "core/field_state.h"

#include <iterator>

#include "core/player_state.h"
#include "core/sound_bank.h"

namespace {

struct AreaRange {
  int first, last;
};
// The areas of stages 0 to 4.
constexpr AreaRange kStageAreas[] = {{0, 8}, {1, 2}, {1, 8}, {1, 15}, {1, 13}};

}  // namespace

bool IsTown(int stage, int area) { return stage == kTownStage && area == kTownArea; }

bool IsTown() { return IsTown(fieldState.stage, fieldState.area); }

int PlaceMusicSlot() {
  constexpr int kInnRoom = 1, kShopRoom = 2;
  // Outside the town the area's music plays whatever the room value holds.
  if (!IsTown()) return kAreaBgm;
  if (fieldState.room == kInnRoom) return kInnBgm;
  if (fieldState.room == kShopRoom) return kShopBgm;
  return kAreaBgm;
}

int DefeatedFlagIndex(int stage, int area, int row) {
  // Each stage takes 300 flags and each area 10, so stage 2 area 5 row 3 gives 600 + 50 + 3 = 653;
  // the largest, 9, 29, 9, gives 2999, the last index of kDefeatedFlagCount.
  if (stage < 0 || stage > 9 || area < 0 || area > 29 || row < 0 || row > 9) return -1;
  return stage * 300 + area * 10 + row;
}

bool IsGameArea(int stage, int area) {
  if (stage < 0 || stage >= static_cast<int>(std::size(kStageAreas))) return false;
  return area >= kStageAreas[stage].first && area <= kStageAreas[stage].last;
}

void StopHeroAction() {
  fieldState.actionTimer = 0;
  playerState.heroAction = 0;
}

bool IsOpenedChest(const MapObject& object) {
  // The id is checked against the size of objectFlags before it is used as an index, so a negative
  // or too large id counts as not opened.
  return object.kind == kTreasureBox && object.id >= 0 && object.id < kObjectFlagCount &&
         fieldState.objectFlags[object.id] != 0;
}
