// The super block: its pages, the partner window and the rank it raises.
#include "field/super_block.h"

#include <gtest/gtest.h>

#include "field/field_test_area.h"

namespace {

using field_test::FieldArea;
using field_test::kStandingY;

// Two pages closed with A, then the window.
constexpr const char* kPages = "2 -\n1 A\n1 -\n1 A\n1 -\n";

// Each test places one super block at x 500 with id 30 and plays the pad script: the two pages,
// then the window's presses.
class SuperBlock : public FieldArea {
 protected:
  void Place(const std::string& windowScript, int partners, int walking) {
    Start(std::string(kPages) + windowScript);
    MapObject block;
    block.kind = kSuperBlock;
    block.x = 500;
    block.y = kStandingY - 120;
    block.halfWidth = block.halfHeight = 25;
    block.id = 30;
    block.pictures = {KitMakeImage(100, 100), KitMakeImage(100, 100)};
    fieldState.mapObjects.push_back(block);
    playerState.partnerCount = partners;
    playerState.partnerIndex = walking;
    fieldState.partnerX = 420;
    fieldState.partnerY = kStandingY - 40;
  }
  // The block Place pushed, read at index 0; UseSuperBlock also takes index 0.
  const MapObject& Block() const { return fieldState.mapObjects[0]; }
};

// With two partners and Iku-free indices, the cursor starts on the walking partner 0, so a lone A
// raises her.
TEST_F(SuperBlock, ChoosingTheWalkingPartnerRaisesItsRankAndUsesTheBlockUp) {
  Place("1 A\n200 -\n", 2, 0);
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[0].rank, 1);
  EXPECT_EQ(partnerStats[1].rank, 0);
  EXPECT_EQ(playerState.partnerIndex, 0);
  EXPECT_EQ(Block().kind, kUsedSuperBlock);
  ASSERT_EQ(Block().pictures.size(), 1u);
  EXPECT_GT(Block().pictures[0], 0);
  EXPECT_EQ(fieldState.objectFlags[30], 1);
  EXPECT_EQ(kit::FrameCount(), 6 + 120 + 60);  // no swap: straight to the sparkle and the cheer
  EXPECT_EQ(KitProcessMessages(), 0);
}

// Down moves the cursor from 0 to 1; the frame count has 40 more than the no-swap case, as partner
// 1 replaces the walking one.
TEST_F(SuperBlock, ChoosingAnotherPartnerBringsItIn) {
  Place("1 down\n1 A\n250 -\n", 5, 0);
  UseSuperBlock(0);
  EXPECT_EQ(playerState.partnerIndex, 1);
  EXPECT_EQ(partnerStats[1].rank, 1);
  EXPECT_EQ(partnerStats[0].rank, 0);
  EXPECT_EQ(kit::FrameCount(), 7 + 40 + 120 + 60);
}

// Up from the first of three partners wraps to the last, index 2.
TEST_F(SuperBlock, TheCursorWrapsOverTheParty) {
  Place("1 up\n1 A\n250 -\n", 3, 0);
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[2].rank, 1);
  EXPECT_EQ(playerState.partnerIndex, 2);
}

// With one partner, Down and Up both leave the cursor on 0.
TEST_F(SuperBlock, WithOnePartnerUpAndDownKeepTheCursor) {
  Place("1 down\n1 -\n1 up\n1 A\n250 -\n", 1, 0);
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[0].rank, 1);
}

TEST_F(SuperBlock, BCancelsAndTheBlockStays) {
  Place("1 B\n20 -\n", 2, 0);
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[0].rank, 0);
  EXPECT_EQ(Block().kind, kSuperBlock);
  EXPECT_EQ(fieldState.objectFlags[30], 0);
  EXPECT_EQ(KitProcessMessages(), 0);
}

// A on partner 0 (rank 1) and then A on partner 1 (rank 2) are both refused; only B closes the
// window.
TEST_F(SuperBlock, APartnerAlreadyRaisedIsRefused) {
  Place("1 A\n1 -\n1 down\n1 A\n1 -\n1 B\n20 -\n", 2, 0);
  partnerStats[0].rank = 1;
  partnerStats[1].rank = 2;
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[0].rank, 1);
  EXPECT_EQ(partnerStats[1].rank, 2);
  EXPECT_EQ(Block().kind, kSuperBlock);
  EXPECT_EQ(KitProcessMessages(), 0);  // only B left the window
}

// The script ends after the pages, so the window is closed unanswered; index 3 lies beyond the one
// block and must just return.
TEST_F(SuperBlock, ClosingTheWindowChangesNothing) {
  Place("", 2, 0);
  UseSuperBlock(0);
  EXPECT_EQ(partnerStats[0].rank, 0);
  EXPECT_EQ(Block().kind, kSuperBlock);
  UseSuperBlock(3);  // outside the list
}

TEST(SuperBlockLines, EachPartnerHasTwoLines) {
  for (int kind = 0; kind < 6; ++kind) {
    EXPECT_STRNE(SuperBlockLine(kind, 0), "");
    EXPECT_STRNE(SuperBlockLine(kind, 1), "");
  }
  EXPECT_STREQ(SuperBlockLine(6, 0), "");
  EXPECT_STREQ(SuperBlockLine(0, 2), "");
}

}  // namespace
