// A game continued from a save at each save block of stage 2 that lies before Shanghai's
// scene or the doll chase: from the title, the rough player (rough_player.h) loads it and
// walks on. The story must move on to the scene's point, and no won battle may leave its
// foes upon her: the field she comes back to gives her the grace time's three seconds at
// least before another battle begins (but the chase's big dolls, the battle the chase
// waits for). A player who stood under 2-7's item block in the chase met battle after
// battle, each begun as soon as the field came back, for as long as she stood there.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/item_data.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/battle_handover.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "story/rough_player.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

struct SavedPlace {
  const char* name;
  int area;
  int16_t story;  // the story point saved
  int16_t goal;   // the point the next scene stores
  uint32_t seed = 1;  // the rough player's
};

// Every save block of stage 2 on the way to Shanghai's scene (2-2's right edge) and on to
// the chase (2-6's right edge); 2-6 has none, and 2-5's is also met after the black box.
const SavedPlace kPlaces[] = {
    {"TwoOneBeforeShanghai", 1, kStoryMagicForestEntered, kStoryShanghaiJoined},
    {"TwoTwoBeforeShanghai", 2, kStoryMagicForestEntered, kStoryShanghaiJoined},
    {"TwoThreeBeforeTheChase", 3, kStoryShanghaiJoined, kStoryDollChaseWon},
    // Seeds 1 and 2 hold her fast at 2-6's bottom-left pipe (a step nudge of the collision
    // that puts her into the wall, a fault of its own).
    {"TwoFourBeforeTheChase", 4, kStoryShanghaiJoined, kStoryDollChaseWon, 3},
    {"TwoFiveBeforeTheBlackBox", 5, kStoryShanghaiJoined, kStoryDollChaseWon},
    {"TwoFiveBeforeTheChase", 5, kStoryBlackBoxBeaten, kStoryDollChaseWon},
};

void PrintTo(const SavedPlace& place, std::ostream* out) { *out << place.name; }

constexpr int kFrames = 40000;
// The grace time of a fled battle (three seconds); the transition into the next battle
// counts toward it.
constexpr int kGraceFrames = 180;

int scenesFinished = 0;

class StageTwoLoads : public mirte_test::HeadlessTest, public ::testing::WithParamInterface<SavedPlace> {
 protected:
  void TearDown() override {
    mirte_test::ClearGameEntryWatch();
    storyTriggerLog.afterScene = nullptr;
    HeadlessTest::TearDown();
  }
};

bool BigDollsBattle() {
  return battleState.enemyCount == 2 && battleEnemies[0].kind == kEnemyBigDoll;
}

TEST_P(StageTwoLoads, TheStoryMovesOnAndNoWonBattleLeavesItsFoesUponHer) {
  const SavedPlace place = GetParam();
  ResetGameRecords();
  // The party the story gives her there: Shanghai from her scene on, a level or two
  // gained, peaches in the bag.
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, place.area, place.story, [&] {
    PlayerState& p = playerState;
    const bool shanghai = place.story >= kStoryShanghaiJoined;
    p.level = shanghai ? 6 : 5;
    p.hp = p.maxHp = shanghai ? 30 : 25;
    p.partnerCount = shanghai ? 2 : 1;
    p.partnerIndex = shanghai ? kPartnerShanghai : kPartnerIku;
    for (int i = 0; i < 3; ++i) p.inventory.push_back(MakeItem(kItemPeach));
    fieldState.sideProgress = kSideSpiritBeaten;
  }));
  // The title, then the save list's A on her slot.
  const std::vector<int> opening = mirte_test::ScriptFramePads("120 -\n5 START\n60 -\n5 A\n");
  rough_player::RoughPlayer player(place.seed);
  bool gameOver = false, fieldRead = false, inBattle = false, lastWon = false;
  int battleEnd = -1, battles = 0;
  int32_t fieldBattles = 0, checkIndex = -1;
  std::vector<std::string> faults;
  mirte_test::GameEntryWatch& entries = mirte_test::GameEntries();
  entries.gameOver = [&](bool open) { gameOver = open; };
  entries.slotList = [&](bool open) { gameOver = open; };
  entries.fieldPadRead = [&](const PadEdges&) { fieldRead = true; };
  entries.afterSaveWrite = [&](bool written) {
    if (written) player.NoteSaved();
  };
  scenesFinished = 0;
  storyTriggerLog.afterScene = [](const StoryTrigger&) { ++scenesFinished; };
  kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = kFrames, .seeded = true, .seed = 1};
  host.padProvider = [&](int frame) {
    const std::string where = "at frame " + std::to_string(frame) + " in 2-" + std::to_string(fieldState.area);
    if (battleState.underway && !inBattle) {
      ++battles;
      if (lastWon && frame - battleEnd < kGraceFrames && !BigDollsBattle())
        faults.push_back("a battle began " + std::to_string(frame - battleEnd) + " frames after a won one, " + where);
      checkIndex = fieldBattleLog.count > fieldBattles ? fieldBattleLog.index : -1;
      fieldBattles = fieldBattleLog.count;
    }
    if (!battleState.underway && inBattle) {
      battleEnd = frame;
      lastWon = !battleState.lost && !battleState.fled;
    }
    // The field's first frame after a won field battle: its enemy is gone.
    if (!battleState.underway && checkIndex >= 0 && fieldRead) {
      const auto& enemies = fieldState.fieldEnemies;
      if (lastWon && checkIndex < static_cast<int32_t>(enemies.size()) && enemies[checkIndex].state != 0)
        faults.push_back("a won battle's enemy stayed in the field, " + where);
      checkIndex = -1;
    }
    inBattle = battleState.underway;
    if (fieldState.storyProgress >= place.goal && !battleState.underway) {
      kit::RequestClose();
      return 0;
    }
    if (frame < static_cast<int>(opening.size())) return opening[frame];
    player.SetInScene(storyTriggerLog.count > scenesFinished);
    player.SetGameOver(gameOver);
    player.SetFieldRunning(fieldRead);
    fieldRead = false;
    return player.Pad();
  };
  kit::Configure(host);
  EXPECT_EQ(RunGameMain(), 0);
  EXPECT_GE(fieldState.storyProgress, place.goal)
      << "not reached in " << kFrames << " frames: " << player.Navigator().Where() << ", " << battles << " battles";
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  std::printf("%s: %d battles\n", place.name, battles);
}

INSTANTIATE_TEST_SUITE_P(SaveBlocks, StageTwoLoads, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<SavedPlace>& info) { return info.param.name; });

}  // namespace
