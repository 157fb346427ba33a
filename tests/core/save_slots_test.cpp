// A save made over a slot whose file cannot be read keeps that file's bytes beside it.
#include "core/save_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/field_state.h"
#include "core/player_state.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

using mirte_test::TempFolder;

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Configure({.dataDir = folder_.Path()});
    ResetGameRecords();
    SetNewGameValues();
    fieldState.saveSlot = 3;
  }
  void TearDown() override {
    kit::Configure({});
    ResetGameRecords();
  }
  SaveSlotState Slot(int slot) {
    SaveSummary summary;
    return ReadSaveSlot(slot, summary);
  }

  TempFolder folder_;
};

TEST_F(SaveSlots, SavingOverAnUnreadableFileKeepsItsBytesFirst) {
  const std::string damaged = "1794\n268\n5893\n\x01\x02 not a save";
  folder_.Write("savefile3.pat", damaged);
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_EQ(folder_.Read("savefile3.pat.bad"), damaged);
  EXPECT_EQ(Slot(3), SaveSlotState::kSaved);

  // Damaged again, differently: a second copy, the first one stays.
  folder_.Write("savefile3.pat", "cut");
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_EQ(folder_.Read("savefile3.pat.bad"), damaged);
  EXPECT_EQ(folder_.Read("savefile3.pat.bad2"), "cut");

  // The same bytes as a kept copy make no new one.
  folder_.Write("savefile3.pat", "cut");
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_FALSE(folder_.Exists("savefile3.pat.bad3"));
}

TEST_F(SaveSlots, AReadableOrMissingFileIsReplacedWithoutACopy) {
  ASSERT_TRUE(WriteSaveFile());  // no file before
  playerState.money = 4321;
  ASSERT_TRUE(WriteSaveFile());  // a readable save before
  EXPECT_FALSE(folder_.Exists("savefile3.pat.bad"));
  EXPECT_NE(folder_.Read("savefile3.pat").find("4321"), std::string::npos);
}

// A file larger than any save is unreadable, and kept whole.
TEST_F(SaveSlots, ALargeDamagedFileIsKeptWhole) {
  const std::string large(3 << 20, '7');
  folder_.Write("savefile3.pat", large);
  EXPECT_EQ(Slot(3), SaveSlotState::kUnreadable);
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_EQ(folder_.Read("savefile3.pat.bad"), large);
}

// When the old file cannot be kept, nothing replaces it and the save says it failed.
TEST_F(SaveSlots, AFileThatCannotBeKeptIsNotReplaced) {
  std::filesystem::create_directory(folder_.Join("savefile3.pat"));
  EXPECT_FALSE(KeepUnreadableSave(3));
  EXPECT_FALSE(WriteSaveFile());
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Join("savefile3.pat")));

  // Every copy name taken by other bytes: the same.
  std::filesystem::remove(folder_.Join("savefile3.pat"));
  folder_.Write("savefile3.pat", "damaged");
  for (int copy = 1; copy <= kKeptUnreadableCopies; ++copy) {
    folder_.Write("savefile3.pat.bad" + (copy > 1 ? std::to_string(copy) : std::string()), "older");
  }
  EXPECT_FALSE(WriteSaveFile());
  EXPECT_EQ(folder_.Read("savefile3.pat"), "damaged");
}

}  // namespace
