// The trace of the drawing and sound calls: each call a line, pictures, fonts and sounds
// named by their files or by how and in which order they were made (never by handle),
// the drawing state where it is not the plain one, a frame handed over at each flip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_host.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class DrawTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Configure({.headless = true, .dataDir = MIRTE_GAME_DIR});
    ASSERT_EQ(KitInit(), 0);
    kit::RecordTrace([this](int frame, const std::string& calls) { frames_.push_back({frame, calls}); });
  }
  void TearDown() override {
    kit::RecordTrace({});
    kit::Configure({.headless = true});
  }
  struct Frame {
    int number;
    std::string calls;
  };
  std::vector<Frame> frames_;
};

TEST_F(DrawTrace, EachCallIsALineNamingWhatItDrawsAndPlays) {
  KitLoadImage(".\\Graphic\\AlartWindow.png");  // a handle taken, so the next differ from the names' order
  const int window = KitLoadImage(".\\Graphic\\AlartWindow.png");
  const int made = KitMakeImage(32, 16);
  const int part = KitDeriveImage(2, 3, 8, 4, window);
  const int font = CreateFontToHandle("ＭＳ ゴシック", 20, 3, 0);
  const int sound = KitLoadSound(".\\SE\\Aware.wav");
  KitClearScreen();
  KitDrawImage(10, 20, window, 1);
  KitSetBlendMode(1, 128);
  KitDrawImageRotated(100, 50, 0.5, 1.0 / 3, made, 0, 1);
  KitSetBlendMode(0, 0);
  KitSetDrawBrightness(255, 128, 0);
  KitDrawImagePart(5, 6, 1, 2, 3, 4, part, 1);
  KitSetDrawBrightness(255, 255, 255);
  KitSetScaleFilter(1);
  KitDrawImageStretched(0, 0, 64, 32, made, 0);
  KitDrawImageQuad(0, 0, 10, 1, 11, 12, 1, 10, window, 1);
  KitDrawBox(1, 2, 3, 4, KitGetColor(255, 0, 0), 1);
  KitDrawLine(1, 2, 30, 40, KitGetColor(0, 255, 0), 2);
  KitDrawCircle(50, 60, 7, KitGetColor(0, 0, 255), 0);
  KitDrawTriangle(1, 1, 9, 1, 5, 8, KitGetColor(255, 255, 255), 1);
  KitDrawText(8, 9, "あいう", KitGetColor(255, 255, 0), font);
  KitDrawTextFormattedDefault(4, 5, KitGetColor(255, 255, 255), "HP %d", 12);
  KitCaptureScreen(0, 0, 32, 16, made);
  KitPlaySound(sound, 1);
  KitSetSoundVolume(200, sound);
  KitStopSound(sound);
  KitDrawImage(0, 0, 12345, 0);  // no such picture: nothing drawn, no line
  KitFlip();
  KitPlaySound(sound, 3);
  KitFlip();

  ASSERT_EQ(frames_.size(), 2u);
  EXPECT_EQ(frames_[0].number, 1);
  // The texts in UTF-8 (this file's literals are Shift-JIS, as the game's are).
  EXPECT_EQ(frames_[0].calls,
            Utf8(u8"clear\n"
            "picture .\\Graphic\\AlartWindow.png 10 20 keyed\n"
            "turned made#1(32x16) 100 50 scale 0.5000 angle 0.3333 mirrored blend=1/128 nearest\n"
            "part .\\Graphic\\AlartWindow.png[2,3,8x4] 5 6 of 1,2 3x4 keyed bright=255,128,0\n"
            "stretched made#1(32x16) 0 0 64 32 smooth\n"
            "quad .\\Graphic\\AlartWindow.png 0,0 10,1 11,12 1,10 keyed smooth\n"
            "box 1 2 3 4 #ff0000 filled\n"
            "line 1 2 30 40 #00ff00 thickness 2\n"
            "circle 50 60 7 #0000ff outline\n"
            "triangle 1,1 9,1 5,8 #ffffff filled\n"
            "text 8 9 #ffff00 font ＭＳ ゴシック 20 type 0 thickness 3 edge -1 \"あいう\"\n"
            "text 4 5 #ffffff font default ＭＳ ゴシック 16 type 0 \"HP 12\"\n"
            "capture 0 0 32 16 into made#1(32x16)\n"
            "play .\\SE\\Aware.wav once\n"
            "volume .\\SE\\Aware.wav 200\n"
            u8"stop .\\SE\\Aware.wav\n"));
  EXPECT_EQ(frames_[1].number, 2);
  EXPECT_EQ(frames_[1].calls, "play .\\SE\\Aware.wav loop\n");
}

// Off, nothing is recorded; a fresh kit (Configure) names again from the start.
TEST_F(DrawTrace, StopsWhenAskedAndNamesAfreshAfterAReset) {
  kit::RecordTrace({});
  KitDrawBox(1, 2, 3, 4, 0, 1);
  KitFlip();
  EXPECT_TRUE(frames_.empty());
  kit::RecordTrace([this](int frame, const std::string& calls) { frames_.push_back({frame, calls}); });
  KitMakeImage(4, 4);
  kit::Configure({.headless = true, .dataDir = MIRTE_GAME_DIR});
  ASSERT_EQ(KitInit(), 0);
  KitDrawImage(0, 0, KitMakeImage(2, 2), 0);
  KitFlip();
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].calls, "picture made#1(2x2) 0 0\n");
}

}  // namespace
