// The save block's question and the writing of the slot.
#include "core/save_block.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "core/save_file.h"
#include "field/field_test_area.h"
#include "flow/new_game.h"
#include "kit/kit_host.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

class SaveBlock : public FieldArea {
 protected:
  // A save block over the heroine, who has just bumped it and falls back.
  void PlaceBlock(const std::string& script) {
    Start(script);
    SetNewGameValues();
    playerState.heroX = 500;
    playerState.heroY = kStandingY - 20;
    playerState.heroVy = -3;
    MapObject block;
    block.kind = kSaveBlock;
    block.x = 500;
    block.y = kStandingY - 120;
    block.halfWidth = 25;
    block.halfHeight = 25;
    fieldState.mapObjects.push_back(block);
    fieldState.stage = 0;
    fieldState.area = 3;
  }
  bool SlotWritten() const { return folder_.Exists("savefile1.pat"); }
};

TEST_F(SaveBlock, YesWritesTheSlotAndWaitsForAToCloseTheMessage) {
  PlaceBlock("30 -\n2 A\n10 -\n1 A\n5 -\n");
  UseSaveBlock(0);
  ASSERT_TRUE(SlotWritten());
  EXPECT_EQ(KitProcessMessages(), 0);  // left on the A that closed the message
  EXPECT_EQ(kit::FrameCount(), 42);
  EXPECT_DOUBLE_EQ(playerState.heroY, kStandingY);  // she landed during the bump
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].y, kStandingY - 120);  // the block is back
  SaveSummary summary;
  ASSERT_TRUE(ReadSaveSummary(1, summary));
  EXPECT_EQ(summary.area, 3);
  EXPECT_EQ(summary.level, 1);
}

TEST_F(SaveBlock, NoLeavesTheFileAlone) {
  PlaceBlock("30 -\n1 down\n2 -\n2 A\n10 -\n");
  UseSaveBlock(0);
  EXPECT_FALSE(SlotWritten());
  EXPECT_EQ(KitProcessMessages(), 0);
  // The confirming press is stored, so it does not also make her jump.
  EXPECT_NE(fieldState.pad.prev & gameConfig.padA, 0);
}

TEST_F(SaveBlock, UpAndDownBothToggleTheChoice) {
  PlaceBlock("30 -\n1 down\n1 -\n1 up\n1 -\n1 down\n1 -\n2 A\n10 -\n");
  UseSaveBlock(0);
  EXPECT_FALSE(SlotWritten());
  PlaceBlock("30 -\n1 down\n1 -\n1 up\n1 -\n2 A\n3 -\n1 A\n");
  UseSaveBlock(0);
  EXPECT_TRUE(SlotWritten());
}

TEST_F(SaveBlock, ClosingTheWindowDuringTheQuestionSavesNothing) {
  PlaceBlock("40 -\n");
  UseSaveBlock(0);
  EXPECT_FALSE(SlotWritten());
}

// The block's window says whether the save was made, and waits for A either way; a
// slot that could not be written is left as it was.
TEST_F(SaveBlock, AFailedWriteSaysSoInTheBlocksWindow) {
  EXPECT_STREQ(SaveResultText(true), "セーブがおわりました　");
  EXPECT_STREQ(SaveResultText(false), "セーブできませんでした　");
  PlaceBlock("30 -\n2 A\n10 -\n1 A\n5 -\n");
  // A folder in the slot file's place can be neither kept aside nor replaced.
  ASSERT_EQ(mkdir(folder_.Join("savefile1.pat").c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  UseSaveBlock(0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(KitProcessMessages(), 0);  // left on the A that closed the message
  EXPECT_EQ(kit::FrameCount(), 42);    // as long as a save that is made
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Join("savefile1.pat")));
  // The error output says which file and why, in one line.
  EXPECT_EQ(said.rfind("mirte: cannot save ", 0), 0u) << said;
  EXPECT_NE(said.find("savefile1.pat: "), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST_F(SaveBlock, ASaveWhoseFolderCannotBeFlushedIsNotReportedDone) {
  kit::FileSystemCalls real = kit::AtomicWriteCalls();
  kit::AtomicWriteCalls().openFolder = [](const char*) {
    errno = EIO;
    return -1;
  };
  testing::internal::CaptureStderr();
  const bool saved = WriteSaveFile();
  const std::string said = testing::internal::GetCapturedStderr();
  kit::AtomicWriteCalls() = real;
  EXPECT_FALSE(saved);  // the block's window says セーブできませんでした
  EXPECT_NE(said.find("savefile1.pat: Input/output error\n"), std::string::npos) << said;
}

TEST_F(SaveBlock, AnIndexOutsideTheObjectListDoesNothing) {
  PlaceBlock("30 -\n2 A\n");
  UseSaveBlock(5);
  UseSaveBlock(-1);
  EXPECT_EQ(kit::FrameCount(), 0);
  EXPECT_FALSE(SlotWritten());
}

TEST_F(SaveBlock, BumpingTheBlockInTheFieldAsksTheQuestion) {
  // Jump from the ground under the block; answer はい; close the message.
  PlaceBlock("1 -\n8 A\n40 -\n2 A\n10 -\n2 A\n5 -\n");
  playerState.heroY = kStandingY;
  playerState.heroVy = 0;
  mirte_test::RunFrames(20, [] { RunFieldFrame(); });
  EXPECT_TRUE(SlotWritten());
}

}  // namespace
