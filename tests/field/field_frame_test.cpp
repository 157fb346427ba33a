// Rules of the field frame besides the heroine's movement: the music fade after a
// battle, footsteps, the field timers and the hurt stop.
#include <gtest/gtest.h>

#include <vector>

#include "core/sound_bank.h"
#include "field_test_area.h"
#include "kit/audio_state.h"

namespace {

using field_test::FieldArea;
using mirte_test::RunFrames;

class FieldFrameRules : public FieldArea {
 protected:
  // Gives -1 when no sound is behind the music handle.
  int MusicVolume() {
    kit::Sound* sound = kit::Audio().sounds.Get(soundBank.handles[kAreaBgm]);
    return sound ? sound->volume : -1;
  }
};

// From 100 the volume climbs 3, 6, up to 99, which is 33 frames; a chosen volume of 3 or less is
// reached in one frame.
TEST_F(FieldFrameRules, TheMusicComesBackInStepsOfThreeUpToTheChosenVolume) {
  struct {
    int bgmVolume;
    int frames;
    int lastVolume;
  } cases[] = {{100, 33, 99}, {250, 83, 249}, {3, 1, 3}, {2, 1, 2}, {0, 1, 0}};
  for (auto& c : cases) {
    Start("");
    // Any loaded sound serves as the music, and -1 means loading failed.
    soundBank.handles[kAreaBgm] = KitLoadSound(".\\SE\\Jump.wav");
    ASSERT_NE(soundBank.handles[kAreaBgm], -1);
    gameConfig.bgmVolume = c.bgmVolume;
    fieldState.bgmFadeStep = 1;
    std::vector<int> volumes;
    // The cap of 200 ends the loop if the fade never finishes.
    while (fieldState.bgmFadeStep > 0 && volumes.size() < 200) {
      RunFieldFrame();
      volumes.push_back(MusicVolume());
    }
    EXPECT_EQ(static_cast<int>(volumes.size()), c.frames) << c.bgmVolume;
    EXPECT_EQ(volumes.front(), std::min(3, c.bgmVolume)) << c.bgmVolume;
    EXPECT_EQ(volumes.back(), c.lastVolume) << c.bgmVolume;
  }
}

// Counts 2, 3 and 18 sound and 1 and 4 do not, so 18 acts as 2 in a cycle of sixteen.
TEST_F(FieldFrameRules, AFootstepSoundsOnTwoFramesInSixteenOnTheGround) {
  soundBank.handles[kFootstepSe] = KitLoadSound(".\\SE\\Jump.wav");
  struct {
    int walkCounter;
    bool airborne;
    bool step;
  } cases[] = {{2, false, true}, {3, false, true}, {4, false, false}, {1, false, false},
               {18, false, true}, {2, true, false}};
  for (auto& c : cases) {
    // Stopping first keeps the last case's footstep from counting for this one.
    KitStopSound(soundBank.handles[kFootstepSe]);
    fieldState.walkCounter = c.walkCounter;
    fieldState.airborne = c.airborne;
    playerState.heroY = c.airborne ? 100 : field_test::kStandingY;
    RunFieldFrame();
    EXPECT_EQ(KitIsSoundPlaying(soundBank.handles[kFootstepSe]) == 1, c.step) << c.walkCounter;
  }
}

// Each counter wraps to zero, from 180 and from 10, and a grace timer at zero stays there.
TEST_F(FieldFrameRules, TheGraceTimeAndTheTurnCountWrapToZero) {
  fieldState.graceTimer = 179;
  fieldState.turnCounter = 9;
  RunFieldFrame();
  EXPECT_EQ(fieldState.graceTimer, 180);
  EXPECT_EQ(fieldState.turnCounter, 10);
  RunFieldFrame();
  EXPECT_EQ(fieldState.graceTimer, 0);
  EXPECT_EQ(fieldState.turnCounter, 0);
  RunFieldFrame();
  EXPECT_EQ(fieldState.graceTimer, 0);
}

TEST_F(FieldFrameRules, WhileHurtSheNeitherMovesSidewaysNorReadsThePad) {
  Start("1 -\n5 right\n");
  playerState.heroVx = 3;
  spriteBank.hurtTimer = 1;
  RunFrames(3, [] { RunFieldFrame(); });
  EXPECT_EQ(playerState.heroVx, 0.0);
  EXPECT_DOUBLE_EQ(playerState.heroX, 500);
  EXPECT_EQ(fieldState.pad.prev, 0);  // the pad word is not taken meanwhile
}

// Forty frames walking left from x 60 end her at 16, with no speed left.
TEST_F(FieldFrameRules, TheLeftMarginStopsHerAtTheWindowsLeftEdge) {
  Start("40 left\n");
  playerState.heroX = 60;
  RunFrames(40, [] { RunFieldFrame(); });
  EXPECT_DOUBLE_EQ(playerState.heroX, 16);
  EXPECT_EQ(playerState.heroVx, 0.0);
}

}  // namespace
