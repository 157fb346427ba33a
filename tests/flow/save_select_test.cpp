#include "flow/save_select.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game_records.h"
#include "flow/game_over.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


class SaveSelect : public mirte_test::HeadlessTest {
 protected:
  SaveSelect() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    gameConfig = kDefaultGameConfig;
  }
  void Start(const std::string& script = "") { HeadlessTest::Start({.padScript = script}); }
};

TEST_F(SaveSelect, TheSlotHeaderGivesPlaceAndLevel) {
  struct Case {
    const char* text;  // nullptr: no file
    bool exists;
    int stage, area, level;
  };
  const Case cases[] = {
      {nullptr, false, 0, 0, 0},
      {"2048\n0\n1539\n", true, 0, 8, 3},    // area 8 in the high byte, level 3 in the low byte
      {"1027 5 7 1 1 1\n", true, 3, 4, 7},
      {"196866 0 300", true, 2, 1, 44},      // only the two low bytes count for the place
      {"-1 0 -2", true, 255, 255, 254},      // a damaged file still gives bytes
      {"garbage", true, 0, 0, 0},
      {"", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.text) folder_.Write("savefile4.pat", c.text);
    Start();
    SaveSlotHeader header = ReadSaveSlotHeader(4);
    EXPECT_EQ(header.exists, c.exists) << (c.text ? c.text : "none");
    EXPECT_EQ(header.stage, c.stage) << (c.text ? c.text : "none");
    EXPECT_EQ(header.area, c.area) << (c.text ? c.text : "none");
    EXPECT_EQ(header.level, c.level) << (c.text ? c.text : "none");
  }
}

TEST_F(SaveSelect, EachPlaceHasItsName) {
  struct Case {
    int stage, area;
    const char* name;
  };
  const Case cases[] = {
      {0, 1, "ザッコザコロード"}, {0, 5, "ザッコザコロード"}, {0, 8, "妖怪広場"}, {0, 0, ""},
      {0, 3, ""},                 {1, 1, ""},                 {2, 7, "魔法の森"}, {3, 0, "迷いの竹林"},
      {3, 5, "迷いの竹林"},       {3, 6, "永遠亭"},           {3, 15, "永遠亭"},  {4, 2, "地底"},
      {5, 0, ""},                 {255, 255, ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(SavePlaceName(c.stage, c.area), c.name) << c.stage << "-" << c.area;
}

TEST_F(SaveSelect, TheRowsSlideInAndStopInTheThirtyFirstFrame) {
  EXPECT_EQ(SaveRowsOffset(0), 640);
  EXPECT_EQ(SaveRowsOffset(1), 604);
  EXPECT_EQ(SaveRowsOffset(2), 569);
  EXPECT_EQ(SaveRowsOffset(3), 535);
  EXPECT_EQ(SaveRowsOffset(29), 2);
  EXPECT_EQ(SaveRowsOffset(30), 0);
  EXPECT_EQ(SaveRowsOffset(35), 0);
}

// The selection reads the pad from the 37th frame on (36 frames of slide-in).
TEST_F(SaveSelect, TheCursorStopsAtTheFirstAndTheLastSlot) {
  struct Case {
    const char* moves;
    int slot;
  };
  const Case cases[] = {
      {"", 1},
      {"1 up\n1 -\n1 up\n1 -\n", 1},
      {"1 down\n1 -\n1 down\n1 -\n1 up\n1 -\n", 2},
      {"1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n1 down\n1 -\n", 6},
      {"3 down\n", 2},  // a held direction moves once
  };
  for (const Case& c : cases) {
    ResetGameRecords();
    gameConfig = kDefaultGameConfig;
    Start(std::string("40 -\n") + c.moves + "1 A\n80 -\n");
    EXPECT_EQ(SelectSaveFile(), 0) << c.moves;
    EXPECT_EQ(fieldState.saveSlot, c.slot) << c.moves;
    EXPECT_EQ(fieldState.continueGame, 0) << c.moves;
  }
}

TEST_F(SaveSelect, ASlotWithAFileContinuesItsGame) {
  folder_.Write("savefile2.pat", "2 0 5\n");
  Start("40 -\n1 down\n1 -\n1 A\n80 -\n");
  EXPECT_EQ(SelectSaveFile(), 0);
  EXPECT_EQ(fieldState.saveSlot, 2);
  EXPECT_EQ(fieldState.continueGame, 1);
  // 36 frames of slide-in, six of selection (A comes in the 43rd), 64 of fade.
  EXPECT_EQ(kit::FrameCount(), 36 + 6 + 64);
}

TEST_F(SaveSelect, CancellingOrClosingChangesNothing) {
  fieldState.saveSlot = 5;
  fieldState.continueGame = 1;
  Start("40 -\n1 down\n1 -\n1 B\n20 -\n");
  EXPECT_EQ(SelectSaveFile(), 1);
  EXPECT_EQ(fieldState.saveSlot, 5);
  EXPECT_EQ(fieldState.continueGame, 1);
  HeadlessTest::Start({.frameLimit = 50});
  EXPECT_EQ(SelectSaveFile(), 0);
  EXPECT_EQ(fieldState.saveSlot, 5);
  EXPECT_EQ(fieldState.continueGame, 1);
}

TEST(GameOverLetters, EachLetterFallsInTenFramesAndStartsTheNext) {
  FallingLetters letters;
  for (int frame = 1; frame <= 9; ++frame) DropLetters(letters);
  EXPECT_EQ(letters.heights[0], 160);
  EXPECT_EQ(letters.visible, 1);
  DropLetters(letters);
  EXPECT_EQ(letters.heights[0], 161);
  EXPECT_EQ(letters.visible, 2);
  for (int frame = 0; frame < 200; ++frame) DropLetters(letters);
  EXPECT_EQ(letters.visible, 8);
  for (int height : letters.heights) EXPECT_EQ(height, 161);
}

}  // namespace
