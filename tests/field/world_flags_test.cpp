// Every flag that the world's objects and pick-ups keep is their own, over the game
// folder: no two objects that keep an objectFlags entry (a block that breaks, a wall that
// burns, a lattice, a switch, a super block, a chest, a party ball) share one, and no two
// pick-ups (one lying about, or an item, badge or hidden block's) share a storyFlags entry.
// A lattice raised or a block broken in one place would otherwise stand raised or broken
// in another. The four switches of stage 4 area 6's colour order set no flag and share
// their id, the number of their event.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/stage_files.h"

namespace {

bool KeepsObjectFlag(int kind) {
  switch (kind) {
    case kBigBlock: case kBlastRock: case kLattice: case kSwitch: case kSuperBlock: case kHardBigBlock:
    case kTreasureBox: case kPaperWall: case kFloorBlock: case kPartyBall:
      return true;
    default:
      return false;
  }
}

bool HoldsStoryFlag(int kind) { return kind == kItemBlock || kind == kBadgeBlock || kind == kHiddenItemBlock; }

std::string Place(int stage, int area, int row, const char* what) {
  return std::to_string(stage) + "-" + std::to_string(area) + " " + what + " " + std::to_string(row);
}

TEST(WorldFlags, NoTwoObjectsOrPickUpsShareAFlag) {
  std::map<int, std::string> objectFlags, storyFlags;
  int objects = 0;
  const auto claim = [](std::map<int, std::string>& flags, int flag, const std::string& who) {
    const auto [it, fresh] = flags.emplace(flag, who);
    EXPECT_TRUE(fresh) << who << " keeps flag " << flag << ", as " << it->second << " does";
  };
  for (const auto& [stage, area] : content_test::GameFolderAreas()) {
    const std::string stem = "Data/Stage" + std::to_string(stage) + "-" + std::to_string(area);
    const auto rows = ReadObjectFile(content_test::GamePath(stem + "Object.txt"));
    for (size_t i = 0; i < rows.size(); ++i) {
      const ObjectFileRow& row = rows[i];
      const bool colourOrder = stage == 4 && area == 6 && row.kind == kSwitch;
      if (KeepsObjectFlag(row.kind) && !colourOrder) {
        claim(objectFlags, row.id, Place(stage, area, static_cast<int>(i), "object"));
        ++objects;
      }
      if (HoldsStoryFlag(row.kind)) claim(storyFlags, row.id, Place(stage, area, static_cast<int>(i), "object"));
    }
    const auto items = ReadItemFile(content_test::GamePath(stem + "_Item.txt"));
    for (size_t i = 0; i < items.size(); ++i) claim(storyFlags, items[i].flag, Place(stage, area, static_cast<int>(i), "pick-up"));
  }
  EXPECT_GT(objects, 10);  // the folder was read
}

}  // namespace
