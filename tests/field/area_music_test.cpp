// Area music and footsteps by place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/sound_bank.h"
#include "field/area_music.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// Turns a null path into an empty string so EXPECT_EQ compares text; an expected null and an empty
// path both come out as "".
std::string Name(const char* path) { return path ? path : ""; }

// Spot checks of the track per stage-and-area pair; a null entry expects no track, as for 0-0, 0-2
// and 5-1.
TEST(AreaMusic, EachPlaceHasItsTrack) {
  struct Case {
    int stage, area;
    const char* music;
  };
  const Case cases[] = {
      {0, 0, nullptr}, {0, 1, "Stage0.mp3"}, {0, 2, nullptr}, {0, 4, nullptr}, {0, 6, "Cave.mp3"},
      {0, 8, "Town.mp3"}, {0, 9, nullptr}, {1, 2, "Cave.mp3"}, {2, 2, "Stage0.mp3"}, {2, 3, "Forest.mp3"},
      {3, 5, "Chikurin.mp3"}, {3, 6, "Eientei.mp3"}, {4, 1, "Stage0.mp3"}, {4, 2, "stage3_titei2.mp3"},
      {5, 1, nullptr},
  };
  for (const Case& c : cases) {
    // The tracks are expected as relative paths under the BGM folder, with backslashes.
    std::string expected = c.music ? std::string(".\\BGM\\") + c.music : "";
    EXPECT_EQ(Name(AreaMusicFile(c.stage, c.area)), expected) << c.stage << "-" << c.area;
  }
}

TEST(AreaMusic, FootstepsByPlace) {
  struct Case {
    int stage, area;
    const char* steps;
  };
  const Case cases[] = {
      {0, 6, "Walk_Stone.wav"}, {0, 8, "Walk_Stone.wav"}, {0, 3, "Walk_Ground.wav"}, {1, 1, "Walk_Stone.wav"},
      {2, 7, "Walk_Ground.wav"}, {3, 5, "Walk_Stone.wav"}, {3, 6, "Walk_Room.wav"}, {4, 1, nullptr},
      {4, 9, nullptr},
  };
  for (const Case& c : cases) {
    // Footsteps are expected under the SE folder; stage 4 areas expect none.
    std::string expected = c.steps ? std::string(".\\SE\\") + c.steps : "";
    EXPECT_EQ(Name(FootstepFile(c.stage, c.area)), expected) << c.stage << "-" << c.area;
  }
}

// Each test starts from the default game settings, so the music and footstep choices are not
// affected by settings left behind by another test.
class AreaMusicPlay : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    mirte_test::HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
};

TEST_F(AreaMusicPlay, ASilentAreaStopsThePreviousMusic) {
  fieldState.stage = 0;
  fieldState.area = 1;
  PlayAreaMusic();
  // The handle is kept so it can still be checked after the slot is reused.
  const int meadow = soundBank.handles[kAreaBgm];
  EXPECT_EQ(KitIsSoundPlaying(meadow), 1);
  fieldState.area = 2;
  PlayAreaMusic();
  // Moving to a silent area stops the old track, and the music slot itself is left playing
  // nothing.
  EXPECT_NE(KitIsSoundPlaying(meadow), 1);
  EXPECT_NE(KitIsSoundPlaying(soundBank.handles[kAreaBgm]), 1);
}

// The town loads the shop and inn tracks up front without playing them; on leaving, a volume call
// on the old shop handle fails with -1, which shows the sound was deleted.
TEST_F(AreaMusicPlay, TheTownAlsoLoadsTheShopAndInnMusicAndLeavingFreesThem) {
  fieldState.stage = 0;
  fieldState.area = 8;
  PlayAreaMusic();
  const int shop = soundBank.handles[kShopBgm];
  EXPECT_GT(shop, 0);
  EXPECT_GT(soundBank.handles[kInnBgm], 0);
  EXPECT_NE(KitIsSoundPlaying(shop), 1);
  fieldState.stage = 2;
  fieldState.area = 1;
  PlayAreaMusic();
  EXPECT_EQ(KitSetSoundVolume(100, shop), -1);  // deleted
}

TEST_F(AreaMusicPlay, StageFourHasNoFootsteps) {
  fieldState.stage = 4;
  fieldState.area = 3;
  PlayAreaMusic();
  // In stage 4 the footstep slot is left at -1; switching to stage 3 with the same area loads a
  // footstep sound.
  EXPECT_EQ(soundBank.handles[kFootstepSe], -1);
  fieldState.stage = 3;
  PlayAreaMusic();
  EXPECT_GT(soundBank.handles[kFootstepSe], 0);
}

}  // namespace
