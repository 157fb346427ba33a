// The heap allocations (malloc and its kin, operator new) this thread makes while a step
// runs, counted through the address sanitizer's hooks: the tests are built with it.
// Elsewhere nothing is counted, and kCountsAllocations says so.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace mirte_test {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = true;
#else
constexpr bool kCountsAllocations = false;
#endif

namespace allocation_count {
inline thread_local bool counting = false;
inline thread_local long count = 0;
inline void Allocated(const volatile void*, size_t) {
  if (counting) ++count;
}
inline void Freed(const volatile void*) {}
}  // namespace allocation_count

template <typename Step>
long AllocationsIn(Step&& step) {
#if defined(__SANITIZE_ADDRESS__)
  static const int installed =
      __sanitizer_install_malloc_and_free_hooks(allocation_count::Allocated, allocation_count::Freed);
  (void)installed;
#endif
  allocation_count::count = 0;
  allocation_count::counting = true;
  step();
  allocation_count::counting = false;
  return allocation_count::count;
}

}  // namespace mirte_test
