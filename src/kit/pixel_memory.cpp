#include "kit/pixel_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace kit {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

constexpr size_t kPage = 4096;

// A large block's mapping. A tail of small pages after its huge pages costs a page
// fault for each 4 KiB, where one more huge page would cost one: a tail of at least
// half a huge page is made a whole one, a shorter one stays in small pages so that no
// more than 1 MiB is wasted.
size_t MappedLength(size_t bytes) {
  size_t pages = (bytes + kPage - 1) & ~(kPage - 1);
  size_t tail = pages & (kHugePage - 1);
  return tail >= kHugePage / 2 ? pages - tail + kHugePage : pages;
}

// A mapping of `length` bytes that starts on a 2 MiB boundary: a larger one with the
// ends cut off.
void* MapAligned(size_t length) {
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto start = reinterpret_cast<uintptr_t>(raw);
  uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  uintptr_t end = start + length + kHugePage, used = aligned + length;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  return reinterpret_cast<void*>(aligned);
}

#ifdef MADV_HUGEPAGE
void AskForHugePages(void* memory, size_t length) {
  if (memory) madvise(memory, length, MADV_HUGEPAGE);  // a hint: refused, plain pages serve
}
#else
void AskForHugePages(void*, size_t) {}
#endif

// Middle-sized blocks (most pictures) lie side by side in large chunks of huge pages:
// a picture of 256 KiB in fresh small pages would cost 64 page faults. Memory is taken
// only where a block is written, one huge page at a time, so a chunk may be far larger
// than what it holds. A chunk keeps its free ranges in address order, merged; a block
// takes the first range it fits in, and a chunk that is wholly free again goes back to
// the system.
constexpr size_t kArenaSmallest = size_t{32} << 10;
constexpr size_t kArenaUnit = 4096;
constexpr size_t kChunk = size_t{64} << 20;
// Freed pages are handed back to the system once this much was freed since the last
// time, keeping the kReserve of free pages at the lowest addresses: blocks are taken
// lowest first, so that the next pictures (an area's, or pictures decoded again) land
// in pages already there. Touching fresh pages costs a page fault for each (for each
// 4 KiB of a huge page that was split), far more than the writing itself.
constexpr size_t kReleaseAfter = size_t{2} << 20;
constexpr size_t kReserve = size_t{8} << 20;
constexpr size_t kChunkPages = kChunk / kPage;
// Free ranges lie between blocks, each at least kArenaSmallest long: a chunk never has
// more than this many, and holds room for them all from the start, so that freeing a
// block allocates nothing.
constexpr size_t kMostFreeRanges = kChunk / kArenaSmallest + 1;

struct Chunk {
  uintptr_t base = 0;
  std::vector<std::pair<size_t, size_t>> free;  // offset, length
  size_t used = 0;
  // Per page: it may hold memory (it was written since it was last handed back). A
  // block taken marks its huge pages, which its first write brings in whole.
  std::vector<bool> present = std::vector<bool>(kChunkPages, false);
};

class Arena {
 public:
  void* Allocate(size_t bytes) {
    std::lock_guard<std::mutex> hold(mutex_);
    size_t length = Units(bytes);
    for (Chunk& chunk : chunks_)
      if (void* block = Take(chunk, length)) return block;
    void* memory = MapAligned(kChunk);
    if (!memory) return nullptr;
    AskForHugePages(memory, kChunk);
    Chunk& chunk = chunks_.emplace_back();
    chunk.base = reinterpret_cast<uintptr_t>(memory);
    chunk.free.reserve(kMostFreeRanges);
    chunk.free.push_back({0, kChunk});
    std::sort(chunks_.begin(), chunks_.end(), [](const Chunk& a, const Chunk& b) { return a.base < b.base; });
    for (Chunk& fresh : chunks_)
      if (fresh.base == reinterpret_cast<uintptr_t>(memory)) return Take(fresh, length);
    return nullptr;
  }

