#include "kit/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace kit {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;

size_t PageRounded(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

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

}  // namespace

void* AllocatePixelMemory(size_t bytes) {
  if (bytes < kHugePage) return std::malloc(bytes == 0 ? 1 : bytes);
  size_t length = PageRounded(bytes);
  void* memory = MapAligned(length);
#ifdef MADV_HUGEPAGE
  if (memory) madvise(memory, length, MADV_HUGEPAGE);  // a hint: refused, plain pages serve
#endif
  return memory;
}

void FreePixelMemory(void* memory, size_t bytes) {
  if (!memory) return;
  if (bytes < kHugePage) std::free(memory);
  else munmap(memory, PageRounded(bytes));
}

}  // namespace kit
