// The route planner's run: from a game set at a story point, the navigator drives
// the field toward each next story goal, field battles fled and the scenes' battles
// counted as won, and the frames of each leg are printed, with where it got stuck.
// Part of the story pilot program (not run by ctest):
//
//   cmake --build build/test --target story_pilot &&
//   build/test/tests/story_pilot --gtest_filter='StoryRoutes.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/chase_set_piece.h"
#include "field/field_frame.h"
#include "field/travel_frames.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "story/pilot_battles.h"
#include "story/story_routes.h"
#include "support/headless_fixture.h"

namespace {

uint8_t WonAtOnce() { return kBattleWon; }
uint8_t DollWonAtOnce(int8_t) { return kBattleWon; }

class StoryRoutes : public mirte_test::HeadlessTest {
 protected:
  // How the battles go: the scenes' counted as won at once and HP given back (the
  // navigation alone), or all fought by the pilot's controller with no HP given back,
  // the field's fled or fought.
  enum class Battles { kStubbed, kRealFleeing, kRealFighting };

  // A game at `story` standing in the town, the pads from the navigator.
  void StartInTown(int story, Battles battles = Battles::kStubbed) {
    battles_ = battles;
    kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = FrameLimit(), .seeded = true,
                          .seed = 1};
    host.padProvider = [this](int) { return Pad(); };
    kit::Configure(host);
    ASSERT_EQ(KitInit(), 0);
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    fieldState.continueGame = 0;
    StartGameState();
    LoadAllGraphics();
    fieldState.storyProgress = static_cast<int16_t>(story);
    MoveToArea(kTownStage, kTownArea);
    playerState.heroX = 400;
    playerState.heroY = 373;
    playerState.hp = playerState.maxHp;
    if (battles != Battles::kStubbed) {
      story_pilot::FightSceneBattles();
      return;
    }
    for (SceneBattleEntry& entry : sceneBattleEntries.entry)
      if (entry) entry = WonAtOnce;
    chaseOperations.smallDollBattle = DollWonAtOnce;
    chaseOperations.bigDollBattle = DollWonAtOnce;
  }

  int Pad() {
    ++tick_;
    // The field battles are fled; a failed flee costs HP, given back (in the battle too:
    // a battle lost ends in the game over, whose A loads the last save) so that the
    // navigation is what the run measures.
    if (battles_ != Battles::kStubbed) {
      if (battleState.underway) return story_pilot::BattlePad(battles_ == Battles::kRealFighting);
      return navigator_.FieldPad(tick_, insideFrame_);
    }
    if (playerState.hp < playerState.maxHp) playerState.hp = playerState.maxHp;
    // A field battle is fled by the pilot's presses: pressed blindly, the hammer can
    // take the field's whole time against an enemy only a full blow hurts.
    if (battleState.underway) return story_pilot::BattlePad(false);
    if (getenv("ROUTE_TRACE") && tick_ % 200 == 0 && insideFrame_)
      std::printf("    (inside a frame) %s\n", navigator_.Where().c_str());
    return navigator_.FieldPad(tick_, insideFrame_);
  }

  // Plays until the story reaches `last`, printing each story point's frames; false
  // when the frames run out.
  bool PlayTo(int last) {
    int legStart = kit::FrameCount();
    int story = fieldState.storyProgress;
    int lastReport = legStart;
    bool reached = false;
    mirte_test::RunFrames(FrameLimit(), [&] {
      insideFrame_ = true;  // a flip inside the frame is a scene's or a journey's
      RunFieldFrame();
      insideFrame_ = false;
      if (fieldState.storyProgress != story) {
        std::printf("story %d -> %d in %d frames (%s)\n", story, fieldState.storyProgress,
                    kit::FrameCount() - legStart, navigator_.Where().c_str());
        std::fflush(stdout);
        story = fieldState.storyProgress;
        legStart = lastReport = kit::FrameCount();
        legs_.push_back(story);
      }
      if (kit::FrameCount() - lastReport >= (getenv("ROUTE_TRACE") ? 100 : 1500)) {
        lastReport = kit::FrameCount();
        std::printf("  ... %s; next %s; stuck %d\n", navigator_.Where().c_str(),
                    story_routes::Describe(story_routes::NextGoal(story)).c_str(), navigator_.StuckFrames());
        std::fflush(stdout);
      }
      if (story >= last && !reached) {
        reached = true;
        kit::RequestClose();
      }
    });
    return reached;
  }

  // The navigation alone walks from the town to the end in about 45000 frames; the
  // battles fought add about as many again.
  int FrameLimit() const { return battles_ == Battles::kStubbed ? 60000 : 150000; }

  Battles battles_ = Battles::kStubbed;
  story_routes::Navigator navigator_;
  std::vector<int> legs_;
  int tick_ = 0;
  bool insideFrame_ = false;
};

TEST_F(StoryRoutes, FromTheTownToShanghai) {
  StartInTown(kStoryTownReached);
  EXPECT_TRUE(PlayTo(kStoryShanghaiJoined)) << navigator_.Where();
  ResetSceneBattleEntries();
  ResetChaseOperations();
}

TEST_F(StoryRoutes, FromTheTownToTheEnd) {
  StartInTown(kStoryTownReached);
  EXPECT_TRUE(PlayTo(kStorySuikaBeaten)) << navigator_.Where();
  ResetSceneBattleEntries();
  ResetChaseOperations();
}

// The same road with the battles fought by the pilot's controller and no HP given back.
TEST_F(StoryRoutes, FromTheTownToTheEndFleeingTheFieldBattles) {
  StartInTown(kStoryTownReached, Battles::kRealFleeing);
  EXPECT_TRUE(PlayTo(kStorySuikaBeaten)) << navigator_.Where();
  ResetSceneBattleEntries();
}

TEST_F(StoryRoutes, FromTheTownToTheEndFightingTheFieldBattles) {
  StartInTown(kStoryTownReached, Battles::kRealFighting);
  EXPECT_TRUE(PlayTo(kStorySuikaBeaten)) << navigator_.Where();
  ResetSceneBattleEntries();
}

}  // namespace