  void Free(void* memory, size_t bytes) {
    std::lock_guard<std::mutex> hold(mutex_);
    auto at = reinterpret_cast<uintptr_t>(memory);
    auto chunk = std::find_if(chunks_.begin(), chunks_.end(), [at](const Chunk& c) {
      return at >= c.base && at < c.base + kChunk;
    });
    if (chunk == chunks_.end()) return;
    size_t offset = at - chunk->base, length = Units(bytes);
    chunk->used -= length;
    if (chunk->used == 0) {
      munmap(reinterpret_cast<void*>(chunk->base), kChunk);
      chunks_.erase(chunk);
      return;
    }
    freedSinceRelease_ += length;
    auto& ranges = chunk->free;
    auto next = std::lower_bound(ranges.begin(), ranges.end(), std::make_pair(offset, size_t{0}));
    next = ranges.insert(next, {offset, length});
    if (next + 1 != ranges.end() && next->first + next->second == (next + 1)->first) {
      next->second += (next + 1)->second;
      ranges.erase(next + 1);
    }
    if (next != ranges.begin() && (next - 1)->first + (next - 1)->second == next->first) {
      (next - 1)->second += next->second;
      ranges.erase(next);
    }
  }

  // Once enough was freed since the last time, hands back the free pages that may
  // hold memory, from the highest address down, until kReserve of them are left.
  void Release() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (freedSinceRelease_ < kReleaseAfter) return;
    freedSinceRelease_ = 0;
    size_t present = 0;
    for (const Chunk& chunk : chunks_)
      for (const auto& [offset, length] : chunk.free)
        for (size_t page = offset / kPage; page < (offset + length) / kPage; ++page) present += chunk.present[page];
    if (present * kPage <= kReserve) return;
    size_t excess = present - kReserve / kPage;
    for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend() && excess > 0; ++chunk)
      for (auto range = chunk->free.rbegin(); range != chunk->free.rend() && excess > 0; ++range) {
        // Runs of present pages, the highest first, each handed back in one call.
        size_t page = (range->first + range->second) / kPage;
        const size_t first = range->first / kPage;
        while (page > first && excess > 0) {
          if (!chunk->present[page - 1]) {
            --page;
            continue;
          }
          size_t end = page;
          while (page > first && chunk->present[page - 1] && excess > 0) {
            chunk->present[--page] = false;
            --excess;
          }
          madvise(reinterpret_cast<void*>(chunk->base + page * kPage), (end - page) * kPage, MADV_DONTNEED);
        }
      }
  }

 private:
  static size_t Units(size_t bytes) { return (bytes + kArenaUnit - 1) & ~(kArenaUnit - 1); }

  static void* Take(Chunk& chunk, size_t length) {
    for (auto range = chunk.free.begin(); range != chunk.free.end(); ++range) {
      if (range->second < length) continue;
      size_t offset = range->first;
      range->first += length;
      range->second -= length;
      if (range->second == 0) chunk.free.erase(range);
      chunk.used += length;
      const size_t hugeFirst = offset & ~(kHugePage - 1);
      const size_t hugeEnd = std::min((offset + length + kHugePage - 1) & ~(kHugePage - 1), kChunk);
      for (size_t page = hugeFirst / kPage; page < hugeEnd / kPage; ++page) chunk.present[page] = true;
      return reinterpret_cast<void*>(chunk.base + offset);
    }
    return nullptr;
  }

  std::mutex mutex_;
  std::vector<Chunk> chunks_;  // by address
  size_t freedSinceRelease_ = 0;
};

Arena& TheArena() {
  static Arena* arena = new Arena;  // never destroyed: pictures may outlive static objects
  return *arena;
}

}  // namespace

void* AllocatePixelMemory(size_t bytes) {
  if (bytes < kArenaSmallest) return std::malloc(bytes == 0 ? 1 : bytes);
  if (bytes < kHugePage) {
    if (void* block = TheArena().Allocate(bytes)) return block;
    return nullptr;
  }
  size_t length = MappedLength(bytes);
  void* memory = MapAligned(length);
  AskForHugePages(memory, length);
  return memory;
}

void ReleaseFreedPixelMemory() { TheArena().Release(); }

void FreePixelMemory(void* memory, size_t bytes) {
  if (!memory) return;
  if (bytes < kArenaSmallest) std::free(memory);
  else if (bytes < kHugePage) TheArena().Free(memory, bytes);
  else munmap(memory, MappedLength(bytes));
}

}  // namespace kit
