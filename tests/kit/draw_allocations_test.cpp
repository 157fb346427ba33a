// A frame that draws what the frame before drew allocates nothing: the draws of each
// kind, the flip with its look for idle pixels, and the shrunk draws of a file's
// picture loaded again after a loading screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/image_test_files.h"
#include "kit/kit_host.h"
#include "kit/render_state.h"
#include "kit/text.h"
#include "support/allocation_count.h"

namespace {

class DrawAllocations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mirte_test::kCountsAllocations) GTEST_SKIP() << "allocations are counted under the address sanitizer";
    imagetest::FreshKit();
    kit::TextReset();
    dir_ = imagetest::MakeTempDir("draw_allocations");
    ASSERT_EQ(imagetest::StartHeadless(dir_), 0);
  }
  void TearDown() override {
    KitSetScaleFilter(0);
    KitEnd();
    kit::RenderReset();
    kit::TextReset();
    std::filesystem::remove_all(dir_);
  }
  int Load(const std::string& name, int w, int h) { return imagetest::LoadStripedPicture(dir_, name, w, h); }
  std::string dir_;
};

TEST_F(DrawAllocations, EachKindOfDrawAgainAllocatesNothing) {
  const int picture = Load("sprite.png", 160, 120);
  ASSERT_GT(picture, 0);
  struct DrawCase {
    const char* name;
    std::function<void()> draw;
  };
  const DrawCase cases[] = {
      {"plain copy", [&] { KitDrawImage(10, 10, picture, 1); }},
      {"opaque copy", [&] { KitDrawImage(10, 10, picture, 0); }},
      {"part", [&] { KitDrawImagePart(5, 5, 20, 10, 60, 40, picture, 1, 0); }},
      {"mirrored part", [&] { KitDrawImagePart(5, 5, 20, 10, 60, 40, picture, 1, 1); }},
      {"turned", [&] { KitDrawImageRotated(320, 240, 1.0, 0.4, picture, 1); }},
      {"stretched", [&] { KitDrawImageStretched(0, 0, 400, 300, picture, 1); }},
      {"shrunk, filtered", [&] {
         KitSetScaleFilter(1);
         KitDrawImageRotated(320, 240, 0.25, 0.3, picture, 1);
         KitDrawImageQuad(100, 100, 140, 100, 140, 125, 100, 125, picture, 1);
         KitSetScaleFilter(0);
       }},
      {"dimmed and blended", [&] {
         KitSetDrawBrightness(128, 200, 255);
         KitSetBlendMode(1, 100);
         KitDrawImage(10, 10, picture, 1);
         KitDrawImageRotated(320, 240, 1.0, 0.4, picture, 1);
         KitSetBlendMode(0, 0);
         KitSetDrawBrightness(255, 255, 255);
       }},
      {"box", [] { KitDrawBox(20, 20, 300, 200, KitGetColor(10, 200, 30), 1); }},
      {"text", [] { KitDrawTextDefault(10, 400, "あいうABC", KitGetColor(255, 255, 255), 0); }},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int frame = 0; frame < 2; ++frame) {  // the first draws make what their kind keeps
      c.draw();
      KitFlip();
    }
    EXPECT_EQ(mirte_test::AllocationsIn([&] {
                KitClearScreen();
                c.draw();
                KitFlip();
              }),
              0);
  }
}

TEST_F(DrawAllocations, AGlyphDrawnForTheFirstTimeAllocatesNothing) {
  // Once a font has rasterised a few glyphs (dense ones among them), the memory they
  // took serves the next ones: a message's new characters cost their frame no allocation.
  const int font = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 2, 3);  // edged, smooth
  ASSERT_GT(font, 0);
  KitDrawText(10, 10, "あいう漢字鬱驚", KitGetColor(255, 255, 255), font, KitGetColor(0, 0, 0));
  EXPECT_EQ(mirte_test::AllocationsIn([font] {
              KitDrawText(10, 40, "えお体験版", KitGetColor(255, 255, 255), font, KitGetColor(0, 0, 0));
            }),
            0);
  KitDrawTextDefault(10, 70, "あいう鬱驚", KitGetColor(255, 255, 255));
  EXPECT_EQ(mirte_test::AllocationsIn([] { KitDrawTextDefault(10, 70, "かきく", KitGetColor(255, 255, 255)); }), 0)
      << "the default font, after its first text";
}

TEST_F(DrawAllocations, FlipsThatDropIdlePixelsAllocateNothing) {
  // Two pictures large enough for the idle drop, drawn and then left alone until it
  // lets go of their pixels; the second time round it allocates nothing.
  const int first = Load("first.png", 256, 128), second = Load("second.png", 256, 128);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    KitDrawImageRotated(320, 240, 1.0, 0.2, first, 1);
    KitDrawImageRotated(320, 240, 1.0, 0.2, second, 1);
    KitFlip();
    ASSERT_FALSE(kit::FindPicture(first)->store()->premul.empty());
    const long allocated = mirte_test::AllocationsIn([] {
      for (int frame = 0; frame < 20 * 60; ++frame) KitFlip();
    });
    ASSERT_TRUE(kit::FindPicture(first)->store()->premul.empty()) << "dropped while idle";
    if (round == 1) {
      EXPECT_EQ(allocated, 0);
    }
  }
}

TEST_F(DrawAllocations, AFilesPictureLoadedAgainDrawsShrunkWithoutAllocating) {
  // A change of area deletes every picture and loads them again: the file's pixels
  // are taken back, and with them what their shrunk draws made.
  int sprite = Load("hero.png", 200, 240);
  ASSERT_GT(sprite, 0);
  auto draw = [&sprite] {
    KitSetScaleFilter(1);
    KitDrawImageRotated(320, 240, 0.25, 0, sprite, 1, 0);
    KitDrawImageRotated(320, 240, 0.25, 0, sprite, 1, 1);
    KitDrawImageQuad(100, 100, 150, 100, 150, 170, 100, 170, sprite, 1);
    KitSetScaleFilter(0);
  };
  for (int frame = 0; frame < 2; ++frame) {  // the copies' screen words come at their second draw
    KitClearScreen();
    draw();
  }
  const std::vector<uint16_t> before(kit::BackBuffer(), kit::BackBuffer() + 640 * 480);
  KitFlip();
  KitDeleteImage(sprite);
  sprite = KitLoadImage("hero.png");
  ASSERT_GT(sprite, 0);
  KitClearScreen();
  EXPECT_EQ(mirte_test::AllocationsIn(draw), 0);
  EXPECT_EQ(std::vector<uint16_t>(kit::BackBuffer(), kit::BackBuffer() + 640 * 480), before);
}

}  // namespace
