// The story played from a new game: the real game from its start, driven by the
// checked-in pad scripts of this folder, with a checkpoint after every scene. Each
// scene's stores and where it leaves the party are checked at its checkpoint, every
// text the run draws (balloons, battle talks, windows, banners, menus) fits the box it
// is drawn in and the screen, and the game's own rules that random play checks
// (flow/play_rules.h: the music, the presses the field acts on, ...) hold all the way;
// the story reaches places random play seldom does (the rest at the bed and the inn, the
// joining jingles, the exits right after a scene's battle).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "flow/game_main.h"
#include "flow/play_rules.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "story/story_legs.h"
#include "story/story_scene_names.h"
#include "story/story_scripts.h"
#include "support/headless_fixture.h"
#include "support/text_fit_watch.h"

namespace {

using story_legs::Checkpoint;
using story_legs::kLegs;

std::vector<Checkpoint> checkpoints;
std::vector<int> checkpointFrames;  // the frame of each checkpoint
std::string lastScene;              // the run ends after this scene's checkpoint

void Record(const StoryTrigger& row) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  checkpoints.push_back({StorySceneName(row), f.storyProgress, p.partnerCount, p.partnerIndex, f.stage, f.area,
                         p.comboUnlocked, p.hammerGrade, p.superBoots, f.sideProgress});
  checkpointFrames.push_back(kit::FrameCount());
  if (checkpoints.back().scene == lastScene) kit::RequestClose();
}


class StoryRun : public mirte_test::HeadlessTest {
 protected:
  // Plays the game from its start with the scripts, one after the other, and then the
  // pads of `more`, until the checkpoint of `until`.
  void Play(const std::vector<std::string>& scripts, const std::string& until, const std::string& more = "") {
    std::string text;
    for (const std::string& name : scripts) text += ReadStoryScript(name);
    text += more;
    kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .hasScript = true, .seeded = true, .seed = kStorySeed};
    std::string error;
    ASSERT_TRUE(kit::ParsePadScript(text, host.script, error)) << error;
    scriptFrames_ = 0;
    for (const kit::PadStep& step : host.script) scriptFrames_ += step.frames;
    checkpoints.clear();
    checkpointFrames.clear();
    lastScene = until;
    storyTriggerLog.afterScene = Record;
    // The game's rules, checked each frame as the script's pad is handed over (the game
    // reads the same pads as from the script itself) and at the game's watched steps.
    // The starts of play are left to random play, which compares each with a fresh
    // program's.
    rules_.emplace("the story run to " + until);
    const play_rules::RulesOnTheGame watched(*rules_, folder_.Path());
    host.padProvider = mirte_test::ScriptPadsWatched(host.script, [this](int frame) { rules_->AfterFrame(frame); });
    kit::Configure(host);
    mirte_test::TextFitWatch texts;
    ASSERT_EQ(RunGameMain(), 0);
    for (const std::string& overrun : texts.Overruns()) ADD_FAILURE() << overrun;
    for (const std::string& off : texts.OffTheirPictures()) ADD_FAILURE() << off;
    for (const std::string& cut : texts.CutAtRevealEnd()) ADD_FAILURE() << cut;
    for (const std::string& covered : texts.CoveredSaveBlocks()) ADD_FAILURE() << covered;
    for (const std::string& broken : rules_->Breaks()) ADD_FAILURE() << broken;
    boxesSeen_ = texts.Boxes();
  }

  // Every scene ended under the scripts: none was ended by the window closing when the
  // scripts ran out (a closed window runs a scene's rest unseen and still stores).
  void ExpectScenesEndedUnderTheScripts() const {
    for (size_t i = 0; i < checkpointFrames.size(); ++i)
      EXPECT_LT(checkpointFrames[i], scriptFrames_) << checkpoints[i];
  }

  // Plays the first `count` legs of the story and checks each checkpoint they pass.
  void PlayLegs(size_t count) {
    std::vector<std::string> scripts;
    std::vector<Checkpoint> expected;
    for (size_t i = 0; i < count; ++i) {
      scripts.push_back(kLegs[i].script);
      expected.insert(expected.end(), kLegs[i].checkpoints.begin(), kLegs[i].checkpoints.end());
    }
    Play(scripts, expected.back().scene);
    EXPECT_EQ(checkpoints, expected);
    ExpectScenesEndedUnderTheScripts();
  }

  int scriptFrames_ = 0;
  std::set<std::string> boxesSeen_;  // the boxes the run drew texts in
  std::optional<play_rules::RuleWatch> rules_;
};

