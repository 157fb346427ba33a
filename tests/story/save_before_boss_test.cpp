// A save between two bosses: where a scene leaves the heroine after one boss, the road to
// the next boss's battle passes a save block, so that losing that battle sends her back
// no further than the scene she last saw. The rough player (rough_player.h), who saves
// at the save blocks her road passes, walks from where the scene leaves her until the
// next boss's battle begins; a save must have been written by then.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/battle_kinds.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "scenes/scene_battles.h"
#include "scenes/story_triggers.h"
#include "story/rough_player.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"

namespace {

struct Leg {
  const char* name;
  int stage, area;
  int16_t story;       // the story point the first boss's scene stores
  double heroX, heroY;  // where that scene leaves her (an x of 0 or less: from the map's right edge)
  SceneBattle next;    // the next boss's battle
};

// Kaguya's second scene ends in the town by the destination menu; the underground's
// row of the menu starts Yugi's scene and her battle at once.
constexpr Leg kLegs[] = {
    {"from Kaguya's scene to Yugi", 0, 8, kStoryKaguyaBeaten, 0, 373, SceneBattle::kYugi},
};

int scenesEnded = 0;

class SaveBeforeBoss : public mirte_test::HeadlessTest {
 protected:
  SaveBeforeBoss() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 20000}) {}
  void TearDown() override {
    mirte_test::ClearGameEntryWatch();
    storyTriggerLog.afterScene = nullptr;
    ResetSceneBattleEntries();
    HeadlessTest::TearDown();
  }
};

TEST_F(SaveBeforeBoss, TheRoadFromABossScenePassesASaveBeforeTheNextBoss) {
  for (const Leg& leg : kLegs) {
    SCOPED_TRACE(leg.name);
    ResetGameRecords();
    rough_player::RoughPlayer player(1);
    Start({.frameLimit = 20000, .padProvider = [&](int) { return player.Pad(); }});
    gameConfig = kDefaultGameConfig;
    SetNewGameValues();
    FieldState& f = fieldState;
    PlayerState& p = playerState;
    f.stage = static_cast<int16_t>(leg.stage);
    f.area = static_cast<int16_t>(leg.area);
    f.storyProgress = leg.story;
    f.sideProgress = kSideSpiritBeaten;  // the side road she takes was taken long before
    f.saveSlot = 1;                      // the slot she chose at the title
    p.partnerCount = 4;
    p.hp = p.maxHp = 30;
    LoadStageData(0);
    LoadAllGraphics();
    p.heroX = leg.heroX > 0 ? leg.heroX : f.mapWidth + leg.heroX;
    p.heroY = leg.heroY;
    f.fieldEnemies.clear();
    f.fieldEnemyCount = 0;
    gameFlow.RunGameOver = [] {};
    int saves = 0, savesAtTheBattle = -1;
    mirte_test::GameEntries().afterSaveWrite = [&](bool written) {
      saves += written;
      if (written) player.NoteSaved();
    };
    mirte_test::GameEntries().sceneBattle = [&](int battle, bool open) {
      if (open && battle == static_cast<int>(leg.next) && savesAtTheBattle < 0) savesAtTheBattle = saves;
    };
    // The scenes' battles are won at once: the road is what is looked at.
    for (auto& entry : sceneBattleEntries.entry) entry = [] { return uint8_t{kBattleWon}; };
    scenesEnded = 0;
    storyTriggerLog.afterScene = [](const StoryTrigger&) { ++scenesEnded; };
    const int scenesBefore = storyTriggerLog.count;
    for (int frame = 0; frame < 15000 && savesAtTheBattle < 0 && KitProcessMessages() == 0; ++frame) {
      player.SetInScene(storyTriggerLog.count - scenesBefore > scenesEnded);
      RunFieldFrame();
      KitFlip();
    }
    ASSERT_GE(savesAtTheBattle, 0) << "the next boss's battle never began: " << player.Navigator().Where();
    EXPECT_GE(savesAtTheBattle, 1) << "no save on the road to the next boss";
  }
}

}  // namespace
