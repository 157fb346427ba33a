// The stand-in areas against the stage events: every switch and lever finds the
// objects its event moves at their fixed places, so each puzzle can be solved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_records.h"
#include "field/levers_water.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// One area as loaded, copied out of fieldState: its objects in load order, so an index into
// objects is the place a switch's event names, and how many enemies it holds.
struct LoadedArea {
  int stage = 0, area = 0;
  std::vector<MapObject> objects;
  size_t enemies = 0;
};

// Which objects a switch's event moves, and what they must be.
struct EventNeeds {
  // Matched against a kSwitch object's id; a switch whose id has no entry here is not checked at
  // all.
  int32_t id;
  std::vector<std::pair<int, std::set<int>>> objects;  // place, kinds allowed (empty: any)
};

const std::set<int> kGate = {kLattice, kWall, kLongWall, kBlackBox};
// Each entry lists the places its event moves, e.g. id 37 needs lattices at both place 2 and place
// 9, while id 24 accepts any kind at places 2 and 8 and only a party ball at 7.
const EventNeeds kSwitchNeeds[] = {
    {4, {{2, {kLattice}}}},
    {5, {{3, {kLattice}}}},
    {8, {{1, {kLattice}}}},
    {37, {{2, {kLattice}}, {9, {kLattice}}}},
    {14, {{2, {kPipe}}}},
    {18, {{2, kGate}}},
    {20, {{1, kGate}}},
    {24, {{2, {}}, {7, {kPartyBall}}, {8, {}}}},
};

// Kinds that ExpectObject forbids at any place before a checked one.
bool Breakable(int kind) {
  return kind == kBigBlock || kind == kHardBigBlock || kind == kBlastRock || kind == kFloorBlock ||
         kind == kPaperWall;
}

class PuzzleContent : public ::testing::Test {
 protected:
  // Loads every area once for the whole suite; an area counts only when its Data file name matches
  // the pattern with all three conversions, so at least one character must follow ".tx". A missing
  // folder sets error instead of throwing and leaves areas_ empty, which the first test asserts
  // against.
  static void SetUpTestSuite() {
    ResetGameRecords();
    mirte_test::StartHeadless({.dataDir = MIRTE_GAME_DIR});
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRTE_GAME_DIR) + "/Data", error)) {
      int stage = 0, area = 0;
      char rest[8] = {};
      if (std::sscanf(entry.path().filename().string().c_str(), "Stage%d-%d_Enemy.tx%1s", &stage, &area, rest) != 3)
        continue;
      fieldState.stage = static_cast<int16_t>(stage);
      fieldState.area = static_cast<int16_t>(area);
      // Emptied before each load so the copy taken below starts from this area's load alone.
      fieldState.mapObjects.clear();
      LoadStageData(0);
      areas_.push_back({stage, area, fieldState.mapObjects, fieldState.fieldEnemies.size()});
    }
    kit::Configure({});
    ResetGameRecords();
  }
  static void TearDownTestSuite() { areas_.clear(); }

  // Checks that place `index` holds one of `kinds` and that nothing breakable stands
  // before it (a broken block would move it down one place).
  static void ExpectObject(const LoadedArea& a, int index, const std::set<int>& kinds, const std::string& what) {
    // An ASSERT here returns only from this helper, so the calling test goes on to its next check.
    ASSERT_LT(static_cast<size_t>(index), a.objects.size()) << what << ": no object " << index;
    // An empty set means any kind may stand at this place.
    if (!kinds.empty()) {
      EXPECT_TRUE(kinds.count(a.objects[index].kind)) << what << ": object " << index;
    }
    // E.g. for place 9, places 0 to 8 must all be unbreakable.
    for (int k = 0; k < index; ++k)
      EXPECT_FALSE(Breakable(a.objects[k].kind)) << what << ": breakable object " << k << " before " << index;
  }
  static std::string Name(const LoadedArea& a) {
    return "area " + std::to_string(a.stage) + "-" + std::to_string(a.area);
  }

  static std::vector<LoadedArea> areas_;
};

std::vector<LoadedArea> PuzzleContent::areas_;

TEST_F(PuzzleContent, EverySwitchFindsTheObjectsOfItsEvent) {
  ASSERT_FALSE(areas_.empty());
  for (const LoadedArea& a : areas_) {
    for (size_t i = 0; i < a.objects.size(); ++i) {
      const MapObject& o = a.objects[i];
      if (o.kind != kSwitch) continue;
      for (const EventNeeds& needs : kSwitchNeeds) {
        // A switch can match more than one entry only if ids repeat in kSwitchNeeds; each match is
        // checked.
        if (needs.id != o.id) continue;
        const std::string what = Name(a) + " switch " + std::to_string(i) + " id " + std::to_string(o.id);
        for (const auto& [index, kinds] : needs.objects) ExpectObject(a, index, kinds, what);
      }
    }
  }
}

TEST_F(PuzzleContent, ThePartyBallAreaHasFourColoursAndItsGuard) {
  for (const LoadedArea& a : areas_) {
    // Only the first 4-6 found is checked; the return keeps the FAIL below for when none was
    // loaded.
    if (a.stage != 4 || a.area != 6) continue;
    std::set<int> colours;
    for (const MapObject& o : a.objects)
      if (o.kind == kSwitch && o.id == 24) colours.insert(o.param);
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GE(a.enemies, 1u);
    return;
  }
  FAIL() << "no area 4-6";
}

TEST_F(PuzzleContent, EveryLeverFindsItsValvesOrGates) {
  for (const LoadedArea& a : areas_) {
    for (size_t i = 0; i < a.objects.size(); ++i) {
      const MapObject& o = a.objects[i];
      if (o.kind != kLeverSwitch) continue;
      const std::string what = Name(a) + " lever " + std::to_string(i);
      // Stage 3 levers name two valve places through LeverValvePair; the lever in 4-8 needs gates
      // at 3, 5 and 11 and any object at 9; levers elsewhere are not checked.
      if (a.stage == 3) {
        int first = 0, second = 0;
        ASSERT_TRUE(LeverValvePair(o.id, first, second)) << what << " has no valves";
        ExpectObject(a, first, {kValve}, what);
        ExpectObject(a, second, {kValve}, what);
      } else if (a.stage == 4 && a.area == 8) {
        for (int gate : {3, 5, 11}) ExpectObject(a, gate, kGate, what);
        ExpectObject(a, 9, {}, what);
      }
    }
  }
}

TEST_F(PuzzleContent, AColourSwitchThatMovesGatesHasThem) {
  for (const LoadedArea& a : areas_) {
    for (size_t i = 0; i < a.objects.size(); ++i) {
      const MapObject& o = a.objects[i];
      if (o.kind != kColourSwitch || o.id != 0) continue;
      const std::string what = Name(a) + " colour switch " + std::to_string(i);
      ExpectObject(a, 3, kGate, what);
      ExpectObject(a, 4, kGate, what);
      // The size guard keeps index 4 in range even after ExpectObject's assert has failed and
      // returned.
      if (a.objects.size() > 4) {
        // The gate's full width, twice its halfWidth, must reach 180 pixels.
        EXPECT_GE(2 * a.objects[4].halfWidth, 180) << what;
      }
    }
  }
}

}  // namespace
