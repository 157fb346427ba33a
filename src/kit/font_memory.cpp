// FreeType's blocks by size class, each given-back block kept on its class's list for
// the next request of that class. Blocks beyond the largest class come from the heap and
// go back to it.
#include "kit/font_memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kit {
namespace {

// Classes of 16 bytes times a power of two, up to 16 KiB (what rasterising a glyph takes;
// a face's larger tables go to the heap, not rounded up); every block starts with a
// header that names its class (or none, for a block from the heap), keeping the block
// itself as aligned as malloc's.
constexpr int kClasses = 11;
constexpr size_t kSmallest = 16;
constexpr int kHeapBlock = -1;
struct alignas(16) Header {
  int sizeClass;
};
struct FreeBlock {
  FreeBlock* next;
};

int ClassOf(size_t bytes) {
  size_t size = kSmallest;
  for (int c = 0; c < kClasses; ++c, size *= 2)
    if (bytes <= size) return c;
  return kHeapBlock;
}

size_t ClassBytes(int sizeClass) { return kSmallest << sizeClass; }

class Pool {
 public:
  void* Allocate(size_t bytes) {
    const int sizeClass = ClassOf(bytes);
    Header* header = nullptr;
    if (sizeClass != kHeapBlock) {
      std::lock_guard<std::mutex> hold(mutex_);
      if (FreeBlock* kept = free_[sizeClass]) {
        free_[sizeClass] = kept->next;
        header = reinterpret_cast<Header*>(kept);
      }
    }
    if (!header) {
      const size_t size = sizeClass == kHeapBlock ? bytes : ClassBytes(sizeClass);
      header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
      if (!header) return nullptr;
    }
    header->sizeClass = sizeClass;
    return header + 1;
  }
  void Free(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == kHeapBlock) return std::free(header);
    std::lock_guard<std::mutex> hold(mutex_);
    auto* kept = reinterpret_cast<FreeBlock*>(header);
    const int sizeClass = header->sizeClass;
    kept->next = free_[sizeClass];
    free_[sizeClass] = kept;
  }
  void* Reallocate(void* block, size_t oldBytes, size_t newBytes) {
    if (block) {
      const int sizeClass = (static_cast<Header*>(block) - 1)->sizeClass;
      if (sizeClass != kHeapBlock && newBytes <= ClassBytes(sizeClass)) return block;
    }
    void* moved = Allocate(newBytes);
    if (!moved) return nullptr;
    if (block) {
      std::memcpy(moved, block, oldBytes < newBytes ? oldBytes : newBytes);
      Free(block);
    }
    return moved;
  }

 private:
  std::mutex mutex_;
  FreeBlock* free_[kClasses] = {};
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never destroyed: FreeType's faces may outlive static objects
  return *pool;
}

void* Alloc(FT_Memory, long size) { return ThePool().Allocate(static_cast<size_t>(size)); }
void Free(FT_Memory, void* block) { ThePool().Free(block); }
void* Realloc(FT_Memory, long oldSize, long newSize, void* block) {
  return ThePool().Reallocate(block, static_cast<size_t>(oldSize), static_cast<size_t>(newSize));
}

}  // namespace

FT_Memory FontMemory() {
  static FT_MemoryRec_ memory = {nullptr, Alloc, Free, Realloc};
  return &memory;
}

}  // namespace kit
