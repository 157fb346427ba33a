// Pixel memory: blocks of every size class stay apart and keep what is written into
// them while others come and go, and what is freed goes back to the system.
#include "kit/pixel_memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include "support/resident_memory.h"

namespace {

struct Block {
  uint8_t* data;
  size_t bytes;
  uint8_t mark;
};

bool Holds(const Block& block) {
  for (size_t i = 0; i < block.bytes; i += 997)
    if (block.data[i] != block.mark) return false;
  return block.data[block.bytes - 1] == block.mark;
}

TEST(PixelMemory, BlocksStayApartWhileOthersComeAndGo) {
  // Small (the heap), middle-sized (shared chunks) and large (their own mapping),
  // including the edges between them and a large one with a short tail.
  const size_t sizes[] = {1,      4096,    32767,   32768,   32769,   256000,
                          322560, 1228800, 2097151, 2097152, 2204160, 3840000};
  std::mt19937 random(7);
  std::vector<Block> live;
  uint8_t mark = 1;
  auto add = [&](size_t bytes) {
    auto* data = static_cast<uint8_t*>(kit::AllocatePixelMemory(bytes));
    ASSERT_NE(data, nullptr) << bytes;
    memset(data, mark, bytes);
    live.push_back({data, bytes, mark});
    mark = static_cast<uint8_t>(mark % 250 + 1);
  };
  for (int round = 0; round < 3; ++round) {
    for (size_t bytes : sizes) add(bytes);
    for (int i = 0; i < 40; ++i) add(sizes[random() % 8]);
    // Free about half, in no particular order; the rest must be untouched.
    for (size_t i = 0; i < live.size();) {
      if (random() % 2) {
        kit::FreePixelMemory(live[i].data, live[i].bytes);
        live.erase(live.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    for (const Block& block : live) EXPECT_TRUE(Holds(block)) << block.bytes;
  }
  for (const Block& block : live) kit::FreePixelMemory(block.data, block.bytes);
  kit::FreePixelMemory(nullptr, 100);  // nothing
}

using mirte_test::ResidentBytes;

// An area's worth of middle-sized pictures freed (one kept, so that their chunk stays)
// leaves the resident memory once the freed pages are handed back.
TEST(PixelMemory, FreedPagesGoBackToTheSystem) {
  constexpr size_t kBlock = 640 * 480 * 4, kBlocks = 40;  // 48 MiB
  std::vector<uint8_t*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(static_cast<uint8_t*>(kit::AllocatePixelMemory(kBlock)));
    ASSERT_NE(blocks.back(), nullptr);
    memset(blocks.back(), 1, kBlock);
  }
  const long full = ResidentBytes();
  ASSERT_GT(full, 0);
  for (size_t i = 1; i < kBlocks; ++i) kit::FreePixelMemory(blocks[i], kBlock);
  kit::ReleaseFreedPixelMemory();
  // 45 MiB were freed; at least 32 MiB must have left (a margin for the rest of the
  // process).
  EXPECT_LT(ResidentBytes(), full - long{32 << 20});
  EXPECT_EQ(blocks[0][kBlock - 1], 1);  // the block kept keeps its pixels
  kit::FreePixelMemory(blocks[0], kBlock);
}

}  // namespace
