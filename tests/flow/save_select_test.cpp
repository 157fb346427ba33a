/*
 * Tests the save selection: reading each slot through the save reader into a state and summary,
 * the row text and its x for each state, the place names, the rows' slide-in offsets, the cursor's
 * limits and the pad scripts that choose, continue or cancel, plus the game over's falling
 * letters. Each fixture test starts from an empty folder, writes the slot files it needs and
 * drives the selection with a pad script.
 */
#include "flow/save_select.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_records.h"
#include "flow/game_over.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {


// Starts from an empty folder, so a slot holds a file only when a test writes one.
class SaveSelect : public mirte_test::HeadlessTest {
 protected:
  SaveSelect() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    HeadlessTest::SetUp();
    // Every test sees the default config, whatever an earlier test in the process left in it.
    gameConfig = kDefaultGameConfig;
  }
  // A pad script is lines of "frames buttons"; "-" presses nothing for those frames.
  void Start(const std::string& script = "") { HeadlessTest::Start({.padScript = script}); }
};

// The selection reads each slot through the save file's own reader: only a file that
// reads as a whole save shows its place and level.
TEST_F(SaveSelect, EachSlotIsReadThroughTheSaveReader) {
  struct Case {
    std::string text;  // "-": no file
    SaveSlotState state;
    int stage, area, level;
  };
  const Case cases[] = {
      {"-", SaveSlotState::kEmpty, 0, 0, 0},
      {mirte_test::NewGameSaveText(0, 8, 3), SaveSlotState::kSaved, 0, 8, 3},
      {mirte_test::NewGameSaveText(3, 12, 17), SaveSlotState::kSaved, 3, 12, 17},
      // A place the game has no area for is dropped; the rest of the save stands.
      {mirte_test::NewGameSaveText(5, 3, 4), SaveSlotState::kSaved, 0, 0, 4},
      {mirte_test::NewGameSaveText(0, 9, 4), SaveSlotState::kSaved, 0, 0, 4},
      {"2048\n0\n1539\n", SaveSlotState::kUnreadable, 0, 0, 0},  // cut short after three numbers
      {"-1 0 -2", SaveSlotState::kUnreadable, 0, 0, 0},
      {"garbage", SaveSlotState::kUnreadable, 0, 0, 0},
      {"", SaveSlotState::kUnreadable, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Cases share slot 4, so the last case's file is removed first; "-" then leaves the slot
    // empty.
    std::filesystem::remove(folder_.Join("savefile4.pat"));
    if (c.text != "-") folder_.Write("savefile4.pat", c.text);
    // Restarts the kit for each case, so each reads its file with nothing left from the case
    // before.
    Start();
    SaveSummary summary;
    EXPECT_EQ(ReadSaveSlot(4, summary), c.state) << c.text;
    // Summaries are checked only for saved slots, as the other states leave nothing to compare.
    if (c.state != SaveSlotState::kSaved) continue;
    EXPECT_EQ(summary.stage, c.stage) << c.text;
    EXPECT_EQ(summary.area, c.area) << c.text;
    EXPECT_EQ(summary.level, c.level) << c.text;
  }
  // Something in the slot's place that cannot be read at all.
  std::filesystem::remove(folder_.Join("savefile4.pat"));
  // A directory where the file should be cannot be read as a file, and must give kUnreadable, not
  // kEmpty.
  std::filesystem::create_directory(folder_.Join("savefile4.pat"));
  SaveSummary summary;
  EXPECT_EQ(ReadSaveSlot(4, summary), SaveSlotState::kUnreadable);
}

TEST_F(SaveSelect, EachRowSaysWhatItsSlotHolds) {
  SaveSummary forest;
  forest.stage = 2;
  forest.area = 4;
  forest.level = 12;
  EXPECT_EQ(SlotRowText(SaveSlotState::kSaved, forest).text, "レベル 12　　魔法の森");
  EXPECT_EQ(SlotRowText(SaveSlotState::kSaved, forest).x, 240);
  EXPECT_EQ(SlotRowText(SaveSlotState::kEmpty, forest).text, "からっぽ");
  EXPECT_EQ(SlotRowText(SaveSlotState::kEmpty, forest).x, 370);
  EXPECT_EQ(SlotRowText(SaveSlotState::kUnreadable, forest).text, "よみこめません");
  EXPECT_EQ(SlotRowText(SaveSlotState::kUnreadable, forest).x, 340);
}

// Choosing an unreadable slot starts a new game there; its file stays as it is until
// the first save keeps it aside.
TEST_F(SaveSelect, AnUnreadableSlotStartsANewGameAndItsFileStays) {
  folder_.Write("savefile2.pat", "2048\n0\n1539\n");
  // Forty idle frames pass the 36 frames of slide-in; "1 -" after down lets A count as a new
  // press, and 80 idle frames cover the 64-frame fade.
  Start("40 -\n1 down\n1 -\n1 A\n80 -\n");
  EXPECT_EQ(SelectSaveFile(), 0);
  EXPECT_EQ(fieldState.saveSlot, 2);
  EXPECT_EQ(fieldState.continueGame, 0);
  // Starting the new game leaves the unreadable file byte for byte as it was.
  EXPECT_EQ(folder_.Read("savefile2.pat"), "2048\n0\n1539\n");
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
  // The offset falls from 640 at frame 0 by shrinking steps (36, 35, 34) and rests at 0 from frame
  // 30 on.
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
    // Records and config are reset each case, so the slot chosen before cannot carry over.
    Start(std::string("40 -\n") + c.moves + "1 A\n80 -\n");
    EXPECT_EQ(SelectSaveFile(), 0) << c.moves;
    EXPECT_EQ(fieldState.saveSlot, c.slot) << c.moves;
    EXPECT_EQ(fieldState.continueGame, 0) << c.moves;
  }
}

TEST_F(SaveSelect, ASlotWithASaveContinuesItsGame) {
  folder_.Write("savefile2.pat", mirte_test::NewGameSaveText(2, 1, 5));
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
  // B cancels with 1; closing the window at the 50-frame limit gives 0. Neither touches the slot
  // or the continue flag.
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
  // Nine drops bring the first letter to 160 with one letter shown; the tenth brings it to 161 and
  // shows the next. After 200 more drops all eight letters rest at 161.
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
