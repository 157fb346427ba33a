// The town for the counters' tests: a pad script of presses, the town loaded, a
// building entered, and the field played until the script ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "field/doors.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace town_test {

// `times` presses of a button (a name of the pad script), each held one frame and
// followed by four empty frames.
inline std::string Press(const std::string& button, int times = 1) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "1 " + button + "\n4 -\n";
  return script;
}

// The types of a list of items, in order.
inline std::vector<int32_t> Types(const std::vector<Item>& items) {
  std::vector<int32_t> types;
  for (const Item& item : items) types.push_back(item.type);
  return types;
}

// Items of these types appended to a list (the bag or the storage box).
inline void Carry(std::vector<Item>& list, const std::vector<int32_t>& types) {
  for (int32_t type : types) list.push_back(MakeItem(type));
}

// The doors of the town's buildings in its object list.
constexpr int kInnDoor = 2;
constexpr int kShopDoor = 3;

// The town at a story point loaded, the heroine on the ground in front of `door`, which
// she enters.
inline void EnterTownBuildingAt(int storyProgress, int door) {
  FieldState& f = fieldState;
  f.storyProgress = static_cast<int16_t>(storyProgress);
  f.stage = kTownStage;
  f.area = kTownArea;
  LoadStageData(0);
  LoadStageMap();
  playerState.heroX = f.mapObjects[door].x;
  playerState.heroY = f.mapObjects[door].y + 11;
  playerState.hp = playerState.maxHp = 10;  // alive through the field's frames
  EnterTownBuilding(door);
}

class TownTest : public mirte_test::HeadlessTest {
 protected:
  TownTest() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 100000}) {}

  // Fresh records and the kit restarted with the script; the window closes when the
  // script ends. `watch`, when given, looks at the records after every frame.
  void StartWith(const std::string& script, std::function<void(int)> watch = {}) {
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    HeadlessTest::Start({.padScript = script, .watch = std::move(watch)});
  }

  // The town at a story point, the heroine on the ground in front of `door`, which she
  // enters. The script should wait 150 frames before its first press.
  void EnterBuilding(int storyProgress, int door) { EnterTownBuildingAt(storyProgress, door); }

  // The heroine beside character `npc` of the room (30 pixels to its left or right).
  void StandBeside(int npc, int side = -1) {
    playerState.heroX = fieldState.fieldNpcs[npc].x + 30 * side;
  }

  // Field frames until the window closes.
  void PlayField() {
    while (KitProcessMessages() == 0) {
      RunFieldFrame();
      KitFlip();
    }
  }
};

}  // namespace town_test
