// The pad reader: the edges between two words, settling, and what pictures and sounds
// owned by a loop leave behind.
#include "core/pad_input.h"

#include <gtest/gtest.h>

#include "core/field_pad.h"
#include "core/game_records.h"
#include "core/owned_media.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class PadInput : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameRecords(); }
  void TearDown() override {
    kit::Configure({});
    ResetGameRecords();
  }
};

TEST(PadEdges, HeldPressedAndReleasedBetweenTwoWords) {
  const PadEdges pad{kPadDown | 16, kPadUp | 16};
  EXPECT_TRUE(pad.Held(kPadDown));
  EXPECT_TRUE(pad.Pressed(kPadDown));
  EXPECT_FALSE(pad.Pressed(16));  // held on both words
  EXPECT_TRUE(pad.Released(kPadUp));
  EXPECT_FALSE(pad.Released(16));
  EXPECT_EQ(pad.Newly(), kPadDown);
  // A mask of several buttons counts once, when the first of them goes down.
  EXPECT_FALSE(pad.Pressed(kPadDown | kPadUp));
  EXPECT_EQ(pad.Newly() & (kPadDown | kPadUp), kPadDown);
  EXPECT_FALSE(pad.Pressed(0));
}

TEST_F(PadInput, AReaderComparesEachFrameWithTheWordTheLastOneEndedWith) {
  // Frames: A held on entry, A, nothing, A.
  mirte_test::StartHeadless({.padScript = "2 A\n1 -\n2 A\n"});
  PadEdges pad = PadEdges::Settled();
  std::vector<bool> seen;
  mirte_test::RunFrames(4, [&] {
    pad.Read();
    seen.push_back(pad.Pressed(16));
    pad.Roll();
  });
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true}));
}

TEST_F(PadInput, StepAndSettle) {
  mirte_test::StartHeadless({.padScript = "1 -\n1 B\n1 B\n"});
  PadEdges pad = PadEdges::Settled();
  EXPECT_EQ(pad.Step(), 0);
  KitFlip();
  EXPECT_EQ(pad.Step(), 32);
  EXPECT_EQ(pad.prev, 32);
  KitFlip();
  pad.prev = 0;
  pad.Settle();  // what is held now is no new press
  EXPECT_EQ(pad.Read(), 0);
  EXPECT_EQ(ReadPad(), 32);
}

TEST_F(PadInput, TheFieldTakesItsPadBackAfterOtherLoopsFrames) {
  // Frames: nothing, A for three, nothing for two, A for five.
  mirte_test::StartHeadless({.padScript = "1 -\n3 A\n2 -\n5 A\n"});
  constexpr int32_t kA = 16;
  auto otherLoop = [] {  // a window's or a scene's two frames
    KitFlip();
    KitFlip();
  };
  auto endFrame = [] {
    EndFieldPadFrame();
    KitFlip();
  };
  EXPECT_EQ(ReadFieldPad(), 0);
  endFrame();
  EXPECT_EQ(ReadFieldPad(), kA);  // frame 1: a press of the pad
  otherLoop();                    // inside the frame, A held on
  EXPECT_FALSE(FieldPad().Pressed(kA));
  EXPECT_TRUE(FieldPad().Held(kA));
  endFrame();
  EXPECT_EQ(ReadFieldPad(), 0);  // frame 4
  endFrame();
  RollFieldPad();  // frames 5 and 6: an action reads no pad; A goes down in it
  endFrame();
  RollFieldPad();
  endFrame();
  EXPECT_EQ(ReadFieldPad(), kA);  // frame 7: the press made during the action
  endFrame();
  otherLoop();  // between two field frames, A held on
  EXPECT_EQ(ReadFieldPad(), 0);
  EXPECT_TRUE(FieldPad().Held(kA));
}

TEST_F(PadInput, OwnedPicturesAndSoundsAreFreedWithTheirOwner) {
  mirte_test::TempFolder game = mirte_test::TempFolder::CopyOf();
  mirte_test::StartHeadless({.dataDir = game.Path()});
  int picture = -1, sound = -1, first = -1;
  {
    OwnedPicture window(".\\Graphic\\BattleWindow.png");
    OwnedSound select(SoundGroup::kEffect, ".\\SE\\Select.wav");
    picture = window.Handle();
    sound = select.Handle();
    int w = 0, h = 0;
    EXPECT_EQ(KitGetImageSize(picture, &w, &h), 0);
    EXPECT_EQ(KitSetSoundVolume(100, sound), 0);
    first = picture;
    window.Load(".\\Graphic\\icon.bmp");  // the first picture goes at once
    EXPECT_EQ(KitGetImageSize(first, &w, &h), -1);
    picture = window.Handle();
    OwnedPicture none;
    EXPECT_EQ(none.Handle(), -1);
  }
  int w = 0, h = 0;
  EXPECT_EQ(KitGetImageSize(picture, &w, &h), -1);
  EXPECT_EQ(KitSetSoundVolume(100, sound), -1);
}

}  // namespace
