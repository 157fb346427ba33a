// The rules random play keeps, checked against plays made on purpose: each must hold
// through what the game does and break on what it must not do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "field/battle_handover.h"
#include "flow/play_rules.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"
#include "support/headless_fixture.h"

namespace {

class PlayRules : public mirte_test::HeadlessTest {
 protected:
  PlayRules() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 1000}) {}

  // The breaks of `rule` while the battle's tune plays looped at each volume of
  // `volumes` in turn, a frame each, with the music volume at `music`.
  std::vector<std::string> BreaksOf(const std::string& rule, int music, const std::vector<int>& volumes,
                                    int fadeStep = 0) {
    gameConfig = kDefaultGameConfig;
    gameConfig.bgmVolume = music;
    playerState.level = 1;
    playerState.hp = playerState.maxHp = 10;
    fieldState.bgmFadeStep = fadeStep;
    play_rules::RuleWatch rules("a tune played on purpose");
    const int tune = KitLoadSound(".\\BGM\\Battle.mp3");
    KitSetSoundVolume(volumes.empty() ? 0 : volumes[0], tune);
    KitPlaySound(tune, 3);
    int frame = 0;
    for (int volume : volumes) {
      KitSetSoundVolume(volume, tune);
      KitFlip();
      rules.AfterFrame(++frame);
    }
    KitDeleteSound(tune);
    std::vector<std::string> breaks;
    for (const std::string& line : rules.Breaks())
      if (line.find("rule " + rule + " ") == 0) breaks.push_back(line);
    return breaks;
  }
};

std::vector<int> Hold(std::vector<int> volumes, int volume, int frames) {
  volumes.insert(volumes.end(), frames, volume);
  return volumes;
}

// A tune comes up to the music volume however slowly it rises: the battle's transition
// raises it by a sixtieth of the music volume a frame, so below a music volume of 60 a
// level lasts two frames or more. A tune held still below it longer than the slowest
// fade holds a level is held low, at any music volume.
TEST_F(PlayRules, TunesAtTheMusicVolumeTellsASlowFadeInFromATuneHeldLow) {
  struct Case {
    const char* name;
    int music;
    std::vector<int> volumes;
    int fadeStep;
    bool broken;
  };
  std::vector<int> transition50, transition10, transition200;
  for (int n = 0; n < 60; ++n) {
    transition50.push_back(TransitionMusicVolume(50, n));
    transition10.push_back(TransitionMusicVolume(10, n));
    transition200.push_back(TransitionMusicVolume(200, n));
  }
  transition50.push_back(50);
  transition10.push_back(10);
  transition200.push_back(200);
  const Case cases[] = {
      {"the transition's fade-in at music volume 50", 50, transition50, 0, false},
      {"the transition's fade-in at music volume 10", 10, transition10, 0, false},
      {"the transition's fade-in at music volume 200", 200, transition200, 0, false},
      {"held at 5 for three frames at music volume 50", 50, Hold({1, 2, 3, 4}, 5, 3), 0, true},
      {"held at 20 for two frames at music volume 100", 100, Hold({16, 18}, 20, 2), 0, true},
      {"held at 20 for ten frames at music volume 200", 200, Hold({10}, 20, 10), 0, true},
      {"held at 3 for seven frames at music volume 10", 10, Hold({1, 2}, 3, 7), 0, true},
      {"held at 8 for twenty frames at music volume 10", 10, Hold({6, 7}, 8, 20), 0, false},  // a fade's last step
      {"held at 5 while the place's fade-in is paused", 50, Hold({1, 2, 3, 4}, 5, 30), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> breaks = BreaksOf("TunesAtTheMusicVolume", c.music, c.volumes, c.fadeStep);
    if (c.broken) {
      EXPECT_EQ(breaks.size(), 1u) << "a tune held low passed";
    } else {
      for (const std::string& line : breaks) ADD_FAILURE() << line;
    }
  }
}

// A rule holds while the player sees the game: the frame limit closes the window in the
// middle of a scene, the scene runs its last steps at once with its speakers where its
// walks began, and none of that breaks a rule.
TEST_F(PlayRules, NothingBreaksARuleOnceTheWindowHasClosed) {
  const StoryTrigger* joining = nullptr;
  for (const StoryTrigger& row : AllStoryTriggers())
    if (row.stores == kStoryPracticeDone) joining = &row;
  ASSERT_NE(joining, nullptr);
  fieldState.storyProgress = kStoryStart;
  storyTriggerLog.last = joining;

  play_rules::RuleWatch open("a balloon while the window is open");
  open.Balloon("off the screen", -60, 175);
  EXPECT_EQ(open.Breaks().size(), 1u) << "a speaker off the screen passed";

  for (int frame = 0; frame < 2000 && KitProcessMessages() == 0; ++frame) KitFlip();
  ASSERT_NE(KitProcessMessages(), 0) << "the frame limit did not close the window";
  play_rules::RuleWatch closed("a balloon after the window closed");
  closed.Balloon("off the screen", -60, 175);
  for (const std::string& line : closed.Breaks()) ADD_FAILURE() << line;
}

}  // namespace