TEST_F(StoryRun, ANewGameReachesIkusFirstTalkAndThePractice) {
  PlayLegs(1);
  EXPECT_EQ(fieldState.saveSlot, 1);
}

// From the practice the party walks stage 0 to the Kedama King, beats him with the
// hammer, guards, grazes and Iku's drill, and goes down the pipe of area 7 into the town.
TEST_F(StoryRun, ThePartyBeatsTheKedamaKingAndReachesTheTown) { PlayLegs(3); }

// From the town the third building's pipe leads down to the cave, where the spirit's
// optional ambush is fought and won (sideProgress 1); back up the pipe, the destination
// menu leads into stage 2; across its areas Shanghai's dolls are fought and she joins
// in place of Iku.
TEST_F(StoryRun, TheSpiritAmbushAndShanghaiJoinsInStageTwo) { PlayLegs(5); }

// On from Shanghai: the black box beaten on stage 2 area 6, the doll chase won in area 7,
// Alice beaten in the magic forest (the party brought to the town's shop) and, out of
// the shop, the where-next talk.
TEST_F(StoryRun, TheMagicForestAndTheWhereNextTalk) { PlayLegs(9); }

// On from the where-next talk: by the destination menu into the bamboo forest, where
// Udonge joins, and on to the chest of the Super Hammer.
TEST_F(StoryRun, UdongeJoinsAndTheHammerChestIsOpened) { PlayLegs(11); }

// After Udonge's scene the heroine walks on into the step that stands before her (the
// chest is up there) for five seconds: the rules see Udonge speak in sight all along
// her scene and stand beside the heroine on the screen after it.
TEST_F(StoryRun, UdongeIsSeenBesideTheHeroineAfterHerScene) {
  std::vector<std::string> scripts;
  for (const story_legs::Leg& leg : kLegs) {
    scripts.push_back(leg.script);
    if (scripts.back() == "to_udonge.pad") break;
  }
  Play(scripts, "no scene", "300 right\n");
  EXPECT_EQ(fieldState.storyProgress, kStoryUdongeJoined);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
  EXPECT_EQ(fieldState.area, 5);
}

// The whole story in one run: on from the hammer chest to Eientei, where Kaguya's first
// battle is left by a flight and the heroine is turned back; Mokou joins and burns the
// paper wall; Erin gives the peach; Kaguya is beaten and the party is brought to the
// town; by the destination menu into the underground, where Yugi joins; the dark area
// and the water (its lever bumped, then back in by a pipe); the boots chest; the boots
// break the floor block over the way on, and Suika is beaten: the party is back in the
// town at the story's end.
TEST_F(StoryRun, ANewGamePlaysToTheEndOfTheStory) {
  PlayLegs(std::size(kLegs));
  EXPECT_EQ(fieldState.storyProgress, kStorySuikaBeaten);
  EXPECT_TRUE(IsTown());
  // The texts measured on the way stood in the story's windows, the battles' talks among them.
  for (const char* box : {"the balloon's revealed lines", "the narration window's revealed lines",
                          "the battle balloon's revealed lines", "the two-line box", "the command tab",
                          "the battle message bar", "the HUD band", "the get banner"})
    EXPECT_TRUE(boxesSeen_.contains(box)) << box;
}

}  // namespace
